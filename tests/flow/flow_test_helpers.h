#pragma once

#include "app/mainwin/THVRMainWin.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "options/frame_fixture.h"

#include <QStringList>
#include <functional>

class TFileLists;
class TFlowBar;
class TWizard;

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
    // The demonstration design's sources, in the order a designer lists them.
    static QStringList DemoFiles();
    // A Verilog source with a syntax error on line 2, in the working directory.
    static QString WriteBrokenVerilog();
};

// Tools > Synthesis Wizard on the running frame; the user's steps run while
// the wizard is open.
void RunSynthesisWizard(const std::function<void(TWizard&)>& steps);
// The lines of the running frame's transcript.
QStringList TranscriptLines();
// The titles of the bar's outer tabs, in order.
QStringList OuterTabLabels(const TFlowBar& bar);
