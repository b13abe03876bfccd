// A fitted schematic refits when its window changes size, and a refit can
// show or hide a scroll bar, which changes the size again. At every window
// size this settles after a few layout passes, for a gate-level and an RTL
// netlist of the demonstration FIFO.

#include "SchematicSession.h"
#include "widgets/schematic/SchematicWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace schematic_test {
namespace {

using schematic::SchematicWidget;

// Pumps of the event loop a resize may take before it must have settled.
constexpr int kPassesAllowed = 12;

class ResizeCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            ++count;
        return false;
    }
    int count = 0;
};

class ResizeSettling : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        const QStringList commands = DemoFifoCommands(GetParam());
        ASSERT_FALSE(commands.isEmpty());
        widget_.resize(800, 600);
        widget_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget_));
        for (const QString& command : commands) {
            int status = 0;
            const QString answer = widget_.commandline(&status, command);
            ASSERT_EQ(status, 1) << command.toStdString() << " -> " << answer.toStdString();
        }
        int status = 0;
        widget_.commandline(&status, QStringLiteral("fullfit"));
        widget_.viewport()->installEventFilter(&counter_);
    }

    // Whether the viewport stops changing size within the passes allowed.
    bool Settles(QSize size) {
        widget_.resize(size);
        int quiet = 0;
        for (int pass = 0; pass < kPassesAllowed && quiet < 2; ++pass) {
            const int before = counter_.count;
            QCoreApplication::processEvents();
            quiet = counter_.count == before ? quiet + 1 : 0;
        }
        return quiet >= 2;
    }

    // After settling the fitted view still shows the whole content.
    bool ShowsContent() const {
        const schematic::Sheet* sheet = widget_.Scene().CurrentSheet();
        const QRectF visible = widget_.Scene().View().VisibleUnits().adjusted(-1, -1, 1, 1);
        return sheet && visible.contains(QRectF(sheet->content));
    }

    SchematicWidget widget_;
    ResizeCounter counter_;
};

// About a thousand sizes, each laid out and painted, and a Yosys run per
// netlist: some ten seconds each.
TEST_P(ResizeSettling, EverySizeSettlesWithTheContentInView) {
    QList<QSize> sizes = {{385, 556}, {200, 295}, {422, 150}, {332, 237}, {992, 600}};
    for (int width = 100; width <= 1200; width += 37)
        for (int height = 100; height <= 1000; height += 31)
            sizes << QSize(width, height);
    int unsettled = 0;
    for (const QSize& size : sizes) {
        if (Settles(size)) {
            EXPECT_TRUE(ShowsContent()) << size.width() << 'x' << size.height();
            continue;
        }
        ADD_FAILURE() << "no rest at " << size.width() << 'x' << size.height();
        if (++unsettled == 5)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(FifoNetlists, ResizeSettling, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("GateLevel") : std::string("Rtl");
                         });

} // namespace
} // namespace schematic_test
