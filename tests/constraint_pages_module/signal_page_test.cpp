// The Signal page and the signal records of the constraint API on the
// demonstration design with the real engine: the value rules of the net
// table, buses standing for their members, Apply reaching the engine,
// deleting, and the vendor rules of both tree pages.

#include "TreePageFixture.h"
#include "common/review_picture.h"
#include "constraints/api/TCnsSignalInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/pages/TCnsDlgModule.h"
#include "constraints/pages/TCnsDlgReport.h"
#include "constraints/pages/TCnsDlgSignal.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "engine/api/constraint_types.h"
#include "options/TDeviceCatalogue.h"
#include "options/TTechObject.h"

#include <QCoreApplication>
#include <QTreeWidgetItem>

namespace {

QString FifoNet(const char* name) {
    return kFifo + QLatin1Char('.') + QLatin1String(name);
}

// A key with a bus index as one Tcl word.
QString Braced(const QString& key) {
    return QLatin1Char('{') + key + QLatin1Char('}');
}

class SignalPageTest : public TreePageTest {
protected:
    void ShowSignalPage(TCnsDlgSignal& page) {
        ShowPage(page);
        ASSERT_NE(page.GetRoot(), nullptr);
    }
    const cstr_table& Table() const { return *api->GetNetTable(); }
    QStringList Shown(const TCnsDlgSignal& page) const {
        return {IsChecked(page, TCnsDlgSignal::kPreserveSignal) ? "preserve" : "-",
                IsChecked(page, TCnsDlgSignal::kLowSkew) ? "lowskew" : "-",
                Text(page, TCnsDlgSignal::kMaxFanout)};
    }
};

// The net table's values as the record reads them: the flags by number
// (hexadecimal too), a text that is no number leaving the flag as it was.
TEST_F(SignalPageTest, TheRecordReadsTheFlagsAsNumbers) {
    struct Case {
        const char* attribute;
        const char* value;
        bool before;
        QString expected;
    };
    const Case cases[] = {
        {"PRESERVE_SIGNAL", "1", false, "preserve"},  {"PRESERVE_SIGNAL", "0x1", false, "preserve"},
        {"PRESERVE_SIGNAL", "TRUE", false, "-"},      {"PRESERVE_SIGNAL", "TRUE", true, "preserve"},
        {"preserve_signal", "0", true, "-"},          {"USELOWSKEWLINES", "1", false, "lowskew"},
        {"LUT_MAX_FANOUT", "12", false, "fanout 12"}, {"LUT_MAX_FANOUT", "many", false, "fanout many"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " " + c.value + (c.before ? " over a set flag" : ""));
        const QString key = QStringLiteral(".work.case.rtl.n%1").arg(++n);
        AddRecord(*api->GetNetTable(), key, c.attribute, c.value);
        TCnsSignalInfo record(nullptr, key);
        record.m_bPreserveSignal = c.before;
        ASSERT_TRUE(api->ReadSignal(record));
        const QString read = record.m_bPreserveSignal ? QStringLiteral("preserve")
                             : record.m_bLowSkew      ? QStringLiteral("lowskew")
                             : !record.m_strMaxFanout.isEmpty()
                                 ? QStringLiteral("fanout ") + record.m_strMaxFanout
                                 : QStringLiteral("-");
        EXPECT_EQ(read, c.expected);
    }
    TCnsSignalInfo unknown(nullptr, QStringLiteral(".work.case.rtl.unknown"));
    EXPECT_FALSE(api->ReadSignal(unknown));
}

// The two flags are always written, a clear one as "0" and never deleted;
// an empty fanout deletes its record, any other text is written as typed.
TEST_F(SignalPageTest, WritingKeepsClearFlagsAsZero) {
    using Attributes = QMap<QString, QString>;
    struct Case {
        const char* name;
        Attributes before;
        bool preserve;
        const char* fanout;
        Attributes after;
    };
    const Case cases[] = {
        {"clear flags on a net without records",
         {},
         false,
         "",
         {{"PRESERVE_SIGNAL", "0"}, {"USELOWSKEWLINES", "0"}}},
        {"clearing Preserve Signal",
         {{"PRESERVE_SIGNAL", "1"}},
         false,
         "",
         {{"PRESERVE_SIGNAL", "0"}, {"USELOWSKEWLINES", "0"}}},
        {"clearing Max Fanout",
         {{"LUT_MAX_FANOUT", "8"}},
         true,
         "",
         {{"PRESERVE_SIGNAL", "1"}, {"USELOWSKEWLINES", "0"}, {"LUT_MAX_FANOUT", "deleted"}}},
        {"a fanout that is no number",
         {},
         false,
         "lots",
         {{"PRESERVE_SIGNAL", "0"}, {"USELOWSKEWLINES", "0"}, {"LUT_MAX_FANOUT", "lots"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QStringLiteral(".work.case.rtl.w%1").arg(++n);
        AddRecords(*api->GetNetTable(), key, c.before);
        TCnsSignalInfo record(nullptr, key);
        record.m_bPreserveSignal = c.preserve;
        record.m_strMaxFanout = QLatin1String(c.fanout);
        ASSERT_TRUE(api->WriteSignal(record));
        EXPECT_EQ(Records(Table(), key, true), c.after);
    }
}

// A bus stands for its members: it shows the first one's record, and what
// the fields hold goes to every member.
TEST_F(SignalPageTest, ANewUserPreservesTheFifosReadPointer) {
    TCnsDlgSignal page;
    ShowSignalPage(page);
    EXPECT_EQ(page.GetTitle(), "Signal");
    EXPECT_EQ(page.GetHelpText(), "Specify which signals are to be preserved during optimization.");
    const QStringList texts = ControlTexts(page);
    for (const char* text :
         {"Signals", "Signal Constraints", "&Preserve Signal", "Assign to LowSkew", "Max Fanout:"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;

    // After a refresh the root's first child, a bus, is chosen: its first member shows.
    QTreeWidgetItem* top = page.GetTree()->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    ASSERT_GT(top->childCount(), 0);
    EXPECT_TRUE(top->child(0)->isSelected());
    ASSERT_EQ(page.GetSelection().size(), 1);
    EXPECT_EQ(page.GetSelection().first(), page.GetRoot()->GetChild(0));
    EXPECT_EQ(page.GetRecords().size(), 1u);
    EXPECT_EQ(page.GetRecords().begin()->first, ".work.demo_top.rtl.request[0]");
    EXPECT_FALSE(page.IsPageModified());

    ClickNode(page, Node(page, {"u_fifo", "rd_ptr[3:0]"}));
    Click(page.GetControl(TCnsDlgSignal::kPreserveSignal));
    TypeInto(page.GetControl(TCnsDlgSignal::kMaxFanout), QStringLiteral("4"));
    EXPECT_EQ(Shown(page), (QStringList{"preserve", "-", "4"}));
    halvaro_test::SaveReviewPicture(page, QStringLiteral("constraint_page_signal"));
    page.OnApplyButton();
    for (const char* bit : {"rd_ptr[0]", "rd_ptr[1]", "rd_ptr[2]", "rd_ptr[3]"}) {
        SCOPED_TRACE(bit);
        const QString key = FifoNet(bit);
        EXPECT_EQ(EchoedFor(key), (QStringList{"->set_attribute -net " + Braced(key) + " PRESERVE_SIGNAL 1",
                                               "->set_attribute -net " + Braced(key) + " USELOWSKEWLINES 0",
                                               "->set_attribute -net " + Braced(key) + " LUT_MAX_FANOUT 4"}));
    }

    // Shown again from the engine after a design change, on a member.
    SendDesignChanged();
    QCoreApplication::processEvents();
    ClickNode(page, Node(page, {"u_fifo", "rd_ptr[3:0]", "rd_ptr[2]"}));
    EXPECT_EQ(Shown(page), (QStringList{"preserve", "-", "4"}));

    TCnsDlgReport report;
    report.SetGlobalConOptions(&GlobalOptions());
    ShowPage(report);
    EXPECT_TRUE(
        report.GetSummary().contains("Signals:\n  " + FifoNet("rd_ptr[0]") + "  LUT_MAX_FANOUT = 4 loads\n"))
        << report.GetSummary().toStdString();
    EXPECT_TRUE(report.GetSummary().contains("  " + FifoNet("rd_ptr[3]") + "  PRESERVE_SIGNAL = 1\n"));
}

// Mended: Delete on a bus reaches its members (the bus's own key named no
// net, so their constraints stayed).
TEST_F(SignalPageTest, DeleteOnABusRemovesEveryMembersConstraints) {
    TCnsDlgSignal page;
    ShowSignalPage(page);
    ClickNode(page, Node(page, {"u_fifo", "rd_ptr[3:0]"}));
    Click(page.GetControl(TCnsDlgSignal::kPreserveSignal));
    ClickNode(page, Node(page, {"u_fifo", "full"}));
    TypeInto(page.GetControl(TCnsDlgSignal::kMaxFanout), QStringLiteral("2"));
    page.OnApplyButton();

    ClickNode(page, Node(page, {"u_fifo", "rd_ptr[3:0]"}));
    EXPECT_EQ(Shown(page), (QStringList{"preserve", "-", ""}));
    Click(page.GetControl(TCnsDlgSignal::kDeleteConstraints));
    EXPECT_EQ(Shown(page), (QStringList{"-", "-", ""}));
    EXPECT_TRUE(page.IsPageModified());
    for (const char* bit : {"rd_ptr[0]", "rd_ptr[3]"})
        EXPECT_EQ(Records(Table(), FifoNet(bit), true).value("PRESERVE_SIGNAL"), "deleted") << bit;
    page.OnApplyButton();
    for (const char* bit : {"rd_ptr[0]", "rd_ptr[1]", "rd_ptr[2]", "rd_ptr[3]"})
        EXPECT_TRUE(EchoedFor(FifoNet(bit))
                        .contains("->remove_attribute -net " + Braced(FifoNet(bit)) + " PRESERVE_SIGNAL"))
            << bit;
    EXPECT_EQ(Records(Table(), FifoNet("full")).value("LUT_MAX_FANOUT"), "2") << "other nets keep theirs";
}

// Selecting the root (a view, no net) clears the fields and forgets the
// selection; an edit made before stays in its record and is stored.
TEST_F(SignalPageTest, ChoosingTheRootKeepsTheEditMadeBefore) {
    TCnsDlgSignal page;
    ShowSignalPage(page);
    ClickNode(page, Node(page, {"push"}));
    Click(page.GetControl(TCnsDlgSignal::kPreserveSignal));
    ClickNode(page, page.GetRoot());
    EXPECT_EQ(Shown(page), (QStringList{"-", "-", ""}));
    EXPECT_TRUE(page.GetSelection().isEmpty());
    page.OnApplyButton();
    const QString push = QStringLiteral(".work.demo_top.rtl.push");
    EXPECT_TRUE(EchoedFor(push).contains("->set_attribute -net " + push + " PRESERVE_SIGNAL 1"))
        << EchoedFor(push).join('\n').toStdString();
}

// "&Implement In PTERM" belongs to Altera, "Logic Lock" to the Quartus place
// and route, "Assign to LowSkew" to Virtex: none of the shipped technologies
// offers them, so they stay disabled.
TEST_F(SignalPageTest, VendorControlsFollowTheTechnology) {
    const std::pair<const char*, bool> manufacturers[] = {{"Altera", true},       {"ALTERA", true},
                                                          {"Altera Corp.", true}, {"Alter", false},
                                                          {"Xilinx", false},      {"Intel", false}};
    for (const auto& [name, pterm] : manufacturers)
        EXPECT_EQ(TCnsDlgModule::IsPtermManufacturer(QLatin1String(name)), pterm) << name;
    for (int group = -1; group <= 3; ++group)
        EXPECT_EQ(TCnsDlgModule::IsLogicLockGroup(group), group == 1) << group;
    const std::pair<const char*, bool> families[] = {{"Virtex", true},     {"VIRTEX-4", true},
                                                     {"virtexe", true},    {"Virte", false},
                                                     {"Spartan-3", false}, {"", false}};
    for (const auto& [name, lowSkew] : families)
        EXPECT_EQ(TCnsDlgSignal::IsLowSkewFamily(QLatin1String(name)), lowSkew) << name;

    TCnsDlgModule module;
    TCnsDlgSignal signal;
    ShowPage(module);
    ShowPage(signal);
    const std::vector<TTechObject*> technologies = TDeviceCatalogue::InUse().GetTechnologies();
    ASSERT_FALSE(technologies.empty());
    for (const TTechObject* technology : technologies) {
        const QString title = technology->manufacturer + QLatin1Char(' ') + technology->family;
        SCOPED_TRACE(title.toStdString());
        ChooseTechnology(technology->manufacturer.toUtf8().constData(),
                         technology->family.toUtf8().constData());
        module.OnSetActive();
        signal.OnSetActive();
        for (int id :
             {TCnsDlgModule::kImplementInPterm, TCnsDlgModule::kLogicLock, TCnsDlgModule::kLogicLockRegion})
            EXPECT_FALSE(module.GetControl(id)->isEnabled()) << id;
        EXPECT_FALSE(signal.GetControl(TCnsDlgSignal::kLowSkew)->isEnabled());
    }
}

} // namespace
