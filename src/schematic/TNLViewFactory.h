#pragma once

#include "app/toolframe/TDalFactory.h"

#include <optional>

// The factory "Schematic Viewer": the schematic tools and the document
// template of schematic windows (".nlv" files too).
class TNLViewFactory : public TDalFactory {
public:
    static constexpr int kTemplateId = 30002;

    TNLViewFactory();

    // Kind 101 opens a schematic of each object; the others go to the base.
    int HandleMessage(TDalMessage& message) override;
    THVRMultiDocTemplate* GetDocTemplate() override { return m_template; }
    ViewClass GetViewClass() override;
    bool AddDocTemplates(TDocManager& manager) override;
    TDalToolBase* CreateTool(TDalContentBase* content, int a, int b) override;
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
