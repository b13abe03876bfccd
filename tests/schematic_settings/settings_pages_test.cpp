// The schematic viewer's three settings pages over an option group, driven
// as a designer uses them.

#include "app/gui_util/TRecordingFileChooser.h"
#include "options/TSchViewOpts.h"
#include "schematic/settings/TNlviewPropPage.h"
#include "schematic/settings/TNlviewPropPage2.h"
#include "schematic/settings/TNlviewPropPage3.h"
#include "widgets/schematic/model/Properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Points each settings page at an option group with default values, works its widgets or calls its
// handlers directly, and then reads the group back. Edits wait in the page until OnOK or OnApply
// writes them; the colour schemes are the exception and reach the group at once. IsModified
// follows along, so the tests check it both after loading and after changes.
class SchematicPagesTest : public ::testing::Test {
protected:
    void SetUp() override { options.SetDefaults(true); }
    TSchViewOpts options;
};

class GeneralPageTest : public SchematicPagesTest {
protected:
    void SetUp() override {
        SchematicPagesTest::SetUp();
        page.SetOptionsTarget(&options);
    }
    // The width is set first, so the page passes through a mixed pair of sides; only the state
    // after both is checked.
    void TypeSides(double width, double height) {
        page.GetWidthEdit()->setValue(width);
        page.GetHeightEdit()->setValue(height);
    }
    // QComboBox emits activated() only for a user's own choice, so the handler is called here
    // directly.
    void Choose(const QString& name) {
        page.GetSizeBox()->setCurrentIndex(page.GetSizeBox()->findText(name));
        page.OnSheetSizeSelected();
    }
    // Compares the sides as displayed, rounded to two decimals, and not the stored values.
    QString Sides() const {
        return page.GetWidthEdit()->cleanText() + " x " + page.GetHeightEdit()->cleanText();
    }
    bool Landscape() const {
        // Exactly one of the two buttons must be checked, whichever the answer is.
        EXPECT_NE(page.GetLandscapeButton()->isChecked(), page.GetPortraitButton()->isChecked());
        return page.GetLandscapeButton()->isChecked();
    }
    // As a member of the derived fixture the page is destroyed before the options it points to.
    TNlviewPropPage page;
};

TEST_F(GeneralPageTest, LoadsTheTargetUnmodified) {
    EXPECT_EQ(page.GetTitle(), "General");
    EXPECT_EQ(Sides(), "8.50 x 11.00");
    EXPECT_EQ(page.GetSizeBox()->currentText(), "A");
    EXPECT_FALSE(Landscape());
    EXPECT_EQ(page.GetLatchEdit()->value(), 100);
    EXPECT_FALSE(page.IsModified());
}

TEST_F(GeneralPageTest, TypedSidesChooseOrientationAndSizeName) {
    struct Case {
        double width, height;
        const char* name;
        bool landscape;
    };
    // A size name holds in both orientations. A4's long side is 297 mm or 11.6929 inches, so the
    // typed 11.69 must still be recognised. Equal sides count as landscape, and 7 x 11 fits no
    // named size.
    for (const Case& c : {
             Case{11, 8.5, "A", true},
             Case{11.69, 8.27, "A4", true},
             Case{8.27, 11.69, "A4", false},
             Case{10, 10, "User", true},
             Case{34, 22, "D", true},
             Case{7, 11, "User", false},
         }) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        TypeSides(c.width, c.height);
        EXPECT_EQ(page.GetSizeBox()->currentText(), c.name);
        EXPECT_EQ(Landscape(), c.landscape);
    }
    EXPECT_TRUE(page.IsModified());
}

TEST_F(GeneralPageTest, ANamedSizeFillsTheSidesInTheOrientationShown) {
    Choose("D");
    EXPECT_EQ(Sides(), "22.00 x 34.00") << "portrait";
    page.GetLandscapeButton()->click();
    EXPECT_EQ(Sides(), "34.00 x 22.00") << "landscape swaps the sides";
    // The orientation chosen before is kept, so the long side of A3 goes into the width.
    Choose("A3");
    EXPECT_EQ(Sides(), "16.54 x 11.69");
    Choose("User");
    EXPECT_EQ(Sides(), "16.54 x 11.69") << "User leaves the sides alone";
    EXPECT_EQ(page.GetSizeBox()->currentText(), "User");
    page.GetPortraitButton()->click();
    EXPECT_EQ(Sides(), "11.69 x 16.54");
    EXPECT_FALSE(Landscape());
    // Equal sides turn the page to landscape, so the click on portrait is a real change that swaps
    // 10 with 10.
    TypeSides(10, 10);
    page.GetPortraitButton()->click();
    EXPECT_EQ(Sides(), "10.00 x 10.00") << "equal sides swap to themselves";
}

TEST_F(GeneralPageTest, OkWritesThePageAndUntouchedSidesKeepTheirPrecision) {
    // 210 mm is 8.2677 inches and shows as 8.27, 297 mm is 11.6929 and shows as 11.69. Writing the
    // displayed numbers back would fail the exact comparisons below.
    const float a4Short = 210 / 25.4f;
    const float a4Long = 297 / 25.4f;
    options.SetSheetWidth(a4Long);
    options.SetSheetHeight(a4Short);
    // SetUp loaded the page with the defaults, so it is pointed at the group again to take over
    // the new sides.
    page.SetOptionsTarget(&options);
    EXPECT_EQ(page.GetSizeBox()->currentText(), "A4");
    page.GetLatchEdit()->setValue(5);
    page.GetFitPageBox()->click();
    page.OnOK();
    EXPECT_EQ(options.GetSheetWidth(), a4Long) << "shown as 11.69, kept as it was";
    EXPECT_EQ(options.GetSheetHeight(), a4Short);
    EXPECT_EQ(options.GetLatchFeedbackDepth(), 5);
    EXPECT_EQ(options.GetFitPage(), 1);
    // Once the width is edited its displayed value does count, and OnApply writes it.
    page.GetWidthEdit()->setValue(12.5);
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(options.GetSheetWidth(), 12.5f);
}

TEST_F(GeneralPageTest, BrowseChoosesALogFile) {
    TRecordingFileChooser chooser;
    page.GetLogFileEdit()->setText("old.log");
    // No answer is queued yet, which the chooser treats as a cancelled dialog.
    page.OnBrowseLogfile();
    EXPECT_EQ(page.GetLogFileEdit()->text(), "old.log") << "cancelled";
    EXPECT_FALSE(page.IsModified());
    chooser.QueueAnswer({"/tmp/my logs/sch.log"});
    page.OnBrowseLogfile();
    // The cancelled request was recorded as well, so the one of interest is the last of two.
    ASSERT_EQ(chooser.Requests().size(), 2);
    const TFileRequest& request = chooser.Requests().back();
    EXPECT_EQ(request.mode, TFileRequest::Mode::Save);
    EXPECT_EQ(request.title, "Choose Logfile");
    EXPECT_EQ(request.fileName, "old.log");
    EXPECT_EQ(request.defaultSuffix, "log");
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(request.filters.isEmpty());
    EXPECT_TRUE(request.filters.front().startsWith("Log Files (")) << request.filters.front().toStdString();
    EXPECT_EQ(page.GetLogFileEdit()->text(), "/tmp/my logs/sch.log");
    EXPECT_TRUE(page.IsModified());
    page.OnOK();
    EXPECT_EQ(options.GetLogFile(), "/tmp/my logs/sch.log");
}

TEST_F(SchematicPagesTest, FontDescriptions) {
    struct Case {
        QFont::Weight weight;
        bool italic;
        const char* text;
    };
    // DemiBold is lighter than Bold and is described as Regular.
    for (const Case& c : {
             Case{QFont::Bold, true, "Arial Bold Italic"},
             Case{QFont::Normal, false, "Arial Regular"},
             Case{QFont::Bold, false, "Arial Bold"},
             Case{QFont::Normal, true, "Arial Italic"},
             Case{QFont::DemiBold, false, "Arial Regular"},
         }) {
        QFont font(QStringLiteral("Arial"), 10, c.weight, c.italic);
        EXPECT_EQ(TNlviewPropPage2::GetFontDescription(font), c.text);
    }
}

TEST_F(SchematicPagesTest, DisplayPageEditsShowFlagsRadiusAndFont) {
    TNlviewPropPage2 page;
    page.SetOptionsTarget(&options);
    EXPECT_EQ(page.GetTitle(), "Display");
    EXPECT_EQ(page.GetFontDescriptionEdit()->text(), "Arial Regular");
    EXPECT_EQ(page.GetShowBox(0)->text(), "&Cell names");
    EXPECT_EQ(page.GetShowBox(0)->isChecked(), options.GetShowCellName() != 0);
    EXPECT_FALSE(page.IsModified());
    page.GetShowBox(1)->click(); // instance names
    page.GetSelectionRadiusEdit()->setValue(20);
    // The spin box pulls 25 back to its maximum, so the 20 set just before remains.
    page.GetSelectionRadiusEdit()->setValue(25);
    // Hands over the font directly, with no font dialog to wait for.
    page.OnFontChosen(QFont(QStringLiteral("Courier"), 12, QFont::Bold, true));
    EXPECT_EQ(page.GetFontDescriptionEdit()->text(), "Courier Bold Italic");
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(options.GetFont()->family(), "Arial") << "nothing before OK";
    page.OnOK();
    EXPECT_EQ(options.GetShowInstName(), 1);
    EXPECT_EQ(options.GetCloseEnough(), 20) << "the radius stops at 20";
    EXPECT_EQ(options.GetFont()->family(), "Courier");
    EXPECT_TRUE(options.GetFont()->italic());
}

TEST_F(SchematicPagesTest, ColorsPageListsTheColoursAndChangesTheSelectedOne) {
    TNlviewPropPage3 page;
    page.SetOptionsTarget(&options);
    QListWidget* list = page.GetColorList();
    // Rows 0 to 25 share their numbering with GetColor, so row 2 is the net colour in the checks
    // below.
    ASSERT_EQ(list->count(), 26);
    EXPECT_EQ(list->item(0)->text(), "backgroundcolor");
    EXPECT_EQ(list->item(6)->text(), "Sequential Elements");
    EXPECT_EQ(list->item(25)->text(), "objecthighlight9");
    EXPECT_EQ(page.GetColor(2), options.GetNetColor());
    // Samples the middle of the 16 by 16 icon, away from any border.
    EXPECT_EQ(list->item(2)->icon().pixmap(16, 16).toImage().pixelColor(8, 8),
              schematic::ColorFromRef(options.GetNetColor()));
    EXPECT_FALSE(page.GetChangeButton()->isEnabled());

    list->setCurrentRow(2);
    EXPECT_TRUE(page.GetChangeButton()->isEnabled());
    // Choosing the present colour comes first, while the page is still unmodified; after a real
    // change this check could no longer tell.
    page.OnColorChosen(schematic::ColorFromRef(options.GetNetColor()));
    EXPECT_FALSE(page.IsModified()) << "the same colour changes nothing";
    page.OnColorChosen(QColor(1, 2, 3));
    EXPECT_TRUE(page.IsModified());
    // A real change clears the selection and with it disables the button, so another change needs
    // a new choice in the list.
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_FALSE(page.GetChangeButton()->isEnabled());
    EXPECT_EQ(options.GetNetColor(), RGB(0, 0, 0)) << "nothing before OK";
    page.OnOK();
    EXPECT_EQ(options.GetNetColor(), RGB(1, 2, 3));
}

TEST_F(SchematicPagesTest, ColourSchemesGoToTheTargetAtOnce) {
    TNlviewPropPage3 page;
    page.SetOptionsTarget(&options);
    page.OnSetOldColors();
    // No OnOK has been called: the scheme is already in the group, and the page still reports
    // itself modified.
    EXPECT_EQ(options.GetBackgroundColor(), RGB(0, 0, 0));
    EXPECT_EQ(page.GetColor(0), RGB(0, 0, 0));
    EXPECT_TRUE(page.IsModified());
    page.OnSetDefaultColors();
    EXPECT_EQ(options.GetBackgroundColor(), RGB(255, 255, 255));
    EXPECT_EQ(page.GetColor(0), RGB(255, 255, 255));
    // Without a target a scheme has nowhere to go: the page stays unmodified and OnApply still
    // succeeds.
    TNlviewPropPage3 untargeted;
    untargeted.OnSetOldColors();
    EXPECT_FALSE(untargeted.IsModified());
    EXPECT_TRUE(untargeted.OnApply());
}

} // namespace
