/*
 * Checks the header of help text that TExpPropSheet puts above its pages, from the bare layout
 * rules up to shown sheets and wizards. Whether there is a header depends on the installed
 * TExtendedHelpSetting, and its texts come from the pages. Several tests build the same sheet
 * twice, with the option off as a baseline and then with it on, so the difference in position is
 * the header alone. The baseline is made in an inner scope and outlives its setting, so a sheet
 * already shown must not change when another setting is installed.
 */
#include "app/gui_util/TExpPropPage.h"
#include "app/gui_util/TExpPropSheet.h"
#include "app/gui_util/TExtendedHelpSetting.h"
#include "app/gui_util/TextMeasure.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The user's help-text choice, installed while it lives.
class HelpSetting : public TExtendedHelpSetting {
public:
    // m_on is set before Install runs, so the setting is complete when others can see it. Each
    // object puts back the one it found, so settings must end in reverse order of creation, which
    // nested scopes ensure.
    explicit HelpSetting(bool on) : m_on(on), m_previous(Install(this)) {}
    ~HelpSetting() override { Install(m_previous); }
    bool GetExtendedHelpText() const override { return m_on; }

private:
    bool m_on;
    TExtendedHelpSetting* m_previous;
};

class HelpPage : public TExpPropPage {
public:
    // With mayLeave false the page refuses to give up its place. The fixed minimum size makes the
    // pages equally large whatever their help text, so sheets can be compared.
    explicit HelpPage(QString help, bool mayLeave = true) : m_help(std::move(help)), m_mayLeave(mayLeave) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Some settings")));
        setMinimumSize(300, 150);
    }
    QString GetHelpText() const override { return m_help; }
    bool OnKillActive() override { return m_mayLeave; }

private:
    QString m_help;
    bool m_mayLeave;
};

const QString kShort = QStringLiteral("Name the HDL files of the design.");
const QString kLong = QStringLiteral("Choose the technology and device the design is synthesized for. The "
                                     "list shows every technology of the catalogue, grouped by vendor; the "
                                     "device settings follow the technology.");

// A sheet of pages with these help texts, shown.
std::unique_ptr<TExpPropSheet> Sheet(const QStringList& helps, bool wizard = false) {
    // Pages and mode are set before show, since the expected geometry counts on the help texts
    // being known when the sheet is laid out.
    auto sheet = std::make_unique<TExpPropSheet>(QStringLiteral("Options"));
    for (const QString& help : helps)
        sheet->AddPage(new HelpPage(help), QStringLiteral("Page"));
    if (wizard)
        sheet->SetWizardMode();
    sheet->show();
    return sheet;
}

// Measured from the page area's parent, so the tops of two sheets can be compared wherever their
// windows stand.
int PageTop(const TExpPropSheet& sheet) {
    return sheet.GetPageArea()->geometry().top();
}

TEST(ExpPropSheet, HeaderRules) {
    struct Case {
        bool shown;
        bool wizard;
        int maxHeight;
        int pageHeight;
        bool visible;
        int separatorTop;
        int pageOffset;
    };
    // A plain sheet reserves the tallest header: offset 30 and separator 31 hold even when the
    // page's own text is 16 high or missing. A wizard follows the current page: a text of 16 gives
    // offset 16 and separator 17, no text gives 0 and 1. The header is visible when it is switched
    // on and the page's own height is not 0.
    const Case cases[] = {
        {false, false, 30, 30, false, 0, 0}, {true, false, 30, 30, true, 31, 30},
        {true, false, 30, 16, true, 31, 30}, {true, false, 30, 0, false, 31, 30},
        {true, true, 30, 16, true, 17, 16},  {true, true, 30, 0, false, 1, 0},
        {true, false, 0, 0, false, 1, 0},
    };
    for (const Case& c : cases) {
        // 13 and 373 are the left and right margins, so the title below is 373 - 13 = 360 wide.
        const auto layout =
            TExpPropSheet::LayoutHeader(c.shown, c.wizard, c.maxHeight, c.pageHeight, 13, 373);
        EXPECT_EQ(layout.visible, c.visible);
        EXPECT_EQ(layout.pageOffset, c.pageOffset);
        // With the header off, just the visibility and the offset are checked; the two rectangles
        // are not compared.
        if (c.shown) {
            EXPECT_EQ(layout.title, QRect(13, 0, 360, c.pageHeight));
            EXPECT_EQ(layout.separator, QRect(13, c.separatorTop, 373, 2));
        }
    }
}

TEST(ExpPropSheet, HeaderHeightsFollowTheWrappedTexts) {
    HelpSetting on(true);
    const auto sheet = Sheet({kShort, QString(), kLong});
    int left = 0;
    int right = 0;
    sheet->GetHeaderMargins(left, right);
    EXPECT_EQ(left, 13);
    EXPECT_EQ(right, sheet->width() - 27);
    const QFont font = GetGuiFont();
    EXPECT_EQ(sheet->GetTextHeaderHeight(QString()), 0);
    // The text is wrapped at the title's width, right - left, and gets 2 pixels more. An empty
    // text has height 0, not 2.
    EXPECT_EQ(sheet->GetTextHeaderHeight(kLong), CalcWrappedTextHeight(kLong, &font, right - left) + 2);
    EXPECT_GT(sheet->GetTextHeaderHeight(kLong), sheet->GetTextHeaderHeight(kShort));
    EXPECT_EQ(sheet->GetMaxHeaderHeight(), sheet->GetTextHeaderHeight(kLong));
    EXPECT_EQ(sheet->GetPageHeaderHeight(), sheet->GetTextHeaderHeight(kShort)) << "the first page's text";
}

TEST(ExpPropSheet, PagesWithoutHelpTextHideTheHeaderAndMoveNothing) {
    std::unique_ptr<TExpPropSheet> plain;
    {
        HelpSetting off(false);
        plain = Sheet({QString(), QString()});
    }
    HelpSetting on(true);
    const auto sheet = Sheet({QString(), QString()});
    // The header counts as shown because the option is on. With no text on either page its height
    // is 0, so its controls exist but stay hidden and the sheet keeps its plain size.
    EXPECT_TRUE(sheet->IsHeaderShown());
    EXPECT_EQ(sheet->GetMaxHeaderHeight(), 0);
    ASSERT_NE(sheet->GetTitleControl(), nullptr);
    EXPECT_FALSE(sheet->GetTitleControl()->isVisible());
    EXPECT_FALSE(sheet->GetSeparator()->isVisible());
    EXPECT_EQ(sheet->size(), plain->size());
    EXPECT_EQ(sheet->GetPageArea()->geometry(), plain->GetPageArea()->geometry());
}

TEST(ExpPropSheet, WithTheOptionOffItIsAPlainSheet) {
    HelpSetting off(false);
    const auto sheet = Sheet({kShort, kLong});
    EXPECT_FALSE(sheet->IsHeaderShown());
    EXPECT_EQ(sheet->GetTitleControl(), nullptr);
    // Setting a title on a sheet without a header must not create the control late.
    sheet->SetPageTitle(kLong);
    EXPECT_EQ(sheet->GetTitleControl(), nullptr);
}

TEST(ExpPropSheet, PlainSheetMakesRoomForTheLongestTextOnce) {
    std::unique_ptr<TExpPropSheet> plain;
    {
        HelpSetting off(false);
        plain = Sheet({kShort, kLong});
    }
    HelpSetting on(true);
    const auto sheet = Sheet({kShort, kLong});
    const int maxHeight = sheet->GetMaxHeaderHeight();
    // The whole sheet grows by the tallest header, so the pages move down without losing height.
    EXPECT_EQ(sheet->height(), plain->height() + maxHeight);
    EXPECT_EQ(PageTop(*sheet), PageTop(*plain) + maxHeight);
    QLabel* title = sheet->GetTitleControl();
    EXPECT_TRUE(title->isVisible());
    EXPECT_TRUE(title->wordWrap());
    EXPECT_EQ(title->text(), kShort);
    // 40 is the left margin of 13 plus the 27 kept free at the right. The title is as high as its
    // own text, while the room above the pages and the separator follow the longest text.
    EXPECT_EQ(title->geometry(), QRect(13, 0, sheet->width() - 40, sheet->GetTextHeaderHeight(kShort)));
    EXPECT_EQ(sheet->GetSeparator()->geometry().top(), maxHeight + 1);
    EXPECT_EQ(sheet->GetSeparator()->frameShadow(), QFrame::Sunken);

    ASSERT_TRUE(sheet->SetActivePage(1));
    EXPECT_EQ(title->text(), kLong);
    EXPECT_EQ(title->height(), maxHeight);
    EXPECT_EQ(PageTop(*sheet), PageTop(*plain) + maxHeight) << "a plain sheet moves its pages once";
}

TEST(ExpPropSheet, WizardMovesEachPageBelowItsOwnHeader) {
    std::unique_ptr<TExpPropSheet> plain;
    {
        HelpSetting off(false);
        plain = Sheet({kLong, QString(), kShort}, true);
    }
    HelpSetting on(true);
    const auto wizard = Sheet({kLong, QString(), kShort}, true);
    const auto buttons = wizard->findChildren<QPushButton*>();
    // The pages hold just a label, so these are the sheet's own buttons. Picking them by index
    // relies on the sheet creating Back, Next and Finish first, in that order.
    ASSERT_EQ(buttons.size(), 4);
    QPushButton* back = buttons[0];
    QPushButton* next = buttons[1];
    QPushButton* finish = buttons[2];
    EXPECT_EQ(back->text(), "< &Back");
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(finish->isEnabled());
    EXPECT_EQ(PageTop(*wizard), PageTop(*plain) + wizard->GetTextHeaderHeight(kLong));

    next->click();
    EXPECT_EQ(wizard->GetActiveIndex(), 1);
    // This page has no help text, so the page area goes back up to the baseline instead of leaving
    // a gap.
    EXPECT_FALSE(wizard->GetTitleControl()->isVisible());
    EXPECT_EQ(PageTop(*wizard), PageTop(*plain));

    next->click();
    // The offset is taken from the baseline again, so nothing of the first page's taller header
    // remains.
    EXPECT_EQ(PageTop(*wizard), PageTop(*plain) + wizard->GetTextHeaderHeight(kShort));
    EXPECT_EQ(wizard->GetSeparator()->geometry().top(), wizard->GetTextHeaderHeight(kShort) + 1);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(finish->isEnabled());
    finish->click();
    EXPECT_EQ(wizard->result(), TExpPropSheet::kIdWizardFinish);
}

TEST(ExpPropSheet, APageThatRefusesToBeLeftStays) {
    HelpSetting on(true);
    TExpPropSheet sheet(QStringLiteral("Options"));
    sheet.AddPage(new HelpPage(kShort, false), QStringLiteral("First"));
    sheet.AddPage(new HelpPage(kLong), QStringLiteral("Second"));
    sheet.show();
    // A refusal has to leave both the index and the title as they were, or the header would
    // describe a page that is not on view.
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.GetTitleControl()->text(), kShort);
}

} // namespace
