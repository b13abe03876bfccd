// Golden command streams, one table per command family: the commands the
// owner sends, the status and answer each gets, and the model afterwards.

#include "SchematicSession.h"
#include "widgets/schematic/model/CommandWords.h"
#include "widgets/schematic/model/ObjectIds.h"

#include <QSet>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace schematic_test {
namespace {

using schematic::ObjectKind;

// A null answer means that only the status is compared. It differs from "", which demands an empty
// answer.
constexpr const char* kAnyAnswer = nullptr;

struct Step {
    const char* command;
    bool ok;
    const char* answer = kAnyAnswer; // exact, or with `contains` a part of the answer
    bool contains = false;
};

// Builds a step whose answer needs to match only in part, for error texts where the rest of the
// wording is not fixed by the test.
Step Contains(const char* command, bool ok, const char* part) {
    return Step{command, ok, part, true};
}

// One session's worth of commands. The steps build on each other, so their order matters; `after`
// inspects the model that they leave and may be null.
struct Stream {
    const char* family;
    std::vector<Step> steps;
    std::function<void(Session&)> after;
};

void PrintTo(const Stream& stream, std::ostream* os) {
    *os << stream.family;
}

// Definitions shared by several streams. The register names its bus members with round brackets,
// as in D(3), and the search stream relies on that spelling.
const char* const kAnd = "load symbol and2 prim AND port A input port B input port Y output";
const char* const kRegister = "load symbol reg4 prim BOX portBus D input 4 D(0) D(1) D(2) D(3) port C input "
                              "portBus Q output 4 Q(0) Q(1) Q(2) Q(3)";

const Stream kStreams[] = {
    {"module new twice with one name",
     {{"module new top -nosplit", true, ""},
      {"load port a input", true},
      {"module new other", true},
      {"module list", true, "top other"},
      {"module new top", true, ""},
      {"module list", true, "top other"},
      {"module open other", true},
      {"module open nowhere", false},
      {"module delete {other}", true},
      {"module list", true, "top"},
      Contains("module delete {other}", false, "no module other")},
     [](Session& s) {
         // The deleted module was the current one, opened two steps earlier. No other module takes
         // its place, so top has to be looked up by name.
         EXPECT_EQ(s.document.Current(), nullptr);
         schematic::Module* top = s.document.Find("top");
         ASSERT_NE(top, nullptr);
         // The second "module new top" started the module afresh: port a and the -nosplit setting
         // of the first one are gone, while its place in the module list stays the same.
         EXPECT_TRUE(top->Ports().isEmpty());
         EXPECT_FALSE(top->NoSplit());
     }},
    {"load inst duplicate",
     {{"module new top", true},
      {kAnd, true, ""},
      {"load inst u1 and2 prim", true, ""},
      Contains("load inst u1 and2 prim", false, "load: duplicate inst"),
      Contains("load inst u2 or2 prim", false, "no symbol or2 prim"),
      Contains("load inst u3 and2 prim -hier u1", false, "not an open hierarchy box"),
      {"load inst u4 and2 prim -attr @name \"gate four\"", true}},
     [](Session& s) {
         // Of the five inst commands only u1 and u4 were accepted. The refused ones leave no entry
         // behind, so u4 sits at index 1.
         EXPECT_EQ(s.Current().Instances().size(), 2);
         EXPECT_EQ(s.Current().Instances()[1].attrs.value("@name"), QStringLiteral("gate four"));
     }},
    {"load netBundle already bundled",
     {{"module new top", true},
      {"load port a input", true},
      {"load port b input", true},
      {"load net n0 -port a", true},
      {"load net n1 -port b", true},
      {"load netBundle bus 2 n0 n1 ", true, ""},
      Contains("load netBundle other 1 n0", false, "is already bundled"),
      Contains("load netBundle bus 2 n0 n1", false, "is already bundled"),
      Contains("load netBundle short 3 n0", false, "member count"),
      {"load netBundle empty 0", true}},
     [](Session& s) {
         // Only "bus" and "empty" were accepted; a bundle may have no members at all.
         EXPECT_EQ(s.Current().NetBundles().size(), 2);
         // The net stores the index of its bundle. It is still 0, for "bus", after the refused
         // attempt to put n0 into "other".
         EXPECT_EQ(s.Current().Nets()[0].bundle, 0);
     }},
    {"search in buses",
     {{"module new top", true},
      {"load portBus a input 4 a[0] a[1] a[2] a[3]", true},
      {kRegister, true},
      {"load inst r reg4 prim", true},
      {"search -in_bus -exact port a(2)", true, "port a[2]"},
      {"search -in_bus -exact port a[1]", true, "port a[1]"},
      {"search -in_bus -exact port a", true, "portBus a input 4 a[0] a[1] a[2] a[3]"},
      {"search -in_bus -exact pin r D(3)", true, "pin r D(3)"},
      {"search -in_bus -exact pin r Q", true, "pinBus r Q output 4 Q(0) Q(1) Q(2) Q(3)"},
      {"search -in_bus -exact pin r C", true, "pin r C"},
      Contains("search -in_bus -exact port a(4)", false, "no port a(4)"),
      Contains("search -in_bus -exact pin r E", false, "no pin r E"),
      Contains("search -in_bus -exact hierPin r D", false, "not an open hierarchy box")},
     nullptr},
    {"load net connects only what is loaded",
     {{"module new top", true},
      {kAnd, true},
      {"load inst u1 and2 prim", true},
      {"load port a input", true},
      {"load net n -port a -pin u1 A", true},
      Contains("load net m -port a -pin u9 A", false, "no instance u9"),
      Contains("load net m -pin u1 Z", false, "no pin u1 Z"),
      Contains("load net m -port zz", false, "no port zz"),
      {"load net n -pin u1 B", true},
      {"load net gnd -pin u1 Y -ground", true}},
     [](Session& s) {
         const schematic::Module& m = s.Current();
         ASSERT_EQ(m.Nets().size(), 2);
         // Loading net n a second time extends it instead of adding another net: port a and pin u1
         // A come from the first command and pin u1 B from the second, which makes 3.
         EXPECT_EQ(m.Nets()[0].terminals.size(), 3);
         EXPECT_EQ(m.Nets()[1].supply, schematic::Supply::Ground);
         // The first refused command for m names the valid port a before the missing instance u9.
         // The net must not exist afterwards, so a command is not applied halfway.
         EXPECT_EQ(m.FindNet("m", -1), -1);
     }},
    {"attribute, unload and highlight",
     {{"module new top", true},
      {kAnd, true},
      {"load inst u1 and2 prim", true},
      {"load inst u2 and2 prim", true},
      {"load port a.N input", true},
      {"load net n -port a.N -pin u1 A -pin u2 A", true},
      {"attribute { inst u1 } -attr @name \"first gate\"", true},
      {"attribute {port a.N} -attr @name a", true},
      {"attribute {pin u1 A} -attr @name in", true},
      {"attribute { net n } -attr @name shared", true},
      Contains("attribute {inst u9} -attr @name x", false, "no instance u9"),
      {"highlight -noupdate -itemized {}", true},
      {"highlight -itemized -noupdate -append  {inst u1}", true},
      {"highlight -itemized -noupdate -append  {net n} -color 3", true},
      {"highlight -update", true},
      {"unload inst u2", true}},
     [](Session& s) {
         const schematic::Module& m = s.Current();
         EXPECT_EQ(m.Instances()[0].attrs.value("@name"), QStringLiteral("first gate"));
         EXPECT_EQ(m.Ports()[0].attrs.value("@name"), QStringLiteral("a"));
         EXPECT_EQ(m.Instances()[0].pinAttrs.value("A").value("@name"), QStringLiteral("in"));
         EXPECT_EQ(m.Nets()[0].attrs.value("@name"), QStringLiteral("shared"));
         // Highlights are keyed by object kind and index, and the value is the colour given with
         // -color. For u1, highlighted without a colour, only the presence of an entry is checked.
         EXPECT_EQ(m.Highlight().value({ObjectKind::Net, 0}), 3);
         EXPECT_TRUE(m.Highlight().contains({ObjectKind::Instance, 0}));
         // Unloading marks the instance and keeps its slot, so the indexes of other instances stay
         // valid. Its pin leaves the net, which drops from 3 terminals to 2.
         EXPECT_TRUE(m.Instances()[1].removed);
         EXPECT_EQ(m.Nets()[0].terminals.size(), 2);
     }},
};

class CommandStreams : public ::testing::TestWithParam<Stream> {};

// Each stream gets a fresh session. A wrong status or answer does not stop the stream, so one run
// reports all the steps that differ.
TEST_P(CommandStreams, AnswersAndModelAsGolden) {
    Session session;
    for (const Step& step : GetParam().steps) {
        const schematic::CommandResult result = session.Run(QString::fromUtf8(step.command));
        EXPECT_EQ(result.ok, step.ok) << step.command << " -> " << result.answer.toStdString();
        // Steps with kAnyAnswer pass through both branches unchecked, after their status has been
        // compared.
        if (step.answer && step.contains) {
            EXPECT_TRUE(result.answer.contains(QString::fromUtf8(step.answer)))
                << step.command << " -> " << result.answer.toStdString();
        } else if (step.answer) {
            EXPECT_EQ(result.answer, QString::fromUtf8(step.answer)) << step.command;
        }
    }
    // Calling an empty std::function throws, and the search stream has none because its answers
    // are the whole test.
    if (GetParam().after)
        GetParam().after(session);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "load inst duplicate"
// becomes "load_inst_duplicate". Families must stay distinct after this change, since two equal
// names are rejected.
INSTANTIATE_TEST_SUITE_P(Families, CommandStreams, ::testing::ValuesIn(kStreams), [](const auto& info) {
    std::string name = info.param.family;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

// A small drawing to pick from: two gates on a net from a port.
void LoadTwoGates(Session& session) {
    // The gates form a chain: a feeds both inputs of u1, u1 feeds both inputs of u2, and u2 drives
    // y. Tests refer to these objects by load order, so u1 is instance 0 and n2 is net 1. The
    // closing "show" and "fullfit" leave a drawing and a view fitted to it.
    for (const char* command :
         {"module new top -nosplit", kAnd, "load port a input", "load port y output",
          "load inst u1 and2 prim", "load inst u2 and2 prim", "load net n1 -port a -pin u1 A -pin u1 B",
          "load net n2 -pin u1 Y -pin u2 A -pin u2 B", "load net n3 -pin u2 Y -port y", "show", "fullfit"})
        ASSERT_TRUE(session.Run(QString::fromUtf8(command)).ok) << command;
}

// The result holds only for the view as it is now; after a zoom or a move it has to be computed
// again.
QPoint PixelOf(const Session& session, QPointF units) {
    return session.scene.View().ToPixels(units).toPoint();
}

TEST(PickStream, AnswersOneIdNotAList) {
    Session session;
    LoadTwoGates(session);
    const schematic::Sheet& sheet = *session.scene.CurrentSheet();
    const auto u1 =
        std::find_if(sheet.symbols.begin(), sheet.symbols.end(), [](const schematic::DrawnSymbol& s) {
            // A drawn symbol refers to its instance by index, and u1 was loaded first.
            return s.kind == schematic::NodeKind::Instance && s.ref == 0;
        });
    ASSERT_NE(u1, sheet.symbols.end());
    const QPoint center = PixelOf(session, QRectF(u1->body).center());
    // The id comes back bare. As an element of a list it would be written {inst u1}, because it
    // contains a space.
    EXPECT_EQ(session.Run(QStringLiteral("pick * %1 %2").arg(center.x()).arg(center.y())).answer,
              QStringLiteral("inst u1"));
    // A point far outside the drawing hits nothing and gives an empty answer.
    EXPECT_EQ(session.Run(QStringLiteral("pick * -5000 -5000")).answer, QString());
    const schematic::DrawnWire& wire =
        *std::find_if(sheet.wires.begin(), sheet.wires.end(), [&](const schematic::DrawnWire& w) {
            // Looks for a horizontal segment that belongs to n2 alone. With more than 6 units of
            // length, its middle is more than 3 units from either end, away from corners and pins.
            return sheet.wireNets[w.wire].nets == QVector<int>{1} && w.line.y1() == w.line.y2() &&
                   std::abs(w.line.x2() - w.line.x1()) > 6;
        });
    const QPoint onWire = PixelOf(session, QLineF(wire.line).center());
    // Only the first two words are compared, because the answer for a segment may go on after the
    // net name.
    EXPECT_EQ(session.Run(QStringLiteral("pick * %1 %2").arg(onWire.x()).arg(onWire.y()))
                  .answer.section(u' ', 0, 1),
              QStringLiteral("segm n2"));
    // An answer that is not a valid list turns into an empty one here and then fails the
    // comparison below.
    const QStringList inside =
        schematic::SplitList(session.Run(QStringLiteral("pickrect inst -5000 -5000 5000 5000")).answer)
            .value_or(QStringList());
    EXPECT_EQ(inside, (QStringList{"inst u1", "inst u2"}));
}

TEST(PagesStream, SplitPagesEndWithTheUnsplitView) {
    Session session;
    // The sheet size has to be set before the commands run, since it is what makes the small
    // multiplier spread over several pages.
    session.document.Props().SetValue(schematic::PropertyId::Sheetwidth, 2.0);
    session.document.Props().SetValue(schematic::PropertyId::Sheetheight, 2.0);
    QString failure;
    ASSERT_TRUE(session.RunAll(MultiplierCommands(4, false), &failure)) << failure.toStdString();
    const QStringList pages = session.Run(QStringLiteral("pages")).answer.split(u' ');
    // Two real pages and the word "unsplit" are the least that shows a split.
    ASSERT_GE(pages.size(), 3);
    EXPECT_EQ(pages.back(), QStringLiteral("unsplit"));
    // The last entry is not a numbered page. An answer of "1 2 unsplit" gives a count of 2; page 3
    // is then the unsplit view and page 4 does not exist.
    const int count = static_cast<int>(pages.size()) - 1;
    EXPECT_EQ(pages.front(), QStringLiteral("1"));
    EXPECT_EQ(session.Run(QStringLiteral("npages")).answer, QString::number(count));
    EXPECT_EQ(session.Run(QStringLiteral("page")).answer, QStringLiteral("1"));
    // The spy starts after the layout, so it counts only the notice of the following "show".
    QSignalSpy shown(&session.scene, &schematic::SchematicScene::Notify);
    EXPECT_TRUE(session.Run(QStringLiteral("show %1").arg(count + 1)).ok);
    EXPECT_EQ(session.Run(QStringLiteral("page")).answer, QString::number(count + 1));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.front().front().toInt(), schematic::kPageChanged);
    // A page that does not exist is refused and the page shown before stays current.
    EXPECT_FALSE(session.Run(QStringLiteral("show %1").arg(count + 2)).ok);
    EXPECT_EQ(session.Run(QStringLiteral("page")).answer, QString::number(count + 1));
}

TEST(PagesStream, NoSplitModuleIsOnePage) {
    Session session;
    LoadTwoGates(session);
    EXPECT_EQ(session.Run(QStringLiteral("pages")).answer, QStringLiteral("1"));
}

// Deleting a laid-out module that is not current leaves the shown one drawn
// (the deleted module's layout is dropped without reading the module).
TEST(ModuleStream, DeletingAnotherLaidOutModuleKeepsTheCurrentOne) {
    Session session;
    LoadTwoGates(session);
    ASSERT_TRUE(session.Run(QStringLiteral("module new other -nosplit")).ok);
    ASSERT_TRUE(session.Run(QStringLiteral("load port q input")).ok);
    // This lays out the second module, so that deleting it later really has a layout to drop.
    ASSERT_TRUE(session.Run(QStringLiteral("show")).ok);
    // A new module becomes the current one, so top must be opened again before the other is
    // deleted.
    ASSERT_TRUE(session.Run(QStringLiteral("module open top")).ok);
    EXPECT_TRUE(session.Run(QStringLiteral("module delete {other}")).ok);
    EXPECT_EQ(session.Run(QStringLiteral("module list")).answer, QStringLiteral("top"));
    EXPECT_NE(session.scene.CurrentSheet(), nullptr);
    // Port a exists only in top, so finding it shows that top is still the module being searched.
    EXPECT_TRUE(session.Run(QStringLiteral("search -in_bus -exact port a")).ok);
}

TEST(SelectionStream, ItemizedSelectionNotifiesAndReadsBack) {
    Session session;
    LoadTwoGates(session);
    QSignalSpy notices(&session.scene, &schematic::SchematicScene::Notify);
    EXPECT_TRUE(session.Run(QStringLiteral("selection -itemized {inst u1} {net n2} {pin u2 A}")).ok);
    // Three objects selected by one command give a single notice.
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.front().front().toInt(), schematic::kSelectionChanged);
    EXPECT_EQ(session.Run(QStringLiteral("selection")).answer,
              QStringLiteral("{inst u1} {net n2} {pin u2 A}"));
    const schematic::CommandResult refused =
        session.Run(QStringLiteral("selection -itemized {inst u1} {inst nope}"));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.answer.contains(QStringLiteral("no instance nope")));
    // The refused command names the valid u1 before the unknown instance, yet the earlier
    // selection of three objects is unchanged.
    EXPECT_EQ(session.Run(QStringLiteral("selection")).answer,
              QStringLiteral("{inst u1} {net n2} {pin u2 A}"));
    EXPECT_TRUE(session.Run(QStringLiteral("selection {}")).ok);
    // One notice came from the selection and one from emptying it; the refused command sent none.
    EXPECT_EQ(notices.count(), 2);
    EXPECT_EQ(session.Run(QStringLiteral("selection")).answer, QString());
}

TEST(DisplayStream, ZoomCenterAndRegenerate) {
    Session session;
    LoadTwoGates(session);
    const double fitted = session.scene.View().Scale();
    EXPECT_TRUE(session.Run(QStringLiteral("zoom +1")).ok);
    EXPECT_GT(session.scene.View().Scale(), fitted);
    EXPECT_TRUE(session.Run(QStringLiteral("zoom -1")).ok);
    // A step out undoes a step in, up to rounding, so the tolerance is relative to the scale.
    EXPECT_NEAR(session.scene.View().Scale(), fitted, fitted * 1e-9);
    EXPECT_FALSE(session.Run(QStringLiteral("zoom in")).ok);
    EXPECT_TRUE(session.Run(QStringLiteral("center {inst u2} ")).ok);
    EXPECT_TRUE(session.Run(QStringLiteral("center_objects -itemized {inst u1} {inst u2}")).ok);
    EXPECT_TRUE(session.Run(QStringLiteral("fullscreen")).ok);
    EXPECT_TRUE(session.Run(QStringLiteral("redraw")).ok);
    EXPECT_TRUE(session.Run(QStringLiteral("regenerate -resplit")).ok);
    EXPECT_TRUE(session.Run(QStringLiteral("regenerate -curpage")).ok);
    EXPECT_FALSE(session.Run(QStringLiteral("regenerate -everything")).ok);
}

TEST(ClearStream, ForgetsObjectsSymbolsSelectionAndDrawing) {
    Session session;
    LoadTwoGates(session);
    ASSERT_TRUE(session.Run(QStringLiteral("selection -itemized {inst u1}")).ok);
    EXPECT_TRUE(session.Run(QStringLiteral("clear")).ok);
    EXPECT_EQ(session.Current().SymbolCount(), 0);
    EXPECT_TRUE(session.Current().Instances().isEmpty());
    EXPECT_TRUE(session.Current().Selection().isEmpty());
    EXPECT_EQ(session.scene.CurrentSheet(), nullptr);
    // The same command worked before "clear". It fails now because the symbol it needs was
    // forgotten, although the module itself is still current.
    EXPECT_FALSE(session.Run(QStringLiteral("load inst u1 and2 prim")).ok);
}

} // namespace
} // namespace schematic_test

namespace schematic_test {
namespace {

// Vertical order of the instances sharing a column: (upper, lower) pairs.
QSet<std::pair<int, int>> ColumnOrder(const schematic::Sheet& sheet) {
    // Compares each instance with each other one whose body has the same centre x. Since y grows
    // downwards, the smaller y is the upper one. Instances 4, 7 and 9 from top to bottom give
    // (4,7), (4,9) and (7,9).
    QSet<std::pair<int, int>> pairs;
    for (const schematic::DrawnSymbol& a : sheet.symbols)
        for (const schematic::DrawnSymbol& b : sheet.symbols)
            if (a.kind == schematic::NodeKind::Instance && b.kind == schematic::NodeKind::Instance &&
                a.body.center().x() == b.body.center().x() && a.origin.y() < b.origin.y())
                pairs.insert({a.ref, b.ref});
    return pairs;
}

TEST(IncrementStream, UnloadsAfterIncrementKeepTheViewAndTheOrder) {
    Session session;
    QString failure;
    ASSERT_TRUE(session.RunAll(FixtureCommands("traffic.nlv"), &failure)) << failure.toStdString();
    // Zooming away from the first view makes a later refit visible as a change of scale.
    ASSERT_TRUE(session.Run(QStringLiteral("zoom +2")).ok);
    const double scale = session.scene.View().Scale();
    const QPointF center = session.scene.View().Center();
    const QSet<std::pair<int, int>> before = ColumnOrder(*session.scene.CurrentSheet());
    const QString removed = session.Current().Instances()[3].id;
    // This has to come before the unload and the "show", which then updates the drawing with the
    // view and order kept.
    EXPECT_TRUE(session.Run(QStringLiteral("increment")).ok);
    EXPECT_TRUE(session.Run(QStringLiteral("unload inst %1").arg(removed)).ok);
    EXPECT_TRUE(session.Run(QStringLiteral("show")).ok);
    EXPECT_DOUBLE_EQ(session.scene.View().Scale(), scale);
    EXPECT_EQ(session.scene.View().Center(), center);
    const QSet<std::pair<int, int>> after = ColumnOrder(*session.scene.CurrentSheet());
    // Instance indexes survive the unload, so pairs from both drawings can be compared. If (4,7)
    // was there before, (7,4) now is a swap. Pairs whose instances did not share a column before
    // are not judged.
    for (const auto& [upper, lower] : after)
        EXPECT_FALSE(before.contains({lower, upper})) << upper << " and " << lower << " swapped";
    // The increment lasts for one "show" and has to be requested again for the next change.
    EXPECT_FALSE(session.Current().Incremental());
}

} // namespace
} // namespace schematic_test
