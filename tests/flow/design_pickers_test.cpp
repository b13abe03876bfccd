// The design pickers of the Pre-Optimize, Optimize and Optimize Timing pages
// in Halvaro started as the program starts: the "Browser Control" tool keeps
// them filled from the first design on, nobody rebuilds them by hand.

#include "design/browser/TDBHierCtrl.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/base/FlowIds.h"
#include "flow/pages/TActiveReview.h"
#include "flow/pages/TG3OptTiming.h"
#include "flow/pages/TG3Optimize.h"
#include "flow/pages/TPreOptimize.h"
#include "flow_test_helpers.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

// Both tests bring the design in by a different way, a plain read or Run Flow, and then end in the
// same check of the three pages.
class DesignPickersTest : public Grade3FlowTest {
protected:
    struct Picker {
        const char* name;
        TFlowPage* page;
        TDBHierCtrl* tree;
    };
    QList<Picker> Pickers() const {
        return {
            {"Pre-Optimize", bar->GetPreOptimizePage(), bar->GetPreOptimizePage()->GetHierarchy()},
            {"Optimize", bar->GetOptimizePage(), bar->GetOptimizePage()->GetHierarchy()},
            {"Optimize Timing", bar->GetOptimizeTimingPage(), bar->GetOptimizeTimingPage()->GetHierarchy()}};
    }
    // The selection notices are queued, and a twin's follows its page's.
    static void Settle() {
        // Handling one notice can queue the next, so one pass over the event queue may stop short;
        // three rounds let a page's notice and then its twin's arrive.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }
    void ExpectPickersShowTheDesign(const char* after) {
        // ShowMode hides the bar when it is asked for the mode already on show, so it is called
        // once here, ahead of the loop.
        bar->ShowMode(true);
        for (const Picker& picker : Pickers()) {
            picker.page->ActivatePage();
            // The tree's current item is set by queued notices, so reading it before they are
            // handled could still find none.
            Settle();
            EXPECT_GT(picker.tree->topLevelItemCount(), 0) << picker.name << " after " << after;
            EXPECT_NE(picker.tree->currentItem(), nullptr) << picker.name << " picks the present design";
            EXPECT_TRUE(picker.page->CanRunPage()) << picker.name << " after " << after;
            picker.page->UpdateFlowButtons();
            QPushButton* run = picker.page->GetButton(flow_id::kRunPage);
            // ASSERT leaves this helper alone and not the calling test, so the pickers after a
            // failing one go unchecked; both callers make this their last step.
            ASSERT_NE(run, nullptr) << picker.name;
            EXPECT_TRUE(run->isEnabled()) << picker.name << "'s button after " << after;
        }
    }
};

} // namespace

TEST_F(DesignPickersTest, ThePickersShowTheDesignAfterARead) {
    ChooseTechnology("Lattice", "iCE40");
    for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
        AddDemoFile(file);
    ASSERT_TRUE(bar->Read(false, false)) << TranscriptLines().join('\n').toStdString();
    ExpectPickersShowTheDesign("a read");
}

TEST_F(DesignPickersTest, ThePickersShowTheDesignAfterRunFlow) {
    ChooseTechnology("Lattice", "iCE40");
    for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
        AddDemoFile(file);
    TActiveReview* quickSetup = bar->GetQuickSetupPage();
    // click() does nothing on a disabled button, so the page is made active and its buttons are
    // brought up to date first.
    quickSetup->OnSetActive();
    quickSetup->UpdateFlowButtons();
    quickSetup->GetButton(flow_id::kRunFlow)->click();
    // The click returns no result, so the transcript shows whether the run got to its end. No
    // events are processed in between, which means the line has to be there when click() returns.
    ASSERT_TRUE(TranscriptLines().contains(QStringLiteral("Info: Finished Synthesis run")));
    ExpectPickersShowTheDesign("Run Flow");
}
