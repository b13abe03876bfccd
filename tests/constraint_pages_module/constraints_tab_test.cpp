// The Module and Signal pages in the advanced bar's Constraints tab, as a
// designer meets them on the demonstration design, and the flow bar's reset
// of the global constraints reaching the Global page.

#include "TreePageFixture.h"
#include "common/review_picture.h"
#include "constraints/pages/TCnsDlgGlobal.h"
#include "constraints/pages/TCnsDlgModule.h"
#include "constraints/pages/TCnsDlgSignal.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "options/TGlobalConOptions.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTreeWidgetItem>

namespace {

using ConstraintsTabTest = TreePageTest;

TEST_F(ConstraintsTabTest, SignalAndModuleComeAfterTheClockAndBeforeThePaths) {
    bar->ShowMode(true);
    QStringList titles;
    for (const auto& [page, title] : bar->GetConstraintPages())
        titles << title;
    const qsizetype signal = titles.indexOf(QStringLiteral("Signal"));
    ASSERT_GE(signal, 0) << titles.join(' ').toStdString();
    EXPECT_LT(titles.indexOf(QStringLiteral("Clock")), signal);
    EXPECT_EQ(titles.value(signal + 1), QStringLiteral("Module"));
    EXPECT_EQ(titles.value(signal + 2), QStringLiteral("Path"));

    auto* module = FindPage<TCnsDlgModule>();
    auto* signalPage = FindPage<TCnsDlgSignal>();
    ASSERT_NE(module, nullptr);
    ASSERT_NE(signalPage, nullptr);
    module->ActivatePage();
    QCoreApplication::processEvents();
    ASSERT_EQ(module->GetTree()->topLevelItemCount(), 1);
    EXPECT_EQ(module->GetTree()->topLevelItem(0)->childCount(), 3);
    ClickNode(*module, Node(*module, {"u_traffic"}));
    Click(module->GetControl(TCnsDlgModule::kNoOpt));
    halvaro_test::SaveReviewPicture(*bar, QStringLiteral("constraint_page_module_in_bar"));
    module->OnApplyButton();
    EXPECT_EQ(EchoedFor(QStringLiteral(".work.traffic.fsm")),
              QStringList{"->set_attribute -view .work.traffic.fsm NOOPT 1"});

    signalPage->ActivatePage();
    QCoreApplication::processEvents();
    ASSERT_EQ(signalPage->GetTree()->topLevelItemCount(), 1);
    EXPECT_EQ(signalPage->GetSelection().size(), 1) << "the first net is chosen";
    halvaro_test::SaveReviewPicture(*bar, QStringLiteral("constraint_page_signal_in_bar"));
}

// Opening a project or starting a new workspace resets the global
// constraints: the bar reaches the Global page through the constraint layer,
// and the quick setup forgets its clock.
TEST_F(ConstraintsTabTest, ResettingTheGlobalConstraintsEmptiesTheGlobalPage) {
    bar->ShowMode(true);
    auto* global = FindPage<TCnsDlgGlobal>();
    ASSERT_NE(global, nullptr);
    global->ActivatePage();
    QCoreApplication::processEvents();
    TypeInto(global->GetControl(TCnsDlgGlobal::kFrequency), QStringLiteral("100"));
    TGlobalConOptions& group = GlobalOptions();
    EXPECT_EQ(group.m_clockFreq.GetText(), "100");
    group.m_input2Register.SetText(QStringLiteral("7"));

    bar->ResetGlobalConstraints();
    EXPECT_EQ(group.m_clockFreq.GetText(), "");
    EXPECT_EQ(group.m_input2Register.GetText(), "");
    EXPECT_EQ(qobject_cast<QLineEdit*>(global->GetControl(TCnsDlgGlobal::kFrequency))->text(), "");

    group.m_clockFreq.SetText(QStringLiteral("50"));
    group.m_whichGroup = 1;
    bar->RefreshQuickSetup();
    EXPECT_EQ(group.m_clockFreq.GetText(), "");
    EXPECT_EQ(group.m_whichGroup.GetValue(), 0);
}

} // namespace
