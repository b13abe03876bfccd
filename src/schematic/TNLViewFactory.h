#pragma once

#include "app/toolframe/TDalFactory.h"

#include <optional>

// The factory "Schematic Viewer": the schematic tools and the document
// template of schematic windows (".nlv" files too).
class TNLViewFactory : public TDalFactory {
public:
    static constexpr int kTemplateId = 30002;

    TNLViewFactory();

    // Kind 101 opens a schematic of each object, kind 201 maps objects into
    // the RTL view of their cell; the others go to the base.
    int HandleMessage(TDalMessage& message) override;
    THVRMultiDocTemplate* GetDocTemplate() override { return m_template; }
    ViewClass GetViewClass() override;
    bool AddDocTemplates(TDocManager& manager) override;
    TDalToolBase* CreateTool(TDalContentBase* content, int a, int b) override;
    // An invalid schematic asked for with another symbol library is
    // regenerated with it, and the transcript says so.
    TGuiDocument* ShowTool(TDalGuiTool* tool, int a, int b) override;
    // The objects of the message become their counterparts in the RTL view
    // of their cell: 0 when some were found, 1 (no objects) when the cell
    // has a single view, 2 without the cross-probe API or counterparts.
    int MapToRtlView(TDalMessage& message);
    // The symbol library and output file the next tool is made with.
    void SetShowRequest(const QString& symbolLibrary, const std::optional<QString>& outputFile) {
        m_symbolLibrary = symbolLibrary;
        m_outputFile = outputFile;
    }

private:
    QString m_symbolLibrary;
    std::optional<QString> m_outputFile;
    // Owned by the document manager.
    THVRMultiDocTemplate* m_template = nullptr;
};

// The schematic viewer joins the tool registry at start-up.
void InstallSchematicViewer();
