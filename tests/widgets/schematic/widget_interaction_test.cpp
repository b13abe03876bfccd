// The widget under the mouse: clicks select and notify, strokes run their
// bindings, double-clicks ask to open instances, zoom stops at Maxzoom.

#include "SchematicSession.h"
#include "widgets/schematic/SchematicWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace schematic_test {
namespace {

using schematic::NotifyInfo;
using schematic::SchematicWidget;

// Shows a real widget with a loaded design for each test. The pixel positions written in the tests
// assume the 1000 by 800 window set here. Mouse events go to the viewport, and results are read
// from the Notification signal, the answers to commands, or the view's scale.
class WidgetInteraction : public ::testing::Test {
protected:
    // The window gets its size and is exposed before the design is loaded, and the fit comes last,
    // when there is a drawing to fit. A command that worked sets status to 1. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        widget_.resize(1000, 800);
        widget_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget_));
        for (const QString& command : FixtureCommands("hier_top.nlv")) {
            int status = 0;
            const QString answer = widget_.commandline(&status, command);
            ASSERT_EQ(status, 1) << command.toStdString() << " -> " << answer.toStdString();
        }
        int status = 0;
        widget_.commandline(&status, QStringLiteral("fullfit"));
    }

    // A window point inside the instance's body, away from its inside.
    QPoint PointIn(const QString& instance, bool corner) const {
        // Finds the instance's drawn body on the current sheet and converts a point of it from
        // drawing units to pixels: its centre, or 3 units in from the lower right corner. The
        // result holds only for the present zoom and scroll position, so take it just before the
        // click.
        const schematic::Module& module = *widget_.Scene().CurrentModule();
        const int index = module.FindInstance(instance);
        for (const schematic::DrawnSymbol& symbol : widget_.Scene().CurrentSheet()->symbols) {
            if (symbol.kind != schematic::NodeKind::Instance || symbol.ref != index)
                continue;
            const QPointF at =
                corner ? QPointF(symbol.body.bottomRight()) - QPointF(3, 3) : QRectF(symbol.body).center();
            return widget_.Scene().View().ToPixels(at).toPoint();
        }
        ADD_FAILURE() << "instance not drawn";
        return {};
    }

    // button is the one that caused the event and buttons are those held down after it, so a move
    // has NoButton with the left one held, and a release has the left one with none held.
    // sendEvent delivers at once, so a test can check the outcome on its next line.
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, at, widget_.viewport()->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(widget_.viewport(), &event);
    }

    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    }

    QString Answer(const QString& command) {
        int status = 0;
        return widget_.commandline(&status, command);
    }

    SchematicWidget widget_;
};

// The second click, at 2,790 near the lower left corner, hits no object. It empties the selection,
// and that counts as a change with a notice of its own.
TEST_F(WidgetInteraction, ClickSelectsAndNotifies) {
    QSignalSpy notices(&widget_, &SchematicWidget::Notification);
    const QString mux = widget_.Scene().CurrentModule()->Instances()[0].id;
    QTest::mouseClick(widget_.viewport(), Qt::LeftButton, Qt::NoModifier, PointIn(mux, false));
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.front().front().toInt(), schematic::kSelectionChanged);
    EXPECT_EQ(Answer("selection"), QStringLiteral("{inst %1}").arg(mux));
    QTest::mouseClick(widget_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 790));
    EXPECT_EQ(notices.count(), 2);
    EXPECT_EQ(Answer("selection"), QString());
}

// The notice carries the drag's two end points as the corners of its rectangle, in window pixels.
// The drag goes 300 right and 260 down, which counts as south-east.
TEST_F(WidgetInteraction, ShiftDragSouthEastReportsTheSelectedArea) {
    QSignalSpy notices(&widget_, &SchematicWidget::Notification);
    Drag(QPoint(100, 120), QPoint(400, 380), Qt::ShiftModifier);
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.front()[0].toInt(), schematic::kBoundEvent);
    const NotifyInfo info = notices.front()[1].value<NotifyInfo>();
    EXPECT_EQ(info.event.toLower(), QStringLiteral("shift-stroke-se-1"));
    EXPECT_EQ(info.rect.left(), 100);
    EXPECT_EQ(info.rect.top(), 120);
    EXPECT_EQ(info.rect.right(), 400);
    EXPECT_EQ(info.rect.bottom(), 380);
}

// The direction comes from the whole drag and forgives some drift: 2 right and 120 up is north,
// and 220 right and 5 down is east. The last stroke, 100 left and 100 down, is bound to zooming
// in, so it shows in the scale.
TEST_F(WidgetInteraction, StrokesRunTheirBindings) {
    QSignalSpy notices(&widget_, &SchematicWidget::Notification);
    Drag(QPoint(500, 500), QPoint(502, 380), Qt::NoModifier);
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.back()[0].toInt(), schematic::kOpenUp);
    Drag(QPoint(300, 400), QPoint(520, 405), Qt::NoModifier);
    ASSERT_EQ(notices.count(), 2);
    EXPECT_EQ(notices.back()[0].toInt(), schematic::kBoundEvent);
    EXPECT_EQ(notices.back()[1].value<NotifyInfo>().event.toLower(), QStringLiteral("stroke-e-1"));
    // Shift with another direction is bound to nothing: no notice.
    Drag(QPoint(500, 500), QPoint(380, 380), Qt::ShiftModifier);
    EXPECT_EQ(notices.count(), 2);
    const double before = widget_.Scene().View().Scale();
    Drag(QPoint(500, 300), QPoint(400, 400), Qt::NoModifier);
    EXPECT_GT(widget_.Scene().View().Scale(), before);
}

// Looks at the last notice, because the clicks that make up a double-click may first report a new
// selection. With Shift the same double-click arrives as a bound event under its own name and not
// as a request to open.
TEST_F(WidgetInteraction, DoubleClickOnABoxAsksToOpenIt) {
    QSignalSpy notices(&widget_, &SchematicWidget::Notification);
    const QPoint box = PointIn(QStringLiteral("u_acc"), true);
    QTest::mouseDClick(widget_.viewport(), Qt::LeftButton, Qt::NoModifier, box);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.back()[0].toInt(), schematic::kOpenDown);
    EXPECT_EQ(Answer("selection"), QStringLiteral("{inst u_acc}"));
    // Without this, the last notice could still be the one from the first double-click.
    notices.clear();
    QTest::mouseDClick(widget_.viewport(), Qt::LeftButton, Qt::ShiftModifier, box);
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_EQ(notices.back()[0].toInt(), schematic::kBoundEvent);
    EXPECT_EQ(notices.back()[1].value<NotifyInfo>().event, QStringLiteral("shift-doubleclick-1"));
}

// The limit is met exactly and not just approached: the step that would pass 3.0 is cut to it.
TEST_F(WidgetInteraction, ZoomStepsStopAtMaxzoom) {
    widget_.SetMaxzoom(3.0f);
    for (int step = 0; step < 40; ++step)
        Answer("zoom +1");
    EXPECT_DOUBLE_EQ(widget_.Scene().View().Scale(), 3.0);
    // An angle of 120 is one notch of a common wheel; with Ctrl held it asks for a zoom, which has
    // to respect the same limit.
    QWheelEvent wheel(QPointF(500, 400), widget_.viewport()->mapToGlobal(QPointF(500, 400)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget_.viewport(), &wheel);
    EXPECT_DOUBLE_EQ(widget_.Scene().View().Scale(), 3.0);
    EXPECT_FLOAT_EQ(widget_.GetMaxzoom(), 3.0f);
}

// A fitted schematic stays fitted when its window changes size (a window
// shown maximised gets its size after the first fit); a zoom of the user's
// stays as it is.
TEST_F(WidgetInteraction, AFitFollowsTheWindowSizeUntilTheUserZooms) {
    const double fitted = widget_.Scene().View().Scale();
    widget_.resize(2000, 1600);
    QApplication::processEvents();
    // Twice the window in both directions gives about twice the scale. The tolerance, a tenth of
    // the expected value, leaves room for margins that do not grow with the window.
    EXPECT_NEAR(widget_.Scene().View().Scale(), 2 * fitted, 0.2 * fitted);
    Answer("zoom +1");
    const double zoomed = widget_.Scene().View().Scale();
    // Back at the first size a fit would shrink the drawing again; the zoom step before this has
    // to have ended the following.
    widget_.resize(1000, 800);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(widget_.Scene().View().Scale(), zoomed);
}

// The click at 12,12 lands on the button in the upper left corner. Exactly one notice means that
// it does not also count as a click on the drawing below.
TEST_F(WidgetInteraction, GoUpButtonShowsWhenHierarchyCanGoUp) {
    QSignalSpy notices(&widget_, &SchematicWidget::Notification);
    widget_.SetHierarchygoup(1);
    QTest::mouseClick(widget_.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.front()[0].toInt(), schematic::kOpenUp);
}

} // namespace
} // namespace schematic_test
