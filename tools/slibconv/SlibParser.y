/* The slib language: libraries of symbols drawn from lines, arcs, circles,
   pins and texts, with layers and real-valued variables. Values are computed
   as their productions are reduced, so a name must be defined before it is
   used. Errors are recovered from as a yacc parser does: the error
   productions name what was skipped. */

%require "3.8"
%define api.pure full
%define api.prefix {slib_}
%define api.token.prefix {SLIB_}
%define parse.error simple
%expect 0

%parse-param {slibconv::SlibConversion& conversion}
%lex-param {slibconv::SlibConversion& conversion}

%code requires {
#include "slibconv/ParserValues.h"

namespace slibconv {
class SlibConversion;
}
}

%code {
#include "slibconv/SlibArc.h"
#include "slibconv/SlibCircle.h"
#include "slibconv/SlibConversion.h"
#include "slibconv/SlibLine.h"
#include "slibconv/SlibPin.h"
#include "slibconv/SlibText.h"
#include "slibconv/TextFormat.h"

#include <algorithm>
#include <cmath>

// The stack holds 500 states and never grows.
#define YYINITDEPTH 500
#define YYMAXDEPTH 500

namespace {

int slib_lex(SLIB_STYPE* value, slibconv::SlibConversion& conversion) { return conversion.NextToken(*value); }

void slib_error(slibconv::SlibConversion& conversion, const char* message) {
    conversion.report_syntax_error(message);
}

// LINE_WIDTH, RED, BLUE and GREEN keep the number truncated toward zero.
int Truncated(double number) { return static_cast<int>(std::clamp(number, -2147483648.0, 2147483647.0)); }

} // namespace

using slibconv::Print;
}

%union {
    double number;
    slibconv::TokenText text;
    slibconv::ElementChain chain;
}

%token <number> NUMBER
%token <text> IDENTIFIER STRING
%token STRAY
%token <text> LIBRARY SYMBOL SUB_SYMBOL PIN LINE ARC TEXT CIRCLE LAYER VISIBLE LINE_WIDTH SCALABLE_LINES
%token <text> RED BLUE GREEN ANNOTATE_SYMBOL SET_ROUTE_GRID SET_EXTERNAL_SCALE SET_METER_SCALE SQRT CEIL
%token <text> SET_FONT SET_MINIMUM_BOUNDARY CANONICAL_PIN_NUMBER DEFINE VARIABLE SET_USABLE_AREA MINIMUM
%token <text> MAXIMUM VALUE SET_INFINITE_TEMPLATE_LOCATION

%type <number> expr
%type <text> name text_or_name symbol_head layer_head
%type <chain> symbol_items symbol_item

%left '+' '-'
%left '*' '/'
%precedence UMINUS

%%

file:
    %empty
    | file file_item
    ;

file_item:
    name '=' expr { conversion.set_variable($1, $3); }
    | name error { Print(conversion.err(), conversion.line(), ": unknown token after \"", $1.view(), "\"\n"); }
    | LIBRARY '(' text_or_name ')' '{' library_items '}' { conversion.SetLibrary($3); }
    ;

library_items:
    %empty
    | library_items library_item
    ;

library_item:
    name '=' expr { conversion.set_variable($1, $3); }
    | name ':' text_or_name
    | name ':' NUMBER
    | symbol_head symbol_items '}' { conversion.define_symbol($1, $2); }
    | symbol_head error '}' {
        Print(conversion.err(), conversion.line(), ": ignoring symbol \"", $1.view(), "\"\n");
        yyerrok;
    }
    | DEFINE '(' text_or_name ',' text_or_name ',' text_or_name ')'
    | SET_ROUTE_GRID '(' expr ')'
    | SET_EXTERNAL_SCALE '(' expr ')'
    | SET_METER_SCALE '(' expr ')'
    | layer_head layer_items '}' { conversion.define_layer($1); }
    | layer_head error '}' {
        Print(conversion.err(), conversion.line(), ": ignoring layer \"", $1.view(), "\"\n");
        yyerrok;
    }
    | name error { Print(conversion.err(), "unknown expression  ", $1.view(), "\n"); }
    ;

symbol_head:
    SYMBOL '(' text_or_name ')' '{' { $$ = $3; conversion.StartSymbol($3); }
    ;

symbol_items:
    %empty { $$ = slibconv::ElementChain{}; }
    | symbol_items symbol_item { $$ = slibconv::SlibConversion::Append($1, $2); }
    ;

symbol_item:
    name '=' expr { conversion.set_variable($1, $3); $$ = slibconv::ElementChain{}; }
    | name ':' text_or_name { $$ = conversion.Attribute($1, $3); }
    | LINE '(' expr ',' expr ',' expr ',' expr ')' {
        $$ = conversion.Make<slibconv::SlibLine>($3, $5, $7, $9);
    }
    | ARC '(' expr ',' expr ',' expr ',' expr ',' expr ',' expr ')' {
        $$ = conversion.Make<slibconv::SlibArc>(slibconv::SlibPoint{$3, $5}, slibconv::SlibPoint{$7, $9},
                                                   slibconv::SlibPoint{$11, $13});
    }
    | CIRCLE '(' expr ',' expr ',' expr ')' { $$ = conversion.Make<slibconv::SlibCircle>($3, $5, $7); }
    | PIN '(' text_or_name ',' expr ',' expr ',' name ')' {
        $$ = conversion.Make<slibconv::SlibPin>($3.view(), $5, $7, $9.view());
    }
    | TEXT '(' text_or_name ',' expr ',' expr ',' text_or_name ')' {
        $$ = conversion.Make<slibconv::SlibText>($3.view(), $5, $7, $9.view());
    }
    | SUB_SYMBOL '(' text_or_name ',' expr ',' expr ',' expr ')' { $$ = conversion.SubSymbol($3, $5, $7, $9); }
    | SET_USABLE_AREA '(' expr ',' expr ',' expr ',' expr ')' { $$ = slibconv::ElementChain{}; }
    | SET_MINIMUM_BOUNDARY '(' expr ',' expr ',' expr ',' expr ')' { $$ = slibconv::ElementChain{}; }
    | SET_INFINITE_TEMPLATE_LOCATION '(' expr ',' expr ')' { $$ = slibconv::ElementChain{}; }
    | VARIABLE '(' text_or_name ',' expr ',' expr ',' text_or_name ')' { $$ = slibconv::ElementChain{}; }
    | ANNOTATE_SYMBOL '(' ')' '{' annotation_items '}' { $$ = slibconv::ElementChain{}; }
    | CANONICAL_PIN_NUMBER '(' name ',' NUMBER ')' { $$ = slibconv::ElementChain{}; }
    ;

annotation_items:
    %empty
    | annotation_items annotation_item
    ;

annotation_item:
    VALUE '(' text_or_name ')'
    | VALUE '(' text_or_name ',' text_or_name ')'
    | name ':' text_or_name
    ;

layer_head:
    LAYER '(' text_or_name ')' '{' { $$ = $3; conversion.StartLayer(); }
    ;

layer_items:
    %empty
    | layer_items layer_item
    ;

layer_item:
    SET_FONT '(' text_or_name ')' { conversion.layer().font = $3.view(); }
    | VISIBLE ':' text_or_name { conversion.layer().visible = $3.view() == "TRUE"; }
    | SCALABLE_LINES ':' text_or_name { conversion.layer().scalable_lines = $3.view() == "TRUE"; }
    | LINE_WIDTH ':' NUMBER { conversion.layer().line_width = Truncated($3); }
    | RED ':' NUMBER { conversion.layer().red = Truncated($3); }
    | BLUE ':' NUMBER { conversion.layer().blue = Truncated($3); }
    | GREEN ':' NUMBER { conversion.layer().green = Truncated($3); }
    ;

expr:
    NUMBER
    | name { $$ = conversion.get_variable($1); }
    | '-' expr %prec UMINUS { $$ = -$2; }
    | expr '+' expr { $$ = conversion.Checked($1 + $3); }
    | expr '-' expr { $$ = conversion.Checked($1 - $3); }
    | expr '*' expr { $$ = conversion.Checked($1 * $3); }
    | expr '/' expr { $$ = $3 == 0 ? conversion.Checked(NAN) : conversion.Checked($1 / $3); }
    | '(' expr ')' { $$ = $2; }
    | SQRT '(' expr ')' { $$ = $3 < 0 ? conversion.Checked(NAN) : std::sqrt($3); }
    | CEIL '(' expr ')' { $$ = std::ceil($3); }
    | MAXIMUM '(' expr ',' expr ')' { $$ = $3 > $5 ? $3 : $5; }
    | MINIMUM '(' expr ',' expr ')' { $$ = $3 < $5 ? $3 : $5; }
    | IDENTIFIER '(' error ')' {
        Print(conversion.err(), conversion.line(), ": unknown function \"", $1.view(), "\"\n");
        $$ = 0;
        yyerrok;
    }
    ;

text_or_name:
    name
    | STRING
    ;

name:
    IDENTIFIER | LIBRARY | SYMBOL | SUB_SYMBOL | PIN | LINE | ARC | TEXT | CIRCLE | LAYER | VISIBLE | LINE_WIDTH
    | SCALABLE_LINES | RED | BLUE | GREEN | ANNOTATE_SYMBOL | SET_ROUTE_GRID | SET_EXTERNAL_SCALE
    | SET_METER_SCALE | SQRT | CEIL | SET_FONT | SET_MINIMUM_BOUNDARY | CANONICAL_PIN_NUMBER | DEFINE | VARIABLE
    | SET_USABLE_AREA | MINIMUM | MAXIMUM | VALUE | SET_INFINITE_TEMPLATE_LOCATION
    ;

%%
