#pragma once

#include "app/docview/TView.h"
#include "schematic/TNLViewCtrlOwner.h"

#include <QFont>
#include <QWidget>

class QMenu;
class QPainter;
class QPrinter;
class TNLViewCtrl;
class TNLViewDoc;
class TGuiDocument;
class TGuiHierTreeNode;
struct TGuiBrowserNotifyInfo;
namespace schematic {
struct NotifyInfo;
}

// The view of a schematic window: it holds the schematic control, carries the
// schematic commands with their enable rules and shortcuts (scoped to this
// view), turns the control's notifications into document and control actions,
// follows the document's updates and prints through the control. It works on
// any tool document (also the design browser's split pane).
class TNLViewView : public TWidgetView<QWidget>, public TNLViewCtrlOwner {
public:
    // Command ids of the schematic menu and popup.
    enum Command {
        kShowHierarchy = 31001,
        kMultiPage = 31002,
        kZoomIn = 31003,
        kZoomOut = 31004,
        kZoomFit = 31005,
        kViewAllFrame = 31007,
        kUnselectAll = 31009,
        kOpenUp = 31010,
        kOpenDown = 31011,
        kUpdateSchematic = 31012,
        kNextPage = 31013,
        kPreviousPage = 31014,
        kQueryMode = 31015,
        kCloneSchematic = 31016,
        kViewHighlighted = 31017,
        kUnhighlightAll = 31018,
        kReloadSchematic = 31019,
        kRedraw = 31020,
        kSelectPorts = 31021,
        kSelectNets = 31022,
        kSelectPins = 31023,
        kSelectInstances = 31024,
        kTraceForward1 = 31401,
        kTraceForwardAll = 31406,
        kTraceBackward1 = 31407,
        kTraceBackwardAll = 31412,
        kViewTrace = 31535,
        kViewSelected = 40001,
        kQueryAttributes = 40002,
        kApplySettings = 40158,
        kTraceToHdl = 40271,
        kCrossProbeCorbel = 12010,
        kCrossProbeExternal = 11009,
        kDontTouch = 40274,
        kGroup = 40278,
        kUngroup = 40279,
        kUnmap = 40280,
        kNoopt = 40282,
        kSetAsPresentDesign = 40283,
        kUngroupAll = 40286,
        kConnectToPort = 40287,
        kEditCut = 57635,
    };

    explicit TNLViewView(QWidget* parent = nullptr);
    ~TNLViewView() override;

    TNLViewCtrl* GetControl() const { return m_control; }
    QString GetPageText() const;
    bool OpenContent(TDalContentBase* content);
    // Deletes the widget modules; the views follow.
    void ReloadAndClear();
    // The document's selection selected in the schematic.
    void ShowDocumentSelection(bool centre = true);
    // Names the document after the schematic's root, unless the view is the
    // design browser's pane (that document keeps its name).
    void UpdateDocumentTitle();
    // The view sits beside the design browser's tree and follows what the
    // browser selects, also after the tree was made again.
    void SetBrowserPane(bool pane) { m_browserPane = pane; }
    // A notice of the design browser's tree beside the view: a changed
    // selection (207) is selected here too, without centring; -1.
    int OnBrowserNotice(int code, const TGuiBrowserNotifyInfo* info);
    TDalGuiTool* GetTool() const override;

    // The schematic menu, "&Schematic Viewer", for the frame to show while
    // this view is active.
    QList<QMenu*> GetFrameMenus(QWidget* menuParent) override;
    bool HidesFileSave() const override { return true; }
    void OnInitialUpdate() override;
    void OnUpdate(TView* sender, long hint, void* hintObject) override;
    void OnActivateView(bool activate, TView* activated, TView* deactivated) override;

    // The pages of the schematic to print ("npages"); 0 when nothing is shown.
    int GetPageCount() const;
    // Pages 1 to npages of the schematic; one page per printer page.
    bool PrintPages(QPrinter& printer, int from, int to);
    // Every page into a PDF file.
    bool PrintToPdf(const QString& path);
    void FilePrint();
    void FilePrintPreview();
    // The settings dialog changed the viewer settings.
    void ApplySettingsChange();
    void OnEditCut();
    void OnStroke(const QString& event, const QRect& corners);

    // The view's owner services for its control.
    void SetDocumentInvalid(bool invalid) override;
    QString GetSymbolLibraryName() const override;
    void RefreshFrameTitle() override;
    void OnModuleShown() override;
    void OnOpenedUp(TDalContentBase* upContent) override;
    void ActivateView() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ApplyInitialSettings();
    void AddCommands();
    void AddTraceCommands();
    void AddDesignCommands();
    void BuildMenu();
    void AddShortcut(int id, const QList<QKeySequence>& keys);
    void OnNotify(int code, const schematic::NotifyInfo& info);
    TGuiDocument* PassSelectionToDocument();
    // Enabled unless grey, and then only when the rule holds.
    void OnUpdateNotGrey(int id, std::function<bool()> rule);
    bool IsGrey() const;
    bool IsDocumentInvalid() const;
    // node: the browser's tree node selected, or NULL when only the
    // document's selection counts.
    void ShowBrowserSelection(const TGuiHierTreeNode* node);
    void ShowPopup(const QPoint& globalPos);
    void AddPopupItem(QMenu& menu, int id, const QString& text);

    TNLViewCtrl* m_control;
    QFont m_font;
    QMenu* m_menu;
    bool m_browserPane = false;
};
