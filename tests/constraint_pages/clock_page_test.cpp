// The Clock page on the demonstration design with the real engine: the
// clock tree, the fields as the user types, Apply reaching the engine and
// the stored clock shown again, deleting a clock's constraints.

#include "DemoDesignFixture.h"
#include "common/review_picture.h"
#include "constraints/api/TCnsClockInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/clock/TWaveView.h"
#include "constraints/pages/TClock.h"
#include "constraints/pages/TCnsDlgGlobal.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "engine/api/constraint_types.h"
#include "flow/bar/TGrade3FlowBar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidgetItem>

namespace {

// Serves both as the key of the clock port in the engine's port table and as the port's name in
// the echoed commands.
const QString kClockKey = QStringLiteral(".work.demo_top.rtl.clk");

// Looks at the page from two sides: the texts and wave labels it shows, and the records the
// engine's port table holds. Comparing both around an apply tells an edit on the page from one
// that reached the engine.
class ClockPageTest : public DemoDesignTest {
protected:
    // The id has to name a line edit, since the result of the cast is used without a check.
    static QString Text(const TClock& page, int id) {
        return qobject_cast<QLineEdit*>(page.GetControl(id))->text();
    }
    // Frequency, period, pulse width, duty cycle, offset as shown.
    static QStringList Shown(const TClock& page) {
        QStringList texts;
        for (int id :
             {TClock::kFrequency, TClock::kPeriod, TClock::kPulseWidth, TClock::kDutyCycle, TClock::kOffset})
            texts << Text(page, id);
        return texts;
    }
    // Lays the wave out anew from the page's fields and the view's present size, the labels being
    // read from that layout and not from painted pixels.
    static QStringList WaveLabels(const TClock& page) {
        const TClockFields& fields = page.GetFields();
        QStringList labels;
        for (const TWaveLayout::Label& label :
             TWaveView::Layout(page.GetWaveView()->size(), *fields.WavePeriod(), *fields.WaveHighTime(),
                               *fields.WaveOffset())
                 .labels)
            labels << label.text;
        return labels;
    }
    // The port table's live values of the clock port, by attribute.
    QMap<QString, QString> ClockRecords(bool withDeleted = false) const {
        // Stays empty when the port has no entry or no list, so a test can compare the result
        // directly without asking first whether the lookup succeeded.
        QMap<QString, QString> records;
        cstr_list* list = nullptr;
        if (!api->GetPortTable()->Lookup(kClockKey.toUtf8().constData(), list) || list == nullptr)
            return records;
        // Nodes that are no attribute constraint are skipped by the cast. Deleted records are left
        // out unless asked for, and then show "deleted" in place of their value. Should an
        // attribute occur twice, the later node wins.
        for (auto* node = list->GetHeadNode(); node != nullptr; node = node->next)
            if (auto* record = dynamic_cast<cstr*>(node->value);
                record && (withDeleted || !record->IsDeleted()))
                records.insert(QString::fromUtf8(record->GetAttributeName().c_str()),
                               record->IsDeleted() ? QStringLiteral("deleted")
                                                   : QString::fromUtf8(record->GetValue().c_str()));
        return records;
    }
};

TEST_F(ClockPageTest, ANewUserSetsTheClockToHundredMegahertz) {
    ReadDemoDesign();
    TClock page;
    // The page gets the options before ShowPage creates and activates it, so its first refresh
    // already has them.
    page.SetGlobalConOptions(&GlobalOptions());
    ShowPage(page);
    EXPECT_EQ(page.GetTitle(), "Clock");
    EXPECT_EQ(page.GetHelpText(),
              "Specify the clock characteristics of different clocks in the design. Clock "
              "specifications include the clock cycle or frequency, pulse width or duty cycle, "
              "and clock offset.");
    QStringList labels;
    for (const QLabel* label : page.findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Clock(s):", "Offset:", "Pin Location:", "Pad Type:", "MHz", "%"})
        EXPECT_TRUE(labels.contains(QLatin1String(text))) << text;

    // The tree: the design with its one clock port, which is shown at once.
    TGuiBrowserCtrl* tree = page.GetTree();
    // Stops the test here when the tree is empty, because the items below are used without null
    // checks.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree->topLevelItem(0);
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->child(0)->text(0), "clk");
    EXPECT_TRUE(top->child(0)->isSelected());
    // Neither the port nor the design has a clock yet, hence the empty period and the zero
    // frequency.
    EXPECT_EQ(Shown(page), (QStringList{"0.000000", "", "0.000000", "50.00", "0.00"}));
    EXPECT_FALSE(page.IsPageModified()) << "a refresh is no edit";
    // A new page starts with the period chosen, so the frequency cannot be typed until its radio
    // button is clicked.
    EXPECT_FALSE(page.GetControl(TClock::kFrequency)->isEnabled());

    Click(page.GetControl(TClock::kFrequencyRadio));
    EXPECT_TRUE(page.GetControl(TClock::kFrequency)->isEnabled());
    EXPECT_FALSE(page.GetControl(TClock::kPeriod)->isEnabled());
    TypeInto(page.GetControl(TClock::kFrequency), QStringLiteral("100"));
    EXPECT_EQ(Shown(page), (QStringList{"100", "10.000000", "5.000000", "50.00", "0.00"}));
    // The labels mark the edges of the wave: the pulse ends at 5, the period at 10, and the next
    // pulse at 10 + 5 = 15.
    EXPECT_EQ(WaveLabels(page), (QStringList{"0", "5", "10", "15 ns"}));
    EXPECT_TRUE(page.IsPageModified());
    halvaro_test::SaveReviewPicture(page, QStringLiteral("constraint_page_clock"));

    // Until now the edit lived on the page only; applying sends it to the engine and clears the
    // modified mark.
    page.OnApplyButton();
    EXPECT_FALSE(page.IsPageModified());
    const QStringList echoed = EchoedLines();
    for (const QString& line :
         {QStringLiteral("->set_attribute -port .work.demo_top.rtl.clk CLOCK_CYCLE 10.000000"),
          QStringLiteral("->set_attribute -port .work.demo_top.rtl.clk PULSE_WIDTH 5.000000")})
        EXPECT_TRUE(echoed.contains(line)) << line.toStdString() << " in\n"
                                           << echoed.join('\n').toStdString();
    // Just two records: the untouched offset of zero and the empty pin location leave nothing in
    // the table.
    EXPECT_EQ(ClockRecords(),
              (QMap<QString, QString>{{"CLOCK_CYCLE", "10.000000"}, {"PULSE_WIDTH", "5.000000"}}));

    // Shown again after a design change, from the engine's table.
    SendDesignChanged();
    // Lets any queued refresh run first. The frequency then reads "100.000000" and no longer the
    // typed "100", which shows that the text was built from the stored period.
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(page), (QStringList{"100.000000", "10.000000", "5.000000", "50.00", "0.00"}));
    EXPECT_FALSE(page.IsPageModified());
}

TEST_F(ClockPageTest, OffsetPinAndRemovalReachTheEngine) {
    ReadDemoDesign();
    TClock page;
    page.SetGlobalConOptions(&GlobalOptions());
    ShowPage(page);
    // No radio button is clicked first, as the period is the field open at the start. 1000 / 8
    // gives 125 MHz, and half of 8 a pulse of 4 ns.
    TypeInto(page.GetControl(TClock::kPeriod), QStringLiteral("8"));
    TypeInto(page.GetControl(TClock::kOffset), QStringLiteral("1.234"));
    TypeInto(page.GetControl(TClock::kPinLocation), QStringLiteral("35"));
    EXPECT_EQ(Shown(page), (QStringList{"125.000000", "8", "4.000000", "50.00", "1.234"}));
    ASSERT_TRUE(page.ApplyPage());
    // The page still shows the offset as typed, "1.234", but the engine receives it with two
    // decimals.
    EXPECT_EQ(ClockRecords(), (QMap<QString, QString>{{"CLOCK_CYCLE", "8.000000"},
                                                      {"PULSE_WIDTH", "4.000000"},
                                                      {"CLOCK_OFFSET", "1.23"},
                                                      {"PIN_NUMBER", "35"}}));

    // The button only clears the fields; the engine keeps its constraints until the page is
    // applied.
    Click(page.GetControl(TClock::kDeleteConstraints));
    EXPECT_EQ(Shown(page), (QStringList{"0", "0", "0", "50", "0"}));
    ASSERT_TRUE(page.ApplyPage());
    // Removed constraints stay in the port table as records marked deleted. Without the flag the
    // map would be empty, which would not tell a removal from a constraint that was never set.
    EXPECT_EQ(ClockRecords(true), (QMap<QString, QString>{{"CLOCK_CYCLE", "deleted"},
                                                          {"PULSE_WIDTH", "deleted"},
                                                          {"CLOCK_OFFSET", "deleted"},
                                                          {"PIN_NUMBER", "deleted"}}));
    const QStringList echoed = EchoedLines();
    EXPECT_TRUE(
        echoed.contains(QStringLiteral("->remove_attribute -port .work.demo_top.rtl.clk CLOCK_CYCLE")))
        << echoed.join('\n').toStdString();
}

// A clock port without constraints of its own shows the global clock and
// stores it for the port.
TEST_F(ClockPageTest, APortWithoutConstraintsShowsTheGlobalClock) {
    ReadDemoDesign();
    {
        // The inner block destroys the Global page before the Clock page exists, so the clock
        // cannot be taken from a live page and has to come from what the apply left behind.
        TCnsDlgGlobal global;
        global.SetGlobalConOptions(&GlobalOptions());
        ShowPage(global);
        TypeInto(global.GetControl(TCnsDlgGlobal::kFrequency), QStringLiteral("100"));
        ASSERT_TRUE(global.ApplyPage());
    }
    TClock page;
    page.SetGlobalConOptions(&GlobalOptions());
    ShowPage(page);
    EXPECT_EQ(Shown(page), (QStringList{"100.000000", "10.000000", "5.000000", "50.00", "0.00"}));
    // Stores without any edit: the global values on show become the port's own, 10 ns and half of
    // it.
    ASSERT_TRUE(page.StorePage());
    EXPECT_EQ(ClockRecords(),
              (QMap<QString, QString>{{"CLOCK_CYCLE", "10.000000"}, {"PULSE_WIDTH", "5.000000"}}));
}

// As a designer meets it: the advanced bar's Constraints tab, its Global
// and Clock pages one after the other.
TEST_F(ClockPageTest, TheConstraintsTabSetsTheClockOnTheDemoDesign) {
    // Switches the bar to its advanced mode before the design is read; both pages are then looked
    // up in the bar instead of being made by the test.
    bar->ShowMode(true);
    ReadDemoDesign();
    TCnsDlgGlobal* global = nullptr;
    TClock* clock = nullptr;
    for (const auto& [page, title] : bar->GetConstraintPages()) {
        // Keeps the first page of each class, and a pointer stays null if the bar has none, which
        // the assertions below catch.
        global = global != nullptr ? global : qobject_cast<TCnsDlgGlobal*>(page);
        clock = clock != nullptr ? clock : qobject_cast<TClock*>(page);
    }
    ASSERT_NE(global, nullptr);
    ASSERT_NE(clock, nullptr);

    global->ActivatePage();
    QCoreApplication::processEvents();
    TypeInto(global->GetControl(TCnsDlgGlobal::kFrequency), QStringLiteral("100"));
    global->OnApplyButton();
    EXPECT_TRUE(EchoedLines().contains(
        QStringLiteral("->set_clock_frequency -design .work.demo_top.rtl 100 -custom_delays 0")))
        << EchoedLines().join('\n').toStdString();
    // The clock command also sets the delay between registers, 1000 / 100 = 10 ns.
    EXPECT_EQ(Eval(QStringLiteral("set register2register")), "10");

    clock->ActivatePage();
    QCoreApplication::processEvents();
    ASSERT_EQ(clock->GetTree()->topLevelItemCount(), 1);
    ASSERT_EQ(clock->GetTree()->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(clock->GetTree()->topLevelItem(0)->child(0)->text(0), "clk");
    // The Clock page was not touched yet; it shows the global clock applied a moment ago on the
    // neighbouring page.
    EXPECT_EQ(Shown(*clock), (QStringList{"100.000000", "10.000000", "5.000000", "50.00", "0.00"}));
    Click(clock->GetControl(TClock::kFrequencyRadio));
    TypeInto(clock->GetControl(TClock::kFrequency), QStringLiteral("50"));
    // The port's own clock now departs from the global one: 1000 / 50 = 20 ns, with the pulse
    // following to 10 ns.
    EXPECT_EQ(Shown(*clock), (QStringList{"50", "20.000000", "10.000000", "50.00", "0.00"}));
    clock->OnApplyButton();
    EXPECT_TRUE(EchoedLines().contains(
        QStringLiteral("->set_attribute -port .work.demo_top.rtl.clk CLOCK_CYCLE 20.000000")))
        << EchoedLines().join('\n').toStdString();
    halvaro_test::SaveReviewPicture(*bar, QStringLiteral("constraint_page_clock_in_bar"));
}

} // namespace
