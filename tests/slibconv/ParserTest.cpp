// The slib language through a whole conversion: values of expressions, the
// meaning of statements, and the diagnostics of errors, exact and in order.

#include "ConversionRun.h"

#include <gtest/gtest.h>
#include <string>

using slibconv_test::ConversionRun;
using slibconv_test::Convert;
using slibconv_test::OneSymbol;

namespace {

struct ValueCase {
    const char* expr;
    const char* path; // the line from (expr, 0) to (0, 0) as written
};

TEST(ParserTest, ExpressionValues) {
    // Operators of equal rank group from the left: 1-2-3 is -4, not 2, and 8/2/2 is 2, not 8.
    // CEIL(-1.5) goes up to -1, hence -10, and function names are taken in either case.
    const ValueCase cases[] = {
        {"-3", "\tpath -30 0 0 0"},           {"2*-3", "\tpath -60 0 0 0"},
        {"1-2-3", "\tpath -40 0 0 0"},        {"-2*3", "\tpath -60 0 0 0"},
        {"8/2/2", "\tpath 20 0 0 0"},         {"(1+2)*3", "\tpath 90 0 0 0"},
        {"1+2*3", "\tpath 70 0 0 0"},         {"- -2", "\tpath 20 0 0 0"},
        {"SQRT(16)", "\tpath 40 0 0 0"},      {"ceil(1.2)", "\tpath 20 0 0 0"},
        {"CEIL(-1.5)", "\tpath -10 0 0 0"},   {"MAXIMUM(1, 2)", "\tpath 20 0 0 0"},
        {"MAXIMUM(3, 2)", "\tpath 30 0 0 0"}, {"MINIMUM(2, 1)", "\tpath 10 0 0 0"},
        {"MINIMUM(1, 2)", "\tpath 10 0 0 0"}, {".5", "\tpath 5 0 0 0"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.expr);
        // The expression is the first x and the other coordinates are 0, so its value is the first
        // number of the path.
        const ConversionRun run = Convert(OneSymbol(std::string("LINE(") + c.expr + ", 0, 0, 0)"));
        EXPECT_EQ(run.err, "");
        // Stops the test here, since the next line dereferences the optional.
        ASSERT_TRUE(run.sym);
        // The space, backslash and line end are part of the search, so the path has to end after
        // its fourth number.
        EXPECT_NE(run.sym->find(std::string(c.path) + " \\\n"), std::string::npos) << *run.sym;
    }
}

// The error text has to match as a whole, order included. Status 0 is the default because the
// parser recovers from many errors and the conversion still succeeds.
struct MessageCase {
    const char* name;
    std::string slib;
    std::string err;
    int status = 0;
};

TEST(ParserTest, Diagnostics) {
    const MessageCase cases[] = {
        {"a variable is known only after its assignment",
         "LIBRARY(l) {\nSYMBOL(S) {\nLINE(x, 0, 1, 0)\nx = 2\nLINE(x, 1, 1, 1)\n}\n}\n",
         "3: no variable x\n"},
        {"names are case-sensitive, keywords included",
         "line = 1\nLIBRARY(l) {\nSYMBOL(S) {\nLINE(line, 0, LINE, 0)\n}\n}\n", "4: no variable LINE\n"},
        {"an unknown function", OneSymbol("LINE(FOO(1), 0, 1, 0)"),
         "3: syntax error\n3: unknown function \"FOO\"\n"},
        {"each unknown function ends its recovery", OneSymbol("LINE(FOO(1), BAR(2), 1, 0)"),
         "3: syntax error\n3: unknown function \"FOO\"\n3: syntax error\n3: unknown function \"BAR\"\n"},
        {"errors within three tokens of the last are not reported again", "a b c d = 1\n",
         "1: syntax error\n1: unknown token after \"a\"\n1: unknown token after \"b\"\n"
         "1: unknown token after \"c\"\n"},
        {"a broken symbol is left out and the next one read",
         "LIBRARY(l) {\nSYMBOL(BAD) {\nLINE(0, 0, 1)\n}\nSYMBOL(GOOD) {\nLINE(0,0,1,0)\n}\n}\n",
         "3: syntax error\n4: ignoring symbol \"BAD\"\n"},
        {"tokens that cannot follow are dropped until one can", "LIBRARY(l) {\nx ? ! 1 y = 2\n}\n",
         "2: syntax error\nunknown expression  x\n"},
        {"a broken layer is left out", "LIBRARY(l) {\nLAYER(a) {\nRED : x\n}\n}\n",
         "3: syntax error\n4: ignoring layer \"a\"\n"},
        {"a copy of an unknown symbol", OneSymbol("SUB_SYMBOL(NONE, 0, 0, 0)"),
         "3: no symbol NONE\nsymbol S has no elements\n"},
        {"a later definition replaces an earlier one",
         "LIBRARY(l) {\nSYMBOL(S) {\n}\nSYMBOL(S) {\nLINE(0,0,1,0)\n}\n}\n", "6: duplicate symbol S \n"},
        {"a string broken by a line end", OneSymbol("TEXT(\"a\nb\", 0, 0, l)"),
         "3: syntax error\n5: ignoring symbol \"S\"\n"},
        {"semicolons are not statements", OneSymbol("LINE(0,0,1,1);;LINE(0;,0,2,2)"), ""},
        {"ignored statements are read and evaluated",
         "LIBRARY(l) {\nDEFINE(a, \"b\", c)\nSET_ROUTE_GRID(g)\nSET_EXTERNAL_SCALE(1)\nSET_METER_SCALE(1)\n"
         "attr : value\nattr : 5\nSYMBOL(S) {\nSET_USABLE_AREA(0,0,1,1)\nSET_MINIMUM_BOUNDARY(0,0,1,1)\n"
         "SET_INFINITE_TEMPLATE_LOCATION(0, 0)\nVARIABLE(v, 1, 2, \"w\")\nANNOTATE_SYMBOL() {\nVALUE(x)\n"
         "VALUE(x, \"y\")\nk : v\n}\nCANONICAL_PIN_NUMBER(p, 3)\nkey : value\nLINE(0,0,1,0)\n}\n}\n",
         "3: no variable g\n"},
        {"an unterminated comment ends the input", OneSymbol("LINE(0,0,1,0)") + "/* LIBRARY(m) {", ""},
        {"the end of the input inside a library", "LIBRARY(l) {\nSYMBOL(S) {\n", "3: syntax error\n", 1},
        {"a token no state can take", "LIBRARY(l) {\n5\n}\n", "2: syntax error\n", 1},
        {"a token no state can take after the last library",
         "LIBRARY(l) {\nSYMBOL(S) {\nLINE(0,0,1,0)\n}\n}\n(", "6: syntax error\n", 1},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ConversionRun run = Convert(c.slib);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
        // Checked only for failures: a run with messages but status 0 may still write its symbols.
        if (c.status != 0) {
            EXPECT_FALSE(run.sym) << "an abandoned parse writes nothing";
        }
    }
}

TEST(ParserTest, TemplatesDropTheirSymbolOnlyWhenWrittenInLowerCase) {
    // The second T holds only the lower-case template line and U the upper-case one, so the two
    // spellings are compared in one run.
    const std::string slib = "LIBRARY(l) {\nSYMBOL(T) {\nLINE(0,0,1,0)\n}\nSYMBOL(T) {\ntemplate : x\n}\n"
                             "SYMBOL(U) {\nTEMPLATE : x\nLINE(0,0,2,0)\n}\n}\n";
    const ConversionRun run = Convert(slib);
    EXPECT_EQ(run.err, "7: duplicate symbol T \n");
    ASSERT_TRUE(run.sym);
    // The earlier T stays; U keeps its attribute-only item.
    EXPECT_NE(run.sym->find("symbol T * DEF \\\n\tpath 0 0 10 0 \\\n"), std::string::npos);
    // The upper-case word is read as an ordinary attribute, so U survives and its line to x = 2
    // comes out as 20.
    EXPECT_NE(run.sym->find("symbol U * DEF \\\n\tpath 0 0 20 0 \\\n"), std::string::npos);
}

TEST(ParserTest, AFileWithoutLibraryWritesNothing) {
    // The assignments are valid on their own, so this is a success without output rather than an
    // error: status 0, no file and no count of converted symbols.
    const ConversionRun run = Convert("a = 1\nb = a * 2\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.sym);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

TEST(ParserTest, LibrariesShareOneSymbolTable) {
    // The second library copies S, which only the first defines. The copy is moved by 1 along x,
    // so the line from 0 to 1 becomes 1 to 2, written as 10 to 20.
    const ConversionRun run = Convert("LIBRARY(a) {\nSYMBOL(S) {\nLINE(0,0,1,0)\n}\n}\nLIBRARY(b) "
                                      "{\nSYMBOL(C) {\nSUB_SYMBOL(S,1,0,0)\n}\n}\n");
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(run.sym);
    EXPECT_NE(run.sym->find("symbol C * DEF \\\n\tpath 10 0 20 0 \\\n"), std::string::npos);
}

} // namespace
