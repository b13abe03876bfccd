#pragma once

#include "app/toolframe/TDalContentFile.h"
#include "app/toolframe/TGuiDocument.h"
#include "app/toolframe/TSchematicDocument.h"

#include <QStringList>
#include <memory>

class TNLViewCtrl;
class TNLViewTool;
class TNLViewView;

// The document of one schematic window: the objects selected in it, its tool,
// and whether the schematic still matches the design. The modified flag means
// it does not: the schematic is then grey until it is reloaded.
class TNLViewDoc : public TGuiDocument, public TSchematicDocument {
public:
    // Hints of the views' updates.
    enum Hint { kHintSelection = 5, kHintClearModules = 13, kHintTitle = 12, kHintOpenedUp = 208 };

    TNLViewDoc();
    ~TNLViewDoc() override;

    // Refreshes the frame title and switches the schematic's grey mode.
    void SetModifiedFlag(bool invalid = true) override;
    // An invalid schematic is no unsaved work: closing it asks nothing.
    bool SaveModified() override { return true; }
    // A design path opens the content of the tool registered for it (skipping
    // tools whose schematic is invalid); a ".nlv" path shows that file.
    bool OnOpenDocument(const QString& path) override;
    int SelectObject(TDalContentBase* content, bool add, int sender) override;
    int SelectObjects(const TDalContentArray<>& objects, int keep, int sender) override;
    // An empty list keeps the selection.
    bool SetObjects(const TDalContentArray<>& objects, bool notifyTool) override;
    bool SetObject(TDalContentBase* content, bool notifyTool) override;
    void GetSelection(TDalContentArray<>& out) const override;
    // The tool's symbol library.
    QString GetContentName() const override;
    // The schematic control of the first view.
    QWidget* GetControl() const override;

    TNLViewView* GetSchematicView() const;
    TNLViewCtrl* GetSchematicControl() const;
    TNLViewTool* GetSchematicTool() const;
    // The root of the schematic shown.
    TDalContentBase* GetControlContent() const;
    bool ShowContent(TDalContentBase* content);
    void ClearSelection();
    // Highlights the objects (the engine's path) and shows them as a trace.
    void HighlightObjects(const TDalContentArray<>& objects);
    void ClearHighlight();
    void RunWidgetCommand(const QStringList& texts);
    int Reload(TDalContentBase* content);
    int ReloadCurrent();
    // After the start-up commands every schematic is shown anew.
    void RefreshSchematic() override { ReloadCurrent(); }

private:
    TView* SenderView(int sender) const;

    TDalContentArray<> m_selection;
    std::unique_ptr<TDalContentFile> m_file;
};

// The last schematic document opened; with none, a new empty one. NULL
// without the application's schematic template.
TNLViewDoc* FindSchematicDocument();
