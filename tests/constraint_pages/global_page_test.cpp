// The Global page on the demonstration design with the real engine: its
// texts, frequency and period following each other, Apply reaching the
// engine, Defaults, and a design read with delays given one by one.

#include "DemoDesignFixture.h"
#include "app/gui_util/TclGlobals.h"
#include "app/mainwin/THVRMainWin.h"
#include "common/review_picture.h"
#include "constraints/api/TCnsClockInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/clock/TWaveView.h"
#include "constraints/pages/TCnsDlgGlobal.h"
#include "constraints/tool/TCnsWizardStep.h"
#include "engine/api/constraint_types.h"
#include "flow/base/FlowIds.h"
#include "options/TGlobalConOptions.h"
#include "options/TOptions.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

// Checks the page against the engine's own state, that is the Tcl variables and the port table,
// and not just against the texts the page shows.
class GlobalPageTest : public DemoDesignTest {
protected:
    // Works for line edits only, as the cast result is used unchecked.
    QString Text(TCnsDlgGlobal& page, int id) {
        return qobject_cast<QLineEdit*>(page.GetControl(id))->text();
    }
    // The global clock has no pulse width or offset of its own, so the wave is laid out with half
    // the period high and an offset of zero. The period is made whole first and the division drops
    // a remainder: 10 gives 5, and 15 would give 7.
    QStringList WaveLabels(TCnsDlgGlobal& page) {
        TWaveView* wave = page.GetWaveView();
        QStringList labels;
        const int period = TWaveView::ToWaveInt(page.GetClockPeriod());
        for (const TWaveLayout::Label& label : TWaveView::Layout(wave->size(), period, period / 2, 0).labels)
            labels << label.text;
        return labels;
    }
    // Reads the variable from the main window's interpreter, so the result is what an apply set
    // there.
    QString TclVariable(const char* name) {
        return GetTclGlobal(GetMainWin()->GetInterp(), QLatin1String(name));
    }
};

TEST_F(GlobalPageTest, ShowsItsTextsAndStartsWithoutClock) {
    ReadDemoDesign();
    TCnsDlgGlobal page;
    page.SetGlobalConOptions(&GlobalOptions());
    ShowPage(page);
    EXPECT_EQ(page.GetTitle(), "Global");
    EXPECT_EQ(
        page.GetHelpText(),
        "Specify clock frequency, clock cycle, and global path constraints for the entire design. The "
        "smallest design for a given frequency is then created. All paths between ports and registers are "
        "constrained to one clock period. You can customize delays between ports and registers by "
        "specifying a Maximum Delay between each. The clock reference time is zero.");
    const std::pair<int, const char*> radios[] = {
        {TCnsDlgGlobal::kSpecifyFrequency, "Specify Clock Frequency:"},
        {TCnsDlgGlobal::kSpecifyPeriod, "Specify Clock Period:"},
        {TCnsDlgGlobal::kSpecifyDelays, "Specify Maximum Delay Between all:"}};
    for (const auto& [id, text] : radios)
        EXPECT_EQ(qobject_cast<QAbstractButton*>(page.GetControl(id))->text(), text);
    QStringList labels;
    for (const QLabel* label : page.findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Input Ports to Registers:", "Registers to Registers:",
                             "Registers to Output Ports:", "Inputs to Outputs", "MHz", "ns"})
        EXPECT_TRUE(labels.contains(QLatin1String(text))) << text;
    // Unlike the Clock page, this one starts with the frequency chosen, which is why the tests can
    // type a frequency at once.
    EXPECT_TRUE(
        qobject_cast<QAbstractButton*>(page.GetControl(TCnsDlgGlobal::kSpecifyFrequency))->isChecked());
    EXPECT_EQ(Text(page, TCnsDlgGlobal::kPeriod), "");
    EXPECT_TRUE(page.GetControl(TCnsDlgGlobal::kFrequency)->isEnabled());
    EXPECT_FALSE(page.GetControl(TCnsDlgGlobal::kPeriod)->isEnabled());
    // While the clock is given by frequency, the register delays follow from it and cannot be
    // typed.
    EXPECT_FALSE(page.GetControl(TCnsDlgGlobal::kRegisterToRegister)->isEnabled());
    // The delay from inputs to outputs does not follow from the clock, so it stays open in this
    // mode.
    EXPECT_TRUE(page.GetControl(TCnsDlgGlobal::kInputToOutput)->isEnabled());
    EXPECT_FALSE(page.IsPageModified()) << "a refresh is no edit";
}

TEST_F(GlobalPageTest, FrequencyAndPeriodFollowEachOtherAndApplyReachesTheEngine) {
    ReadDemoDesign();
    TCnsDlgGlobal page;
    page.SetGlobalConOptions(&GlobalOptions());
    ShowPage(page);
    TypeInto(page.GetControl(TCnsDlgGlobal::kFrequency), QStringLiteral("100"));
    // Computed as 1000 / 100 and shown without padding decimals, where the Clock page would show
    // "10.000000".
    EXPECT_EQ(Text(page, TCnsDlgGlobal::kPeriod), "10");
    // The delay between registers is one clock period, so it moves together with the period.
    EXPECT_EQ(Text(page, TCnsDlgGlobal::kRegisterToRegister), "10");
    EXPECT_EQ(WaveLabels(page), (QStringList{"0", "5", "10", "15 ns"}));
    EXPECT_TRUE(page.IsPageModified());
    halvaro_test::SaveReviewPicture(page, QStringLiteral("constraint_page_global"));

    // Changing the choice turns the direction round: the period can be typed now, and the
    // frequency is computed, 1000 / 20 = 50.
    Click(page.GetControl(TCnsDlgGlobal::kSpecifyPeriod));
    EXPECT_FALSE(page.GetControl(TCnsDlgGlobal::kFrequency)->isEnabled());
    TypeInto(page.GetControl(TCnsDlgGlobal::kPeriod), QStringLiteral("20"));
    EXPECT_EQ(Text(page, TCnsDlgGlobal::kFrequency), "50");

    // An emptied delay means no constraint, which the apply reports in the transcript instead of
    // failing.
    ClearField(page.GetControl(TCnsDlgGlobal::kInputToOutput));
    ASSERT_TRUE(page.ApplyPage());
    const QStringList echoed = EchoedLines();
    EXPECT_TRUE(echoed.contains(QStringLiteral("->set register2register 20")))
        << echoed.join('\n').toStdString();
    EXPECT_TRUE(TranscriptLines().contains(QStringLiteral("No constraint for input2output")));
    EXPECT_EQ(TclVariable("register2register"), "20");
    // The table holds the frequency in MHz, worked back from the period that was typed.
    EXPECT_DOUBLE_EQ(api->GetPortTable()->m_dClockFreq, 50.0);
    EXPECT_TRUE(api->IsSaveNeeded());

    // A page made anew reads the clock back from the engine.
    TCnsDlgGlobal again;
    again.SetGlobalConOptions(&GlobalOptions());
    // Sets a frequency in the options that differs from the engine's 50 MHz, so the assertions
    // below show which of the two the page prefers.
    GlobalOptions().m_clockFreq = QStringLiteral("100"); // the project's old frequency does not win
    ShowPage(again);
    EXPECT_EQ(Text(again, TCnsDlgGlobal::kPeriod), "20");
    EXPECT_EQ(Text(again, TCnsDlgGlobal::kFrequency), "50");
}

TEST_F(GlobalPageTest, DefaultsResetTheFourDelaysOnly) {
    // A set of options of the test's own, which leaves the application's alone. It is declared
    // before the page and so outlives it, as the page works on it by pointer.
    ReadDemoDesign();
    // The first values an option takes are its defaults.
    TGlobalConOptions options;
    for (TDoubleAsStringOption* delay : {&options.m_input2Register, &options.m_register2Register,
                                         &options.m_register2Output, &options.m_input2Output})
        delay->SetValue(QStringLiteral("5"));
    TCnsDlgGlobal page;
    page.SetGlobalConOptions(&options);
    ShowPage(page);
    // Typing the frequency moves the delay between registers to 10, and the 7 below changes
    // another one, so Defaults has real edits to undo.
    TypeInto(page.GetControl(TCnsDlgGlobal::kFrequency), QStringLiteral("100"));
    TypeInto(page.GetControl(TCnsDlgGlobal::kInputToOutput), QStringLiteral("7"));
    // Sends the command by its id straight to the page, without a button.
    page.OnCommand(flow_id::kDefaults);
    for (int id : {TCnsDlgGlobal::kInputToRegister, TCnsDlgGlobal::kRegisterToRegister,
                   TCnsDlgGlobal::kRegisterToOutput, TCnsDlgGlobal::kInputToOutput})
        EXPECT_EQ(Text(page, id), "5") << id;
    // The clock fields stay as typed, even though the delay between registers is now 5 and no
    // longer equals the period of 10.
    EXPECT_EQ(Text(page, TCnsDlgGlobal::kFrequency), "100");
    EXPECT_EQ(Text(page, TCnsDlgGlobal::kPeriod), "10");
}

// Mended: a design whose delays were given one by one shows them so on a new
// page; starting on the frequency would let the next apply overwrite them.
TEST_F(GlobalPageTest, DelaysGivenOneByOneStayChosenOnANewPage) {
    ReadDemoDesign();
    {
        // The first page is gone before the second is made, so the delays can only come back from
        // the engine or the options.
        TCnsDlgGlobal page;
        page.SetGlobalConOptions(&GlobalOptions());
        ShowPage(page);
        // The delay fields are locked until this choice is made, and TypeInto asserts that a field
        // is enabled.
        Click(page.GetControl(TCnsDlgGlobal::kSpecifyDelays));
        EXPECT_TRUE(page.GetControl(TCnsDlgGlobal::kRegisterToRegister)->isEnabled());
        TypeInto(page.GetControl(TCnsDlgGlobal::kInputToRegister), QStringLiteral("3"));
        TypeInto(page.GetControl(TCnsDlgGlobal::kRegisterToRegister), QStringLiteral("8"));
        TypeInto(page.GetControl(TCnsDlgGlobal::kRegisterToOutput), QStringLiteral("4"));
        ASSERT_TRUE(page.ApplyPage());
    }
    // Overwrites the remembered group, so the choice checked below cannot rest on a value the
    // first page may have left in the options.
    GlobalOptions().m_whichGroup = 0;
    TCnsDlgGlobal page;
    page.SetGlobalConOptions(&GlobalOptions());
    ShowPage(page);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(page.GetControl(TCnsDlgGlobal::kSpecifyDelays))->isChecked());
    EXPECT_EQ(Text(page, TCnsDlgGlobal::kInputToRegister), "3");
    EXPECT_EQ(Text(page, TCnsDlgGlobal::kRegisterToRegister), "8");
    EXPECT_EQ(Text(page, TCnsDlgGlobal::kRegisterToOutput), "4");
    EXPECT_FALSE(page.GetControl(TCnsDlgGlobal::kFrequency)->isEnabled());
    // Applies without an edit: the three different delays must survive, where an apply by
    // frequency would derive them from one period.
    ASSERT_TRUE(page.ApplyPage());
    EXPECT_EQ(TclVariable("input2register"), "3");
    EXPECT_EQ(TclVariable("register2register"), "8");
    EXPECT_EQ(TclVariable("register2output"), "4");

    ClearField(page.GetControl(TCnsDlgGlobal::kRegisterToRegister));
    ASSERT_TRUE(page.ApplyPage());
    EXPECT_TRUE(TranscriptLines().contains(QStringLiteral("No constraint for register2register")));
    // Without a constraint the variable is not emptied but holds this very large number, the same
    // value the clock tests treat as an unconstrained period.
    EXPECT_EQ(TclVariable("register2register"), "2147483647.0");
}

} // namespace

// The wizard's global step: a Global page on the wizard's copy of the
// options, whose clock reaches the engine when the wizard finishes.
TEST_F(GlobalPageTest, TheWizardStepEditsItsCopyAndRunsTheClockOnFinish) {
    ReadDemoDesign();
    TCnsWizardStep step;
    // Declared before the page so that it is destroyed after it: the page keeps a pointer into
    // these options.
    TOptions copy;
    std::unique_ptr<TFlowPage> created(step.CreateGlobalPage(copy));
    auto* page = qobject_cast<TCnsDlgGlobal*>(created.get());
    ASSERT_NE(page, nullptr);
    // Compares addresses: the page has to edit the wizard's copy itself and not the application's
    // options.
    EXPECT_EQ(page->GetGlobalConOptions(), &copy.GetGlobalConOptions());
    ShowPage(*page);
    TypeInto(page->GetControl(TCnsDlgGlobal::kFrequency), QStringLiteral("100"));
    // Does the work of the wizard's finish. The checks after it read the engine, where 100 MHz has
    // to arrive as a delay of 10 ns and as the table's clock frequency.
    step.ApplyAndRun(*page);
    EXPECT_EQ(TclVariable("register2register"), "10");
    EXPECT_DOUBLE_EQ(api->GetPortTable()->m_dClockFreq, 100.0);
}
