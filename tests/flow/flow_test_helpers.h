#pragma once

#include "app/mainwin/THVRMainWin.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "options/frame_fixture.h"

#include <QStringList>

class TFileLists;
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

// A started Halvaro with the program's flow bar and design tools; each test
// starts with no design and no input files.
class Grade3FlowTest : public FlowFrameTest<TGrade3FlowBar> {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    TFileLists& Lists();
    void ChooseTechnology(const char* manufacturer, const char* family);
    // A file of the demonstration design, in library "work".
    void AddDemoFile(const char* name);
};

// The lines of the running frame's transcript.
QStringList TranscriptLines();
// The titles of the bar's outer tabs, in order.
QStringList OuterTabLabels(const TFlowBar& bar);
