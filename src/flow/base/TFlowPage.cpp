/*
 * Gives a flow page its option-bound controls, its button row and its way of applying and running,
 * in the flow bar or in a property sheet. A user's edit goes from the control through its binding
 * into the option and marks the page modified; applying or running the page later takes it to the
 * engine. Clicks on row and body buttons go through OnCommand, which hands ids it does not know to
 * the bar. UpdateFlowButtons derives the enabled states from the modified flag, the bar's answers
 * and its busy state.
 */
#include "flow/base/TFlowPage.h"

#include "app/docview/TCommandRouter.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TExpPropSheet.h"
#include "app/gui_util/WindowMessages.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/base/FlowIds.h"
#include "flow/base/FlowPageLayout.h"
#include "flow/base/TFlowBar.h"
#include "flow/base/TFlowBusyGuard.h"
#include "options/TEnumOption.h"
#include "options/TOptionBase.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// The id of the statics behind the row.
constexpr int kStaticId = 65535;
// Dynamic property that ties a button to its command id; GetButton searches by it.
const char* const kCommandProperty = "flowCommand";

// Keeps the wait cursor up while the page runs.
class TPageWaitCursor {
public:
    TPageWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TPageWaitCursor() { QApplication::restoreOverrideCursor(); }
    TPageWaitCursor(const TPageWaitCursor&) = delete;
    TPageWaitCursor& operator=(const TPageWaitCursor&) = delete;
};

void SendToFrame(unsigned message, WPARAM wParam) {
    if (TCommandHost* host = GetCommandHost())
        host->SendFrameMessage(message, wParam, 0);
}

} // namespace

TFlowPage::TFlowPage(const QString& title, QWidget* parent)
    : TExpPropPage(parent), m_title(title), m_body(new QWidget(this)) {
    setWindowTitle(title);
}

TFlowPage::~TFlowPage() = default;

bool TFlowPage::Create() {
    if (m_created)
        return true;
    // Set before the initialisation, so a call to Create from inside OnInitDialog returns at once.
    m_created = true;
    return OnInitDialog();
}

bool TFlowPage::OnInitDialog() {
    RegisterOptions();
    return true;
}

bool TFlowPage::HasApplyButton(int style) {
    return !HasRunButton(style);
}

bool TFlowPage::HasDefaults(int) {
    return false;
}

bool TFlowPage::GetRunButton(int, QString&, int&) {
    return false;
}

// Helper for overrides of GetRunButton. The id matters: with kRunPage the click reaches RunPage
// and UpdateFlowButtons manages the button; another id would get neither here.
bool TFlowPage::PageRunButton(const QString& label, QString& caption, int& commandId) {
    caption = label;
    commandId = flow_id::kRunPage;
    return true;
}

// Asks GetRunButton and drops the caption and id, so overriding that one method also removes the
// Apply button.
bool TFlowPage::HasRunButton(int style) {
    QString caption;
    int id = 0;
    return GetRunButton(style, caption, id);
}

bool TFlowPage::HasRunFlowButton(int style) {
    return style != flow_id::kStyleFlowTab;
}

QString TFlowPage::GetButtonTextAt(const QPoint& point) const {
    for (const QPushButton* button : m_buttons)
        if (button && button->geometry().contains(point))
            return button->text();
    return QString();
}

int TFlowPage::GetHelpTextHeight(int width, QWidget* parent) const {
    const QString text = GetHelpText();
    if (text.isEmpty())
        return 0;
    const QRect rect = GetPageRect(parent);
    // GetPageRect answers -1 for all four values when the page has neither sheet nor bar; no room
    // is then kept for help.
    if (rect.left() < 0 || rect.top() < 0 || rect.width() < 0 || rect.height() < 0)
        return 0;
    const QFontMetrics metrics(font());
    return flowlayout::HelpTextHeight(text, IsInFlowBar() ? width : rect.width(), metrics.averageCharWidth(),
                                      metrics.height() + metrics.leading());
}

QPushButton* TFlowPage::MakeButton(const QString& caption, int commandId) {
    auto* button = new QPushButton(caption, this);
    button->setProperty(kCommandProperty, commandId);
    button->resize(flowlayout::ButtonSize(caption, QFontMetrics(button->font())));
    // Stays disabled until UpdateFlowButtons has judged the command.
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this, [this, commandId] { OnCommand(commandId); });
    button->show();
    m_buttons.append(button);
    return button;
}

// The order of m_buttons is the order of the row: Defaults, Run Flow, Run or Apply, Help. A
// missing Run Flow or Run/Apply leaves a null slot, while a missing Defaults adds none, so the
// list has three or four entries and its readers must check for null.
bool TFlowPage::CreateButtons(int style) {
    m_frame = new QFrame(this);
    m_frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_frame->setProperty(kCommandProperty, kStaticId);
    m_frame->lower();
    m_buttonRow = new QFrame(this);
    m_buttonRow->setProperty(kCommandProperty, kStaticId);
    m_buttonRow->lower();
    if (HasDefaults(style))
        MakeButton(QStringLiteral("Defaults"), flow_id::kDefaults);
    TFlowBar* bar = GetFlowBar();
    if (HasRunFlowButton(style))
        MakeButton(bar ? bar->GetRunFlowCaption() : QStringLiteral("Run Flow"), flow_id::kRunFlow);
    else
        m_buttons.append(nullptr);
    QString caption;
    int id = 0;
    if (GetRunButton(style, caption, id))
        MakeButton(caption, id);
    else if (HasApplyButton(style))
        MakeButton(QStringLiteral("Apply"), flow_id::kApply);
    else
        m_buttons.append(nullptr);
    MakeButton(QStringLiteral("Help"), flow_id::kHelp);
    return true;
}

QPushButton* TFlowPage::GetButton(int commandId) const {
    for (QPushButton* button : m_buttons)
        if (button && button->property(kCommandProperty).toInt() == commandId)
            return button;
    return nullptr;
}

void TFlowPage::LayoutButtons(int width, int height) {
    // Before CreateButtons there are neither buttons nor the two frames used below.
    if (m_buttons.isEmpty())
        return;
    QList<QSize> sizes;
    // An invalid size stands in for a null slot, so index i means the same button in sizes,
    // layout.buttons and m_buttons.
    for (const QPushButton* button : m_buttons)
        sizes.append(button ? button->size() : QSize());
    const flowlayout::TButtonRow layout = flowlayout::LayoutButtonRow(sizes, GetPageRect(), width, height);
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i])
            m_buttons[i]->setGeometry(layout.buttons[i]);
    m_buttonRow->setGeometry(layout.row);
    m_frame->setGeometry(layout.frame);
}

QSize TFlowPage::GetTemplateSize() const {
    return m_body->sizeHint();
}

// The offset is kept because resizeEvent places the body again and would otherwise undo the shift.
// The button row belongs to the page, not the body, and does not move.
void TFlowPage::ShiftControls(int state, int offset) {
    m_helpLayoutState = state;
    m_helpOffset = offset;
    m_body->move(0, offset);
}

void TFlowPage::resizeEvent(QResizeEvent* event) {
    // In the bar the body keeps its natural height whatever the page's size. Elsewhere it fills
    // what the help text leaves: a page 300 high with an offset of 40 gives a body of 260.
    const int height = IsInFlowBar() ? GetTemplateSize().height() : event->size().height() - m_helpOffset;
    m_body->setGeometry(0, m_helpOffset, event->size().width(), height);
    TExpPropPage::resizeEvent(event);
}

// The controls are read before anything is applied, since the engine gets its values from the
// options. The page is disabled meanwhile, so the user cannot edit it halfway through.
void TFlowPage::OnApplyButton() {
    UpdateData(true);
    EnablePage(false);
    ApplyToEngine(true);
    ApplyPage();
    SetPageModified(false);
    UpdateFlowButtons();
    if (THVRMainWin* frame = GetMainWin())
        frame->FocusTclView();
    EnablePage(true);
}

void TFlowPage::OnRunFlowButton() {
    // The first zero means the apply step is not skipped: the bar reads it as skipApply.
    if (m_flowOwner)
        SendHvrMessage(m_flowOwner, flow_id::kRunFlow, 0, 0);
    UpdateFlowButtons();
}

void TFlowPage::OnRunPageButton() {
    RunPage();
}

void TFlowPage::OnReadButton() {
    // The second zero tells the bar that no run follows this read.
    if (m_flowOwner)
        SendHvrMessage(m_flowOwner, flow_id::kRead, 0, 0);
    UpdateFlowButtons();
}

bool TFlowPage::GetCommands(QStringList& out) {
    out.clear();
    return false;
}

bool TFlowPage::ShowControl(int id, bool show) {
    return SetVisibleStyle(GetControl(id), show);
}

bool TFlowPage::SetVisibleStyle(QWidget* window, bool show) {
    if (!window)
        return false;
    // Visibility is judged relative to the parent: on a page whose tab is hidden, a shown control
    // still counts as shown, so showing it again reports no change.
    const bool changed = window->isVisibleTo(window->parentWidget()) != show;
    window->setVisible(show);
    return changed;
}

void TFlowPage::OnHelpButton() {
    if (TFlowBar* bar = GetFlowBar()) {
        bar->OnHelp();
        return;
    }
    if (THVRMainWin* frame = GetMainWin()) {
        // The topic is set before the command is routed. A page titled "Active Review" gives
        // "flow-active-review".
        frame->SetHelpTopic(TFlowBar::HelpTopicName(QStringLiteral("flow ") + GetTitle()));
        frame->GetCommandRouter().RouteCommand(flow_id::kHelp);
    }
}

QRect TFlowPage::GetPageRect(QWidget*) const {
    if (TExpPropSheet* sheet = GetSheet())
        if (QWidget* area = sheet->GetPageArea())
            return area->rect();
    if (TFlowBar* bar = GetFlowBar())
        return bar->CalcPageRect();
    return QRect(-1, -1, -1, -1);
}

void TFlowPage::OnDefaultsButton() {
    for (TOptionBase* option : m_options)
        option->ResetToDefault();
    // Reloads the controls from the options just reset.
    OnSetActive();
}

// An override calls this first and then AddOption; calling it last would drop what was registered.
void TFlowPage::RegisterOptions() {
    m_options.clear();
}

void TFlowPage::AddOption(TOptionBase* option) {
    m_options.push_back(option);
}

bool TFlowPage::AddContextMenuItems(QMenu*) {
    return false;
}

bool TFlowPage::OnCommand(int id) {
    switch (id) {
    case flow_id::kRunFlow:
        OnRunFlowButton();
        return true;
    case flow_id::kApply:
        OnApplyButton();
        return true;
    case flow_id::kRead:
        OnReadButton();
        return true;
    case flow_id::kRunPage:
        OnRunPageButton();
        return true;
    case flow_id::kDefaults:
        OnDefaultsButton();
        return true;
    case flow_id::kHelp:
        OnHelpButton();
        return true;
    // Ids of buttons made by AddButton arrive here too unless an override takes them first.
    default:
        if (TFlowBar* bar = GetFlowBar())
            return bar->OnCommand(id);
        return false;
    }
}

bool TFlowPage::OnSetActive() {
    if (IsInSheet())
        TExpPropPage::OnSetActive();
    else if (TFlowBar* bar = GetFlowBar())
        bar->PlaceHelpText(this);
    UpdateData(false);
    return true;
}

TFlowBar* TFlowPage::GetFlowBar() const {
    // A page in a sheet has no bar, even if the sheet itself has one among its ancestors.
    if (IsInSheet())
        return nullptr;
    for (QObject* ancestor = parent(); ancestor; ancestor = ancestor->parent())
        if (auto* bar = qobject_cast<TFlowBar*>(ancestor))
            return bar;
    return nullptr;
}

void TFlowPage::ExecWithBarMenu(QMenu& menu, const QPoint& globalPoint) {
    if (TFlowBar* bar = GetFlowBar()) {
        if (!menu.isEmpty())
            menu.addSeparator();
        bar->BuildContextMenu(&menu);
    }
    if (!menu.isEmpty())
        menu.exec(globalPoint);
}

void TFlowPage::SetPageModified(bool modified) {
    m_modified = modified;
    TFlowBar* bar = GetFlowBar();
    // Only a change on the bar's active page is announced, with the page as sender; clearing the
    // flag sends nothing.
    if (modified && bar && bar->GetActivePage() == this)
        SendToFrame(flow_id::kRefreshActivePage, reinterpret_cast<WPARAM>(this));
    UpdateFlowButtons();
}

// Must run again whenever the modified flag, the busy state or the readiness changes, as nothing
// here is watched.
void TFlowPage::UpdateFlowButtons() {
    TFlowBar* bar = GetFlowBar();
    if (!bar)
        return;
    const bool canRunFlow = SendHvrMessage(bar, flow_id::kCanRunFlow, 0, 0) != 0;
    const bool canRead = SendHvrMessage(bar, flow_id::kCanRead, 0, 0) != 0;
    const bool busy = bar->IsBusy();
    const bool canRun = CanRunPage();
    auto enable = [this](int id, bool on) {
        if (QPushButton* button = GetButton(id)) {
            button->setEnabled(on);
            button->update();
        }
    };
    enable(flow_id::kHelp, true);
    enable(flow_id::kDefaults, true);
    if (QPushButton* runFlow = GetButton(flow_id::kRunFlow)) {
        // The caption depends on the options and may change during the page's life. A new text
        // changes the button's size, so the rows are laid out again.
        const QString caption = bar->GetRunFlowCaption();
        if (runFlow->text() != caption) {
            runFlow->setText(caption);
            runFlow->resize(flowlayout::ButtonSize(caption, QFontMetrics(runFlow->font())));
            bar->LayoutAllPages();
        }
    }
    enable(flow_id::kRunFlow, canRunFlow);
    enable(flow_id::kRead, canRead);
    // Needs a pending edit, whereas the page's run below is offered without one.
    enable(flow_id::kApply, m_modified && !busy);
    enable(flow_id::kRunPage, canRun && !busy);
}

void TFlowPage::EnablePage(bool enable) {
    if (enable == m_enabled)
        return;
    m_enabled = enable;
    setEnabled(enable);
}

// Applies the options, then runs the page's commands. The result is false when GetCommands
// declines or gives an empty list, although the options have been applied by then. OnAfterCommands
// follows OnBeforeCommands even when a command fails.
bool TFlowPage::RunPage() {
    const TPageWaitCursor waitCursor;
    UpdateData(true);
    bool result = false;
    {
        // The inner scope ends the operation before the focus moves and the frame is told to take
        // the options from the engine.
        const TFlowBusyGuard busy(IsInFlowBar());
        ApplyToEngine(false);
        ApplyPage();
        QStringList list;
        if (GetCommands(list) && !list.isEmpty()) {
            OnBeforeCommands();
            result = ExecuteCommands(list, false);
            OnAfterCommands();
        }
    }
    if (THVRMainWin* frame = GetMainWin())
        frame->FocusTclView();
    SendToFrame(hvr_msg::kOptionsFromTcl, 0);
    return result;
}

bool TFlowPage::ActivatePage() {
    TFlowBar* bar = GetFlowBar();
    if (!bar)
        return false;
    bar->ActivatePage(this);
    return true;
}

bool TFlowPage::EnableControl(int id, bool enable) {
    QWidget* control = GetControl(id);
    if (!control)
        return false;
    control->setEnabled(enable);
    return true;
}

// True carries the controls into the options, false the options into the controls.
void TFlowPage::UpdateData(bool save) {
    DoDataExchange(save);
}

void TFlowPage::DoDataExchange(bool save) {
    m_bindings.Exchange(save);
}

void TFlowPage::RegisterControl(int id, QWidget* control) {
    m_controls.insert(id, control);
}

// The option takes the new value before the page is marked modified, so whatever answers the
// refresh notice already finds it. The engine is not touched yet.
void TFlowPage::OnControlChanged() {
    UpdateData(true);
    SetPageModified(true);
}

QCheckBox* TFlowPage::AddCheck(QBoxLayout* layout, int id, const QString& text, TIntOption* option) {
    auto* check = new QCheckBox(text, m_body);
    layout->addWidget(check);
    RegisterControl(id, check);
    // Without an option the control is still registered by id, but the caller must handle its
    // changes.
    if (option) {
        m_bindings.Bind(check, option);
        connect(check, &QCheckBox::clicked, this, &TFlowPage::OnControlChanged);
    }
    return check;
}

QLineEdit* TFlowPage::AddEdit(QFormLayout* layout, int id, const QString& label, TStringOption* option) {
    auto* edit = new QLineEdit(m_body);
    layout->addRow(label, edit);
    RegisterControl(id, edit);
    if (option) {
        m_bindings.Bind(edit, option);
        connect(edit, &QLineEdit::textEdited, this, &TFlowPage::OnControlChanged);
    }
    return edit;
}

// The option's value is the button's position: choosing the third button stores 2.
QButtonGroup* TFlowPage::AddRadios(QBoxLayout* layout, const QString& title,
                                   const QList<QPair<int, QString>>& buttons, TIntOption* option,
                                   bool horizontal) {
    QList<int> values;
    for (qsizetype i = 0; i < buttons.size(); ++i)
        values.append(static_cast<int>(i));
    return AddRadioGroup(layout, title, buttons, values, option, horizontal);
}

QButtonGroup* TFlowPage::AddEnumRadios(QBoxLayout* layout, const QString& title,
                                       const QList<QPair<int, QString>>& buttons, TEnumOption* option,
                                       bool horizontal) {
    QList<int> values;
    // The value is the index of the button's text among the option's names, so the texts must
    // match them. For -1 Qt assigns a negative id of its own.
    for (const auto& button : buttons)
        values.append(option ? FindTextIndex(option->GetNames(), button.second) : -1);
    return AddRadioGroup(layout, title, buttons, values, option, horizontal);
}

// Each radio has two numbers: the control id for GetControl and the group id, which is the
// option's value. The values list needs one entry per button.
QButtonGroup* TFlowPage::AddRadioGroup(QBoxLayout* layout, const QString& title,
                                       const QList<QPair<int, QString>>& buttons, const QList<int>& values,
                                       TIntOption* option, bool horizontal) {
    auto* box = new QGroupBox(title, m_body);
    QBoxLayout* inner = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        auto* radio = new QRadioButton(buttons[i].second, box);
        inner->addWidget(radio);
        group->addButton(radio, values[i]);
        RegisterControl(buttons[i].first, radio);
    }
    layout->addWidget(box);
    if (option) {
        m_bindings.Bind(group, option);
        // Fires on the user's clicks only, so loading the controls from the options does not mark
        // the page modified.
        connect(group, &QButtonGroup::idClicked, this, &TFlowPage::OnControlChanged);
    }
    return group;
}

QPushButton* TFlowPage::AddButton(QBoxLayout* layout, int id, const QString& text) {
    auto* button = new QPushButton(text, m_body);
    layout->addWidget(button);
    RegisterControl(id, button);
    connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    return button;
}
