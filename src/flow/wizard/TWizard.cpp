/*
 * Puts the wizard's pages together over one options copy and holds back the requested run until
 * the wizard has closed. The wizard names itself the flow owner of the device and output pages,
 * and event() merely records a kRunFlow message in m_run. Once the dialog has returned with
 * Finish, DoModal applies the global constraints and posts the recorded request to the flow bar.
 */
#include "flow/wizard/TWizard.h"

#include "app/mainwin/THVRMainWin.h"
#include "flow/base/FlowDialogRunner.h"
#include "flow/base/FlowIds.h"
#include "flow/base/TFlowBar.h"
#include "flow/pages/TDeviceSettings.h"
#include "flow/pages/TFileInWiz.h"
#include "flow/pages/TG3Write.h"
#include "flow/wizard/TWizardConstraints.h"

namespace {

constexpr QSize kMinimumPageSize(460, 340);

} // namespace

const QString TWizard::kCaption = QStringLiteral("Synthesis Wizard");

TWizard::TWizard(bool fullFlow, TOptions& options, QWidget* parent)
    : TExpPropSheet(kCaption, parent, 0), m_input(new TFileInWiz(&options, fullFlow, nullptr)),
      m_device(new TDeviceSettings(fullFlow)), m_output(new TG3Write(&options)) {
    m_device->SetOptions(&options);
    AddPage(m_device, QStringLiteral("Device Settings"));
    AddPage(m_input, QStringLiteral("Input Files"));
    m_device->SetFlowOwner(this);
    // Next waits for a technology.
    connect(m_device, &TDeviceSettingsBase::nextAllowedChanged, this, [this](bool allowed) {
        // The signal may arrive while another page is in front, whose buttons must not change. The
        // device page is the first one, so it gets no Back in either case.
        if (GetPage(GetActiveIndex()) == m_device)
            SetWizardButtons(allowed ? kWizNext : 0);
    });
    // The service and its page are both optional. If either is absent m_global stays null, and
    // DoModal skips the constraints.
    if (TWizardConstraints* constraints = TWizardConstraints::Current())
        m_global = constraints->CreateGlobalPage(options);
    if (m_global)
        AddPage(m_global, m_global->GetTitle());
    AddPage(m_output, QStringLiteral("Output File"));
    m_output->SetFlowOwner(this);
    SetWizardMode();
}

TWizard::~TWizard() = default;

void TWizard::OnInitDialog() {
    // A flow page's controls sit in its body, which no layout sizes: the
    // wizard's pages take at least the room their controls ask for.
    for (int i = 0; i < GetPageCount(); ++i)
        if (auto* page = qobject_cast<TFlowPage*>(GetPage(i))) {
            page->Create();
            // expandedTo takes the larger value in each direction: a page asking for 500 by 300
            // gets 500 by 340.
            page->setMinimumSize(page->GetTemplateSize().expandedTo(kMinimumPageSize));
        }
    TExpPropSheet::OnInitDialog();
    m_device->InitPage();
}

int TWizard::DoModal() {
    if (THVRMainWin* frame = GetMainWin())
        frame->UpdateWorkDirPane();
    // Drops the request of an earlier run, which a Finish without a new one would otherwise
    // repeat.
    m_run.reset();
    const int answer = RunFlowDialog(*this);
    const int result = answer == QDialog::Rejected ? kIdCancel : answer;
    // m_flowBar is a QPointer, so it is also null when the bar was destroyed while the wizard was
    // open.
    if (result != kIdWizardFinish || !m_run || !m_flowBar)
        return result;
    if (TWizardConstraints* constraints = TWizardConstraints::Current(); constraints && m_global)
        constraints->ApplyAndRun(*m_global);
    // Posting queues the message, so DoModal can return to its caller before the flow bar handles
    // it.
    PostHvrMessage(m_flowBar, flow_id::kRunFlow, m_run->wParam, m_run->lParam);
    return result;
}

bool TWizard::event(QEvent* event) {
    if (event->type() == THVRMessageEvent::EventType()) {
        auto* message = static_cast<THVRMessageEvent*>(event);
        if (message->Message() == unsigned(flow_id::kRunFlow)) {
            // A later request replaces an earlier one, so at most one run is posted.
            m_run = TRunRequest{message->WParam(), message->LParam()};
            message->SetResult(0);
            return true;
        }
    }
    return TExpPropSheet::event(event);
}
