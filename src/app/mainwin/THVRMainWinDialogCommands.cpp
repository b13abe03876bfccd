// The main frame's commands that open the dialogs over its options: the
// synthesis wizard and the Options sheet.

#include "app/docview/CMdiClient.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/FrameCommands.h"
#include "app/mainwin/TFrameDialogs.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/THVRMainWinImpl.h"

namespace {

// Without the dialogs the command says what it waits for.
void OfferDialog(TCmdUI& ui, int id, bool enable) {
    // Enabling takes both the installed dialogs and the caller's condition. Only the missing
    // dialogs set a tooltip here, so a command greyed because enable is false gets no reason from
    // this function.
    const bool installed = TFrameDialogs::Current() != nullptr;
    ui.Enable(installed && enable);
    if (!installed)
        if (const TFrameCommand* command = FindFrameCommand(id))
            ui.SetToolTip(command->needs);
}

} // namespace

void THVRMainWinImpl::AddDialogCommands() {
    OnCommandId(frame_cmd::kSynthesisWizard, [this] { m_owner->RunSynthesisWizard(); });
    OnUpdateCommandId(frame_cmd::kSynthesisWizard, [this](TCmdUI& ui) {
        OfferDialog(ui, frame_cmd::kSynthesisWizard, m_busy.GetCount() == 0);
    });
    OnCommandId(frame_cmd::kOptions, [this] { OnOptions(); });
    // Unlike the wizard, which needs a busy count of 0, the Options sheet stays on offer while a
    // command runs.
    OnUpdateCommandId(frame_cmd::kOptions, [](TCmdUI& ui) { OfferDialog(ui, frame_cmd::kOptions, true); });
}

void THVRMainWinImpl::OnOptions() {
    TFrameDialogs* dialogs = TFrameDialogs::Current();
    if (!dialogs)
        return;
    // With no active subwindow, or one of another kind, the cast gives null and the sheet opens
    // without a document.
    auto* child = dynamic_cast<TMdiChildFrame*>(m_owner->GetMdiClient()->activeSubWindow());
    dialogs->RunSettings(*m_owner, child ? child->GetActiveDocument() : nullptr);
}

void THVRMainWin::RunSynthesisWizard() {
    if (TFrameDialogs* dialogs = TFrameDialogs::Current())
        dialogs->RunSynthesisWizard(*this);
}

// Without an options bridge the answer is false, the same as wizard mode switched off.
bool THVRMainWin::GetWizardMode() const {
    TFrameOptionsBridge* options = GetOptionsBridge();
    return options && options->GetWizardMode();
}
