#pragma once

#include "slibconv/SlibGeometry.h"
#include "slibconv/SlibSettings.h"
#include "slibconv/SlibTables.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace slibconv {

class ElementArena;
class OutputFile;
class OutputFolder;

// Writes the symbols of a conversion as the symlib file output.sym, each
// after its clean-up, and on request the plain dump output.slib of the
// elements as parsed.
class SymlibWriter {
public:
    SymlibWriter(const SlibSettings& settings, const SlibGeometry& geometry, ElementArena& arena,
                 OutputFolder& folder, std::ostream& out, std::ostream& err);

    // False when output.sym could not be written.
    bool write_output(const SymbolTable& symbols, const LayerTable& layers, std::string_view library);

private:
    // The file, or nullptr with the reason on err.
    std::unique_ptr<OutputFile> Create(const char* name);
    // False, with the reason on err, when the file could not be written.
    bool Commit(OutputFile& file, const char* name);
    void write_symbol(std::string& text, std::string_view name, const SymbolDef& symbol,
                      const LayerTable& layers);
    void WriteLabels(std::string& text, const SlibObject* elements);
    void WriteDump(std::string& dump, std::string_view name, const SlibObject* elements);

    const SlibSettings& settings_;
    const SlibGeometry& geometry_;
    ElementArena& arena_;
    OutputFolder& folder_;
    std::ostream& out_;
    std::ostream& err_;
    int converted_ = 0;
};

} // namespace slibconv
