// Symbols as the owner describes them: the generated shapes it sends (the
// sequential box, the operator box, power and ground), side words, built-in
// types, and symbols taken from symbol libraries.

#include "SchematicSession.h"
#include "common/test_environment.h"
#include "widgets/schematic/layout/SymbolGeometry.h"
#include "widgets/schematic/model/SymbolClauses.h"
#include "widgets/schematic/model/Symlib.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace schematic_test {
namespace {

using schematic::GeomPin;
using schematic::PinSide;
using schematic::Symbol;
using schematic::SymbolGeometry;

// The sequential box with enable, its pins in the order of their names.
const char* const kFlipFlopEnable =
    "load symbol dffe prim DEF path 52 -30 0 -30 0 30 52 30 52 -30 path 0 12 4 15 0 18 attrdsp @name -ll 30 "
    "-36 12 "
    "boxcolor 1 place latch port ce in -loc -5 0 0 0 text \"CE\" -cl 1 0 10 port clk in -loc -5 15 0 15 port "
    "in in "
    "-loc -5 -15 0 -15 text \"D\" -cl 1 -15 10 port out out -loc 56 -15 52 -15 text \"Q\" -cl 46 -15 10 port "
    "reset "
    "in -loc 26 35 26 30 text \"R\" -cc 26 27 10 port set in -loc 26 -35 26 -30 text \"S\" -cc 26 -26 10";
// The latch has one path where the sequential box has two: the small wedge at the clock pin is
// left out. Instead the text G stands at y 15, the height at which the clk pin meets the box.
const char* const kLatch =
    "load symbol lat prim DEF path 52 -30 0 -30 0 30 52 30 52 -30 text \"G\" -cl 1 15 10 "
    "attrdsp @name -ll 30 -36 12 boxcolor 1 place latch port clk in -loc -5 15 0 15 port in "
    "in -loc -5 -15 0 -15 text \"D\" -cl 1 -15 10 port out out -loc 56 -15 52 -15 text \"Q\" "
    "-cl 46 -15 10";
// A portBus clause gives the bus name, a side word, a width and then that many member names before
// -loc. The outline narrows from 30 high at x 0 to 10 high at x 26, so halfway along, at x 13, its
// lower edge is at y 10. That is where B's inner point has to be.
const char* const kOperatorBox =
    "load symbol shift_8 prim DEF path 26 -5 0 -15 0 15 26 5 26 -5 attrdsp @name -cc 15 -20 12 portBus A "
    "input 8 "
    "A[0] A[1] A[2] A[3] A[4] A[5] A[6] A[7] -loc -5 0 0 0 portBus B input 3 B[0] B[1] B[2] -loc 13 15 13 10 "
    "portBus Y output 8 Y[0] Y[1] Y[2] Y[3] Y[4] Y[5] Y[6] Y[7] -loc 30 0 26 0";
// The two -loc points may come in either order. Here the outer one, 0 35, is second, while the
// boxes above give the outer one first; the expected pin end is the outer point in both cases. The
// double spaces belong to the input too, so loading has to accept them.
const char* const kPower =
    "load symbol vcc prim DEF path 0 0  15 15 -15 15 0 0 path 0 15 0 30 port out out.bottom "
    "-loc 0 30 0 35";
// y grows downwards, so the bars from y 15 to y 21 lie below the origin and the pin, ending at y
// -5, points up, in agreement with its side word out.top.
const char* const kGround =
    "load symbol gnd prim DEF path 0 0 0 15 path -15 15 15 15 path -10 17 10 17 path -5  19  "
    "5 19 path -2  21  2 21 port out out.top -loc 0 0 0 -5";

// What one pin should come out as: end is the outer of its two -loc points, and bus is true for a
// portBus clause.
struct PinExpectation {
    const char* name;
    QPoint end;
    PinSide side;
    bool bus;
};

// Runs one load symbol command and builds the geometry of the module's last symbol, which is the
// new one because a load appends. The session needs a module first, so callers run module new
// before this.
SymbolGeometry GeometryOf(Session& session, const char* command) {
    // EXPECT and not ASSERT: gtest's fatal assertions return without a value, so they do not
    // compile in a function that returns one.
    EXPECT_TRUE(session.Run(QString::fromUtf8(command)).ok) << command;
    const schematic::Module& module = session.Current();
    return schematic::BuildSymbolGeometry(module.SymbolAt(module.SymbolCount() - 1),
                                          schematic::GeometrySettings::From(session.document.Props()));
}

// Compares by position: entry i of pins is checked against pin i of the symbol and of the
// geometry, so expectations follow the order of the port clauses. The names come from the module's
// last symbol, so call this before another symbol is loaded, or names and geometry would belong to
// different symbols.
void ExpectPins(Session& session, const SymbolGeometry& geometry, const std::vector<PinExpectation>& pins) {
    const Symbol& symbol = session.Current().SymbolAt(session.Current().SymbolCount() - 1);
    // The loop indexes by the expected count, so a differing count has to stop here. ASSERT leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(symbol.pins.size(), static_cast<qsizetype>(pins.size()));
    for (size_t i = 0; i < pins.size(); ++i) {
        EXPECT_EQ(symbol.pins[i].name, QString::fromUtf8(pins[i].name));
        EXPECT_EQ(geometry.pins[i].end, pins[i].end) << pins[i].name;
        EXPECT_EQ(geometry.pins[i].side, pins[i].side) << pins[i].name;
        EXPECT_EQ(geometry.pins[i].bus, pins[i].bus) << pins[i].name;
    }
}

TEST(GeneratedShapes, SequentialBoxWithEnable) {
    Session session;
    ASSERT_TRUE(session.Run("module new cells").ok);
    const SymbolGeometry geometry = GeometryOf(session, kFlipFlopEnable);
    ExpectPins(session, geometry,
               {{"ce", {-5, 0}, PinSide::Left, false},
                {"clk", {-5, 15}, PinSide::Left, false},
                {"in", {-5, -15}, PinSide::Left, false},
                {"out", {56, -15}, PinSide::Right, false},
                {"reset", {26, 35}, PinSide::Bottom, false},
                {"set", {26, -35}, PinSide::Top, false}});
    const Symbol& symbol = session.Current().SymbolAt(0);
    EXPECT_EQ(symbol.boxColor, 1);
    EXPECT_TRUE(symbol.placeLatch);
    ASSERT_EQ(symbol.paths.size(), 2);
    // The point that closes the outline is kept: the path ends on 52 -30, where it began.
    EXPECT_EQ(symbol.paths[0], (QVector<QPoint>{{52, -30}, {0, -30}, {0, 30}, {52, 30}, {52, -30}}));
    // The body covers the outline but not the pin stubs, which reach out to x -5 and 56 and to y
    // -35 and 35. A QRect built from two corner points includes both, so right() is 52 and
    // bottom() is 30.
    EXPECT_EQ(geometry.body, QRect(QPoint(0, -30), QPoint(52, 30)));
    // Only text clauses land in texts, in the order they were given. The attrdsp clause is held in
    // attrs, so @name must not turn up in this list.
    QStringList texts;
    for (const schematic::SymbolText& text : symbol.texts)
        texts << text.text;
    EXPECT_EQ(texts, (QStringList{"CE", "D", "Q", "R", "S"}));
    ASSERT_EQ(symbol.attrs.size(), 1);
    EXPECT_EQ(symbol.attrs[0].key, QStringLiteral("@name"));
    EXPECT_EQ(symbol.attrs[0].pos, QPoint(30, -36));
    EXPECT_EQ(symbol.attrs[0].anchor, schematic::TextAnchor::LowerLeft);
}

TEST(GeneratedShapes, LatchShowsItsGate) {
    Session session;
    ASSERT_TRUE(session.Run("module new cells").ok);
    const SymbolGeometry geometry = GeometryOf(session, kLatch);
    ExpectPins(session, geometry,
               {{"clk", {-5, 15}, PinSide::Left, false},
                {"in", {-5, -15}, PinSide::Left, false},
                {"out", {56, -15}, PinSide::Right, false}});
    EXPECT_EQ(session.Current().SymbolAt(0).texts.front().text, QStringLiteral("G"));
}

// B is declared plain input, a word that by itself means the left side. It is expected at the
// bottom because its outer point, 13 15, lies below its inner one, 13 10: the place of a pin wins
// over its side word. The reset and set pins of the sequential box depend on the same rule.
TEST(GeneratedShapes, OperatorBoxPinsOnThreeSides) {
    Session session;
    ASSERT_TRUE(session.Run("module new cells").ok);
    const SymbolGeometry geometry = GeometryOf(session, kOperatorBox);
    ExpectPins(session, geometry,
               {{"A", {-5, 0}, PinSide::Left, true},
                {"B", {13, 15}, PinSide::Bottom, true},
                {"Y", {30, 0}, PinSide::Right, true}});
    EXPECT_EQ(session.Current().SymbolAt(0).pins[1].members, (QStringList{"B[0]", "B[1]", "B[2]"}));
}

// Both symbols go into one module. GeometryOf is an argument here, so it has loaded its symbol
// before ExpectPins looks for the module's last one; the ground is then symbol 1, after the power
// symbol at 0.
TEST(GeneratedShapes, PowerBelowAndGroundAbove) {
    Session session;
    ASSERT_TRUE(session.Run("module new cells").ok);
    ExpectPins(session, GeometryOf(session, kPower), {{"out", {0, 35}, PinSide::Bottom, false}});
    ExpectPins(session, GeometryOf(session, kGround), {{"out", {0, -5}, PinSide::Top, false}});
}

struct SideCase {
    const char* word;
    schematic::PinDirection direction;
    PinSide side;
    bool clock;
};

// A word is a direction, a side, or a direction with a suffix after a dot. With no side given,
// input goes left while output and inout go right. A side suffix such as .top or .bot replaces
// that default, while .clk leaves it and sets the clock flag. A side on its own leaves the
// direction Unknown.
TEST(SideWords, DirectionsAndSides) {
    using schematic::PinDirection;
    const SideCase cases[] = {
        {"input", PinDirection::Input, PinSide::Left, false},
        {"output", PinDirection::Output, PinSide::Right, false},
        {"inout", PinDirection::Inout, PinSide::Right, false},
        {"in", PinDirection::Input, PinSide::Left, false},
        {"out.bottom", PinDirection::Output, PinSide::Bottom, false},
        {"input.top", PinDirection::Input, PinSide::Top, false},
        {"input.bot", PinDirection::Input, PinSide::Bottom, false},
        {"input.clk", PinDirection::Input, PinSide::Left, true},
        {"left", PinDirection::Unknown, PinSide::Left, false},
        {"bottom", PinDirection::Unknown, PinSide::Bottom, false},
    };
    for (const SideCase& c : cases) {
        const std::optional<schematic::SideWord> side = schematic::ParseSideWord(QString::fromUtf8(c.word));
        // The optional is dereferenced below, so a word that was not understood has to end the
        // test here.
        ASSERT_TRUE(side.has_value()) << c.word;
        EXPECT_EQ(side->direction, c.direction) << c.word;
        EXPECT_EQ(side->side, c.side) << c.word;
        EXPECT_EQ(side->clock, c.clock) << c.word;
    }
    // A word is refused whole: input.middle gives nothing although its first half is a known
    // direction.
    EXPECT_FALSE(schematic::ParseSideWord(QStringLiteral("sideways")).has_value());
    EXPECT_FALSE(schematic::ParseSideWord(QStringLiteral("input.middle")).has_value());
}

// No port here has a -loc, so the pins are placed by the built-in type and the declared
// directions. Pins are indexed in the order declared: 0 is A and 2 is Y.
TEST(BuiltInTypes, GatesKeepInputsLeftAndOutputsRight) {
    const char* const types[] = {"AND",  "OR",  "XOR", "NAND",   "NOR",
                                 "XNOR", "INV", "BUF", "RTL(+)", "RTL(|x|)"};
    // A fresh session for each type, so each round loads its g into an empty module.
    for (const char* type : types) {
        Session session;
        ASSERT_TRUE(session.Run("module new cells").ok);
        const QString command =
            QStringLiteral("load symbol g prim %1 port A input port B input port Y output").arg(type);
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid for the whole call.
        const SymbolGeometry geometry = GeometryOf(session, command.toUtf8().constData());
        EXPECT_EQ(geometry.pins[0].side, PinSide::Left) << type;
        EXPECT_EQ(geometry.pins[2].side, PinSide::Right) << type;
        // An end exactly on the body's edge is allowed, so a pin without a stub passes.
        EXPECT_LE(geometry.pins[0].end.x(), geometry.body.left()) << type;
        EXPECT_GE(geometry.pins[2].end.x(), geometry.body.right()) << type;
    }
}

// Some inputs leave the left side for these types: S, pin 0 of the mux, goes below, and EN, pin 1
// of the buffer, goes above.
TEST(BuiltInTypes, MuxSelectsFromBelowAndBufferEnablesFromAbove) {
    Session session;
    ASSERT_TRUE(session.Run("module new cells").ok);
    const SymbolGeometry mux =
        GeometryOf(session, "load symbol m prim MUX port S input port A input port B input port Y output");
    EXPECT_EQ(mux.pins[0].side, PinSide::Bottom);
    EXPECT_EQ(mux.pins[1].side, PinSide::Left);
    // With y growing downwards, A, declared before B, has to sit higher.
    EXPECT_LT(mux.pins[1].end.y(), mux.pins[2].end.y());
    EXPECT_EQ(mux.pins[3].side, PinSide::Right);
    const SymbolGeometry buffer =
        GeometryOf(session, "load symbol t prim BUFIF1 port A input port EN input port Y output");
    EXPECT_EQ(buffer.pins[0].side, PinSide::Left);
    EXPECT_EQ(buffer.pins[1].side, PinSide::Top);
    EXPECT_EQ(buffer.pins[2].side, PinSide::Right);
}

// The loads fail for different reasons: an unknown type word, an unknown clause, a path with a
// single point, and a bus that promises 3 members but names one.
TEST(BuiltInTypes, UnknownTypesAndClausesAreRefused) {
    Session session;
    ASSERT_TRUE(session.Run("module new cells").ok);
    const schematic::CommandResult type = session.Run("load symbol g prim TRIANGLE port A input");
    EXPECT_FALSE(type.ok);
    EXPECT_TRUE(type.answer.contains("unknown symbol type \"TRIANGLE\"")) << type.answer.toStdString();
    const schematic::CommandResult clause = session.Run("load symbol g prim BOX port A input wobble 3");
    EXPECT_FALSE(clause.ok);
    EXPECT_TRUE(clause.answer.contains("unknown clause \"wobble\"")) << clause.answer.toStdString();
    EXPECT_FALSE(session.Run("load symbol g prim DEF path 1 2").ok);
    EXPECT_FALSE(session.Run("load symbol g prim BOX portBus D input 3 D[0]").ok);
    // None of the refused loads may leave a partly built symbol in the module.
    EXPECT_EQ(session.Current().SymbolCount(), 0);
}

// Writes the text to lib.sym in a scratch directory and returns the path. The file name matters,
// since the test of broken symbols expects it in a message.
QString WriteLibrary(const QByteArray& text) {
    const QString path =
        QString::fromStdString(halvaro_test::MakeScratchDir("symlib")) + QStringLiteral("/lib.sym");
    // The QFile closes when the function returns, which flushes the text before the caller can
    // load it.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

const QByteArray kLibrary = "symlib 1.0 noname 3 16 24\n"
                            "symref       68 AND2   \n"
                            "symref      300 LIBRARY\n"
                            "symref      400 BROKEN \n"
                            "symbol AND2 * DEF \\\n"
                            "\tpath 0 0 20 0 \\\n"
                            "\tarc 20 40 40 20 20 0 \\\n"
                            "\tpath 20 40 0 40 0 0 \\\n"
                            "\tport A left -loc -10 10 0 10 \\\n"
                            "\tpinattrdsp @name -lr -2 8 10 \\\n"
                            "\tport B left -loc -10 30 0 30 \\\n"
                            "\tpinattrdsp @name -lr -2 28 10 \\\n"
                            "\tport Y right -loc 40 20 50 20 \\\n"
                            "\tpinattrdsp @name -ll 42 18 10i \\\n"
                            "\tattrdsp @name -lc 20 -4 10 \\\n"
                            "\tattrdsp @cell -uc 20 44 10\n"
                            "symbol LIBRARY * DEF \\\n"
                            "\tpath 0 0 80 0 80 40 0 40 0 0 \\\n"
                            "\tattrdsp @name -lc 40 -4 10 \\\n"
                            "\tattrdsp @cell -uc 40 44 10\n"
                            "symbol BROKEN * DEF \\\n"
                            "\tpath 0 zero 1 1\n";

// The library's ports say only left or right, which gives no direction; the port clauses of the
// load command supply it, so Y comes out as Output. The arc and the pin places come from the
// library.
TEST(SymbolLibraries, ExtSymbolsComeFromTheLibraryWithDeclaredPins) {
    Session session;
    const QString path = WriteLibrary(kLibrary);
    ASSERT_TRUE(session.Run(QStringLiteral("module new cells -symlib \"%1\"").arg(path)).ok);
    const schematic::CommandResult loaded =
        session.Run("load symbol AND2 prim EXT port A input port B input port Y output");
    EXPECT_TRUE(loaded.ok);
    // The empty answer matters as much as ok: a load that fell back to a box also succeeds and
    // tells of it only in its answer.
    EXPECT_TRUE(loaded.answer.isEmpty()) << loaded.answer.toStdString();
    const Symbol& symbol = session.Current().SymbolAt(0);
    EXPECT_EQ(symbol.type, schematic::SymbolType::Ext);
    EXPECT_EQ(symbol.arcs.size(), 1);
    ASSERT_EQ(symbol.pins.size(), 3);
    EXPECT_EQ(symbol.pins[2].direction, schematic::PinDirection::Output);
    const SymbolGeometry geometry =
        schematic::BuildSymbolGeometry(symbol, schematic::GeometrySettings::From(session.document.Props()));
    // A lists its outer point first (-10 10 0 10) and Y lists it second (40 20 50 20), so the two
    // checks cover both orders.
    EXPECT_EQ(geometry.pins[0].end, QPoint(-10, 10));
    EXPECT_EQ(geometry.pins[2].end, QPoint(50, 20));
    EXPECT_EQ(geometry.pins[2].side, PinSide::Right);
    // LIBRARY has no ports and the command declares none, yet the symbol still has to be taken
    // from the library.
    EXPECT_TRUE(session.Run("load symbol LIBRARY ALL EXT").ok);
    EXPECT_EQ(session.Current().SymbolAt(1).type, schematic::SymbolType::Ext);
}

// A library symbol that cannot be used is no failure of the command: the load answers ok, adds a
// box in its place and gives the reason in the answer.
TEST(SymbolLibraries, MissingOrBrokenLibrarySymbolsBecomeBoxesAndSaySo) {
    Session session;
    const QString path = WriteLibrary(kLibrary);
    ASSERT_TRUE(session.Run(QStringLiteral("module new cells -symlib \"%1\"").arg(path)).ok);
    // One case for each way to fall back: the name is not in the library, its definition cannot be
    // read, or a declared pin is absent from the library's symbol.
    const struct {
        const char* command;
        const char* why;
    } cases[] = {
        {"load symbol OR2 prim EXT port A input port Y output", "no symbol OR2 in the symbol libraries"},
        {"load symbol BROKEN prim EXT port A input", "lib.sym:21: a coordinate is missing or not a number"},
        {"load symbol AND2 view2 EXT port A input port C input", "library symbol AND2 has no pin C"},
    };
    for (const auto& c : cases) {
        const schematic::CommandResult result = session.Run(QString::fromUtf8(c.command));
        EXPECT_TRUE(result.ok) << c.command;
        EXPECT_TRUE(result.answer.contains(QString::fromUtf8(c.why))) << result.answer.toStdString();
        EXPECT_EQ(session.Current().SymbolAt(session.Current().SymbolCount() - 1).type,
                  schematic::SymbolType::Box);
    }
}

// Every library the converter writes in its own tests loads, and each of its
// symbols draws with its pins on the sides their places say.
TEST(SymbolLibraries, ConverterOutputLoadsAndDraws) {
    // HALVARO_SOURCE_DIR has to be a string literal, as the compiler joins it to the literal after
    // it.
    const QDir cases(QStringLiteral(HALVARO_SOURCE_DIR "/tests/slibconv/cases"));
    int symbols = 0;
    for (const QString& name : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = cases.filePath(name + QStringLiteral("/expected/output.sym"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        Session session;
        ASSERT_TRUE(session.Run(QStringLiteral("module new lib -symlib \"%1\"").arg(path)).ok)
            << path.toStdString();
        // MultilineOption lets ^ match at the start of each line, so the pattern finds the first
        // line of each definition and captures its name. The symlib and symref lines do not match.
        const QRegularExpression symbolLine(QStringLiteral("^symbol (\\S+) "),
                                            QRegularExpression::MultilineOption);
        for (auto match = symbolLine.globalMatch(QString::fromUtf8(file.readAll())); match.hasNext();) {
            const QString symbol = match.next().captured(1);
            const schematic::CommandResult loaded =
                session.Run(QStringLiteral("load symbol %1 view EXT").arg(symbol));
            ASSERT_TRUE(loaded.ok) << symbol.toStdString();
            EXPECT_TRUE(loaded.answer.isEmpty()) << loaded.answer.toStdString();
            const SymbolGeometry geometry = schematic::BuildSymbolGeometry(
                session.Current().SymbolAt(session.Current().SymbolCount() - 1),
                schematic::GeometrySettings::From(session.document.Props()));
            for (const GeomPin& pin : geometry.pins) {
                // A pin is well placed when its end is on or beyond the body's edge on its own
                // side. One whose end equals its attach point has no stub to judge by, so it
                // passes anywhere.
                const bool outside = (pin.side == PinSide::Left && pin.end.x() <= geometry.body.left()) ||
                                     (pin.side == PinSide::Right && pin.end.x() >= geometry.body.right()) ||
                                     (pin.side == PinSide::Top && pin.end.y() <= geometry.body.top()) ||
                                     (pin.side == PinSide::Bottom && pin.end.y() >= geometry.body.bottom()) ||
                                     pin.end == pin.attach;
                EXPECT_TRUE(outside) << name.toStdString() << " " << symbol.toStdString();
            }
            ++symbols;
        }
    }
    // Directories without an output.sym are skipped, so a wrong path would check nothing and still
    // pass; the count makes that fail.
    EXPECT_GT(symbols, 20);
}

// Two ways to fail, a path with no file and a file that is not a library, are tried on a session
// whose module already holds port a.
TEST(SymbolLibraries, UnreadableLibraryFailsModuleNewAndKeepsTheModule) {
    Session session;
    ASSERT_TRUE(session.Run("module new cells").ok);
    ASSERT_TRUE(session.Run("load port a input").ok);
    const schematic::CommandResult missing = session.Run("module new cells -symlib \"/nonexistent/lib.sym\"");
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.answer.contains("/nonexistent/lib.sym")) << missing.answer.toStdString();
    const QString notLibrary = WriteLibrary("this is not a library\n");
    const schematic::CommandResult bad =
        session.Run(QStringLiteral("module new cells -symlib \"%1\"").arg(notLibrary));
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.answer.contains("not a symbol library")) << bad.answer.toStdString();
    // Still the first module: a new one, even under the same name, would have no port.
    EXPECT_EQ(session.Current().Ports().size(), 1);
}

} // namespace
} // namespace schematic_test
