// The synthesis wizard's global-constraints step with the constraint
// editor's own Global page, in Halvaro started as the program starts: the
// step begins from the project's constraints and sends only what changed.

#include "DemoDesignFixture.h"
#include "constraints/pages/TCnsDlgGlobal.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/base/FlowDialogRunner.h"
#include "flow/base/FlowIds.h"
#include "flow/pages/TActiveReview.h"
#include "flow/settings/TFlowDialogs.h"
#include "flow/wizard/TWizard.h"
#include "options/TGlobalConOptions.h"
#include "options/TOptions.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

constexpr int kQuickSetupFrequency = 1347;

class WizardGlobalStepTest : public DemoDesignTest {
protected:
    static void SetUpTestSuite() {
        DemoDesignTest::SetUpTestSuite();
        TFlowDialogs::Install();
    }
    static void TearDownTestSuite() {
        SetFlowDialogRunner(nullptr);
        TFrameDialogs::Install(nullptr);
        DemoDesignTest::TearDownTestSuite();
    }

    // Quick Setup: the demo design for iCE40 at this frequency, Run Flow.
    void RunQuickSetupAt(const QString& megahertz) {
        ChooseTechnology("Lattice", "iCE40");
        for (const char* file : {"traffic.vhd", "blink.vhd", "fifo.v", "demo_top.v"})
            AddDemoFile(file);
        TActiveReview* page = bar->GetQuickSetupPage();
        page->OnSetActive();
        TypeInto(page->GetControl(kQuickSetupFrequency), megahertz);
        QPushButton* runFlow = page->GetButton(flow_id::kRunFlow);
        page->UpdateFlowButtons();
        ASSERT_TRUE(runFlow->isEnabled());
        runFlow->click();
        ASSERT_TRUE(TranscriptLines().contains(QStringLiteral("Info: Finished Synthesis run")));
    }
    // Next up to the Global page; its frequency field.
    static QLineEdit* GoToGlobalStep(TWizard& wizard) {
        auto* global = qobject_cast<TCnsDlgGlobal*>(wizard.GetGlobalPage());
        EXPECT_NE(global, nullptr) << "the constraint editor's own page";
        while (global && wizard.GetPage(wizard.GetActiveIndex()) != global &&
               wizard.GetNextButton()->isEnabled())
            wizard.GetNextButton()->click();
        return global ? qobject_cast<QLineEdit*>(global->GetControl(TCnsDlgGlobal::kFrequency)) : nullptr;
    }
    QStringList SetCommandsSince(qsizetype first) const {
        return TranscriptLines().mid(first).filter(QRegularExpression(QStringLiteral("^->set \\w+2\\w+ ")));
    }
};

} // namespace

// 40 MHz in Quick Setup and a run; the wizard shows 40 MHz, Next and Finish
// send no path delay of its own, and Quick Setup keeps its frequency (two
// real runs of the flow).
TEST_F(WizardGlobalStepTest, FinishWithoutChangesKeepsTheClock) {
    RunQuickSetupAt(QStringLiteral("40"));
    const qsizetype first = TranscriptLines().size();
    QString shown;
    RunSynthesisWizard([&](TWizard& wizard) {
        QLineEdit* frequency = GoToGlobalStep(wizard);
        ASSERT_NE(frequency, nullptr);
        shown = frequency->text();
        wizard.GetNextButton()->click();
        wizard.GetFinishButton()->click();
    });
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(shown, "40") << "the step starts from the project's clock";
    const QStringList sent = SetCommandsSince(first);
    EXPECT_TRUE(sent.filter(QStringLiteral("2147483647")).isEmpty()) << sent.join('\n').toStdString();
    EXPECT_EQ(GlobalOptions().m_clockFreq.GetValue(), "40");
    auto* frequency = qobject_cast<QLineEdit*>(bar->GetQuickSetupPage()->GetControl(kQuickSetupFrequency));
    EXPECT_EQ(frequency->text(), "40") << "Quick Setup shows the clock after the wizard";
    EXPECT_EQ(Eval(QStringLiteral("set register2register")).toDouble(), 25.0);
}

// A frequency changed in the wizard reaches the engine as the three path
// delays of its period, nothing else (a real read and run of the demo).
TEST_F(WizardGlobalStepTest, AChangedClockSendsItsPathDelays) {
    RunQuickSetupAt(QStringLiteral("40"));
    const qsizetype first = TranscriptLines().size();
    RunSynthesisWizard([&](TWizard& wizard) {
        QLineEdit* frequency = GoToGlobalStep(wizard);
        ASSERT_NE(frequency, nullptr);
        TypeInto(frequency, QStringLiteral("50"));
        wizard.GetNextButton()->click();
        wizard.GetFinishButton()->click();
    });
    QCoreApplication::sendPostedEvents();
    const QStringList sent = SetCommandsSince(first);
    EXPECT_TRUE(sent.filter(QStringLiteral("2147483647")).isEmpty()) << sent.join('\n').toStdString();
    EXPECT_EQ(Eval(QStringLiteral("set register2register")).toDouble(), 20.0)
        << sent.join('\n').toStdString();
    EXPECT_EQ(Eval(QStringLiteral("set input2register")).toDouble(), 20.0);
    EXPECT_EQ(GlobalOptions().m_clockFreq.GetValue(), "50");
}
