// The info-pane lines of every kind, function equations and delay lines.

#include "ContentLists.h"
#include "DesignFixture.h"
#include "design/content/ContentLookup.h"
#include "design/content/DelayInfo.h"
#include "design/content/FunctionCoverText.h"
#include "design/content/ObjectIds.h"
#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentLibset.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPortBus.h"
#include "engine/api/hier.h"
#include "engine/timing/hilight_path_records.h"

namespace {

// The content is dereferenced at once, so it must not be null. A false answer from AppendInfoText
// fails the test without stopping it, and the caller still compares whatever lines were gathered.
QStringList Info(const TDalContentBase* content, bool verbose = false) {
    QStringList lines;
    EXPECT_TRUE(content->AppendInfoText(lines, verbose));
    return lines;
}

TEST(FunctionText, CoversAsSumsOfProducts) {
    // Cubes {a true, b complemented} and {c true}: word 0 of a cube is unused.
    unsigned data[] = {0, 2u | (1u << 2), 0, 2u << 4};
    // The second word of a cube holds two bits per input, the first input lowest: 2 is the true
    // literal, 1 the complemented one, 0 an input the cube does not use. In the first cube 2 | (1
    // << 2) is 6, so a reads 2 and b reads 1, giving (a * ~b). In the second, 2 << 4 reaches the
    // third input and gives (c).
    const hier_sfamily cover{2, 2, data};
    EXPECT_EQ(FormatCover(cover, {"a", "b", "c"}), "(a * ~b) + (c)");
    // A cube without literals adds nothing between its separators.
    unsigned withEmpty[] = {0, 2u, 0, 0};
    EXPECT_EQ(FormatCover(hier_sfamily{2, 2, withEmpty}, {"a"}), "(a) + ");
    // Inputs beyond the words of a cube are absent, not read past the cube.
    unsigned narrow[] = {0, 2u, 0, 1u};
    QStringList many;
    // Forty inputs at two bits each need three 32-bit words, while a cube here has a single word
    // after its unused one. Carrying on past the first cube would reach the 1 of the second and
    // print a stray ~i32.
    for (int i = 0; i < 40; ++i)
        many << QString("i%1").arg(i);
    EXPECT_EQ(FormatCover(hier_sfamily{2, 2, narrow}, many), "(i0) + (~i0)");
    EXPECT_EQ(FormatCover(hier_sfamily{0, 1, narrow}, many), "");
}

TEST(FunctionText, LongEquationsWrapInFrontOfAPlus) {
    QStringList lines;
    AppendWrappedEquation(lines, "Function: (a * b)");
    EXPECT_EQ(lines, QStringList{"Function: (a * b)"});
    lines.clear();
    // The break falls at the second plus, index 37, and not at the first, index 23. The blank
    // before it stays on the first line and the rest starts with a tab, so dropping the tab and
    // joining the lines gives the text back.
    const QString text = "Function: (a * ~b * c) + (d * e * f) + (g * ~h) + (i)";
    AppendWrappedEquation(lines, text);
    EXPECT_EQ(lines, (QStringList{"Function: (a * ~b * c) + (d * e * f) ", "\t+ (g * ~h) + (i)"}));
    lines.clear();
    // Without a plus there is no place to break, so these forty characters stay whole although the
    // first line above was cut at 37.
    AppendWrappedEquation(lines, QString(40, 'x'));
    EXPECT_EQ(lines, QStringList{QString(40, 'x')});
}

// The printf-style format is applied to each of the two values, with a colon between them. Text
// around the single conversion is kept, as the unit shows.
TEST(DelayText, OneRealConversionOrTheDefault) {
    EXPECT_EQ(FormatDelayLine(2.0, 3.25, "%.2f"), "2.00:3.25");
    EXPECT_EQ(FormatDelayLine(2.0, 3.24, "%.1f ns"), "2.0 ns:3.2 ns");
    // None of these prints exactly one double: %s would take it for a pointer, %n would write
    // through one, and a second %.2f would read an argument that is not passed. Such a format is
    // replaced by the two-decimal default.
    for (const char* bad : {"%s", "%.2f %n", "%d", "%.2f%.2f", "", "%"})
        EXPECT_EQ(FormatDelayLine(2.0, 3.25, bad), "2.00:3.25") << bad;
}

using InfoTextTest = HierarchyTest;

TEST_F(InfoTextTest, UpperKindsInstancesAndTheirScopingPath) {
    EXPECT_EQ(Info(GetRootContent()->FindLibrary("work")), QStringList{"Library: work"});
    EXPECT_EQ(Info(top->GetOwner()), (QStringList{"Module: hierarchy", "Library: work"}));
    EXPECT_EQ(Info(top), (QStringList{"Interface: rtl", "Module: hierarchy", "Library: work"}));
    // Paths name the innermost instance first: u3 inside u2 inside u1. The scope parents follow in
    // that order up to the top view, and the last part tells what u3 is made from, not where it
    // sits.
    EXPECT_EQ(Info(Instance("u3.u2.u1")),
              (QStringList{"Instance: u3", "----", "Scoping Instance Path:", "Instance: u2", "Instance: u1",
                           "Top View: rtl", "Top Cell: hierarchy", "----", "Interface: rtl", "Module: l3",
                           "Library: work"}));
    // An instance placed directly in the top view has no scope parent, so the whole scoping part
    // is left out.
    EXPECT_EQ(Info(top->FindInstance("u1", nullptr, false)),
              (QStringList{"Instance: u1", "----", "Interface: rtl", "Module: l1", "Library: work"}));
}

TEST_F(InfoTextTest, NetsAndNetBuses) {
    EXPECT_EQ(Info(top->FindNet("clk", nullptr)),
              (QStringList{"Net: clk", "----", "Number of Ports: 1", "Number of Pins: 2"}));
    EXPECT_EQ(Info(TDalContentNet::FindByPath("/sx0/work/hierarchy/rtl/clk.u2.u1")),
              (QStringList{"Net: clk", "----", "Number of Ports: 1", "Number of Pins: 1", "----",
                           "Scoping Instance Path:", "Instance: u2", "Instance: u1", "Top View: rtl",
                           "Top Cell: hierarchy"}));
    // The temporary unique_ptr owns the net bus and lives to the end of the full expression, long
    // enough for Info to read it.
    EXPECT_EQ(Info(top->FindPortBus("data", false)->GetNetBus(nullptr).get()),
              (QStringList{"Net Bus: data[7:0]", "----", "Number of Ports: 1", "Number of Pins: 1"}));
    TDalOwnedContents bundle;
    // The id gives a name, a count and then the nets. The bundle comes first in the results, ahead
    // of its nets, so front() is the content to describe.
    ASSERT_TRUE(CreateContentsFromObjectId(top, bundle, "netBundle @grp 2 go clk"));
    EXPECT_EQ(Info(bundle.front().get()),
              (QStringList{"Net Bundle: @grp", "----", "Number of Ports: 1", "Number of Pins: 1", "----",
                           "Nets: 2", "    Net 0: go", "    Net 1: clk"}));
}

TEST_F(InfoTextTest, PortsPinsAndTheirBuses) {
    EXPECT_EQ(Info(top->FindPort("loop_out", false)),
              (QStringList{"Port: loop_out", "----", "Direction: OUTPUT"}));
    EXPECT_EQ(Info(top->FindPortBus("o", false)),
              (QStringList{"Port Bus: o[7:0]", "----", "Direction: OUTPUT"}));
    // The clock mark is the engine's own: the info pane shows no "_" attributes.
    const QStringList clock = Info(top->FindPort("clk", false), true);
    EXPECT_EQ(clock.mid(0, 3), (QStringList{"Port: clk", "----", "Direction: INPUT"}));
    EXPECT_TRUE(clock.contains("Attributes:"));
    // The port does carry the mark, so its absence from the lines below comes from filtering and
    // not from a missing attribute.
    EXPECT_TRUE(top->FindPort("clk", false)->HasClockAttribute());
    for (const QString& line : clock)
        EXPECT_FALSE(line.contains("_CLOCK")) << line.toStdString();

    const TDalContentInstance* u5 = top->FindInstance("u5", nullptr, false);
    EXPECT_EQ(Info(u5->FindPin("clk")),
              (QStringList{"Pin: u5/clk", "----", "Inst: u5", "Port: clk", "Direction: INPUT", "----",
                           "Pin Connection:", "\tclk => Unconnected"}));
    EXPECT_EQ(u5->FindPin("clk")->GetTraceLabel(), "_clk_NoNet");
    EXPECT_EQ(Info(u5->FindPin("d[1]")).last(), "\td[1] => data[1]");

    // The returned bus belongs to the caller. The uses below read it within one expression, while
    // the temporary is still alive.
    const auto pinBus = [&](const char* instance, const char* bus) {
        const TDalContentInstance* owner = top->FindInstance(instance, nullptr, false);
        return owner->GetPinBus(owner->GetDefiningView()->FindPortBus(bus, false));
    };
    EXPECT_EQ(Info(pinBus("uk", "k").get()),
              (QStringList{"Pin Bus: uk/k[7:0]", "----", "Inst: uk", "Port: k[7:0]", "Direction: INPUT",
                           "----", "Pin Bus Connections:", "\tConstant: ff (hex)"}));
    // Constants wider than a machine word keep every digit.
    EXPECT_EQ(Info(pinBus("uw", "k").get()).last(), "\tConstant: 800000001 (hex)");
    // The six lines skipped below are the same kind of head as for uk above. With nets instead of
    // constants on the pins, each bit gets its own line, from the left bound to the right.
    const QStringList members = Info(pinBus("u1", "D").get());
    EXPECT_EQ(members.mid(6), (QStringList{"Pin Bus Connections:", "\tD[7] => data[7]", "\tD[6] => data[6]",
                                           "\tD[5] => data[5]", "\tD[4] => data[4]", "\tD[3] => data[3]",
                                           "\tD[2] => data[2]", "\tD[1] => data[1]", "\tD[0] => data[0]"}));
    EXPECT_EQ(pinBus("u1", "D")->GetTraceLabel(), "_D[7:0]_data[7:0]");
}

TEST_F(InfoTextTest, FunctionsOfGatesAndConstants) {
    TDalContentArray<TDalContentInstance> instances;
    ASSERT_TRUE(top->GetInstances(instances, nullptr, true));
    QStringList functions;
    for (const TDalContentInstance* instance : instances) {
        const QStringList lines = Info(instance);
        // The function part follows a rule of five dashes, while the other parts use four. indexOf
        // compares whole lines, so an instance without a function gives -1 and is passed over.
        const qsizetype at = lines.indexOf("-----");
        if (at >= 0)
            functions << instance->GetName().left(4) + "|" + lines.mid(at + 1).join("|");
    }
    EXPECT_EQ(functions, (QStringList{"_not|Function: (~A)", "_xor|Function: (A * ~B) + (~A * B)",
                                      "VCC|Function: PWR", "GND|Function: GND"}));
}

TEST_F(InfoTextTest, DelayLinesOfHighlightPathRecords) {
    using namespace zorovure::timing;
    TDalContentInstance* u1 = top->FindInstance("u1", nullptr, false);
    hilightPathRec* record =
        NewHilightPathRecord(u1->FindPin("D[0]")->GetEngineObject(), HILIGHT_ENTER_HIERARCHY);
    // The last two numbers are the ones displayed: 2e6 appears divided by a million as 2.00, and
    // 3.25 appears as it is.
    SetHilightPathTimes(record, 1.5e6, 2e6, 3.25);
    // The literal holds a backslash and an n, not a line break. The text is split there and the
    // parts are trimmed to a and b. Below, the instance shows entry 4 and the net entry 5 of the
    // same record.
    AddHilightPathDelayInfo(record, 4, "  a \\nb  ");
    AddHilightPathDelayInfo(record, 5, "net x\\ny");
    QStringList lines;
    // Having no record is no failure: the answer is true and no line is added.
    ASSERT_TRUE(u1->GetDelayInfo(lines));
    EXPECT_TRUE(lines.isEmpty());
    u1->SetPathRecord(record);
    ASSERT_TRUE(u1->GetDelayInfo(lines));
    EXPECT_EQ(lines, (QStringList{"2.00:3.25", "a", "b"}));
    TDalContentNet* go = top->FindNet("go", nullptr);
    go->SetPathRecord(record);
    lines.clear();
    ASSERT_TRUE(go->GetDelayInfo(lines));
    EXPECT_EQ(lines, (QStringList{"net x", "y"})) << "the engine writes no blank before its line breaks";
    // Both contents let go of the record here, so neither goes on showing these delays.
    u1->SetPathRecord(nullptr);
    go->SetPathRecord(nullptr);
}

} // namespace
