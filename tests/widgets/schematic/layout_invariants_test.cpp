// Layout rules, texts included, checked on every page of a series of netlists, from small
// fixtures (made with schematic-view --commands from the sources beside
// them and the demonstration design's fifo.v and traffic.vhd) and hand-made cases up to the gate-level
// multipliers of the benchmark, and a second run of the same commands giving the same drawing.

#include "DrawingChecks.h"
#include "SchematicSession.h"

#include <gtest/gtest.h>

namespace schematic_test {
namespace {

using schematic::Drawing;

// A loop through a flip-flop, a combinational loop, constants into a bus,
// a bus sliced into a smaller one, a net too large to wire, pins on top and
// bottom, an inout pad and an unconnected pin.
QStringList HandMade() {
    QStringList commands = {
        "module new hand",
        "load port clk input",
        "load port rst input",
        "load portBus a input 4 a[0] a[1] a[2] a[3]",
        "load portBus y output 2 y[0] y[1]",
        "load port pad inout",
        "load symbol dff prim DEF path 52 -30 0 -30 0 30 52 30 52 -30 path 0 12 4 15 0 18 attrdsp @name -ll "
        "30 -36 "
        "12 boxcolor 1 place latch port out out -loc 56 -15 52 -15 text \"Q\" -cl 46 -15 10 port in in -loc "
        "-5 -15 0 "
        "-15 text \"D\" -cl 1 -15 10 port clk in -loc -5 15 0 15 port reset in -loc 26 35 26 30 text \"R\" "
        "-cc 26 27 10",
        "load symbol and2 prim AND port A input port B input port Y output",
        "load symbol mux prim MUX port S input port A input port B input port Y output",
        "load symbol add prim RTL(+) portBus A input 4 A[0] A[1] A[2] A[3] portBus B input 4 B[0] B[1] B[2] "
        "B[3] "
        "portBus Y output 4 Y[0] Y[1] Y[2] Y[3]",
        "load symbol iob prim BUFIF1 port A input port EN input port Y inout place io_buffer boxcolor 3",
        "load symbol spare prim BOX port X input port Z output port T input.top port U output.bot",
        "load inst ff0 dff prim",
        "load inst ff1 dff prim",
        "load inst g0 and2 prim",
        "load inst g1 and2 prim",
        "load inst m0 mux prim",
        "load inst sum add prim",
        "load inst io iob prim",
        "load inst box spare prim",
        "load net n0 -pin ff0 out -pin g0 A -pin ff1 in",
        "load net n1 -pin g0 Y -pin ff0 in -pin g1 B",
        "load net n2 -pin g1 Y -pin g1 A -pin m0 S",
        "load net 1'b1 -pin sum B[0] -pin sum B[2] -power",
        "load net 1'b0 -pin sum B[1] -pin sum B[3] -pin m0 B -ground",
        "load net a0 -port a[0] -pin sum A[0] -pin m0 A",
        "load net a1 -port a[1] -pin sum A[1] -pin box T",
        "load net a2 -port a[2] -pin sum A[2] -pin g0 B",
        "load net a3 -port a[3] -pin sum A[3]",
        "load net s0 -pin sum Y[0] -port y[0] -pin io A",
        "load net s1 -pin sum Y[1] -port y[1]",
        "load net m -pin m0 Y -pin io EN -pin box X",
        "load net p -pin io Y -port pad",
        "load net u -pin box U -pin ff1 reset",
        "load net rst -port rst -pin ff0 reset",
    };
    QString clock = "load net clk -port clk -pin ff0 clk -pin ff1 clk";
    commands << clock << "load netBundle sum 2 s0 s1"
             << "show";
    return commands;
}

struct Netlist {
    const char* name;
    std::function<QStringList()> commands;
};

void PrintTo(const Netlist& netlist, std::ostream* os) {
    *os << netlist.name;
}

const Netlist kNetlists[] = {
    {"counter", [] { return FixtureCommands("counter.nlv"); }},
    {"fifo", [] { return FixtureCommands("fifo.nlv"); }},
    {"state_machine", [] { return FixtureCommands("traffic.nlv"); }},
    {"open_box", [] { return FixtureCommands("hier_top.nlv"); }},
    {"hand_made", [] { return HandMade(); }},
    {"large_net_simplified", [] { return HandMade(); }},
    {"multiplier_4", [] { return MultiplierCommands(4, false); }},
    {"multiplier_8", [] { return MultiplierCommands(8, false); }},
    {"multiplier_16", [] { return MultiplierCommands(16, true); }},
    {"multiplier_32", [] { return MultiplierCommands(32, true); }},
};

class LayoutInvariants : public ::testing::TestWithParam<Netlist> {};

void ExpectClean(const Drawing& drawing, const schematic::Module& module,
                 const schematic::Properties& properties) {
    ASSERT_FALSE(drawing.pages.isEmpty());
    for (const schematic::Sheet* sheet : DrawnSheets(drawing)) {
        const std::string where =
            sheet == &drawing.unsplit ? std::string("unsplit") : "page " + std::to_string(sheet->number);
        EXPECT_EQ(CheckSheet(*sheet, module), QStringList()) << where;
        const QStringList texts = CheckTexts(*sheet, module, properties);
        EXPECT_TRUE(texts.isEmpty()) << where << ":\n" << texts.join(u'\n').toStdString();
    }
    EXPECT_FALSE(drawing.stats.routingConstraintsBroken);
}

// Lays out each netlist of the series twice, the largest (multiplier_32)
// with thousands of cells taking most of the time.
TEST_P(LayoutInvariants, EveryPageKeepsTheRulesAndTheDrawingRepeats) {
    const QStringList commands = GetParam().commands();
    ASSERT_FALSE(commands.isEmpty()) << "netlist not made";
    Session first;
    if (QString(GetParam().name) == QLatin1String("large_net_simplified"))
        first.document.Props().SetValue(schematic::PropertyId::Largenet, 2);
    QString failure;
    ASSERT_TRUE(first.RunAll(commands, &failure)) << failure.toStdString();
    const Drawing* drawing = first.scene.CurrentDrawing();
    ASSERT_NE(drawing, nullptr);
    ExpectClean(*drawing, first.Current(), first.document.Props());

    Session second;
    second.document.Props() = first.document.Props();
    ASSERT_TRUE(second.RunAll(commands, &failure)) << failure.toStdString();
    EXPECT_EQ(Fingerprint(*second.scene.CurrentDrawing()), Fingerprint(*drawing));
}

INSTANTIATE_TEST_SUITE_P(Series, LayoutInvariants, ::testing::ValuesIn(kNetlists),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace schematic_test
