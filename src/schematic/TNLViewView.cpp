/*
 * Hosts the schematic control as a document view and connects it to the command framework, the
 * document and the browser. The constructor creates the control, gives it its settings and then
 * registers commands, menu and shortcuts, whose handlers act on the control. Control notifications
 * pass the selection to the document or become commands; document hints come back through OnUpdate
 * and change the control. The document's modified flag doubles as the mark of a stale schematic,
 * which stops the passing of selections, while the control's grey mode disables many of the
 * commands.
 */
#include "schematic/TNLViewView.h"

#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TGuiDocument.h"
#include "design/browser/ContentMenus.h"
#include "design/browser/TDBApi.h"
#include "design/browser/TGuiBrowserDoc.h"
#include "design/browser/TGuiBrowserNode.h"
#include "design/browser/TGuiHierTreeNode.h"
#include "options/TOptions.h"
#include "options/TSchViewOpts.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewDoc.h"
#include "schematic/TNLViewModuleManager.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QVBoxLayout>

namespace {

constexpr int kControlId = 106;
constexpr int kFontPoints = 10;
// The first hint the view follows.
constexpr long kFirstHint = TNLViewDoc::kHintSelection;

// The widget's notifications.
enum Notice {
    kPageChanged = 32769,
    kSelectionChanged = 32770,
    kOpenDownRequested = 32772,
    kOpenUpRequested = 32773,
    kBoundEvent = 32774,
};

// Null without a document and for a document of another class, so callers test the result.
TGuiDocument* GuiDocument(const TView* view) {
    return dynamic_cast<TGuiDocument*>(view->GetDocument());
}

// An empty selection answers false, so a command ruled by this test is disabled when nothing is
// selected. In a mixed selection one object that fails the test is enough to disable it.
bool AllSelected(TNLViewCtrl* control, bool (*test)(const TDalContentBase&)) {
    TDalContentArray<> selected;
    control->GetSelectedObjects(selected);
    if (selected.IsEmpty())
        return false;
    for (const TDalContentBase* object : selected)
        if (!test(*object))
            return false;
    return true;
}

} // namespace

TNLViewView::TNLViewView(QWidget* parent)
    : TWidgetView<QWidget>(parent), m_control(new TNLViewCtrl(this, this)),
      m_font(QStringLiteral("Courier New"), kFontPoints),
      m_menu(new QMenu(QStringLiteral("&Schematic Viewer"), this)) {
    m_font.setStyleHint(QFont::TypeWriter);
    setFont(m_font);
    m_control->setObjectName(QStringLiteral("schematic control %1").arg(kControlId));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_control);
    ApplyInitialSettings();
    m_control->CreateTooltip();
    // Connected after the initial settings, so notifications sent while those are applied do not
    // reach OnNotify.
    QObject::connect(m_control, &schematic::SchematicWidget::Notification, this,
                     [this](int code, const schematic::NotifyInfo& info) { OnNotify(code, info); });
    AddCommands();
    BuildMenu();
}

// The control, the layout and the menu are Qt children of this widget and are deleted with it.
TNLViewView::~TNLViewView() = default;

void TNLViewView::ApplyInitialSettings() {
    m_control->SetFitpage(1);
    m_control->SetSheetwidth(22.0f);
    m_control->SetSheetheight(17.0f);
    m_control->SetInstdrag(0);
    const THVRMainWin* main = GetMainWin();
    TOptions* options = main ? main->GetOptions() : nullptr;
    // The control gets the address of the main window's options, not a copy, so that object must
    // outlive its use there. Without a main window or options no source is set.
    if (options)
        m_control->SetSettingsSource(&options->GetSchViewOpts());
}

bool TNLViewView::IsGrey() const {
    return m_control->IsGreyMode();
}

// Without a document the schematic counts as valid. The flag is set through SetDocumentInvalid or
// by a design change that reaches the tool.
bool TNLViewView::IsDocumentInvalid() const {
    const TDocument* document = GetDocument();
    return document && document->IsModified();
}

void TNLViewView::OnUpdateNotGrey(int id, std::function<bool()> rule) {
    // The rule is moved into the handler, which outlives this call, and runs only when the control
    // is not grey, so a rule need not test that itself.
    OnUpdateCommandId(id, [this, rule = std::move(rule)](TCmdUI& ui) { ui.Enable(!IsGrey() && rule()); });
}

void TNLViewView::AddCommands() {
    const auto always = [] { return true; };
    OnCommandId(kShowHierarchy, [this] { m_control->ToggleShowHierarchy(); });
    OnUpdateCommandId(kShowHierarchy, [this](TCmdUI& ui) {
        ui.Enable(!IsGrey() && m_control->CanShowHierarchy());
        ui.SetCheck(m_control->IsShowHierarchy());
    });
    OnCommandId(kMultiPage, [this] { m_control->ToggleMultiPage(); });
    OnUpdateCommandId(kMultiPage, [this](TCmdUI& ui) {
        // Outside grey mode paging can always be turned on, but turned off only with more than one
        // page: on with 1 page the command is disabled, on with 3 it is enabled.
        ui.Enable(!IsGrey() && (!m_control->IsMultiPage() || m_control->GetPageCount() > 1));
        ui.SetCheck(m_control->IsMultiPage());
    });
    OnCommandId(kZoomIn, [this] { m_control->ZoomIn(); });
    OnCommandId(kZoomOut, [this] { m_control->ZoomOut(); });
    OnCommandId(kZoomFit, [this] { m_control->ZoomFit(); });
    OnCommandId(kViewAllFrame, [this] { m_control->ViewAllFrame(); });
    OnCommandId(kUnselectAll, [this] { m_control->UnselectAll(); });
    OnUpdateNotGrey(kUnselectAll, [this] { return m_control->GetSelectionCount() > 0; });
    OnCommandId(kOpenUp, [this] { m_control->OpenUp(); });
    OnUpdateNotGrey(kOpenUp, [this] { return m_control->CanOpenUp(); });
    OnCommandId(kOpenDown, [this] { m_control->OpenDown(); });
    OnUpdateNotGrey(kOpenDown, [this] { return m_control->CanOpenDown(); });
    // Update Schematic is the way back from a grey schematic, so it is
    // enabled exactly then; Reload Schematic always is.
    OnCommandId(kUpdateSchematic, [this] { m_control->ReloadModule(); });
    OnUpdateCommandId(kUpdateSchematic, [this](TCmdUI& ui) { ui.Enable(IsGrey()); });
    OnCommandId(kReloadSchematic, [this] { m_control->ReloadModule(); });
    OnCommandId(kNextPage, [this] { m_control->ShowPage(m_control->GetNextPage()); });
    OnUpdateNotGrey(kNextPage, [this] { return m_control->GetNextPage() != 0; });
    OnCommandId(kPreviousPage, [this] { m_control->ShowPage(m_control->GetPreviousPage()); });
    OnUpdateNotGrey(kPreviousPage, [this] { return m_control->GetPreviousPage() != 0; });
    OnCommandId(kQueryMode, [this] { m_control->ToggleQueryMode(); });
    OnUpdateCommandId(kQueryMode, [this](TCmdUI& ui) {
        ui.Enable(!IsGrey());
        ui.SetCheck(m_control->IsQueryMode());
    });
    OnCommandId(kCloneSchematic, [this] { m_control->CloneSchematic(); });
    OnUpdateNotGrey(kCloneSchematic, always);
    OnCommandId(kUnhighlightAll, [this] { m_control->UnhighlightAll(); });
    OnUpdateNotGrey(kUnhighlightAll, [this] { return m_control->GetHighlightCount() > 0; });
    OnCommandId(kRedraw, [this] { m_control->Redraw(); });
    struct SelectFilter {
        int id;
        int key;
        bool (TNLViewCtrl::*isOn)() const;
    };
    const SelectFilter filters[] = {
        {kSelectPorts, TSchViewOpts::kSelectPorts, &TNLViewCtrl::IsSelectPorts},
        {kSelectNets, TSchViewOpts::kSelectNets, &TNLViewCtrl::IsSelectNets},
        {kSelectPins, TSchViewOpts::kSelectPins, &TNLViewCtrl::IsSelectPins},
        {kSelectInstances, TSchViewOpts::kSelectInstances, &TNLViewCtrl::IsSelectInstances},
    };
    for (const SelectFilter& filter : filters) {
        // Key and getter are captured by value, since the filter table is a local array that is
        // gone when the handlers run.
        OnCommandId(filter.id, [this, key = filter.key] { m_control->ToggleSelectFilter(key); });
        OnUpdateCommandId(filter.id, [this, isOn = filter.isOn](TCmdUI& ui) {
            ui.Enable(!IsGrey());
            ui.SetCheck((m_control->*isOn)());
        });
    }
    OnCommandId(kViewTrace, [this] { m_control->ViewTrace(); });
    OnUpdateCommandId(kViewTrace, [this](TCmdUI& ui) {
        // A trace already shown keeps the command enabled even with nothing highlighted or
        // selected.
        ui.Enable(!IsGrey() && (m_control->IsTraceModule() || m_control->GetHighlightCount() > 0 ||
                                m_control->GetSelectionCount() > 0));
        ui.SetCheck(m_control->IsTraceModule());
    });
    OnCommandId(kQueryAttributes, [this] { m_control->ToggleQueryAttributes(); });
    OnUpdateCommandId(kQueryAttributes, [this](TCmdUI& ui) {
        ui.Enable(!IsGrey());
        ui.SetCheck(m_control->IsQueryAttributes());
    });
    OnCommandId(kApplySettings, [this] { ApplySettingsChange(); });
    // Cutting edits the schematic: never a stale one.
    OnCommandId(kEditCut, [this] { OnEditCut(); });
    OnUpdateCommandId(kEditCut, [this](TCmdUI& ui) { ui.Enable(!IsGrey()); });
    for (int id : {kViewHighlighted, kViewSelected})
        OnUpdateCommandId(id, [](TCmdUI& ui) { ui.Enable(false); });
    AddTraceCommands();
    AddDesignCommands();
}

void TNLViewView::AddTraceCommands() {
    constexpr int kSteps = 5;
    for (int step = 1; step <= kSteps + 1; ++step) {
        // Steps 1 to 5 pass their own number and the sixth entry passes -1. Step 6 lands on
        // kTraceForward1 + 5, so the six ids of each direction must be consecutive and must not
        // overlap.
        const int steps = step > kSteps ? -1 : step;
        OnCommandId(kTraceForward1 + step - 1, [this, steps] { m_control->Trace(true, steps); });
        OnCommandId(kTraceBackward1 + step - 1, [this, steps] { m_control->Trace(false, steps); });
    }
}

void TNLViewView::AddDesignCommands() {
    OnCommandId(kTraceToHdl, [this] { m_control->TraceToHdlSource(); });
    OnCommandId(kCrossProbeCorbel, [this] { m_control->CrossProbeCorbel(); });
    OnCommandId(kCrossProbeExternal, [this] { m_control->CrossProbeExternal(); });
    const auto databaseExists = [] {
        // Looked up anew on each update, so the two commands below follow the database interface
        // as it comes and goes.
        const TDalApiRef api(TDBApi::kName);
        return static_cast<bool>(api);
    };
    OnCommandId(kDontTouch, [this] { m_control->DontTouch(); });
    OnCommandId(kNoopt, [this] { m_control->Noopt(); });
    // The init capture copies the function pointer, because a structured binding cannot be
    // captured by name before C++20. The check mark is worked out even when the command is
    // disabled.
    for (const auto& [id, isMarked] :
         {std::pair{kDontTouch, &TDBApi::IsDontTouch}, std::pair{kNoopt, &TDBApi::IsNoopt}})
        OnUpdateCommandId(id, [this, databaseExists, isMarked = isMarked](TCmdUI& ui) {
            ui.Enable(!IsGrey() && databaseExists());
            TDalContentArray<> selected;
            m_control->GetSelectedObjects(selected);
            ui.SetCheck(isMarked(selected));
        });
    const auto instancesOnly = [this] {
        return AllSelected(m_control, [](const TDalContentBase& object) { return object.IsInstance(); });
    };
    OnCommandId(kGroup, [this] { m_control->Group(); });
    OnCommandId(kUngroup, [this] { m_control->Ungroup(); });
    OnCommandId(kUngroupAll, [this] { m_control->UngroupAll(); });
    for (int id : {kGroup, kUngroup, kUngroupAll})
        OnUpdateNotGrey(id, instancesOnly);
    OnCommandId(kUnmap, [this] { m_control->Unmap(); });
    OnUpdateNotGrey(kUnmap, [this] {
        return AllSelected(
            m_control, [](const TDalContentBase& object) { return object.IsInstance() || object.IsView(); });
    });
    OnCommandId(kSetAsPresentDesign, [this] { m_control->SetAsPresentDesign(); });
    OnUpdateNotGrey(kSetAsPresentDesign, [this] {
        const TDalContentBase* only = m_control->GetSelectedObject();
        return only && (only->IsView() || only->IsInstance() || only->IsLibrary() || only->IsCell());
    });
    OnCommandId(kConnectToPort, [this] { m_control->ConnectToPort(); });
    OnUpdateNotGrey(kConnectToPort, [this] {
        return AllSelected(m_control, [](const TDalContentBase& object) { return object.IsNet(); });
    });
    OnCommandId(std_cmd::kFilePrint, [this] { FilePrint(); });
    OnCommandId(std_cmd::kFilePrintPreview, [this] { FilePrintPreview(); });
}

void TNLViewView::AddShortcut(int id, const QList<QKeySequence>& keys) {
    QAction* action = TCommandRouter::CreateAction(id, QString(), this);
    action->setShortcuts(keys);
    // Only while this view has the focus: the console keeps its letters.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, this, [this, id] {
        // The first call only fills in the enabled state; the second, with a null state, runs the
        // command. Without the first, a key would run a command that its menu entry shows as
        // disabled.
        TCmdUI ui(id);
        OnCmdMsg(id, &ui);
        if (ui.IsEnabled())
            OnCmdMsg(id, nullptr);
    });
    addAction(action);
}

void TNLViewView::BuildMenu() {
    const QList<QPair<int, QString>> entries = {
        {kShowHierarchy, QStringLiteral("Show &Hierarchy")},
        {kMultiPage, QStringLiteral("MultiPage Schematics")},
        {0, QString()},
        {kZoomIn, QStringLiteral("Zoom In")},
        {kZoomOut, QStringLiteral("Zoom Out")},
        {kZoomFit, QStringLiteral("Zoom Fit")},
        {kViewAllFrame, QStringLiteral("View All Frame")},
        {0, QString()},
        {kUnselectAll, QStringLiteral("Unselect all")},
        {kUnhighlightAll, QStringLiteral("Unhighlight all")},
        {kViewHighlighted, QStringLiteral("View Highlighted")},
        {kViewSelected, QStringLiteral("View Selected")},
        {0, QString()},
        {kOpenUp, QStringLiteral("Open Up")},
        {kOpenDown, QStringLiteral("Open Down")},
        {kNextPage, QStringLiteral("Next Page")},
        {kPreviousPage, QStringLiteral("Previous Page")},
        {0, QString()},
        {kUpdateSchematic, QStringLiteral("Update Schematic")},
        {kQueryMode, QStringLiteral("Query Mode")},
        {kCloneSchematic, QStringLiteral("Clone Schematic")},
    };
    for (const auto& [id, text] : entries) {
        if (id == 0) {
            m_menu->addSeparator();
            continue;
        }
        // The menu bar routes the command to the active view: no route of its own.
        m_menu->addAction(TCommandRouter::CreateAction(id, text, m_menu));
    }
    QObject::connect(m_menu, &QMenu::aboutToShow, this, [this] {
        // States are refreshed just before the menu opens, because they depend on the selection,
        // the page and the mode. Separators have no command id and are passed over.
        for (QAction* action : m_menu->actions())
            if (TCommandRouter::GetCommandId(action) != 0)
                TCommandRouter::UpdateActionFrom(this, action);
    });
    // Plus and equal, like minus and underscore, share a key on common layouts, so zooming works
    // with or without Shift.
    AddShortcut(kZoomIn, {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
    AddShortcut(kZoomOut, {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::Key_Underscore)});
    AddShortcut(kZoomFit, {QKeySequence(Qt::Key_A)});
    AddShortcut(kQueryMode, {QKeySequence(Qt::Key_Q)});
    AddShortcut(kUnselectAll, {QKeySequence(Qt::Key_U)});
    AddShortcut(kUnhighlightAll, {QKeySequence(Qt::CTRL | Qt::Key_H)});
    AddShortcut(kUpdateSchematic, {QKeySequence(Qt::Key_F5)});
    AddShortcut(kReloadSchematic, {QKeySequence(Qt::CTRL | Qt::Key_F5)});
    AddShortcut(kNextPage, {QKeySequence(Qt::Key_PageDown)});
    AddShortcut(kPreviousPage, {QKeySequence(Qt::Key_PageUp)});
}

QString TNLViewView::GetPageText() const {
    return m_control->GetPageText();
}

bool TNLViewView::OpenContent(TDalContentBase* content) {
    // A null or refused content leaves the views untouched; they are updated only after the
    // control has reported success.
    if (!content || !m_control->OpenContent(content))
        return false;
    if (TDocument* document = GetDocument())
        document->UpdateAllViews(nullptr, 0);
    return true;
}

void TNLViewView::ReloadAndClear() {
    m_control->ClearModules();
    if (TDocument* document = GetDocument())
        document->UpdateAllViews(nullptr, 0);
}

void TNLViewView::ShowDocumentSelection(bool centre) {
    TDalContentArray<> selection;
    if (const TGuiDocument* document = GuiDocument(this))
        document->GetSelection(selection);
    m_control->SelectObjects(selection, centre);
}

// The document is named after the root: "/<set>/<library>/<cell>/<view>"
// gives "<cell>_<view>.nlv"; its title is the control's.
void TNLViewView::UpdateDocumentTitle() {
    TDocument* document = GetDocument();
    const TDalContentBase* root = m_control->GetCurrentRoot();
    const QString path = root ? root->GetPath(false) : QString();
    if (!document || path.isEmpty())
        return;
    // With a browser pane the document keeps its own path and title, and only the frame is
    // refreshed.
    if (m_browserPane) {
        RefreshFrameTitle();
        return;
    }
    // For the path /s/l/c/v the split gives an empty part, s, l, c and v; the empty part and s are
    // removed, and the name becomes l_c_v.nlv. A path without the leading slash loses just its
    // first part.
    QStringList parts = path.split(QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')))
        parts.removeFirst();
    if (!parts.isEmpty())
        parts.removeFirst();
    document->SetPathName(parts.join(QLatin1Char('_')) + QStringLiteral(".nlv"), true);
    document->SetTitle(m_control->GetTitle());
}

TDalGuiTool* TNLViewView::GetTool() const {
    const TGuiDocument* document = GuiDocument(this);
    return document ? document->GetTool() : nullptr;
}

void TNLViewView::OnInitialUpdate() {
    TView::OnInitialUpdate();
    if (IsDocumentInvalid())
        m_control->KeepOnlyCurrentModule();
    UpdateDocumentTitle();
}

void TNLViewView::OnUpdate(TView* sender, long hint, void* hintObject) {
    // Updates this view sent itself are ignored, which keeps a selection passed on by OnNotify
    // from being applied to the control again. Hints outside the followed range are dropped before
    // the switch.
    if (sender == this || hint < kFirstHint || hint > kHintSelectionChanged)
        return;
    switch (hint) {
    case TNLViewDoc::kHintSelection:
    case kHintSelectAgain:
        ShowDocumentSelection();
        break;
    case TNLViewDoc::kHintTitle:
        UpdateDocumentTitle();
        break;
    case TNLViewDoc::kHintClearModules:
        m_control->KeepOnlyCurrentModule();
        m_control->ClearModules();
        // The tree beside the pane heard of the change first and has marked
        // and selected the present design again already.
        if (m_browserPane)
            ShowBrowserSelection(nullptr);
        break;
    case kHintSelectionChanged:
        // The cast is unchecked: whoever sends this hint must pass a TGuiHierTreeNode or null, and
        // null changes nothing.
        if (hintObject)
            ShowBrowserSelection(static_cast<const TGuiHierTreeNode*>(hintObject));
        break;
    default:
        break;
    }
}

// What the browser selected: its schematic opened when that is not the one
// shown, the objects selected and centred.
void TNLViewView::ShowBrowserSelection(const TGuiHierTreeNode* node) {
    TDalContentArray<> selection;
    if (const TGuiDocument* document = GuiDocument(this))
        document->GetSelection(selection);
    TDalContentBase* target = node ? node->GetContextContent() : nullptr;
    TDalContentBase* pick = node ? node->GetContent() : nullptr;
    // The node only supplies defaults. The document's first selected object replaces them when it
    // has a context that is not a folder, so the selection decides which schematic is shown.
    if (!selection.IsEmpty() && selection[0]->GetContextObject() &&
        !selection[0]->GetContextObject()->IsFolder()) {
        target = selection[0]->GetContextObject();
        pick = selection[0];
    }
    // With no context at all, the picked content is itself the schematic to open.
    if (!target)
        target = pick;
    if (pick && pick->IsFolder())
        pick = nullptr;
    const TDalContentBase* root = m_control->GetCurrentRoot();
    // Compare answers 0 for the same content, so a schematic already shown is not opened again and
    // is not zoomed to fit.
    if (target && (!root || target->Compare(root, false) != 0)) {
        OpenContent(target);
        m_control->ZoomFit();
        m_control->UnselectAll();
    }
    // The node's own content is selected only if the document has no selection; otherwise the
    // document's objects win.
    if (pick && selection.IsEmpty())
        m_control->SelectObject(pick, true);
    else
        m_control->SelectObjects(selection, true);
}

int TNLViewView::OnBrowserNotice(int code, const TGuiBrowserNotifyInfo* info) {
    // The code inside the notice, when there is one, takes precedence over the separate argument.
    // The selection is shown without centring, unlike the one ShowBrowserSelection makes.
    if ((info ? info->code : code) == kNotifySelectionChanged)
        ShowDocumentSelection(false);
    return -1;
}

QList<QMenu*> TNLViewView::GetFrameMenus(QWidget*) {
    return {m_menu};
}

void TNLViewView::OnActivateView(bool activate, TView* activated, TView* deactivated) {
    if (!activate)
        m_control->UpdateTooltip(true);
    TView::OnActivateView(activate, activated, deactivated);
}

void TNLViewView::OnNotify(int code, const schematic::NotifyInfo& info) {
    switch (code) {
    case kPageChanged:
        RefreshFrameTitle();
        break;
    case kSelectionChanged:
        // A stale schematic no longer feeds the document. This view goes along as the sender, so
        // its own OnUpdate skips the hint while the other views are told of the new selection.
        if (!IsDocumentInvalid())
            if (TGuiDocument* document = PassSelectionToDocument())
                document->UpdateAllViews(this, TNLViewDoc::kHintSelection);
        break;
    case kOpenDownRequested:
        OnCmdMsg(kOpenDown, nullptr);
        break;
    case kOpenUpRequested:
        OnCmdMsg(kOpenUp, nullptr);
        break;
    case kBoundEvent:
        OnStroke(info.event, info.rect);
        break;
    default:
        break;
    }
}

// The control's filtered selection becomes the document's; the document when
// there was one to pass.
TGuiDocument* TNLViewView::PassSelectionToDocument() {
    TDalContentArray<> selection;
    m_control->GetFilteredSelection(selection);
    TGuiDocument* document = GuiDocument(this);
    // An empty selection is not passed on, so the document keeps its former objects and OnNotify
    // sends no update.
    if (!document || selection.IsEmpty())
        return nullptr;
    document->SetObjects(selection, true);
    return document;
}

void TNLViewView::OnStroke(const QString& event, const QRect& corners) {
    const QString name = event.toLower();
    if (name == QLatin1String("shift-stroke-se-1")) {
        if (IsDocumentInvalid())
            return;
        m_control->SelectArea(corners.topLeft(), corners.bottomRight());
        PassSelectionToDocument();
    } else if (name == QLatin1String("stroke-e-1")) {
        OnCmdMsg(kNextPage, nullptr);
    } else if (name == QLatin1String("stroke-w-1")) {
        OnCmdMsg(kPreviousPage, nullptr);
    } else if (name == QLatin1String("shift-doubleclick-1")) {
        OnCmdMsg(kTraceForward1, nullptr);
    }
}

void TNLViewView::ApplySettingsChange() {
    const TSchLayoutSettings::Action action = m_control->ApplySettings();
    // The list holds a command and its argument; value() gives an empty string for a missing entry
    // instead of failing. A module reload is considered only when there is no such command, and
    // the final Update runs in either case.
    const QStringList regenerate = TSchLayoutSettings::RegenerateCommand(action);
    int status = 0;
    if (!regenerate.isEmpty())
        m_control->command(&status, regenerate.value(0), regenerate.value(1));
    else if (action == TSchLayoutSettings::Action::ReloadModule)
        m_control->ReloadModule();
    m_control->Update();
}

void TNLViewView::OnEditCut() {
    // Repeats the test of the update handler, so a call that did not ask for the enabled state
    // changes nothing either.
    if (IsGrey())
        return;
    TNLViewModuleManager& manager = m_control->GetModuleManager();
    QString answer;
    // The selection is fetched before anything is unloaded, as the answer lists the items to
    // remove. A failed command or an empty answer ends here, so increment and show are never sent
    // without a list.
    if (!manager.SendCommand(QStringLiteral("selection"), &answer) || answer.isEmpty())
        return;
    manager.SendCommand(QStringLiteral("increment"));
    for (const QString& item : TNLViewCtrl::SplitList(answer))
        manager.SendCommand(QStringLiteral("unload ") + item);
    manager.SendCommand(QStringLiteral("show"));
}

bool TNLViewView::PrintPages(QPrinter& printer, int from, int to) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool ok = true;
    for (int page = from; page <= to; ++page) {
        // The first page is already there when painting begins, so pages 3 to 5 need only two new
        // ones.
        if (page > from)
            printer.newPage();
        // Print stands left of &&, so later pages are still printed after one has failed, while
        // the result stays false. The return below calls end() first for the same reason.
        ok = m_control->Print(painter, painter.viewport(), page) && ok;
    }
    return painter.end() && ok;
}

int TNLViewView::GetPageCount() const {
    QString answer;
    // A refused command and an answer that is not a number both give 0, which the print methods
    // take as nothing to print.
    return m_control->GetModuleManager().SendCommand(QStringLiteral("npages"), &answer)
               ? answer.trimmed().toInt()
               : 0;
}

// Opens no dialog, so unlike the other two ways to print it does not test for headless running.
bool TNLViewView::PrintToPdf(const QString& path) {
    const int pages = GetPageCount();
    if (pages < 1)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return PrintPages(printer, 1, pages);
}

void TNLViewView::FilePrint() {
    const int pages = GetPageCount();
    if (pages < 1 || TMessageReporter::IsHeadless())
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Limits the choice to existing pages, so the range handed to PrintPages stays within 1 and
    // the page count.
    dialog.setMinMax(1, pages);
    dialog.setFromTo(1, pages);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The from and to pages count only when a page range was chosen: with 5 pages, the range 2 to
    // 3 prints two pages and another choice prints 1 to 5.
    const bool range = printer.printRange() == QPrinter::PageRange;
    PrintPages(printer, range ? printer.fromPage() : 1, range ? printer.toPage() : pages);
}

void TNLViewView::FilePrintPreview() {
    const int pages = GetPageCount();
    if (pages < 1 || TMessageReporter::IsHeadless())
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    // The preview emits this when it needs the pages drawn and passes the printer to draw on; the
    // page count is taken once beforehand and captured.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                     [this, pages](QPrinter* target) { PrintPages(*target, 1, pages); });
    preview.exec();
}

void TNLViewView::SetDocumentInvalid(bool invalid) {
    if (TDocument* document = GetDocument())
        document->SetModifiedFlag(invalid);
}

QString TNLViewView::GetSymbolLibraryName() const {
    const TGuiDocument* document = GuiDocument(this);
    return document ? document->GetContentName() : QString();
}

void TNLViewView::RefreshFrameTitle() {
    if (TMdiChildFrame* frame = GetParentFrame())
        frame->OnUpdateFrameTitle(true);
}

void TNLViewView::OnModuleShown() {
    // A null sender gets past OnUpdate's own-sender test, so the title is renewed through the same
    // path as a document hint.
    OnUpdate(nullptr, TNLViewDoc::kHintTitle, nullptr);
}

void TNLViewView::OnOpenedUp(TDalContentBase* upContent) {
    TDalContentArray<> up;
    up.Add(upContent);
    // The array lives on the stack, so receivers may use the hint pointer only while
    // UpdateAllViews runs.
    if (TDocument* document = GetDocument())
        document->UpdateAllViews(this, TNLViewDoc::kHintOpenedUp, &up);
}

void TNLViewView::ActivateView() {
    if (TMdiChildFrame* frame = GetParentFrame())
        frame->SetActiveView(this, true);
}

void TNLViewView::AddPopupItem(QMenu& menu, int id, const QString& text) {
    QAction* action = TCommandRouter::CreateAction(id, text, &menu);
    // A popup is built for one use, so the state is taken now rather than on opening as in
    // BuildMenu, and the item is connected to this view directly.
    TCommandRouter::UpdateActionFrom(this, action);
    QObject::connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id, nullptr); });
    menu.addAction(action);
}

void TNLViewView::contextMenuEvent(QContextMenuEvent* event) {
    ShowPopup(event->globalPos());
}

void TNLViewView::ShowPopup(const QPoint& globalPos) {
    m_control->UpdateTooltip(true);
    QMenu menu;
    // Without a root or on a grey schematic only a reload is offered, and only for a plain module.
    // If that leaves the menu empty, it is not shown.
    if (!m_control->GetCurrentRoot() || IsGrey()) {
        if (m_control->IsPlainModuleShown())
            AddPopupItem(menu, kReloadSchematic, QStringLiteral("Reload Schematic"));
        if (!menu.isEmpty())
            menu.exec(globalPos);
        return;
    }
    AddPopupItem(menu, kQueryMode, QStringLiteral("Object Query"));
    menu.addSeparator();
    AddPopupItem(menu, kShowHierarchy, QStringLiteral("Show Hierarchy"));
    AddPopupItem(menu, kMultiPage, QStringLiteral("MultiPage Schematics"));
    menu.addSeparator();
    if (m_control->IsPlainModuleShown())
        AddPopupItem(menu, kReloadSchematic, QStringLiteral("Reload Schematic"));
    AddPopupItem(menu, kViewTrace, QStringLiteral("View Trace Schematic"));
    menu.addSeparator();
    AddPopupItem(menu, kUpdateSchematic, QStringLiteral("Update Schematic"));
    menu.addSeparator();
    QMenu* zoom = menu.addMenu(QStringLiteral("Zoom"));
    AddPopupItem(*zoom, kZoomIn, QStringLiteral("Zoom In"));
    AddPopupItem(*zoom, kZoomOut, QStringLiteral("Zoom Out"));
    AddPopupItem(*zoom, kZoomFit, QStringLiteral("Zoom Fit"));
    AddPopupItem(*zoom, kViewAllFrame, QStringLiteral("View Print Frame"));
    TDalContentArray<> objects;
    m_control->GetSelectedObjects(objects);
    // The object under the pointer joins the list unless it is already in it; a negative index
    // means not found. The global position is mapped to the viewport, whose coordinates PickAt is
    // given.
    if (TDalContentBase* picked = m_control->PickAt(m_control->viewport()->mapFromGlobal(globalPos)))
        if (objects.FindInFirst(picked, objects.GetSize()) < 0)
            objects.Add(picked);
    // Selected objects come before the picked one, so a picked object outside the selection
    // decides Open Down and the content entries only when nothing was selected.
    const TDalContentBase* first = objects.IsEmpty() ? nullptr : objects[0];
    menu.addSeparator();
    if (m_control->CanOpenUp())
        AddPopupItem(menu, kOpenUp, QStringLiteral("Open Up"));
    if (first && first->IsOpenable())
        AddPopupItem(menu, kOpenDown, QStringLiteral("Open Down"));
    const int previous = m_control->GetPreviousPage();
    const int next = m_control->GetNextPage();
    if (previous != 0 || next != 0) {
        QMenu* pages = menu.addMenu(QStringLiteral("Goto Page"));
        AddPopupItem(*pages, kPreviousPage, QStringLiteral("Goto Previous Page"));
        AddPopupItem(*pages, kNextPage, QStringLiteral("Goto Next Page"));
    }
    // A false answer means no menu is shown, and the control's selection is left as it was.
    if (first && !content_menu::BuildContentMenu(*first, menu, false))
        return;
    // The picked object becomes part of the selection before the menu opens, because command rules
    // read the control's selection.
    if (!objects.IsEmpty())
        m_control->SelectObjects(objects, false);
    menu.exec(globalPos);
}
