#pragma once

#include "app/toolframe/TDalContentArray.h"
#include "schematic/TNLViewLoader.h"
#include "schematic/TNLViewSymbols.h"
#include "schematic/TNLViewTextContext.h"
#include "schematic/TNLViewTexts.h"
#include "schematic/symlib/ModuleSymbolLibrary.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TNLViewCtrl;
class TNLViewModuleManager;
class TDalContentInstance;

// One widget module built from one design content (the root): it names the
// widget module, creates and fills it, shows it, finds it again by name,
// deletes it, and turns design contents into object ids and widget answers
// back into contents. The kinds (view, instance, cell, library, library set,
// file, trace) supply what they load; the rest is common and lives here.
// Modules belong to the control's module manager.
class TNLViewCtrlModule {
public:
    TNLViewCtrlModule(TNLViewCtrl* control, TDalContentBase* root, TNLViewCtrlModule* linked);
    // Deletes the widget module.
    virtual ~TNLViewCtrlModule();
    TNLViewCtrlModule(const TNLViewCtrlModule&) = delete;
    TNLViewCtrlModule& operator=(const TNLViewCtrlModule&) = delete;

    // Root = content, then Load.
    virtual bool LoadInto(TDalContentBase* content);
    // Creates the widget module, fills and shows it and shows the recorded
    // highlight; a failed fill reports "Error Loading Schematic <path>".
    virtual bool Load();
    virtual bool IsTraceOfSelection() const { return false; }
    virtual bool IsTraceOfHighlight() const { return false; }
    virtual bool HasInPlaceHighlight() const { return false; }
    // TRUE exactly for trace modules.
    virtual bool HasMode() const { return IsTraceOfSelection() || IsTraceOfHighlight(); }
    virtual void SetInPlaceHighlight() {}
    // Forgets the linked module.
    virtual void ResetCache();
    virtual bool CanOpenUp();
    // The root's owner: a view's cell, a cell's library, a library's set.
    virtual TDalContentBase* GetUpContent() const;
    // The instance can be opened and the hierarchy is shown (a trace always
    // draws its instances open).
    virtual bool ShowAsHierarchy(const TDalContentBase* instance) const;
    // The tooltip lines of the object at the widget point; their number.
    virtual int GetPointInfo(QStringList& lines, const QPoint& point);
    virtual QString GetModuleName();
    // The instance an instance module shows; none for the other kinds.
    virtual const TDalContentInstance* GetRootInstance() const { return nullptr; }
    // Selects the objects in the widget, and centres them when asked.
    virtual void CenterObjects(const TDalContentArray<>& objects, bool centre);
    // Appends the contents an answer (a list of object ids) names.
    virtual void CollectPickedObjects(const QString& answer, TDalContentArray<>& out);
    // The module of the up content, made once and kept (for a trace module:
    // the module it was traced from).
    virtual TNLViewCtrlModule* GetUpModule();
    virtual bool HasOpenableInstances() { return true; }
    // Sends the load commands of the root's contents.
    virtual bool LoadContents() = 0;
    // TRUE when there is a root.
    virtual bool Clear();
    // Shows the recorded highlight again, refreshes the document title and
    // the go-up affordance.
    virtual bool HighlightAfterLoad();
    // The control's multipage flag (one page for trace modules).
    virtual bool IsMultiPage() const;
    // The symbol library for "module new": the schematic's own, else the one
    // the root names, once it is prepared; worked out once per widget module.
    virtual QString GetSymbolLibrary();
    // A trace module of the objects below this one (mode 1: traced from the
    // selection, 0: from the highlight), not yet loaded; none here.
    virtual TNLViewCtrlModule* CreateTraceModule(const TDalContentArray<>& objects, int mode);

    // Opens the content: by name when the widget holds its module, else loads it.
    bool LoadContent(TDalContentBase* content);
    // Reads "module list"; when the name is there, opens it. found tells
    // whether it was; FALSE when a widget command failed.
    bool OpenByName(bool& found, const QString& name);
    // OpenByName with the name of the root.
    bool ReopenInWidget();
    // The document of the control's owning view becomes invalid or valid.
    void SetDocumentInvalid(bool invalid);
    TNLViewCtrlModule* CreateLinkedModule(TDalContentBase* content);

    TDalContentBase* GetContent() const { return m_root; }
    TNLViewCtrl* GetControl() const { return m_control; }
    TNLViewCtrlModule* GetLinkedModule() const { return m_linked; }
    int SendCommand(const QString& command);
    int SendCommandWithReply(const QString& command, QString& answer);

    bool CreateWidgetModule(TDalContentBase* content);
    // "show" and "fullfit"; the document becomes valid. On failure the widget
    // module is deleted.
    bool ShowLoaded();
    static QString SheetTitleOf(const TDalContentBase& root);
    // Finds the root again and loads it anew; the document is invalid when it is gone.
    virtual bool Reload();
    // Deletes the widget module and empties this module; a module that never
    // made or opened one sends nothing.
    void ClearWidgetModules();
    void ForgetLoadedSymbols() { m_symbols.ForgetLoadedSymbols(); }
    void ForgetLoadedSymbol(const QString& key) { m_symbols.ForgetLoadedSymbol(key); }
    // The widget module name of the content under the control's view modes;
    // also kept as this module's name text.
    QString BuildModuleName(const TDalContentBase* content);

    // The highlighted objects of the manager shown in the widget.
    void ShowHighlight();
    // The object at the widget point; a radius other than 0 is the pick
    // distance for this pick only.
    TDalContentBase* PickAt(const QPoint& point, short radius = 0);
    void PickRects(TDalContentArray<>& out, const QStringList& kinds, const QPoint& corner1,
                   const QPoint& corner2);
    void SelectArea(const QPoint& corner1, const QPoint& corner2);
    void SelectObject(TDalContentBase* content, bool centre);
    // The widget's selection as contents; nothing while the module's own
    // selection command runs.
    void GetSelectedObjects(TDalContentArray<>& out);
    TDalContentBase* GetSelectedObject();
    // The selection after the selection filters, selected again in the widget.
    void GetFilteredSelection(TDalContentArray<>& out);
    // Rebuilds under the name the new view modes give.
    void Rebuild();
    void RebuildIfHierarchical();

    // Design and cross-probe commands on the widget's selection; a refusal
    // beeps.
    void SetAsPresentDesign();
    void ConnectToPort();
    void Group();
    void Ungroup();
    void UngroupAll();
    void Unmap();
    void ToggleDontTouch();
    void ToggleNoopt();
    void CrossProbeCorbel();
    void CrossProbeQuillet();
    void TraceToHdlSource();

protected:
    TNLViewModuleManager& Manager() const;
    void SetRoot(TDalContentBase* root) { m_root = root; }
    // Keeps a content made from a widget answer alive as long as the program.
    TDalContentBase* Keep(std::unique_ptr<TDalContentBase> content);
    // The widget holds a module made or opened for this one.
    void SetInWidget() { m_inWidget = true; }
    // The loader, its texts and symbols under the control's present view modes.
    TNLViewLoader& PrepareLoader();

private:
    // The selected objects for which the test holds.
    void SelectedWhere(TDalContentArray<>& out, bool (TDalContentBase::*test)() const);
    void CrossProbe(const QString& factoryName, int kind);
    // Copies the control's view modes into the text context.
    void RefreshTextContext();
    bool SendToWidget(const QString& command, QString* answer);

    TNLViewTextContext m_context;
    TNLViewTexts m_texts{m_context};
    TNLViewSymbols m_symbols;
    TNLViewLoader m_loader;
    ModuleSymbolLibrary m_symbolLibrary;
    TNLViewCtrl* m_control;
    TDalContentBase* m_root;
    QString m_nameText;
    bool m_inWidget = false;
    int m_selecting = 0;
    TNLViewCtrlModule* m_linked;
    TDalContentBase* m_pointObject = nullptr;
    QStringList m_pointLines;
    std::vector<std::unique_ptr<TDalContentBase>> m_kept;
};

// The module of the content's kind, or NULL for contents no kind shows (nets,
// ports, pins, buses, folders).
TNLViewCtrlModule* CreateModule(TDalContentBase* content, TNLViewCtrl* control, TNLViewCtrlModule* linked);
