/*
 * Builds a dock with two levels of tabs, an outer strip of tab windows that hold the flow pages,
 * and a tree that can stand in for the strip. Create makes the pages and tab definitions, then
 * rebuilds the tabs twice, first to create the pages in their windows and then to show those of
 * the current mode. InitBar works on these pages, so it must follow; until it has run, OnSize only
 * places the tabs. The common page size is cached and has to be cleared before a new layout
 * whenever pages, help mode or room change.
 */
#include "flow/base/TFlowBar.h"

#include "app/docview/TCommandRouter.h"
#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/WindowMessages.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/base/FlowIds.h"
#include "flow/base/FlowPageLayout.h"
#include "flow/base/TConstraintPageSource.h"
#include "flow/base/TFlowBarRunHost.h"
#include "flow/base/TFlowPage.h"
#include "flow/base/TSECTabWnd.h"
#include "options/TOptions.h"
#include "widgets/TTabCtrl3d.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <functional>

namespace {

// Width of the tree while the tab strips are off.
constexpr int kTreeWidth = 150;

void AddMenuItem(QMenu* menu, const QString& text, bool checked, bool enabled,
                 const std::function<void()>& run) {
    QAction* action = menu->addAction(text, run);
    // setChecked emits toggled but not triggered, so setting the mark here does not run the
    // command.
    action->setCheckable(true);
    action->setChecked(checked);
    action->setEnabled(enabled);
}

} // namespace

// Members are initialised in the order of their declaration: m_client has to come before the tabs
// and the tree it parents, and m_runHost before the runner, which is given the object it points
// to.
TFlowBar::TFlowBar(TOptions* options, QWidget* parent)
    : QDockWidget(QStringLiteral("FlowTabs"), parent), m_client(new QWidget(this)),
      m_outerTabs(new T3DTabWnd(m_client)), m_tree(new QTreeWidget(m_client)), m_options(options),
      m_runHost(std::make_unique<TRunHost>(*this)),
      m_runner(std::make_unique<TFlowRunner>(*m_runHost, options)) {
    setObjectName(QStringLiteral("FlowTabs"));
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(m_client);
    setWidget(scroller);
    // The scroll area resizes m_client, not always in step with the dock, so the layout follows
    // this widget's resize events through eventFilter.
    m_client->installEventFilter(this);
    m_outerTabs->SetTabStyle(flow_id::kTabStyleTop);
    m_outerTabs->SetTabStripShown([this] { return IsTabStripShown(); });
    connect(m_outerTabs, &T3DTabWnd::tabActivated, this, [this] { OnTabActivated(); });
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { OnTreeSelection(); });
}

TFlowBar::~TFlowBar() = default;

TFlowBar* TFlowBar::FromPage(const TFlowPage* page) {
    return page ? page->GetFlowBar() : nullptr;
}

bool TFlowBar::Create() {
    if (!CreatePages() || !CreatePnrPages())
        return false;
    // Without the constraint API the bar simply has no constraint pages.
    CreateConstraintPages();
    DefineBasicTabs();
    DefinePhysicalTab();
    // The first pass creates the pages of both modes in their tab windows. The second empties the
    // outer strip and puts back only the current mode's tabs, relying on the pages already being
    // in their windows.
    if (!RebuildTabs(true) || !RebuildTabs(false))
        return false;
    m_created = true;
    return SelectFirstPages(true);
}

// The base version only binds the API and makes no page; an override has to add the pages.
bool TFlowBar::CreateConstraintPages() {
    TConstraintPageSource* source = TConstraintPageSource::Current();
    return source != nullptr && source->BindPresentDesign();
}

void TFlowBar::InitBar() {
    m_extendedHelp = m_options && m_options->GetExtendedHelpText();
    m_helpText = new QLabel(QStringLiteral("test"), this);
    m_helpText->setTextFormat(Qt::PlainText);
    m_helpText->setWordWrap(true);
    m_helpSeparator = new QFrame(this);
    m_helpSeparator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // There is one help label and one separator for the whole bar; they move to whichever page is
    // active.
    if (TFlowPage* page = GetActivePage()) {
        m_helpText->setParent(page);
        m_helpSeparator->setParent(page);
    }
    ShiftControlsForHelp();
    LayoutHelpText();
    // Goes through the definitions rather than m_pages, which holds only the pages of the tabs now
    // in place, so pages of the other mode are initialised too.
    for (const auto* definitions : {&m_basicTabs, &m_physicalTabs})
        for (const auto& definition : *definitions)
            for (TFlowPage* page : definition->pages)
                page->InitPage();
    RebuildPhysicalTabs(false);
    ClearPageSize();
    GetPageSize();
    LayoutAllPages();
    // Has to be set before OnSize, which otherwise returns once the tabs are placed and leaves the
    // pages without their layout.
    m_initialised = true;
    OnSize();
    UpdateBusyState();
}

// Reaches only the pages in m_pages, those of the tabs now in place; pages that only the other
// mode shows are not reloaded. ApplyAllPages has the same limit.
void TFlowBar::RefreshAllPages() {
    for (TFlowPage* page : m_pages) {
        page->LoadFromOptions();
        page->UpdateFlowButtons();
    }
}

void TFlowBar::ApplyAllPages() {
    for (TFlowPage* page : m_pages) {
        page->ApplyPage();
        page->UpdateFlowButtons();
    }
}

void TFlowBar::OnTabActivated() {
    TFlowPage* page = GetActivePage();
    // Activating the same page again must not run its OnKillActive and OnSetActive; only the tree
    // is brought into step.
    if (!page || page == m_lastActivePage) {
        SynchroniseTree();
        return;
    }
    TFlowPage* last = m_lastActivePage;
    // Different parents mean different tab windows, since AddPage makes the tab window the page's
    // parent. A move within one tab window skips both CommitConstraints calls.
    if (last && last->parentWidget() != page->parentWidget()) {
        page->CommitConstraints(false);
        last->CommitConstraints(true);
    }
    if (last)
        last->OnKillActive();
    // setParent hides a widget, so LayoutHelpText has to run afterwards to show the label and
    // separator again.
    if (m_helpText) {
        m_helpText->setParent(page);
        m_helpSeparator->setParent(page);
    }
    page->OnSetActive();
    page->setFocus();
    LayoutHelpText();
    UpdateBusyState();
    // Recorded only now, so an ApplyActivePage call made during OnKillActive or OnSetActive still
    // reaches the page being left.
    m_lastActivePage = page;
    SynchroniseTree();
}

bool TFlowBar::ApplyActivePage() {
    return m_lastActivePage && m_lastActivePage->ApplyPage();
}

// With create the page gets its parent, window, buttons and owner once, before its tab is added.
// Without it the page must have been created already, and one that still has its tab in the window
// is left as it is.
bool TFlowBar::AddPage(TFlowPage* page, TSECTabWnd* tabWindow, const QString& title, int buttonStyle,
                       bool create) {
    if (!m_pages.contains(page))
        m_pages.append(page);
    if (create) {
        page->setParent(tabWindow);
        if (!page->Create())
            return false;
        page->CreateButtons(buttonStyle);
        page->SetFlowOwner(this);
    } else if (tabWindow->FindTab(page) >= 0) {
        return true;
    }
    tabWindow->AddTab(page, title);
    return true;
}

bool TFlowBar::AddTabDefinition(TFlowTabDefinition& definition, bool create) {
    // pages and pageTitles are read with the same index below, so the two lists must stay
    // parallel. A definition left with no pages adds neither a tab nor a tree entry.
    definition.RemoveNullPages();
    if (definition.pages.isEmpty())
        return false;
    m_outerTabs->AddTab(definition.tabWindow, definition.title, definition.icon);
    auto* root = new QTreeWidgetItem(m_tree, {definition.title});
    for (qsizetype i = 0; i < definition.pages.size(); ++i) {
        if (!AddPage(definition.pages[i], definition.tabWindow, definition.pageTitles[i],
                     definition.buttonStyle, create))
            return false;
        new QTreeWidgetItem(root, {definition.pageTitles[i]});
    }
    // Connected only on creation: the tab window lives through later rebuilds, and connecting
    // again would run OnTabActivated several times for one change.
    if (create)
        connect(definition.tabWindow, &T3DTabWnd::tabActivated, this, [this] { OnTabActivated(); });
    return true;
}

void TFlowBar::RemoveTreeRoot(const QString& title) {
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (m_tree->topLevelItem(i)->text(0) == title) {
            // takeTopLevelItem only detaches the root, so it is deleted here, and its child
            // entries go with it.
            delete m_tree->takeTopLevelItem(i);
            return;
        }
}

bool TFlowBar::RebuildTabs(bool create) {
    // Clearing the tree can signal a selection change; the flag makes OnTreeSelection ignore it.
    m_treeQuiet = true;
    m_tree->clear();
    m_treeQuiet = false;
    m_pages.clear();
    m_outerTabs->TakeAllTabs();
    const bool advanced = m_options && m_options->GetAdvancedFlow();
    if (!RebuildPhysicalTabs(create))
        return false;
    for (const auto& definition : m_basicTabs)
        if (create || (advanced ? definition->advanced : definition->basic))
            AddTabDefinition(*definition, create);
    // Run a second time on purpose. After creation it takes the physical tabs just made out of the
    // strip again; on a later rebuild it removes them and adds the vendor's tab after the basic
    // ones.
    if (!RebuildPhysicalTabs(false))
        return false;
    if (create)
        return true;
    // The set of pages has changed, so the cached size goes first; the minimum height and the
    // button rows are both worked out from the new one.
    ClearPageSize();
    KeepPagesWhole();
    LayoutAllPages();
    LayoutHelpText();
    SelectFirstPages(false);
    return true;
}

bool TFlowBar::RebuildPhysicalTabs(bool create) {
    // Taking tabs out can move the keyboard focus. The QPointer turns null if the widget is
    // destroyed meanwhile, so the focus is given back only to a living one.
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (!create)
        for (const auto& definition : m_physicalTabs) {
            // The inner tabs are emptied as well, because the vendor's definition may use a
            // different choice of pages. Leaving m_pages also keeps the old pages from counting in
            // the common page size.
            definition->tabWindow->TakeAllTabs();
            for (TFlowPage* page : definition->pages)
                m_pages.removeAll(page);
            const int tab = m_outerTabs->FindTab(definition->tabWindow);
            if (tab >= 0) {
                RemoveTreeRoot(definition->title);
                m_outerTabs->TakeTab(tab);
            }
        }
    if (create) {
        for (const auto& definition : m_physicalTabs)
            AddTabDefinition(*definition, true);
    } else if (m_options && m_options->GetAdvancedFlow()) {
        TFlowPage* pnrPage = nullptr;
        if (std::unique_ptr<TFlowTabDefinition> definition = DefineVendorPhysicalTab(pnrPage)) {
            AddTabDefinition(*definition, false);
            definition->tabWindow->ActivateTab(definition->tabWindow->FindTab(pnrPage));
        }
    }
    if (focus)
        focus->setFocus();
    return true;
}

// The base bar knows no vendor; a null definition makes RebuildPhysicalTabs add no tab in its
// place.
std::unique_ptr<TFlowTabDefinition> TFlowBar::DefineVendorPhysicalTab(TFlowPage*& pnrPage) {
    pnrPage = nullptr;
    return nullptr;
}

TSECTabWnd* TFlowBar::GetActiveTabWindow() const {
    return qobject_cast<TSECTabWnd*>(m_outerTabs->GetActivePage());
}

TFlowPage* TFlowBar::GetActivePage() const {
    TSECTabWnd* tabWindow = GetActiveTabWindow();
    return tabWindow ? qobject_cast<TFlowPage*>(tabWindow->GetActivePage()) : nullptr;
}

bool TFlowBar::SelectTabWindow(TSECTabWnd* tabWindow) {
    if (m_outerTabs->GetActiveTab() < 0)
        return false;
    if (GetActiveTabWindow() == tabWindow)
        return true;
    const bool advanced = m_options && m_options->GetAdvancedFlow();
    for (const auto& definition : m_basicTabs)
        if (definition->tabWindow == tabWindow) {
            // The tab belongs to the other mode: the option is switched before the rebuild, which
            // reads it to choose the tabs, so that the tab is in the strip when it is activated
            // below.
            if (definition->advanced != advanced && m_options) {
                m_options->SetAdvancedFlow(!advanced);
                RebuildTabs(false);
            }
            break;
        }
    m_outerTabs->ActivateTab(m_outerTabs->FindTab(tabWindow));
    return true;
}

void TFlowBar::ActivatePage(TFlowPage* page) {
    auto* tabWindow = qobject_cast<TSECTabWnd*>(page->parentWidget());
    if (!tabWindow)
        return;
    // The tab window comes first: selecting it may rebuild the tabs, and that ends in
    // SelectFirstPages, which could undo an inner tab chosen earlier.
    SelectTabWindow(tabWindow);
    tabWindow->ActivateTab(tabWindow->FindTab(page));
}

QSize TFlowBar::GetPageSize() {
    if (m_pageSize.isValid())
        return m_pageSize;
    int width = 0;
    for (const TFlowPage* page : m_pages)
        width = std::max(width, page->GetTemplateSize().width());
    // The width has to be final before this loop, as the help text wraps to it. Templates of
    // 300x200 and 260x240 with help heights of 40 and 20 give 300x260.
    int height = 0;
    for (const TFlowPage* page : m_pages)
        height = std::max(height, page->GetTemplateSize().height() +
                                      (m_extendedHelp ? page->GetHelpTextHeight(width, this) : 0));
    m_pageSize = QSize(width, height);
    return m_pageSize;
}

QSize TFlowBar::GetRequiredSize() {
    const QSize page = GetPageSize();
    const QSize tabs = m_outerTabs->GetTabAreaSize();
    const TFlowPage* first = m_pages.value(0);
    // The button's height is taken in the first page's font, or the bar's while there is no page.
    // A page size of 300x260, a tab area of 0x40 and a button 23 high require 326x373.
    const int button =
        flowlayout::ButtonSize(QStringLiteral("1234567890"), QFontMetrics(first ? first->font() : font()))
            .height();
    return QSize(page.width() + tabs.width() + 26, page.height() + tabs.height() + button + 50);
}

// A bar shorter than its pages scrolls, so the button row never moves up
// over a page's controls.
void TFlowBar::KeepPagesWhole() {
    m_client->setMinimumHeight(GetRequiredSize().height());
}

// All pages are laid out to one common size, so the button row stays in place when the user
// changes tabs.
void TFlowBar::LayoutAllPages() {
    const QSize size = GetPageSize();
    for (TFlowPage* page : m_pages)
        page->LayoutButtons(size.width(), size.height());
}

void TFlowBar::SetExtendedHelpText(bool on) {
    if (on == m_extendedHelp)
        return;
    setUpdatesEnabled(false);
    // The cached size includes the help height of the old mode. It is dropped and the flag set
    // before KeepPagesWhole, which measures the pages anew.
    ClearPageSize();
    m_extendedHelp = on;
    KeepPagesWhole();
    LayoutAllPages();
    ShiftControlsForHelp();
    LayoutHelpText();
    setUpdatesEnabled(true);
}

void TFlowBar::ShiftControlsForHelp() {
    TFlowPage* page = GetActivePage();
    if (!page)
        return;
    const int state = m_extendedHelp ? 1 : 0;
    // The state kept in the page makes the shift happen once per change of mode. A page without a
    // size yet is left alone, as its text has no width to wrap to.
    if (page->GetHelpLayoutState() != state && !page->size().isEmpty()) {
        const int height = page->GetHelpTextHeight(HelpTextWidth(*page), this);
        page->ShiftControls(state, m_extendedHelp && height > 0 ? height + 5 : 0);
        page->LayoutButtons(GetPageSize().width(), GetPageSize().height());
    }
    if (!m_helpText)
        return;
    if (m_extendedHelp) {
        m_helpText->setParent(page);
        m_helpText->setText(page->GetHelpText());
    } else {
        m_helpText->clear();
    }
}

// The common page width, or the page's own where the dock is narrower.
int TFlowBar::HelpTextWidth(const TFlowPage& page) {
    const int common = GetPageSize().width();
    return page.width() > 0 ? std::min(common, page.width()) : common;
}

void TFlowBar::LayoutHelpText() {
    TFlowPage* page = GetActivePage();
    if (!m_helpText || !page)
        return;
    m_helpText->setText(m_extendedHelp ? page->GetHelpText() : QString());
    const int width = HelpTextWidth(*page);
    const int height = page->GetHelpTextHeight(width, this);
    const bool shown = height > 0 && m_extendedHelp;
    // The controls start below the text as it wraps now: after a change of
    // mode the common page size the shift was measured with may have changed.
    const int offset = shown ? height + 5 : 0;
    if (page->GetHelpOffset() != offset) {
        page->ShiftControls(page->GetHelpLayoutState(), offset);
        page->LayoutButtons(GetPageSize().width(), GetPageSize().height());
    }
    const flowlayout::TTextBox box = flowlayout::HelpTextBox(width);
    // With a height of 40 the separator covers y 43 and 44, which is why the controls are shifted
    // by height + 5, here 45.
    m_helpText->setGeometry(box.left, 2, box.width, height);
    m_helpSeparator->setGeometry(box.left, height + 3, box.width, 2);
    m_helpText->setVisible(shown);
    m_helpSeparator->setVisible(shown);
    update();
}

// Another page than the active one needs nothing now; OnTabActivated lays out its help text when
// its turn comes.
void TFlowBar::PlaceHelpText(TFlowPage* page) {
    if (page != GetActivePage())
        return;
    ShiftControlsForHelp();
    LayoutHelpText();
}

void TFlowBar::OnFlowTabsLeft() {
    m_outerTabs->SetTabStyle(flow_id::kTabStyleLeft);
}

void TFlowBar::OnFlowTabsTop() {
    m_outerTabs->SetTabStyle(flow_id::kTabStyleTop);
}

bool TFlowBar::AreFlowTabsOnTop() const {
    return (m_outerTabs->GetTabStyle() & flow_id::kTabStyleTop) != 0;
}

void TFlowBar::SetFlowTabsOnTop(bool top) {
    if (top)
        OnFlowTabsTop();
    else
        OnFlowTabsLeft();
}

bool TFlowBar::IsTabStripShown() const {
    return !m_options || m_options->GetFlowTabs();
}

void TFlowBar::ShowMode(bool advanced) {
    // Asking for the mode already on screen works as a toggle and hides the bar.
    if (isVisible() && ShowsAdvancedTabs() == advanced) {
        hide();
        return;
    }
    if (m_options)
        m_options->SetAdvancedFlow(advanced);
    RebuildTabs(false);
    show();
    // The docked bar takes the width of the mode shown: wider pages get their
    // room, and Quick Setup is not left spread over the advanced width.
    const int width = GetRequiredSize().width();
    if (auto* frame = qobject_cast<QMainWindow*>(parentWidget());
        frame && !isFloating() && this->width() != width)
        frame->resizeDocks({this}, {width}, Qt::Horizontal);
}

bool TFlowBar::ShowsAdvancedTabs() {
    return m_options && m_options->GetAdvancedFlow();
}

void TFlowBar::RefreshActivePage(WPARAM sender) {
    TFlowPage* page = GetActivePage();
    // The sender is a page's address: the page that caused the refresh is not activated again, but
    // the buttons and busy state are brought up to date in either case.
    if (page && reinterpret_cast<WPARAM>(page) != sender)
        page->OnSetActive();
    UpdateBusyState();
}

void TFlowBar::WorkingDirectoryChanged() {
    if (TFlowPage* page = GetActivePage())
        SendHvrMessage(page, flow_id::kWorkingDirectoryChanged, 0, 0);
}

QRect TFlowBar::CalcPageRect() const {
    if (TSECTabWnd* tabWindow = GetActiveTabWindow())
        return tabWindow->GetInsideRect();
    return m_outerTabs->GetInsideRect();
}

void TFlowBar::OnHelp() {
    THVRMainWin* frame = GetMainWin();
    if (!frame)
        return;
    // The topic has to be set before the command is routed; it is empty when the active page is in
    // no definition.
    frame->SetHelpTopic(GetHelpTopic(GetActivePage()));
    frame->GetCommandRouter().RouteCommand(flow_id::kHelp);
}

QString TFlowBar::GetHelpTopic(TFlowPage* page) const {
    for (const auto* definitions : {&m_basicTabs, &m_physicalTabs})
        for (const auto& definition : *definitions)
            if (const qsizetype index = definition->pages.indexOf(page); index >= 0)
                return HelpTopicName(QStringLiteral("flow ") + definition->title + QLatin1Char(' ') +
                                     definition->pageTitles[index]);
    return QString();
}

QString TFlowBar::HelpTopicName(const QString& words) {
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    // Lower case comes first because the pattern keeps only a-z and digits. "flow Report (Delay)"
    // becomes "flow-report-delay-", and the loops below trim the hyphen at the end.
    QString name = words.toLower();
    name.replace(separators, QStringLiteral("-"));
    while (name.endsWith(QLatin1Char('-')))
        name.chop(1);
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    return name;
}

void TFlowBar::UpdateBusyState() {
    const bool busy = IsBusy();
    // Remembered so that FollowBusyState can tell a real change from a repeated call.
    m_wasBusy = busy;
    // Greying the page out moves the focus on, and the scroll area would
    // follow it: the bar stays where the user had it, its tabs in view.
    auto* scroller = qobject_cast<QScrollArea*>(widget());
    const QPoint scrolled =
        scroller ? QPoint(scroller->horizontalScrollBar()->value(), scroller->verticalScrollBar()->value())
                 : QPoint();
    if (TFlowPage* page = GetActivePage()) {
        page->UpdateFlowButtons();
        page->EnablePage(!busy);
        page->update();
    }
    if (scroller) {
        scroller->horizontalScrollBar()->setValue(scrolled.x());
        scroller->verticalScrollBar()->setValue(scrolled.y());
    }
    // Both levels of tabs are locked while busy, so the user can't click over to another page
    // during a run.
    if (TSECTabWnd* tabWindow = GetActiveTabWindow())
        tabWindow->EnableTabs(!busy);
    m_outerTabs->GetTabControl()->EnableTabs(!busy);
    m_outerTabs->update();
}

// Only a count above m_idleLevel is busy: at level 1 a count of 1 is idle and 2 is busy. Without a
// main window the bar is idle.
bool TFlowBar::IsBusy() const {
    const THVRMainWin* frame = GetMainWin();
    return frame && frame->GetBusyCount() > m_idleLevel;
}

void TFlowBar::FollowBusyState() {
    if (IsBusy() != m_wasBusy)
        UpdateBusyState();
}

bool TFlowBar::CanRunFlow() {
    if (IsBusy())
        return false;
    // Asks the pages of both modes, shown or not, and stops at the first that isn't ready; the
    // physical tabs' pages are not asked.
    for (const auto& definition : m_basicTabs)
        for (TFlowPage* page : definition->pages)
            if (!page->IsReadyToRun())
                return false;
    return true;
}

bool TFlowBar::CanRead() {
    return !IsBusy() && IsReadyToRead();
}

bool TFlowBar::IsReadyToRun() {
    return CanRunFlow();
}

void TFlowBar::SynchroniseTree() {
    TSECTabWnd* tabWindow = GetActiveTabWindow();
    TFlowPage* page = GetActivePage();
    if (!tabWindow || !page)
        return;
    // Only basic tabs are looked up, so activating a physical page leaves the tree's selection as
    // it was.
    for (const auto& definition : m_basicTabs) {
        if (definition->tabWindow != tabWindow)
            continue;
        const qsizetype index = definition->pages.indexOf(page);
        if (index < 0)
            return;
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* root = m_tree->topLevelItem(i);
            if (root->text(0) != definition->title)
                continue;
            for (int j = 0; j < root->childCount(); ++j)
                if (root->child(j)->text(0) == definition->pageTitles[index]) {
                    // Without the flag setCurrentItem would come back through OnTreeSelection and
                    // activate the page a second time.
                    m_treeQuiet = true;
                    m_tree->setCurrentItem(root->child(j));
                    m_treeQuiet = false;
                    return;
                }
        }
        return;
    }
}

void TFlowBar::OnTreeSelection() {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (m_treeQuiet || !item)
        return;
    // An entry with children is a tab, one without is a page under its parent's tab.
    const bool isTab = item->childCount() > 0;
    const QString tab = isTab ? item->text(0) : (item->parent() ? item->parent()->text(0) : QString());
    const QString pageTitle = isTab ? QString() : item->text(0);
    // Entries are matched by title, so page titles have to differ within a tab. When definitions
    // share a tab title, a page missing in the first is looked for in the next.
    for (const auto& definition : m_basicTabs) {
        if (definition->title != tab)
            continue;
        if (pageTitle.isEmpty()) {
            SelectTabWindow(definition->tabWindow);
            return;
        }
        const qsizetype index = definition->pageTitles.indexOf(pageTitle);
        if (index >= 0) {
            definition->pages[index]->ActivatePage();
            return;
        }
    }
}

void TFlowBar::OnSize() {
    const QRect inside = m_client->rect();
    if (!IsTabStripShown()) {
        m_tree->setGeometry(0, 0, kTreeWidth, inside.height());
        m_tree->show();
        // A client 500 wide gives the tree 150 and the tabs 350; below 150 the tabs get width 0
        // instead of a negative one.
        m_outerTabs->setGeometry(kTreeWidth, 0, std::max(0, inside.width() - kTreeWidth), inside.height());
    } else {
        m_tree->setGeometry(0, 0, 0, 0);
        m_tree->hide();
        m_outerTabs->setGeometry(inside);
    }
    m_outerTabs->RecalcLayout();
    if (TSECTabWnd* tabWindow = GetActiveTabWindow())
        tabWindow->RecalcLayout();
    if (!m_initialised)
        return;
    // Runs on each resize because the help text wraps to the active page's own width where that is
    // narrower, which changes its height and the shift of the controls.
    ClearPageSize();
    KeepPagesWhole();
    LayoutAllPages();
    ShiftControlsForHelp();
    LayoutHelpText();
}

void TFlowBar::BuildContextMenu(QMenu* menu) {
    const bool advanced = m_options && m_options->GetAdvancedFlow();
    const bool busy = IsBusy();
    AddMenuItem(menu, QStringLiteral("Quick Setup"), !advanced, !busy,
                [this] { OnCommand(flow_id::kQuickSetup); });
    AddMenuItem(menu, QStringLiteral("Advanced Flowtabs"), advanced, !busy,
                [this] { OnCommand(flow_id::kAdvancedFlowTabs); });
    if (IsTabStripShown()) {
        const bool left = !AreFlowTabsOnTop();
        // The check mark shows the present side and the command asks for the other; left is
        // captured by value, as the local is gone when the item is chosen.
        AddMenuItem(menu, QStringLiteral("Flow Tabs on &Left"), left, true,
                    [this, left] { OnCommand(left ? flow_id::kTabsTop : flow_id::kTabsLeft); });
    }
    menu->addSeparator();
    AddMenuItem(menu, QStringLiteral("Allow Docking"), allowedAreas() != Qt::NoDockWidgetArea, true,
                [this] { OnCommand(flow_id::kAllowDocking); });
    AddMenuItem(menu, QStringLiteral("Hide"), false, true, [this] { OnCommand(flow_id::kHideBar); });
    AddMenuItem(menu, QStringLiteral("Float In Main Window"), isFloating(), true,
                [this] { OnCommand(flow_id::kFloatInMainWindow); });
}

void TFlowBar::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    if (TFlowPage* page = GetActivePage())
        if (page->AddContextMenuItems(&menu))
            menu.addSeparator();
    BuildContextMenu(&menu);
    // A menu opened from the keyboard has no meaningful mouse position, so it appears near the top
    // of the bar, a quarter of the way across.
    const QPoint point = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(width() / 4, 10))
                                                                        : event->globalPos();
    menu.exec(point);
}

bool TFlowBar::OnCommand(int id) {
    switch (id) {
    case flow_id::kQuickSetup:
        ShowMode(false);
        return true;
    case flow_id::kAdvancedFlowTabs:
        ShowMode(true);
        return true;
    case flow_id::kTabsLeft:
        OnFlowTabsLeft();
        return true;
    case flow_id::kTabsTop:
        OnFlowTabsTop();
        return true;
    case flow_id::kFlowTabs:
        if (m_options)
            m_options->SetFlowTabs(!m_options->GetFlowTabs());
        // Laying out at once swaps the tree and the tab strips, as IsTabStripShown reads the
        // option just changed.
        OnSize();
        return true;
    case flow_id::kAllowDocking:
        setAllowedAreas(allowedAreas() == Qt::NoDockWidgetArea
                            ? Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea
                            : Qt::NoDockWidgetArea);
        return true;
    case flow_id::kHideBar:
        hide();
        return true;
    case flow_id::kFloatInMainWindow:
        setFloating(true);
        return true;
    case flow_id::kHelp:
        OnHelp();
        return true;
    default:
        return false;
    }
}

bool TFlowBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize)
        OnSize();
    // The resize is only observed; passing the event on leaves m_client to handle it as usual.
    return QDockWidget::eventFilter(watched, event);
}

void TFlowBar::SendToFrame(unsigned message, WPARAM wParam) {
    // Without a command host the message is dropped.
    if (TCommandHost* host = GetCommandHost())
        host->SendFrameMessage(message, wParam, 0);
}
