/*
 * Checks the font arithmetic, the working copies of colour groups and the settings dialog that
 * edits them. A configuration is loaded into copies, the controls change the copies, and Store
 * writes them back, so the configuration keeps its old values until then. The dialog tests start
 * from the shipped VHDL language file, drive the real widgets by their ids and compare the
 * configuration before and after Store.
 */
#include "app/textviews/LanguageFile.h"
#include "app/textviews/TColorGroupCopies.h"
#include "app/textviews/TConfigDlg.h"
#include "app/textviews/TSECEditLangConfig.h"
#include "text_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>

namespace {

TEST(ColorGroupCopies, FontHeightsAndPointSizesAtTheScreensResolution) {
    // A point is 1/72 inch, so 10 points at 96 dpi is 10 * 96 / 72 = 13.3, rounded to 13 and
    // stored negative. Going back, 13 * 72 / 96 = 9.75 rounds up to 10, so the size survives the
    // round trip.
    EXPECT_EQ(PointsToFontHeight(10, 96), -13);
    EXPECT_EQ(FontHeightToPoints(-13, 96), 10);
    EXPECT_EQ(PointsToFontHeight(12, 96), -16);
    EXPECT_EQ(FontHeightToPoints(-16, 96), 12);
    EXPECT_EQ(MulDiv(5, 3, 2), 8) << "halves round away from zero";
    EXPECT_EQ(MulDiv(-5, 3, 2), -8);
    // A zero divisor gives -1 instead of dividing. Since -1 can also be a genuine quotient, the
    // result alone does not prove a failure.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(ColorGroupCopies, AutomaticTextColoursReachEveryAutomaticGroup) {
    TSECEditLangConfig config(QStringLiteral("Test"));
    TColorGroup comment;
    comment.name = comment.displayName = QStringLiteral("Comment");
    comment.foreground = QColor(0, 128, 0);
    comment.foregroundAutomatic = false;
    config.SetGroup(comment);
    TColorGroupCopies copies;
    copies.Load(config, 96);
    QPalette palette;
    palette.setColor(QPalette::Text, QColor(10, 10, 10));
    palette.setColor(QPalette::Base, QColor(250, 250, 240));
    const int text = copies.GetTextIndex();
    // Red is passed for both colours, but the two true flags make them automatic, so the palette's
    // Text and Base must win over it.
    copies.TakeControls(text, true, true, Qt::red, Qt::red, palette);
    const QList<TColorGroup>& groups = copies.GetGroups();
    EXPECT_EQ(groups[text].foreground, QColor(10, 10, 10));
    EXPECT_EQ(groups[text].background, QColor(250, 250, 240));
    // The index is looked up in the configuration but used on the copies, so both lists have to
    // keep the same order.
    const TColorGroup& number = groups[config.FindGroup("Number")];
    EXPECT_EQ(number.foreground, QColor(10, 10, 10)) << "Number follows Text at once";
    EXPECT_EQ(number.background, QColor(250, 250, 240));
    const TColorGroup& selection = groups[copies.GetSelectionIndex()];
    EXPECT_EQ(selection.foreground, QColor(250, 250, 240)) << "Text Selection shows them swapped";
    EXPECT_EQ(selection.background, QColor(10, 10, 10));
    EXPECT_EQ(groups[config.FindGroup("Comment")].foreground, QColor(0, 128, 0)) << "a set colour stays";
    EXPECT_EQ(config.GetGroups()[text].foreground, QColor(Qt::black)) << "the configuration waits for Store";

    copies.TakeControls(config.FindGroup("Comment"), false, false, QColor(1, 2, 3), QColor(4, 5, 6), palette);
    copies.Store(config, 96);
    EXPECT_EQ(config.GetGroup("Comment")->background, QColor(4, 5, 6));
    EXPECT_FALSE(config.GetGroup("Comment")->backgroundAutomatic);
}

class ConfigDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ReadLanguageFile(QStringLiteral(HALVARO_INSTALL_ROOT "/data/vhdl.ini"), config));
        dialog.Load(&config);
    }
    // Gives null when the id belongs to a widget of another type, so a wrong pairing of id and
    // type shows up as a null pointer.
    template <class Widget> Widget* Control(int id) { return qobject_cast<Widget*>(dialog.Control(id)); }

    // Declared before the dialog and so destroyed after it, which keeps the pointer passed to Load
    // valid for the dialog's whole life.
    TSECEditLangConfig config{QStringLiteral("VHDL Files")};
    TConfigDlg dialog;
};

TEST_F(ConfigDialogTest, OpensOnTheConfigurableGroupsTheFontAndTheOptions) {
    EXPECT_EQ(dialog.windowTitle(), "Font and Color Settings");
    auto* list = Control<QListWidget>(TConfigDlg::kGroupList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item(0)->text(), "Text");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->count(), 13);
    EXPECT_EQ(Control<QLabel>(TConfigDlg::kFontSize)->text(),
              QStringLiteral("%1 pt").arg(config.font.pointSize));
    EXPECT_EQ(Control<QLineEdit>(TConfigDlg::kTabSize)->text(), "4");
    EXPECT_FALSE(Control<QPushButton>(TConfigDlg::kForeColor)->isEnabled()) << "Text's colours are automatic";
    EXPECT_TRUE(Control<QCheckBox>(TConfigDlg::kForeAutomatic)->isChecked());
    list->setCurrentRow(list->row(list->findItems("Comment", Qt::MatchExactly).first()));
    EXPECT_EQ(dialog.GetSelectedGroup()->name, "Comment");
    EXPECT_TRUE(Control<QPushButton>(TConfigDlg::kForeColor)->isEnabled());
}

TEST_F(ConfigDialogTest, AColourTakenFromAWellReachesTheConfigurationOnlyThroughStore) {
    auto* list = Control<QListWidget>(TConfigDlg::kGroupList);
    list->setCurrentRow(list->row(list->findItems("Keyword", Qt::MatchExactly).first()));
    dialog.OnColorChosen(TConfigDlg::kForeColor, QColor(200, 10, 10));
    EXPECT_EQ(dialog.GetSelectedGroup()->foreground, QColor(200, 10, 10));
    EXPECT_EQ(config.GetGroup("Keyword")->foreground, QColor(0, 0, 255)) << "Cancel would change nothing";
    // The height of -16 becomes 16 * 72 / 96 = 12 points at 96 dpi, and the weight of 700 ends up
    // as the bold flag.
    dialog.OnFontChosen({QStringLiteral("Monospace"), -16, true, 700});
    EXPECT_EQ(dialog.GetFontPointSize(), 12);
    Control<QLineEdit>(TConfigDlg::kTabSize)->setText("8");
    Control<QCheckBox>(TConfigDlg::kShowWhitespace)->setChecked(true);
    dialog.Store(config);
    EXPECT_EQ(config.GetGroup("Keyword")->foreground, QColor(200, 10, 10));
    EXPECT_EQ(config.font.pointSize, 12);
    EXPECT_TRUE(config.font.italic);
    EXPECT_TRUE(config.font.bold);
    EXPECT_EQ(config.options.tabSize, 8);
    EXPECT_TRUE(config.options.showWhitespace);
}

TEST_F(ConfigDialogTest, ResetAllShowsTheConfigurationsValuesAgain) {
    Control<QLineEdit>(TConfigDlg::kTabSize)->setText("2");
    // No row was chosen, so this changes the background of Text, the group selected when the
    // dialog opens.
    dialog.OnColorChosen(TConfigDlg::kBackColor, QColor(1, 1, 1));
    dialog.OnResetAll();
    EXPECT_EQ(Control<QLineEdit>(TConfigDlg::kTabSize)->text(), "4");
    EXPECT_EQ(dialog.GetCopies().GetGroups(), config.GetGroups());
    dialog.Store(config);
    EXPECT_EQ(config.options.tabSize, 4);
}

} // namespace
