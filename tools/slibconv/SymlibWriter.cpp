/*
 * Writes output.sym and, when asked for, a slib dump of the same symbols. The text of output.sym
 * is built in memory as a header, a blank area for the index and then the symbol blocks. The start
 * of each block is noted on the way, and the blank area is overwritten once the offsets are known.
 * A symbol passes through SymbolCleanup just before its block is written. The files are committed
 * at the end, so a size refusal, which throws, comes before any commit.
 */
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

[[noreturn]] void RefuseSize(const char* file, std::string_view symbol) {
    throw ConversionError(std::string(file) + " too large: symbol " + std::string(symbol) +
                          " reaches beyond byte 99999999");
}

// A file that grows past the last offset its index can name is refused
// before it is committed; checking as it grows also bounds the memory.
void CheckSize(std::size_t size, const char* file, std::string_view symbol) {
    // Byte 99999999 itself is still allowed, being the largest number that fits the 8 columns.
    if (size > kLastOffset)
        RefuseSize(file, symbol);
}

// The index of output.sym: the symbols in writing order, the longest name,
// where the index starts and where each symbol's block starts.
struct SymIndex {
    // The names and pointers refer into the symbol table, which must stay unchanged while the
    // index is in use.
    std::vector<std::pair<std::string_view, const SymbolDef*>> symbols;
    std::size_t longest = 0;
    std::size_t start = 0;
    std::vector<std::size_t> offsets;

    // The 17 bytes are "symref " (7), the offset (8), a blank and the newline. A longest name of 4
    // gives entries of 21 bytes.
    std::size_t width() const { return longest + 17; }
};

SymIndex CollectIndex(const SymbolTable& table) {
    SymIndex index;
    table.walk([&](std::string_view name, const SymbolDef& symbol) {
        index.symbols.emplace_back(name, &symbol);
        index.longest = std::max(index.longest, name.size());
    });
    return index;
}

// The header, then room for the index, which is written last.
void WriteHeader(std::string& text, SymIndex& index) {
    const std::size_t count = index.symbols.size();
    AppendFormat(text, "symlib 1.0 noname %zu 16 %zu\n", count, index.width());
    index.start = text.size();
    // Dividing the room left by count avoids an overflow in width * count, and the test comes
    // before the blanks are allocated.
    if (count > 0 && index.width() > (kLastOffset - index.start) / count)
        RefuseSize("output.sym", index.symbols.front().first);
    text.append(index.width() * count, ' ');
}

void FillIndex(std::string& text, const SymIndex& index) {
    const std::size_t width = index.width();
    for (std::size_t i = 0; i < index.symbols.size(); ++i) {
        const std::string_view name = index.symbols[i].first;
        std::string line;
        // The line must be exactly width bytes long, or the replacement would shift the blocks and
        // falsify their offsets. Padding the name to the longest one ensures this, together with
        // the size check that keeps offsets within 8 digits.
        AppendFormat(line, "symref %8zu %-*.*s\n", index.offsets[i], static_cast<int>(index.longest),
                     static_cast<int>(name.size()), name.data());
        text.replace(index.start + i * width, width, line);
    }
}

} // namespace

SymlibWriter::SymlibWriter(const SlibSettings& settings, const SlibGeometry& geometry, ElementArena& arena,
                           OutputFolder& folder, std::ostream& out, std::ostream& err)
    : settings_(settings), geometry_(geometry), arena_(arena), folder_(folder), out_(out), err_(err) {}

bool SymlibWriter::write_output(const SymbolTable& symbols, const LayerTable& layers,
                                std::string_view library) {
    const std::unique_ptr<OutputFile> sym = Create("output.sym");
    if (!sym)
        return false;
    SymIndex index = CollectIndex(symbols);
    std::string& text = sym->text();
    WriteHeader(text, index);
    // A dump that cannot be created is reported by Create, and the conversion goes on without it.
    const std::unique_ptr<OutputFile> dump = settings_.slib_file ? Create("output.slib") : nullptr;
    if (dump)
        dump->text().append("library(").append(library).append(") {\n");
    for (const auto& [name, symbol] : index.symbols) {
        CheckSize(text.size(), "output.sym", name);
        index.offsets.push_back(text.size());
        // The dump has to come before write_symbol, whose cleanup changes the element list in
        // place.
        if (dump)
            WriteDump(dump->text(), name, symbol->elements);
        write_symbol(text, name, *symbol, layers);
    }
    Print(out_, "\n", converted_, " symbols converted\n");
    FillIndex(text, index);
    if (!Commit(*sym, "output.sym"))
        return false;
    if (dump) {
        dump->text() += "}\n";
        // A failure here is reported but does not change the result, which depends on output.sym
        // alone.
        Commit(*dump, "output.slib");
    }
    return true;
}

std::unique_ptr<OutputFile> SymlibWriter::Create(const char* name) {
    std::string error;
    std::unique_ptr<OutputFile> file = folder_.Create(name, error);
    if (!file)
        Print(err_, name, ": ", error, "\n");
    return file;
}

bool SymlibWriter::Commit(OutputFile& file, const char* name) {
    std::string error;
    if (file.Commit(error))
        return true;
    Print(err_, name, ": ", error, "\n");
    return false;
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
    // Tested after the cleanup, so a symbol that lost all its elements is reported too. Its block
    // is still written, with the labels alone.
    if (!elements)
        Print(err_, "symbol ", name, " has no elements\n");
    SymWriteContext context{settings_, geometry_, layers, text, err_};
    for (const SlibObject* element = elements; element; element = element->next) {
        element->WriteSym(context);
        // The backslash continues the block on the next line. An element that writes nothing, such
        // as a template, still leaves a line with just the backslash.
        text += " \\\n";
        CheckSize(text.size(), "output.sym", name);
    }
    WriteLabels(text, elements);
}

// The instance name above the symbol and the cell name below it.
void SymlibWriter::WriteLabels(std::string& text, const SlibObject* elements) {
    long long x = 0;
    // These values place the labels of a symbol without elements.
    long long top = 12;
    long long bottom = 0;
    if (elements) {
        const SlibBox box = bounding_box(elements, geometry_);
        x = symlib_round((box.MinX + box.MaxX) * 0.5 * settings_.scale);
        // Symlib y runs opposite to slib y, so MaxY gives the smaller number. With scale 10, font
        // size 10, MaxY 2 and MinY -1, top is -20 and bottom is 10, and the labels land at -24 and
        // 14.
        top = -symlib_round(box.MaxY * settings_.scale);
        bottom = -symlib_round(box.MinY * settings_.scale);
    }
    // Integer division drops the fraction: font size 12 also gives 4.
    const long long offset = (4LL * settings_.font_size) / 10;
    AppendFormat(text, "\tattrdsp @name -lc %lld %lld %d%s \\\n", x, top - offset, settings_.font_size,
                 settings_.display_instance_name ? "" : "i");
    // No backslash here: this line ends the symbol block.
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
