// Every text of a drawing keeps clear of the others and of the symbols,
// measured as the painter draws it: on the demonstration FIFO mapped for
// iCE40 (its RAM block's pin names) and as RTL, on the demonstration's RTL
// fixtures, with instance names shown and hidden, and with the delay labels
// a critical-path schematic gives its instances.

#include "DrawingChecks.h"
#include "SchematicSession.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace schematic_test {
namespace {

using schematic::PropertyId;

// Names every instance as the critical path's schematic does: its name and
// the delay through it; before the drawing is shown, or (as the critical
// path's schematic sends them) after it.
QStringList WithDelayLabels(const QStringList& commands, bool afterShow = false) {
    QStringList labelled = commands;
    const QRegularExpression inst(QStringLiteral("^load inst (\\S+) "));
    int delay = 0;
    for (const QString& command : commands) {
        const QRegularExpressionMatch match = inst.match(command);
        if (match.hasMatch())
            labelled.insert(afterShow ? labelled.size() : labelled.size() - 1,
                            QStringLiteral("attribute { inst %1 } -attr @name \"%1 (%2 ns)\"")
                                .arg(match.captured(1))
                                .arg(0.137 * (++delay % 40), 0, 'f', 3));
    }
    return labelled;
}

struct LabelCase {
    const char* name;
    std::function<QStringList()> commands;
    bool instanceNames;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

QStringList Gates() {
    return DemoFifoCommands(true);
}
QStringList Rtl() {
    return DemoFifoCommands(false);
}

const LabelCase kCases[] = {
    {"gates", Gates, false},
    {"gates_named", Gates, true},
    {"gates_critical_path", [] { return WithDelayLabels(Gates()); }, true},
    {"gates_delays_after_show", [] { return WithDelayLabels(Gates(), true); }, true},
    {"rtl", Rtl, false},
    {"rtl_named", Rtl, true},
    {"rtl_critical_path", [] { return WithDelayLabels(Rtl()); }, true},
    {"fifo_fixture_named", [] { return FixtureCommands("fifo.nlv"); }, true},
    {"state_machine", [] { return FixtureCommands("traffic.nlv"); }, false},
    {"state_machine_named", [] { return FixtureCommands("traffic.nlv"); }, true},
};

class LabelLayout : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelLayout, NoTextOverlapsATextOrASymbol) {
    const QStringList commands = GetParam().commands();
    ASSERT_FALSE(commands.isEmpty()) << "netlist not made";
    Session session;
    session.document.Props().SetValue(PropertyId::Showinstname, GetParam().instanceNames ? 1 : 0);
    QString failure;
    ASSERT_TRUE(session.RunAll(commands, &failure)) << failure.toStdString();
    // As the widget does before it paints.
    session.scene.RefreshLabels();
    const schematic::Drawing* drawing = session.scene.CurrentDrawing();
    ASSERT_NE(drawing, nullptr);
    for (const schematic::Sheet* sheet : DrawnSheets(*drawing)) {
        const QStringList texts = CheckTexts(*sheet, session.Current(), session.document.Props());
        EXPECT_TRUE(texts.isEmpty()) << "sheet " << sheet->number << ":\n" << texts.join(u'\n').toStdString();
        const QStringList rules = CheckSheet(*sheet, session.Current());
        EXPECT_TRUE(rules.isEmpty()) << "sheet " << sheet->number << ":\n" << rules.join(u'\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Demo, LabelLayout, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace schematic_test
