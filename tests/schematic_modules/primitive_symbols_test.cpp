// Symbol types by function code and operator type, and the generated shapes
// exactly as sent, each also taken by the widget.

#include "design/DesignFixture.h"
#include "schematic/PrimitiveSymbols.h"
#include "widgets/schematic/model/CommandInterpreter.h"

#include <gtest/gtest.h>

namespace {

// An outline 52 wide and 60 high with a small wedge at the left edge. The wedge's tip is at height
// 15, the height of the clk pin below; the latch has the same outline with the letter G there
// instead.
const QString kFlipFlopBox = QStringLiteral("DEF path 52 -30 0 -30 0 30 52 30 52 -30 path 0 12 4 15 0 18"
                                            " attrdsp @name -ll 30 -36 12 boxcolor 1 place latch");
// The order counts, as the label templates are expected in the same one. The text begins with a
// blank so that it can be put straight after a shape.
const QString kSequentialPorts = QStringLiteral(" port out out -loc 56 -15 52 -15 text \"Q\" -cl 46 -15 10"
                                                " port in in -loc -5 -15 0 -15 text \"D\" -cl 1 -15 10"
                                                " port clk in -loc -5 15 0 15"
                                                " port set in -loc 26 -35 26 -30 text \"S\" -cc 26 -26 10"
                                                " port reset in -loc 26 35 26 30 text \"R\" -cc 26 27 10");

// All that one call hands back: the type text, the label templates and the pin map.
struct Generated {
    QString type;
    QStringList templates;
    TSymbolPinMap pinMap;
};

// The call writes the templates and pins into the result through the pins argument, so the result
// has to exist before that argument is built.
Generated TypeOf(int function, const QString& suffix = QString(), bool addPorts = true) {
    Generated out;
    TSymbolPins pins{suffix, out.templates, addPorts, out.pinMap};
    out.type = GetFunctionSymbolType(function, pins);
    return out;
}

TEST(PrimitiveSymbols, FunctionCodesGiveTypeWordsOrGeneratedShapes) {
    // The shapes are compared character by character, so the double blanks inside them are part of
    // what is expected.
    const QString ground =
        QStringLiteral("DEF path 0 0 0 15 path -15 15 15 15 path -10 17 10 17"
                       " path -5  19  5 19 path -2  21  2 21 port out out.top -loc 0 0 0 -5");
    const QString power =
        QStringLiteral("DEF path 0 0  15 15 -15 15 0 0 path 0 15 0 30 port out out.bottom -loc 0 30 0 35");
    const QString latch = QStringLiteral("DEF path 52 -30 0 -30 0 30 52 30 52 -30 text \"G\" -cl 1 15 10"
                                         " attrdsp @name -ll 30 -36 12 boxcolor 1 place latch") +
                          kSequentialPorts;
    const QString enable =
        kFlipFlopBox + kSequentialPorts + " port ce in -loc -5 0 0 0 text \"CE\" -cl 1 0 10";
    // The position in the list is the function code: 0 is ground, 1 power, 11 the flip-flop, 12
    // the one with enable and 13 the latch. An empty entry is a code without a symbol type, and
    // the last entry checks the code just after BOX.
    const QStringList expected = {ground, power,  "INV", "BUF",    "AND",    "OR",
                                  "XOR",  "NAND", "NOR", "XNOR",   "MUX",    kFlipFlopBox + kSequentialPorts,
                                  enable, latch,  "",    "BUFIF1", "PULLUP", "PULLDOWN",
                                  "",     "",     "",    "BOX",    ""};
    for (int function = 0; function < expected.size(); ++function)
        EXPECT_EQ(TypeOf(function).type, expected[function]) << "function " << function;
    // A code below the range gives an empty type as well.
    EXPECT_EQ(TypeOf(-1).type, "");
}

TEST(PrimitiveSymbols, GeneratedPinsTakeTheSuffixAndLabelTemplates) {
    // With the suffix u1 the pin "in" becomes "in.u1" in both the shape and its template, while
    // the label shown stays "in". The two %s are still unfilled in the templates.
    const Generated flipFlop = TypeOf(11, "u1");
    EXPECT_TRUE(flipFlop.type.contains(" port in.u1 in -loc -5 -15 0 -15 text \"D\" -cl 1 -15 10"));
    EXPECT_EQ(
        flipFlop.templates,
        (QStringList{"attribute {%s %s out.u1} -attr @name out", "attribute {%s %s in.u1} -attr @name in",
                     "attribute {%s %s clk.u1} -attr @name clk", "attribute {%s %s set.u1} -attr @name set",
                     "attribute {%s %s reset.u1} -attr @name reset"}));
    // The enable pin adds a sixth template to the five above; the latch has the same five pins as
    // the plain flip-flop.
    EXPECT_EQ(TypeOf(12, "u1").templates.size(), 6);
    EXPECT_EQ(TypeOf(13).pinMap.Entries().size(), 5u);

    // Without ports only the pin map is filled: side word first, then the geometry.
    const Generated mapOnly = TypeOf(12, QString(), false);
    // Even the ce clause is missing from the type here, yet its pin can be looked up below. The
    // map keeps what follows the pin's name in a port clause.
    EXPECT_EQ(mapOnly.type, kFlipFlopBox);
    EXPECT_TRUE(mapOnly.templates.isEmpty());
    QString location;
    ASSERT_TRUE(mapOnly.pinMap.Lookup("ce", location));
    EXPECT_EQ(location, "in -loc -5 0 0 0 text \"CE\" -cl 1 0 10");
    EXPECT_EQ(mapOnly.pinMap.Entries().front().first, "out");
}

TEST(PrimitiveSymbols, OperatorTypesAreWrappedOrLeftToTheCell) {
    // The position is the operator type. Types 1 and 2 both give RTL(-), and an empty text, as for
    // 13 and 24 to 31, means there is no wrapped form.
    const QStringList expected = {"RTL(+)",   "RTL(-)",   "RTL(-)",   "RTL(+1)",    "RTL(-1)",  "RTL(*)",
                                  "RTL(/)",   "RTL(=)",   "RTL(!=)",  "RTL(<)",     "RTL(>)",   "RTL(<=)",
                                  "RTL(>=)",  "",         "RTL(SRL)", "RTL(SRA)",   "RTL(SLL)", "RTL(SLA)",
                                  "RTL(ROR)", "RTL(ROL)", "RTL(REM)", "RTL(%)",     "RTL(^)",   "RTL(|x|)",
                                  "",         "",         "",         "",           "",         "",
                                  "",         "",         "RTL(+/-)", "RTL(+1/-1)", ""};
    for (int type = 0; type < expected.size(); ++type)
        EXPECT_EQ(GetWrappedOperatorType(type), expected[type]) << "operator " << type;
}

// The widget takes every generated shape as a symbol, pins and all.
TEST(PrimitiveSymbols, TheWidgetLoadsEveryGeneratedShape) {
    // One widget takes all the shapes, so each symbol needs a name of its own: code 11 gives F11
    // without a suffix and F11u1 with one. The module has to be there before the symbols are
    // loaded.
    schematic::Document document;
    schematic::CommandInterpreter widget(document);
    ASSERT_TRUE(widget.Run("module new shapes").ok);
    // These are the codes whose type is a drawn shape in the table of function codes; the others
    // give a plain word or nothing.
    for (const int function : {0, 1, 11, 12, 13}) {
        for (const QString& suffix : {QString(), QStringLiteral("u1")}) {
            // The code is put in first, then suffix and shape together in one pass, so nothing
            // inside the suffix can be taken for a place to fill.
            const QString command = QStringLiteral("load symbol F%1%2 prim %3")
                                        .arg(function)
                                        .arg(suffix, TypeOf(function, suffix).type);
            const schematic::CommandResult result = widget.Run(command);
            EXPECT_TRUE(result.ok) << command.toStdString() << " -> " << result.answer.toStdString();
        }
    }
}

} // namespace
