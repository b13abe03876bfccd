/*
 * Exercises the control together with its real widget at three points: the bindings sent during
 * construction, a mouse stroke that comes back as a notification, and settings carried into the
 * widget. Each test builds its own control and opens no content, so nothing passes from one test
 * to the next. Settings take two steps: attaching a source with SetSettingsSource already copies
 * its values, and a later ApplySettings copies them again and reports what differs from the copy
 * before.
 */
#include "SchematicTestSupport.h"
#include "options/TSchViewOpts.h"

#include <QSignalSpy>
#include <QTest>

namespace {

struct ExpectedBinding {
    const char* event;
    const char* action;
    const char* echoType;
    const char* echoText;
};

} // namespace

// The eight bindings reach the widget as sent, in order: what the widget
// parsed from each text is exactly the event, action and echo given.
TEST(SchematicControl, SendsItsEightBindingsOnConstruction) {
    // The rows are compared by index, so their order is part of what is tested.
    const ExpectedBinding expected[] = {
        {"shift-stroke-1", "", "", ""},
        {"shift-stroke-se-1", "callback", "rectangle", "select area"},
        {"stroke-N-1", "goup", "line", "go up"},
        {"stroke-NW-1", "zoom_fit", "line", "zoom fit"},
        {"stroke-SW-1", "zoom_in", "line", "zoom +%z"},
        {"stroke-E-1", "callback", "line", "goto next page"},
        {"stroke-W-1", "callback", "line", "goto previous page"},
        {"shift-doubleclick-1", "callback", "", ""},
    };
    TNLViewCtrl control;
    const QVector<schematic::Binding>& bindings = control.Bindings();
    // This has to stop the test on a mismatch: the loop below runs to the size of the widget's
    // list, and a longer one would read past the end of the table.
    ASSERT_EQ(bindings.size(), std::size(expected));
    for (int i = 0; i < bindings.size(); ++i) {
        SCOPED_TRACE(expected[i].event);
        EXPECT_EQ(bindings[i].event, QLatin1String(expected[i].event));
        EXPECT_EQ(bindings[i].action, QLatin1String(expected[i].action));
        EXPECT_EQ(bindings[i].echoType, QLatin1String(expected[i].echoType));
        EXPECT_EQ(bindings[i].echoText, QLatin1String(expected[i].echoText));
    }
    EXPECT_EQ(control.GetInstdrag(), 0);
}

// A drag east with the first button is the bound page-forward event.
TEST(SchematicControl, AStrokeEastComesBackAsTheBoundEvent) {
    TNLViewCtrl control;
    control.resize(400, 300);
    control.show();
    QSignalSpy spy(&control, &schematic::SchematicWidget::Notification);
    QWidget* surface = control.viewport();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(50, 150));
    // A move changes no button, so the button is NoButton and the held left button stands in the
    // buttons state, which is what marks this as a drag. From x 50 to x 250 at a constant y of 150
    // the stroke points due east.
    QMouseEvent move(QEvent::MouseMove, QPointF(250, 150), surface->mapToGlobal(QPointF(250, 150)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
    // Press, move and release together must give exactly one notification; the lines below index
    // it.
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 32774);
    EXPECT_EQ(spy[0][1].value<schematic::NotifyInfo>().event, QStringLiteral("stroke-E-1"));
}

// Settings copied into the widget, and what each change reports.
TEST(SchematicControl, ApplySettingsReportsSheetLayoutAndGroupingChanges) {
    struct Case {
        const char* name;
        std::function<void(TSchViewOpts&)> change;
        bool sheet, layout, grouping;
    };
    const Case cases[] = {
        {"nothing", [](TSchViewOpts&) {}, false, false, false},
        {"sheet width", [](TSchViewOpts& o) { o.SetSheetWidth(17.0f); }, true, false, false},
        {"fit page", [](TSchViewOpts& o) { o.SetFitPage(!o.GetFitPage()); }, true, false, false},
        {"latch depth", [](TSchViewOpts& o) { o.SetLatchFeedbackDepth(3); }, false, true, false},
        {"io buffers", [](TSchViewOpts& o) { o.SetPlaceIoBuffer(!o.GetPlaceIoBuffer()); }, false, true,
         false},
        {"grouping", [](TSchViewOpts& o) { o.SetAutoGroupBusedInstances(!o.GetAutoGroupBusedInstances()); },
         false, false, true},
        {"colour only", [](TSchViewOpts& o) { o.SetNetColor(RGB(1, 2, 3)); }, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSchViewOpts settings;
        TNLViewCtrl control;
        // The change has to come after the source is attached. Made earlier, it would be part of
        // the first copy and ApplySettings would have no difference to report.
        control.SetSettingsSource(&settings);
        c.change(settings);
        // The flags start as true so that a false result proves ApplySettings wrote them, as in
        // the "nothing" case, where all three must be cleared.
        bool sheet = true, layout = true, grouping = true;
        control.ApplySettings(&sheet, &layout, &grouping);
        EXPECT_EQ(sheet, c.sheet);
        EXPECT_EQ(layout, c.layout);
        EXPECT_EQ(grouping, c.grouping);
    }
}

TEST(SchematicControl, ApplySettingsCopiesTheViewerSettings) {
    TSchViewOpts settings;
    settings.SetNetColor(RGB(10, 20, 30));
    settings.SetMaxZoom(3.5f);
    settings.SetSheetHeight(8.5f);
    settings.SetCloseEnough(4);
    settings.SetShowHierPinName(1);
    settings.SetExpandBuses(1);
    // Asking for dragging here gives the last expectation its meaning: the widget must still
    // answer 0 although the settings hold 1.
    settings.SetShort(TSchViewOpts::kInstdrag, 1);
    TNLViewCtrl control;
    control.SetSettingsSource(&settings);
    // There is no ApplySettings call before these checks, so the values can only have arrived
    // through SetSettingsSource.
    EXPECT_EQ(control.GetNetcolor(), RGB(10, 20, 30));
    EXPECT_FLOAT_EQ(control.GetMaxzoom(), 3.5f);
    EXPECT_FLOAT_EQ(control.GetSheetheight(), 8.5f);
    EXPECT_EQ(control.GetCloseenough(), 4);
    EXPECT_EQ(control.GetShowhierpinname(), 1);
    EXPECT_EQ(control.GetExpandBuses(), 1);
    // Dragging instances stays off whatever the settings say.
    EXPECT_EQ(control.GetInstdrag(), 0);
}
