#pragma once

#include "app/mainwin/THVRMainWin.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "options/frame_fixture.h"

#include <QStringList>

class TFlowBar;

// A started Halvaro whose frame docks a bar of class Bar; the suite
// installs the bar's factory in SetUpTestSuite.
template <class Bar> class FlowFrameTest : public FrameStartTest {
protected:
    static void TearDownTestSuite() {
        THVRMainWin::SetFlowBarFactory(nullptr);
        FrameStartTest::TearDownTestSuite();
    }
    void SetUp() override {
        FrameStartTest::SetUp();
        ASSERT_NE(Start(), nullptr);
        bar = dynamic_cast<Bar*>(GetMainWin()->GetFlowBar());
        ASSERT_NE(bar, nullptr);
    }

    Bar* bar = nullptr;
};

// Halvaro with the full flow bar as a designer meets it: the hierarchy pages
// reach the design, and each test starts with no design and no input files.
class DesignFlowTest : public FlowFrameTest<TGrade3FlowBar> {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    void ChooseIce40();
    // The demo design's sources, in the order a designer lists them.
    static QStringList DemoFiles();
    void AddDemoFiles();
    // A Verilog source with a syntax error on line 2, in the working directory.
    static QString WriteBrokenVerilog();
};

// The lines of the running frame's transcript.
QStringList TranscriptLines();
// The titles of the bar's outer tabs, in order.
QStringList OuterTabLabels(const TFlowBar& bar);
