#pragma once

#include "app/toolframe/TDalGuiTool.h"

#include <optional>

class TNLViewDoc;

// The "Schematic Viewer" tool of one open schematic: the objects selected in
// it, its symbol library and the file the engine named when it opened it.
class TNLViewTool : public TDalGuiTool {
public:
    static const QString kName;

    // An output file, when given and not empty, is created empty.
    TNLViewTool(TDalContentBase* content, const QString& symbolLibrary,
                const std::optional<QString>& outputFile = std::nullopt);

    // Select and clear the selection, highlight a path, and the design
    // changes that make the schematic invalid.
    int HandleMessage(TDalMessage& message) override;
    // Posts the selection from this tool to every other tool.
    int SendSelection(const TDalContentArray<>& objects) override;

    const QString& GetSymbolLibrary() const { return m_symbolLibrary; }
    // The library the schematic is regenerated with.
    void SetSymbolLibrary(const QString& library) { m_symbolLibrary = library; }
    const QString& GetOutputFile() const { return m_outputFile; }
    TDalContentArray<>& GetSelection() { return m_selection; }

private:
    TNLViewDoc* SchematicDocument() const;

    TDalContentArray<> m_selection;
    QString m_symbolLibrary;
    QString m_outputFile;
};
