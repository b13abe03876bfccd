// The Technology tab in a started Halvaro with the shipped catalogue: a
// designer picks iCE40, takes the HX8K and loads the library.

#include "app/gui_util/tcleval.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/base/FlowIds.h"
#include "flow/base/THtmlButton.h"
#include "flow/pages/TDeviceSettings.h"
#include "flow/pages/TDeviceSettingsAdv.h"
#include "flow_test_helpers.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TLookUpOption.h"
#include "options/TOptions.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Each test begins with the device page already active, and page is borrowed from bar, so it is
// only good while the started frame lives.
class TechnologyTabTest : public Grade3FlowTest {
protected:
    void SetUp() override {
        Grade3FlowTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so this stops here
        // before bar is used.
        ASSERT_FALSE(HasFatalFailure());
        bar->ShowMode(true);
        page = bar->GetTechnologySettingsPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->ActivatePage());
    }

    TDeviceSettings* page = nullptr;
};

TEST_F(TechnologyTabTest, TheTabLeadsTheAdvancedFlowWithBothPages) {
    EXPECT_EQ(OuterTabLabels(*bar).value(0), QStringLiteral("Technology"));
    EXPECT_EQ(bar->GetActivePage(), page);
    // isHidden tells whether the control itself was hidden, whatever its parents show, so the
    // check does not depend on the page being on screen.
    EXPECT_TRUE(page->GetControl(1287)->isHidden()) << "the start-up switch is the wizard's";
    EXPECT_TRUE(bar->GetTechnologyAdvancedPage()->ActivatePage());
    EXPECT_EQ(bar->GetActivePage(), bar->GetTechnologyAdvancedPage());
}

TEST_F(TechnologyTabTest, Ice40Hx8kReachesTheEngineAndItsLibraryLoads) {
    TDeviceSettingsCtrl::SelectTechnology(page->GetTree(), QStringLiteral("Lattice"),
                                          QStringLiteral("iCE40"));
    EXPECT_EQ(Options().GetFamily(), QStringLiteral("iCE40"));
    QComboBox* parts = page->GetPartCombo();
    const int hx8k = parts->findText(QStringLiteral("iCE40HX8K"));
    ASSERT_GE(hx8k, 0);
    parts->setCurrentIndex(hx8k);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the test sends
    // it by hand to have the page take the part.
    emit parts->activated(hx8k);
    EXPECT_EQ(page->GetPackageCombo()->currentText(), QStringLiteral("CT256"));
    EXPECT_EQ(bar->GetTargetLibraryName(), QStringLiteral("ice40"));
    EXPECT_FALSE(bar->IsAsicTarget());
    EXPECT_FALSE(page->GetLogo()->isHidden()) << "the vendor's page";

    // The part and package are read back as Tcl variables, so the pages are applied to the engine
    // first.
    ASSERT_TRUE(bar->ReapplyPages());
    EXPECT_EQ(Eval(QStringLiteral("set part")), QStringLiteral("iCE40HX8K"));
    EXPECT_EQ(Eval(QStringLiteral("set package")), QStringLiteral("CT256"));

    QPushButton* load = page->GetButton(flow_id::kRunPage);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->text(), QStringLiteral("Load Library"));
    page->UpdateFlowButtons();
    // click() does nothing on a disabled button, so without this check a missing library command
    // would be harder to explain.
    ASSERT_TRUE(load->isEnabled());
    load->click();
    const QStringList lines = TranscriptLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("->load_library ice40"))) << lines.join('\n').toStdString();
    // The loop covers the whole transcript, so an error from before the load fails the test too.
    for (const QString& line : lines)
        EXPECT_FALSE(line.startsWith(QStringLiteral("Error"))) << line.toStdString();
}

} // namespace
