// Bad input: a failed status with an answer naming the problem, the module
// as it was, never a crash and never an endless layout.

#include "DrawingChecks.h"
#include "SchematicSession.h"
#include "common/test_environment.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace schematic_test {
namespace {

struct Refusal {
    const char* command;
    const char* answer; // part of the answer
};

// GoogleTest finds this overload through the namespace of Refusal and prints the command in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.command;
}

// The rows are written against the small module that the test body loads first. For example, "load
// port a input" is refused only because that module already has a port a, and "load inst u1 and2
// prim" because u1 exists. Changing the setup can change why a row fails.
const Refusal kRefusals[] = {
    {"frobnicate all", "unknown command \"frobnicate\""},
    {"selection -itemized {inst u1", "syntax error: missing close-brace"},
    {"load symbol g prim BOX port A input -loc 1 2", "a coordinate is missing or not a number"},
    {"load symbol g prim BOX place sideways", "unknown placement \"sideways\""},
    {"load symbol g prim BOX boxcolor 9", "boxcolor must be 0 to 3"},
    {"load net n -pin u9 A", "no instance u9"},
    {"load net n -hierPin u1 A", "not an open hierarchy box"},
    {"load net n -port nowhere", "no port nowhere"},
    {"load port a input", "duplicate port a"},
    {"load port b sideways", "unknown side \"sideways\""},
    {"load portBus c input 3 c[0] c[1]", "member count does not match"},
    {"load inst u1 and2 prim", "duplicate inst u1"},
    {"load widget w", "unknown object kind \"widget\""},
    {"attribute {inst u1} -attr name x", "bad option"},
    {"unload inst nobody", "no instance nobody"},
    {"greymode maybe", "on or off expected"},
    {"bind stroke-N-1 -action dance", "bad option -action dance"},
    {"source \"/nonexistent/commands.nlv\"", "cannot read /nonexistent/commands.nlv"},
    {"pick * here there", "whole numbers"},
    {"show 99", "no page 99"},
    {"zoom lots", "number of steps"},
    {"module open elsewhere", "no module elsewhere"},
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, FailNamingTheProblemAndChangeNothing) {
    Session session;
    // Each setup command must succeed, or a row could be refused for a reason other than the one
    // it names.
    for (const char* command : {"module new top", "load port a input",
                                "load symbol and2 prim AND port A input port B input port Y output",
                                "load inst u1 and2 prim", "load net n -port a -pin u1 A", "show"})
        ASSERT_TRUE(session.Run(QString::fromUtf8(command)).ok) << command;
    // The revision is read after the setup, so an equal number after the refused command is the
    // sign that the module was not touched.
    const quint64 revision = session.Current().Revision();
    const schematic::CommandResult result = session.Run(QString::fromUtf8(GetParam().command));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.answer.contains(QString::fromUtf8(GetParam().answer))) << result.answer.toStdString();
    EXPECT_EQ(session.Current().Revision(), revision);
}

INSTANTIATE_TEST_SUITE_P(Commands, Refusals, ::testing::ValuesIn(kRefusals));

TEST(BadInput, CommandsWithoutAModuleFail) {
    Session session;
    for (const char* command :
         {"clear", "load port a input", "show", "selection", "search -in_bus -exact port a",
          "highlight -update", "center {inst u1}", "pages"}) {
        const schematic::CommandResult result = session.Run(QString::fromUtf8(command));
        EXPECT_FALSE(result.ok) << command;
        EXPECT_FALSE(result.answer.isEmpty()) << command;
    }
}

// Builds a chain of open boxes in which b0 is outermost and each later box names the one before it
// as its -hier parent, until the interpreter refuses one.
TEST(BadInput, OpenBoxesNestOnlySoDeep) {
    Session session;
    ASSERT_TRUE(session.Run("module new top").ok);
    ASSERT_TRUE(session.Run("load symbol box prim HIERBOX port a input port y output").ok);
    ASSERT_TRUE(session.Run("load inst b0 box prim").ok);
    int loaded = 1;
    schematic::CommandResult result;
    // The counter holds the number of boxes loaded so far and is also the number of the next one.
    // It starts at 1 for b0; b1 to b31 succeed and b32 is refused, so it stops at 32. The bound of
    // 100 ends the loop if no refusal comes.
    for (; loaded < 100; ++loaded) {
        result = session.Run(QStringLiteral("load inst b%1 box prim -hier b%2").arg(loaded).arg(loaded - 1));
        if (!result.ok)
            break;
    }
    EXPECT_EQ(loaded, 32);
    EXPECT_TRUE(result.answer.contains(QStringLiteral("nested too deep"))) << result.answer.toStdString();
    // The refused box must leave a module that can still be laid out and shown with its 32 levels.
    EXPECT_TRUE(session.Run("show").ok);
    EXPECT_NE(session.scene.CurrentSheet(), nullptr);
}

TEST(BadInput, AFileSourcingItselfStops) {
    const QString path =
        QString::fromStdString(halvaro_test::MakeScratchDir("source")) + QStringLiteral("/loop.nlv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file sources itself by its full path, so each level opens the same file again until the
    // depth limit refuses. The quotes keep a path with spaces as one word.
    file.write(QStringLiteral("module new top\n# a comment\nsource \"%1\"\n").arg(path).toUtf8());
    file.close();
    Session session;
    const schematic::CommandResult result = session.Run(QStringLiteral("source \"%1\"").arg(path));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.answer.contains(QStringLiteral("nested too deep"))) << result.answer.toStdString();
}

// Commands made of the language's words in random order and with random
// numbers and names: the widget answers each and still draws cleanly.
TEST(BadInput, RandomCommandsNeverBreakTheWidget) {
    // The marks %1 to %4 are filled in below. Some templates are broken on purpose, such as the
    // last brace left open in "{%1} {%2".
    const QStringList heads = {
        "load symbol s%1 prim %2 port A input port Y output",
        "load inst u%1 s%2 prim",
        "load net n%1 -pin u%2 A -pin u%3 Y",
        "load net n%1 -port p%2 -pin u%3 A",
        "load port p%1 %2",
        "load portBus b%1 input %2 b%1[0] b%1[1]",
        "load netBundle nb%1 2 n%2 n%3",
        "unload inst u%1",
        "selection -itemized {inst u%1} {net n%2}",
        "highlight -itemized -append {net n%1}",
        "show",
        "show %1",
        "zoom %1",
        "pick * %1 %2",
        "pickrect inst %1 %2 %3 %4",
        "attribute {inst u%1} -attr @name %2",
        "clear",
        "module new m%1",
        "module open m%1",
        "center {inst u%1}",
        "search -in_bus -exact pin u%1 A",
        "{%1} {%2",
        "load symbol s%1 prim DEF path %1 %2 %3 port A in -loc %1 %2 %3 %2",
    };
    // These words are awkward in different ways: "x y" turns into two words, "{}" into an empty
    // one, and "-7" and "1e9" are unusual as counts or coordinates.
    const QStringList words = {"AND", "OR", "BOX", "MUX", "INV", "input",  "output", "inout",
                               "-7",  "0",  "1e9", "{}",  "x y", "RTL(+)", "DEF",    "\"q\""};
    // The fixed seed gives the same commands on each run, so a failure can be repeated.
    QRandomGenerator random(1234);
    Session session;
    ASSERT_TRUE(session.Run("module new m0").ok);
    for (int i = 0; i < 3000; ++i) {
        QString command = heads[random.bounded(heads.size())];
        // One round replaces all uses of its mark with the same value, so "%1[0] %1[1]" keeps one
        // bus name. About a third of the values are words and the rest are numbers from 0 to 11, a
        // range small enough for names to meet objects loaded earlier. No word contains a percent
        // sign, so later rounds leave it alone.
        for (int arg = 1; arg <= 4; ++arg)
            command.replace(QStringLiteral("%") + QString::number(arg),
                            random.bounded(3) == 0 ? words[random.bounded(words.size())]
                                                   : QString::number(random.bounded(12)));
        // The result is ignored because a refusal is as acceptable here as success.
        session.Run(command);
    }
    session.Run(QStringLiteral("show"));
    // Having no drawing at the end is accepted. If there is one, each page must come back from
    // CheckSheet with an empty list.
    if (const schematic::Drawing* drawing = session.scene.CurrentDrawing()) {
        for (const schematic::Sheet& page : drawing->pages)
            EXPECT_EQ(CheckSheet(page, session.Current()), QStringList());
    }
}

TEST(BadInput, TheSmallestTimeLimitStillGivesACleanDrawing) {
    Session session;
    // The limit is set before the commands run, so that their layout already works under it.
    session.document.Props().SetValue(schematic::PropertyId::Timelimit, 0);
    QString failure;
    ASSERT_TRUE(session.RunAll(MultiplierCommands(8, true), &failure)) << failure.toStdString();
    const schematic::Drawing* drawing = session.scene.CurrentDrawing();
    // RunAll also succeeds on an empty command list, so this check keeps the pages from being read
    // when nothing was drawn.
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(CheckSheet(drawing->pages.front(), session.Current()), QStringList());
}

} // namespace
} // namespace schematic_test
