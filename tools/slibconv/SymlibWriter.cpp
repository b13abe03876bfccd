#include "slibconv/SymlibWriter.h"

#include "slibconv/ConversionError.h"
#include "slibconv/ElementArena.h"
#include "slibconv/OutputFolder.h"
#include "slibconv/SlibBox.h"
#include "slibconv/SymWriteContext.h"
#include "slibconv/SymbolCleanup.h"
#include "slibconv/TextFormat.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace slibconv {

namespace {

// An index offset has 8 columns.
constexpr std::size_t kLastOffset = 99999999;

// A file that grows past the last offset its index can name is refused
// before it is committed; checking as it grows also bounds the memory.
void CheckSize(std::size_t size, const char* file, std::string_view symbol) {
    if (size > kLastOffset)
        throw ConversionError(std::string(file) + " too large: symbol " + std::string(symbol) +
                              " reaches beyond byte 99999999");
}

std::string IndexLine(std::size_t offset, std::string_view name, std::size_t longest) {
    std::string line;
    AppendFormat(line, "symref %8zu %-*.*s\n", offset, static_cast<int>(longest),
                 static_cast<int>(name.size()), name.data());
    return line;
}

} // namespace

SymlibWriter::SymlibWriter(const SlibSettings& settings, const SlibGeometry& geometry, ElementArena& arena,
                           OutputFolder& folder, std::ostream& out, std::ostream& err)
    : settings_(settings), geometry_(geometry), arena_(arena), folder_(folder), out_(out), err_(err) {}

bool SymlibWriter::write_output(const SymbolTable& symbols, const LayerTable& layers,
                                std::string_view library) {
    std::string error;
    const std::unique_ptr<OutputFile> sym = folder_.Create("output.sym", error);
    if (!sym) {
        Print(err_, "output.sym: ", error, "\n");
        return false;
    }
    std::vector<std::pair<std::string_view, const SymbolDef*>> order;
    std::size_t longest = 0;
    symbols.walk([&](std::string_view name, const SymbolDef& symbol) {
        order.emplace_back(name, &symbol);
        longest = std::max(longest, name.size());
    });
    const std::size_t width = longest + 17;
    std::string& text = sym->text();
    AppendFormat(text, "symlib 1.0 noname %zu 16 %zu\n", order.size(), width);
    const std::size_t indexStart = text.size();
    if (!order.empty() && width > (kLastOffset - indexStart) / order.size())
        CheckSize(kLastOffset + 1, "output.sym", order.front().first);
    text.append(width * order.size(), ' ');

    std::unique_ptr<OutputFile> dump;
    if (settings_.slib_file) {
        dump = folder_.Create("output.slib", error);
        if (dump)
            dump->text().append("library(").append(library).append(") {\n");
        else
            Print(err_, "output.slib: ", error, "\n");
    }
    std::vector<std::size_t> offsets;
    for (const auto& [name, symbol] : order) {
        CheckSize(text.size(), "output.sym", name);
        offsets.push_back(text.size());
        if (dump)
            WriteDump(dump->text(), name, symbol->elements);
        write_symbol(text, name, *symbol, layers);
    }
    Print(out_, "\n", converted_, " symbols converted\n");
    for (std::size_t i = 0; i < order.size(); ++i)
        text.replace(indexStart + i * width, width, IndexLine(offsets[i], order[i].first, longest));
    if (!sym->Commit(error)) {
        Print(err_, "output.sym: ", error, "\n");
        return false;
    }
    if (dump) {
        dump->text() += "}\n";
        if (!dump->Commit(error))
            Print(err_, "output.slib: ", error, "\n");
    }
    return true;
}

void SymlibWriter::write_symbol(std::string& text, std::string_view name, const SymbolDef& symbol,
                                const LayerTable& layers) {
    Print(out_, ".");
    out_.flush();
    ++converted_;
    text.append("symbol ").append(name).append(" * DEF \\\n");
    SlibObject* elements = symbol.elements;
    if (elements) {
        arena_.StartCleanup(name, symbol.count);
        elements = SymbolCleanup(settings_, geometry_, arena_).Run(elements);
    }
    if (!elements)
        Print(err_, "symbol ", name, " has no elements\n");
    SymWriteContext context{settings_, geometry_, layers, text, err_};
    for (const SlibObject* element = elements; element; element = element->next) {
        element->WriteSym(context);
        text += " \\\n";
        CheckSize(text.size(), "output.sym", name);
    }
    WriteLabels(text, elements);
}

// The instance name above the symbol and the cell name below it.
void SymlibWriter::WriteLabels(std::string& text, const SlibObject* elements) {
    long long x = 0;
    long long top = 12;
    long long bottom = 0;
    if (elements) {
        const SlibBox box = bounding_box(elements, geometry_);
        x = symlib_round((box.MinX + box.MaxX) * 0.5 * settings_.scale);
        top = -symlib_round(box.MaxY * settings_.scale);
        bottom = -symlib_round(box.MinY * settings_.scale);
    }
    const long long offset = (4LL * settings_.font_size) / 10;
    AppendFormat(text, "\tattrdsp @name -lc %lld %lld %d%s \\\n", x, top - offset, settings_.font_size,
                 settings_.display_instance_name ? "" : "i");
    AppendFormat(text, "\tattrdsp @cell -uc %lld %lld %d%s\n", x, bottom + offset, settings_.font_size,
                 settings_.display_cell_name ? "" : "i");
}

void SymlibWriter::WriteDump(std::string& dump, std::string_view name, const SlibObject* elements) {
    dump.append("symbol(").append(name).append("){\n");
    for (const SlibObject* element = elements; element; element = element->next) {
        element->WriteSlib(dump);
        CheckSize(dump.size(), "output.slib", name);
    }
    dump += "}\n\n";
}

} // namespace slibconv
