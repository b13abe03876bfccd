#pragma once

#include "app/toolframe/TDalContentArray.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TNLViewCtrl;
class TNLViewCtrlModule;
class TSchViewOpts;

// The widget modules of one schematic control: the list of modules known to
// it (at most one per root content), the current one, the objects of the last
// highlight with their information texts, and the viewer flags. Every widget
// command of the control and its modules goes through SendCommand.
//
// The manager owns every module made for its control, listed or not (a
// module made as another's up module is listed only once it is opened).
class TNLViewModuleManager {
public:
    explicit TNLViewModuleManager(TNLViewCtrl* control);
    // Deletes every module.
    ~TNLViewModuleManager();
    TNLViewModuleManager(const TNLViewModuleManager&) = delete;
    TNLViewModuleManager& operator=(const TNLViewModuleManager&) = delete;

    // The only way to the widget; a nonzero status is success.
    int SendCommand(const QString& command, QString* answer = nullptr);

    // Finds or makes the module of the content, makes it current and loads it.
    bool OpenContent(TDalContentBase* content);
    TNLViewCtrlModule* FindModule(const TDalContentBase* content);
    void MakeCurrentModule(TNLViewCtrlModule* module);
    // Takes the module out of the list and deletes it.
    void RemoveModule(TNLViewCtrlModule* module);
    // Deletes every module but the current one, which is then the list.
    void KeepOnlyCurrent();
    // Deletes every module (and its widget module).
    void DeleteAllModules();
    // The manager keeps the new module for its life; NULL stays NULL.
    TNLViewCtrlModule* Adopt(TNLViewCtrlModule* module);

    TNLViewCtrlModule* GetCurrentModule() const { return m_current; }
    TDalContentBase* GetCurrentRoot() const;
    const QList<TNLViewCtrlModule*>& GetModules() const { return m_modules; }
    TNLViewCtrl* GetControl() const { return m_control; }

    bool IsGreyMode() const { return m_greyMode; }
    void SetGreyMode(bool grey) { m_greyMode = grey; }
    TSchViewOpts* GetSettingsSource() const { return m_settings; }
    void SetSettingsSource(TSchViewOpts* settings) { m_settings = settings; }
    bool IsButtonHeld() const { return m_buttonHeld; }
    void SetButtonHeld(bool held) { m_buttonHeld = held; }
    bool IsShowHierarchy() const { return m_showHierarchy; }
    void SetShowHierarchy(bool show) { m_showHierarchy = show; }
    bool IsMultiPage() const { return m_multiPage; }
    void SetMultiPage(bool multiPage) { m_multiPage = multiPage; }

    // Highlight: the objects and their delay lines recorded, then shown.
    const TDalContentArray<>& GetHighlightedObjects() const { return m_highlighted; }
    void ClearHighlightedObjects() { m_highlighted.SetSize(0); }
    void RecordHighlight(const TDalContentArray<>& objects, const QStringList& knownLabels);
    void Highlight(const TDalContentArray<>& objects);
    void HighlightInPlace(const TDalContentArray<>& objects, const QStringList& knownLabels);
    // The recorded information lines of the content after a "----" line; an
    // instance's first line goes to the header. Answers the number of lines.
    int GetInfoLines(const TDalContentBase* content, QStringList& lines, QString& header) const;
    // The command that shows a highlighted instance's first delay line after
    // its name in a module of the root; empty when none was recorded.
    QString DelayLabelCommand(const TDalContentBase& object, const TDalContentBase* root) const;
    // " {id}" for each object with an id, trimmed; the first id to firstId.
    QString GetObjectIdList(const TDalContentArray<>& objects, QString& firstId) const;

    // Trace from the selection (or the object under the cursor for one step).
    void Trace(bool forward, int steps);
    // Switches between the plain module and its trace schematic.
    void ViewTrace();
    void TraceFromSelection();
    void TraceFromHighlight();
    void OpenUp();
    void OpenDown();

private:
    // Loads a trace module and makes it current; deletes it when it fails.
    void ShowTraceModule(TNLViewCtrlModule* trace);

    TNLViewCtrl* m_control;
    std::vector<std::unique_ptr<TNLViewCtrlModule>> m_owned;
    QList<TNLViewCtrlModule*> m_modules;
    TNLViewCtrlModule* m_current = nullptr;
    TDalContentArray<> m_highlighted;
    QHash<QString, QString> m_infoTexts;
    bool m_greyMode = false;
    TSchViewOpts* m_settings = nullptr;
    bool m_buttonHeld = false;
    bool m_showHierarchy = false;
    bool m_multiPage = true;
};
