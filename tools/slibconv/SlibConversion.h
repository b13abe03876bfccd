#pragma once

#include "slibconv/ElementArena.h"
#include "slibconv/ParserValues.h"
#include "slibconv/SlibGeometry.h"
#include "slibconv/SlibLayer.h"
#include "slibconv/SlibLexer.h"
#include "slibconv/SlibSettings.h"
#include "slibconv/SlibTables.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

namespace slibconv {

class OutputFolder;

// The whole state of one conversion of slib text: settings, scanner, tables,
// elements. Nothing is shared between conversions. The parser reaches it
// through the services below while it reads the input.
class SlibConversion {
public:
    SlibConversion(std::string_view input, const SlibSettings& settings, OutputFolder& folder,
                   std::ostream& out, std::ostream& err);

    // Parses the input and, when it is accepted, writes the output files.
    // 0 when the input was accepted (also with errors reported and skipped)
    // and its files were written; 1 otherwise. Called once.
    int Run();

    int NextToken(SLIB_STYPE& value) { return lexer_.Next(value); }
    std::size_t line() const { return lexer_.line(); }
    std::ostream& err() { return err_; }
    void report_syntax_error(const char* message);

    void set_variable(TokenText name, double value);
    double get_variable(TokenText name);
    // The value when it is a finite number; 0, reported, otherwise.
    double Checked(double value);

    template <class Element, class... Args> ElementChain Make(Args&&... args) {
        Element* element = arena_.Make<Element>(std::forward<Args>(args)...);
        return {element, element, 1};
    }
    // A symbol item "name : value": a template reference when the name is
    // exactly "template", nothing otherwise.
    ElementChain Attribute(TokenText name, TokenText value);
    // Copies of an earlier symbol's elements as parsed, turned by quarter
    // turns and moved.
    ElementChain SubSymbol(TokenText name, double x, double y, double rotation);
    static ElementChain Append(ElementChain list, ElementChain items);

    void StartSymbol(TokenText name);
    void define_symbol(TokenText name, ElementChain elements);
    // A fresh record for the layer block being read.
    void StartLayer() { layer_ = SlibLayer(); }
    SlibLayer& layer() { return layer_; }
    void define_layer(TokenText name);
    void SetLibrary(TokenText name) { library_ = name.view(); }

private:
    // Writes the output files of an accepted input; false when output.sym
    // could not be written.
    bool write_output();
    ElementChain instantiate_symbol(const SlibObject* elements, double x, double y, double rotation);

    SlibSettings settings_;
    SlibGeometry geometry_;
    OutputFolder& folder_;
    std::ostream& out_;
    std::ostream& err_;
    ElementArena arena_;
    SlibLexer lexer_;
    VariableTable variables_;
    std::optional<SymbolTable> symbols_;
    LayerTable layers_;
    SlibLayer layer_;
    std::string_view library_;
};

} // namespace slibconv
