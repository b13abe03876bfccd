#pragma once

#include "flow_test_helpers.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class TNLViewCtrl;
class TNLViewView;

namespace schematic {
struct DrawnSymbol;
}

// Halvaro as a new user starts it: the frame with its flow bar, the design
// tools and the schematic viewer, the demonstration design's sources at hand
// and the install root of this checkout (never one a machine-wide setting
// names).
class NewUserTest : public Grade3FlowTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Quick Setup: iCE40 HX8K, the four demo files, Run Flow (with the
    // integrated place and route when asked). The transcript says the run
    // finished.
    void RunDemoFlowForIce40Hx8k(bool placeAndRoute);
    // Maps the demo design read by the command line for a technology library.
    void MapDemoFor(const QString& library);
    // Clicks the frame's tool-bar button of the command, once it is enabled.
    void ClickFrameCommand(int id);
    // The view of the active schematic window, NULL when another is active.
    static TNLViewView* ActiveSchematicView();
    // The transcript lines printed since the test began.
    QStringList NewTranscriptLines() const;
    // The window's picture at a fixed size, fitted, kept as
    // <build>/review/<name>.png for a look.
    static QImage Screenshot(TNLViewView* view, const QString& name);

    // A double-click as Qt delivers a user's: press, release, press,
    // double-click, release, with the cursor there.
    static void DoubleClick(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {});
    // The drawn symbol of the shown page: an instance or a port by name.
    static const schematic::DrawnSymbol* FindInstance(TNLViewCtrl* control, const QString& name);
    static const schematic::DrawnSymbol* FindPort(TNLViewCtrl* control, const QString& name);
    // The symbol's centre in the widget's viewport.
    static QPoint CentreOf(TNLViewCtrl* control, const schematic::DrawnSymbol& symbol);
    // The cells of the shown module's instances.
    static QStringList InstanceCells(TNLViewCtrl* control);
    // The instances whose cell is drawn with the generated box instead of a
    // symbol of the library.
    static QStringList BoxDrawnInstances(TNLViewCtrl* control);

private:
    int m_firstLine = 0;
};
