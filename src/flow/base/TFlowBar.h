#pragma once

#include "app/mainwin/TFlowBarBridge.h"
#include "flow/base/TFlowTabDefinition.h"
#include "flow/run/TFlowRunner.h"

#include <QDockWidget>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class T3DTabWnd;
class TFlowPage;
class TOptions;
class TSECTabWnd;

// The docking bar "FlowTabs": the flow pages in nested tabs (an outer tab
// per flow tab, inside it a tab per page) or, with "Flow Tabs" off, a tree of
// the same tabs and pages beside them; one common page size; the active
// page's help text above its controls; basic (Quick Setup) and advanced
// modes; the flow operations Read and Run Flow (run by its windowless
// runner, which asks the bar for the pages' parts) and the engine's page
// runs. The bar counts nothing itself: it and its pages observe the main window's
// busy count, which every operation raises with a scoped guard. The full
// flow bar makes the pages and defines the tabs.
class TFlowBar : public QDockWidget, public TFlowBarBridge {
    Q_OBJECT
public:
    explicit TFlowBar(TOptions* options, QWidget* parent = nullptr);
    ~TFlowBar() override;

    // The window's creation: pages, tabs, options, first pages. FALSE when a
    // page set or the tabs cannot be made.
    bool Create();
    static TFlowBar* FromPage(const TFlowPage* page);

    // TFlowBarBridge.
    QDockWidget* GetDockWidget() override { return this; }
    void InitBar() override;
    QSize GetRequiredSize() override;
    bool AreFlowTabsOnTop() const override;
    void SetFlowTabsOnTop(bool top) override;
    void ShowMode(bool advanced) override;
    bool ShowsAdvancedTabs() override;
    void RebuildPhysicalTabs() override { RebuildPhysicalTabs(false); }
    void SetExtendedHelpText(bool on) override;
    void RefreshActivePage(WPARAM sender) override;
    void WorkingDirectoryChanged() override;
    void ResetGlobalConstraints() override {}
    void RefreshQuickSetup() override {}
    int ExecutePage(const QString& name, bool read, bool run, bool activate) override;

    virtual void RefreshAllPages();
    virtual void ApplyAllPages();
    virtual void OnTabActivated();
    bool ApplyActivePage() override;
    virtual bool AddPage(TFlowPage* page, TSECTabWnd* tabWindow, const QString& title, int buttonStyle,
                         bool create);
    virtual void UpdateBusyState();
    virtual bool CanRunFlow();
    virtual bool CanRead();

    // The flow operations, run by the bar's runner.
    virtual bool RunFlow(bool skipApply, LPARAM param);
    virtual bool Read(bool skipApply, bool runFollows);
    virtual bool OnBeforeRun() { return false; }
    virtual bool IsDesignRead() { return false; }
    virtual bool OnReadFinished(bool ok);
    virtual bool ReapplyPages() { return false; }
    virtual bool OnRunFinished(bool ok);
    virtual QString GetInputText() { return QString(); }
    virtual QString GetTargetLibraryName() { return QString(); }
    virtual bool IsReadyToRead() { return false; }
    virtual bool IsReadyToRun();
    virtual bool IsAsicTarget() { return false; }
    virtual bool GetInputCommands(QStringList&) { return false; }
    virtual bool GetOptimizeCommands(QStringList&) { return false; }
    virtual bool GetReportCommands(QStringList&) { return false; }

    virtual QRect CalcPageRect() const;
    // The help of the active page: the guide at the page's topic.
    virtual void OnHelp();
    // The guide's topic of a page of the bar: "flow", its tab and its page
    // title in lower case joined by "-" ("flow-quick-setup-active-review");
    // empty for a page the bar does not hold.
    QString GetHelpTopic(TFlowPage* page) const;
    // Words as a topic name: lower case, every run of other characters one "-".
    static QString HelpTopicName(const QString& words);
    virtual std::unique_ptr<TFlowTabDefinition> DefineVendorPhysicalTab(TFlowPage*& pnrPage);
    virtual bool RebuildPhysicalTabs(bool create);
    virtual bool RebuildTabs(bool create);
    virtual bool CreatePages() = 0;
    virtual bool CreatePnrPages() = 0;
    virtual bool CreateConstraintPages();
    virtual void DefineBasicTabs() = 0;
    virtual void DefinePhysicalTab() = 0;
    virtual bool SelectFirstPages(bool) { return true; }

    TSECTabWnd* GetActiveTabWindow() const;
    TFlowPage* GetActivePage() const;
    bool SelectTabWindow(TSECTabWnd* tabWindow);
    // Makes the page's tab window the active flow tab and the page its active page.
    void ActivatePage(TFlowPage* page);
    QSize GetPageSize();
    void LayoutAllPages();
    void OnFlowTabsLeft();
    void OnFlowTabsTop();
    bool IsTabStripShown() const;
    QString GetRunFlowCaption() const;
    // The page named "<tab> - <page>" (titles in any case), on any tab the
    // bar holds; NULL when there is none.
    TFlowPage* FindPage(const QString& name);
    // The active page's help text placed and its controls shifted for it (a
    // page that became active).
    void PlaceHelpText(TFlowPage* page);
    // The bar's own entries of a context menu, acting on the bar.
    void BuildContextMenu(QMenu* menu);
    // Before a read: the input files' messages go and the user may save
    // the documents they changed.
    static void PrepareRead(const TOptions* options);
    // A command of the bar's menu or passed on by a page; TRUE when taken.
    bool OnCommand(int id);

    // TRUE while a flow operation, a page run or a command runs, beyond the
    // level of the caller that asked for the running work (an engine script
    // that runs a page).
    bool IsBusy() const;
    const QList<TFlowPage*>& GetPages() const { return m_pages; }
    T3DTabWnd* GetOuterTabs() const { return m_outerTabs; }
    QTreeWidget* GetTree() const { return m_tree; }
    QLabel* GetHelpTextControl() const { return m_helpText; }
    bool IsInitialised() const { return m_initialised; }
    TOptions* GetOptions() const { return m_options; }
    const std::vector<std::unique_ptr<TFlowTabDefinition>>& GetBasicTabs() const { return m_basicTabs; }
    const std::vector<std::unique_ptr<TFlowTabDefinition>>& GetPhysicalTabs() const { return m_physicalTabs; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A message of the pages the bar has no handler for; TRUE when taken.
    virtual bool OnFlowMessage(unsigned message, WPARAM wParam, LPARAM lParam);

    std::vector<std::unique_ptr<TFlowTabDefinition>> m_basicTabs;
    std::vector<std::unique_ptr<TFlowTabDefinition>> m_physicalTabs;

private:
    void KeepPagesWhole();
    // While one lives, the bar counts as idle at the busy level it found:
    // the work it runs was asked for by whatever raised that level.
    class TIdleLevelScope;
    // The runner's view of the bar.
    class TRunHost;

    bool AddTabDefinition(TFlowTabDefinition& definition, bool create);
    void RemoveTreeRoot(const QString& title);
    void SynchroniseTree();
    void OnTreeSelection();
    void OnSize();
    void ClearPageSize() { m_pageSize = QSize(); }
    void ShiftControlsForHelp();
    void LayoutHelpText();
    int HelpTextWidth(const TFlowPage& page);
    // Notices of the main window: the busy count may have changed.
    void FollowBusyState();
    void ApplyActivePageControls();
    int ExecuteNamedPage(const QString& name, bool activate);
    void SendToFrame(unsigned message, WPARAM wParam = 0);

    QWidget* m_client;
    T3DTabWnd* m_outerTabs;
    QTreeWidget* m_tree;
    QLabel* m_helpText = nullptr;
    QFrame* m_helpSeparator = nullptr;
    bool m_extendedHelp = false;
    bool m_initialised = false;
    bool m_created = false;
    QList<TFlowPage*> m_pages;
    QPointer<TFlowPage> m_lastActivePage;
    QSize m_pageSize;
    bool m_treeQuiet = false;
    TOptions* m_options;
    int m_idleLevel = 0;
    bool m_wasBusy = false;
    std::unique_ptr<TRunHost> m_runHost;
    std::unique_ptr<TFlowRunner> m_runner;
};
