/*
 * Runs one conversion: the parser pulls tokens and calls back here to keep variables, layers and
 * symbols, and an accepted parse hands the tables to the writer. Elements live in the arena and
 * are linked into chains, so a symbol holds only a pointer and a count. Unknown names and invalid
 * numbers are reported and replaced by 0 or nothing, while limits throw and end the run.
 */
#include "slibconv/SlibConversion.h"

#include "slibconv/ConversionError.h"
#include "slibconv/SlibTemplate.h"
#include "slibconv/SymlibWriter.h"
#include "slibconv/TextFormat.h"

#include <cmath>
#include <cstring>
#include <new>

namespace slibconv {

namespace {

bool HoldsTemplate(const SlibObject* elements) {
    for (; elements; elements = elements->next)
        if (elements->Kind() == SlibKind::Template)
            return true;
    return false;
}

} // namespace

// The default pin length is divided by the scale to match unscaled input coordinates: 20 at scale
// 4 becomes 5.
SlibConversion::SlibConversion(std::string_view input, const SlibSettings& settings, OutputFolder& folder,
                               std::ostream& out, std::ostream& err)
    : settings_(settings), geometry_{settings.delta, settings.default_pin_length / settings.scale},
      folder_(folder), out_(out), err_(err), lexer_(input, arena_, err), variables_(128), layers_(64) {}

int SlibConversion::Run() {
    try {
        // Only a parse that reached the end of the input writes: the parser
        // may take its last step before it sees a token it cannot accept.
        return slib_parse(*this) == 0 && write_output() ? 0 : 1;
    } catch (const ConversionError& error) {
        Print(err_, error.what(), "\n");
    } catch (const std::bad_alloc&) {
        Print(err_, "Out of memory\n");
    }
    return 1;
}

// The generated parser calls a full stack "memory exhausted".
void SlibConversion::report_syntax_error(const char* message) {
    Print(err_, line(), ": ", std::strcmp(message, "memory exhausted") == 0 ? "yacc stack overflow" : message,
          "\n");
}

void SlibConversion::set_variable(TokenText name, double value) {
    // The old entry goes first, so the name keeps only its latest value.
    variables_.remove(name.view());
    variables_.insert(name.view(), value);
}

double SlibConversion::get_variable(TokenText name) {
    if (const double* value = variables_.lookup(name.view()))
        return *value;
    Print(err_, line(), ": no variable ", name.view(), "\n");
    return 0;
}

double SlibConversion::Checked(double value) {
    if (std::isfinite(value))
        return value;
    Print(err_, line(), ": invalid number, 0 used\n");
    return 0;
}

ElementChain SlibConversion::Attribute(TokenText name, TokenText value) {
    if (name.view() != "template")
        return {};
    return Make<SlibTemplate>(value.view());
}

ElementChain SlibConversion::SubSymbol(TokenText name, double x, double y, double rotation) {
    // No table exists before the first definition. A symbol enters it only when complete, so one
    // that names itself finds at most an earlier definition and cannot recurse.
    const SymbolDef* symbol = symbols_ ? symbols_->lookup(name.view()) : nullptr;
    if (!symbol) {
        Print(err_, line(), ": no symbol ", name.view(), "\n");
        return {};
    }
    return instantiate_symbol(symbol->elements, x, y, rotation);
}

ElementChain SlibConversion::instantiate_symbol(const SlibObject* elements, double x, double y,
                                                double rotation) {
    // Quarter turns to radians: rotation 1 is 90 degrees, about 1.5708.
    const double angle = 3.1415927 * (1.0 / 180) * rotation * 90;
    ElementChain copies{};
    for (; elements; elements = elements->next) {
        if (SlibObject* copy = elements->Transform(arena_, x, y, angle))
            copies = Append(copies, {copy, copy, 1});
    }
    return copies;
}

ElementChain SlibConversion::Append(ElementChain list, ElementChain items) {
    if (!list.head)
        return items;
    if (!items.head)
        return list;
    // Links in place, without copying, so both chains must be separate: appending a chain to
    // itself would close a loop.
    list.tail->next = items.head;
    return {list.head, items.tail, list.count + items.count};
}

void SlibConversion::StartSymbol(TokenText name) {
    // Has to run before the symbol's elements are made, or they count against the symbol before.
    arena_.StartSymbol(name.view());
}

void SlibConversion::define_symbol(TokenText name, ElementChain elements) {
    if (!symbols_)
        symbols_.emplace(128);
    if (symbols_->lookup(name.view()))
        Print(err_, line(), ": duplicate symbol ", name.view(), " \n");
    // Returns before the removal below, so an earlier definition of the name survives. The table
    // exists by now even if it stays empty, so the writer still runs.
    if (settings_.ignore_templates && HoldsTemplate(elements.head))
        return;
    symbols_->remove(name.view());
    symbols_->insert(name.view(), SymbolDef{elements.head, elements.count});
}

void SlibConversion::define_layer(TokenText name) {
    if (layers_.lookup(name.view()))
        Print(err_, line(), ": duplicate layer ", name.view(), " \n");
    layers_.remove(name.view());
    layers_.insert(name.view(), layer_);
}

bool SlibConversion::write_output() {
    // An input that defined no symbol writes no files and still succeeds.
    if (!symbols_)
        return true;
    SymlibWriter writer(settings_, geometry_, arena_, folder_, out_, err_);
    return writer.write_output(*symbols_, layers_, library_);
}

} // namespace slibconv
