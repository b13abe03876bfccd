#pragma once

#include "app/toolframe/TDalContentArray.h"
#include "schematic/settings/TSchLayoutSettings.h"
#include "widgets/schematic/SchematicWidget.h"

#include <QPoint>
#include <QStringList>
#include <memory>
#include <optional>

class TNLViewCtrlModule;
class TNLViewCtrlOwner;
class TNLViewModuleManager;
class TSchViewOpts;
class TToolTip;

// The schematic widget as the program uses it: every widget command through
// one channel, the modules built from design contents, grey mode, the
// viewer settings copied into the widget, paging, zoom, selection,
// highlight, trace and the object tooltip.
class TNLViewCtrl : public schematic::SchematicWidget {
    Q_OBJECT

public:
    // Sends the control's eight bindings.
    explicit TNLViewCtrl(TNLViewCtrlOwner* owner = nullptr, QWidget* parent = nullptr);
    ~TNLViewCtrl() override;

    // "Show Commands" read once for every command sent while it lives: a
    // load sends thousands and runs no Tcl in between. An inner batch keeps
    // the outer one's reading.
    class CommandBatch {
    public:
        explicit CommandBatch(TNLViewCtrl& control);
        ~CommandBatch();
        CommandBatch(const CommandBatch&) = delete;
        CommandBatch& operator=(const CommandBatch&) = delete;

    private:
        TNLViewCtrl& m_control;
        bool m_outer;
    };

    virtual int GetExpandBuses() const { return m_expandBuses; }
    virtual void SetExpandBuses(int expand) { m_expandBuses = expand; }
    virtual int GetAutoGroupBusedInstances() const { return m_autoGroup; }
    virtual void SetAutoGroupBusedInstances(int group) { m_autoGroup = group; }
    QString commandline(int* status, const QString& text) override;
    QString command(int* status, const QString& w1, const QString& w2 = QString(),
                    const QString& w3 = QString(), const QString& w4 = QString(),
                    const QString& w5 = QString(), const QString& w6 = QString()) override;
    virtual QString RunCommandLine(int* status, const QString& text);
    virtual QString RunCommand(int* status, const QStringList& words);
    // On: every module but the current one is deleted first; then the widget
    // is told.
    virtual void SetGreyMode(bool grey);
    virtual bool IsGreyMode() const;

    // Copies the settings into the widget; the change reports are dropped.
    void SetSettingsSource(TSchViewOpts* settings);
    TSchViewOpts* GetSettingsSource() const;
    // Copies every viewer setting into the widget and tells what changed of
    // the sheet (Fitpage, Sheetheight, Sheetwidth), of the layout
    // (Latchfblevel, Outfblevel, Pinpermute, Placeiobuffer) and of the
    // grouping of bused instances; answers what the schematic must do now.
    TSchLayoutSettings::Action ApplySettings(bool* sheetChanged = nullptr, bool* layoutChanged = nullptr,
                                             bool* groupingChanged = nullptr);
    // The widget's sheet, placement and grouping settings as they are now.
    TSchLayoutSettings GetLayoutSettings() const;

    bool OpenContent(TDalContentBase* content);
    void KeepOnlyCurrentModule();
    // Deletes the current module's widget module.
    void ClearModules();
    bool ReloadModule();
    // The current root's type name, "- " and its design path.
    QString GetTitle() const;
    QString GetSymbolLibraryName() const;
    TDalContentBase* GetCurrentRoot() const;
    TNLViewModuleManager& GetModuleManager() const { return *m_manager; }
    TNLViewCtrlOwner* GetOwner() const { return m_owner; }
    // The module of the content's kind; the manager keeps it.
    virtual TNLViewCtrlModule* NewModule(TDalContentBase* content, TNLViewCtrlModule* linked);

    // Pages: "pages" answers the page numbers, last "unsplit" when the
    // module can also be shown whole (one page more); "page" the one shown.
    int GetPageList(QList<int>& numbers, bool* unsplit);
    int GetPageCount();
    // 0 when the widget cannot tell.
    int GetCurrentPage();
    int GetLastPage(bool* unsplit);
    // "Page <current> of <last>" with "++" when unsplit; empty without pages.
    QString GetPageText();
    // 0 when there is none.
    int GetNextPage();
    int GetPreviousPage();
    // Shows page n (n from 1) and refreshes the frame title.
    void ShowPage(int n);

    void ZoomIn();
    void ZoomOut();
    void ZoomFit();
    void ViewAllFrame();
    void Redraw();

    void ToggleMultiPage();
    void ToggleShowHierarchy();
    bool CanShowHierarchy();
    bool IsMultiPage() const;
    bool IsShowHierarchy() const;
    void ToggleQueryMode();
    void ToggleQueryAttributes();
    // key: one of the four selection filters of the settings.
    void ToggleSelectFilter(int key);
    bool IsQueryMode() const;
    bool IsQueryAttributes() const;
    bool IsSelectPorts() const;
    bool IsSelectNets() const;
    bool IsSelectPins() const;
    bool IsSelectInstances() const;

    void GetSelectedObjects(TDalContentArray<>& out);
    int GetSelectionCount();
    TDalContentBase* GetSelectedObject();
    void GetFilteredSelection(TDalContentArray<>& out);
    void SelectObjects(const TDalContentArray<>& objects, bool centre);
    void SelectObject(TDalContentBase* content, bool centre);
    void UnselectAll();
    void SelectArea(const QPoint& corner1, const QPoint& corner2);
    TDalContentBase* PickAt(const QPoint& point);
    bool CanOpenUp();
    bool CanOpenDown();

    void HighlightObjects(const TDalContentArray<>& objects);
    void UnhighlightAll();
    int GetHighlightCount() const;

    // Forward or backward, a number of steps or -1 for no limit.
    void Trace(bool forward, int steps);
    void ViewTrace();
    void OpenUp();
    void OpenDown();
    // A second schematic window of the same root.
    void CloneSchematic();
    bool IsTraceModule() const;
    // A current module with a root that is no trace module.
    bool IsPlainModuleShown() const;

    // Design and cross-probe commands, carried out by the current module.
    void SetAsPresentDesign();
    void TraceToHdlSource();
    void CrossProbeCorbel();
    void CrossProbeExternal();
    void ConnectToPort();
    void Group();
    void Ungroup();
    void UngroupAll();
    void Unmap();
    void DontTouch();
    void Noopt();

    void CreateTooltip();
    void UpdateTooltip(bool hide);
    bool GetTooltipLines(QStringList& lines, const QPoint& point);
    bool IsAppActive() const;
    TToolTip* GetTooltip() const { return m_tooltip.get(); }

    // Runs texts 1 to the end as one command, each one list element, and
    // prints a non-empty answer as "Schview Debug <Error or nothing>: <answer>".
    void RunDebugCommand(const QStringList& texts);

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SendBindings();
    void EchoCommand(const QString& text) const;
    TNLViewCtrlModule* CurrentModule() const;
    TNLViewCtrlModule* ActiveModule() const;
    void OnActiveModule(void (TNLViewCtrlModule::*operation)());
    void RefreshFrameTitle();
    void SetSetting(int key, int value);
    int Setting(int key) const;
    void PreTranslate(const QEvent* event);
    QPoint CursorPoint() const;

    TNLViewCtrlOwner* m_owner;
    QPoint m_lastMousePoint;
    std::unique_ptr<TNLViewModuleManager> m_manager;
    std::unique_ptr<TToolTip> m_tooltip;
    int m_autoGroup = 1;
    int m_expandBuses = 0;
    // Set while a command batch lives.
    std::optional<bool> m_showCommands;
};
