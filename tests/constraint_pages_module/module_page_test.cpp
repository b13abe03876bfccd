// The Module page and the module records of the constraint API on the
// demonstration design with the real engine: the value rules of the instance
// table, what the page shows of it, the selection carrying the fields to the
// records, Apply reaching the engine, deleting, and the vendor rules.

#include "TreePageFixture.h"
#include "common/review_picture.h"
#include "constraints/api/TCnsModuleInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/pages/TCnsDlgModule.h"
#include "constraints/pages/TCnsDlgReport.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "engine/api/constraint_types.h"
#include "options/TTechnologyCatalogue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <QTreeWidgetItem>
#include <functional>

namespace {

// Keys of the views behind u_blink, u_traffic and the root of the tree. Constraints are filed
// under the view's key, not under the instance name.
const QString kBlink = QStringLiteral(".work.blink_counter.rtl");
const QString kTraffic = QStringLiteral(".work.traffic.fsm");
const QString kTop = QStringLiteral(".work.demo_top.rtl");

// The installed catalogue, except that every technology uses Quartus.
class TQuartusCatalogue : public TTechnologyCatalogue {
public:
    // Install returns the catalogue it replaces. That one goes on answering the other questions
    // and is put back by the destructor, so nested objects of this class must end in reverse
    // order, as locals do.
    TQuartusCatalogue() : m_shipped(TTechnologyCatalogue::Install(this)) {}
    ~TQuartusCatalogue() override { TTechnologyCatalogue::Install(m_shipped); }
    // A copy would put the shipped catalogue back when it ends, while the first object is still
    // meant to be in force.
    TQuartusCatalogue(const TQuartusCatalogue&) = delete;
    TQuartusCatalogue& operator=(const TQuartusCatalogue&) = delete;

    bool IsAsic(const QString& m, const QString& f) override { return m_shipped->IsAsic(m, f); }
    bool IsFpga(const QString& m, const QString& f) override { return m_shipped->IsFpga(m, f); }
    bool IsCpld(const QString& m, const QString& f) override { return m_shipped->IsCpld(m, f); }
    QString GetLibraryName(const QString& m, const QString& f) override {
        return m_shipped->GetLibraryName(m, f);
    }
    // The one answer that differs. Both names are ignored, so even the demonstration design's
    // iCE40 gets the Quartus rules, which enable the Logic Lock box on the page.
    int GetPnrOptionGroup(const QString&, const QString&) override { return kQuartusGroup; }

private:
    // Borrowed, not owned: it is only forwarded to and handed back.
    TTechnologyCatalogue* m_shipped;
};

class ModulePageTest : public TreePageTest {
protected:
    // A failed ASSERT here leaves only this helper, and the calling test runs on; its later node
    // lookups then fail as well.
    void ShowModulePage(TCnsDlgModule& page) {
        ShowPage(page);
        ASSERT_NE(page.GetRoot(), nullptr);
    }
    // Looks directly below the root only, which is enough for the three instances of the
    // demonstration design.
    TGuiBrowserNode* Instance(TCnsDlgModule& page, const char* name) {
        return Node(page, {QLatin1String(name)});
    }
    // Picks the item as the user does, by the keyboard on the closed list.
    static void Choose(TCnsDlgModule& page, int id, const QString& text) {
        auto* combo = qobject_cast<QComboBox*>(page.GetControl(id));
        // The text is looked up before any key is pressed, so a missing entry fails with its name
        // instead of leaving some other entry chosen.
        ASSERT_GE(combo->findText(text), 0) << text.toStdString();
        combo->setFocus();
        // Home starts the walk at the first entry, so stepping down meets every entry. For "quick"
        // in the list "", "quick", "standard" that is one step. The loop also ends at the last
        // entry, so it cannot run forever.
        QTest::keyClick(combo, Qt::Key_Home);
        while (combo->currentText() != text && combo->currentIndex() < combo->count() - 1)
            QTest::keyClick(combo, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    static int Index(const TCnsDlgModule& page, int id) {
        return qobject_cast<QComboBox*>(page.GetControl(id))->currentIndex();
    }
    // Read access for Records. Tests that file records use api->GetInstTable() directly, because
    // AddRecord needs a table it can change.
    const cstr_table& Table() const { return *api->GetInstTable(); }
};

// The instance table's values as the record reads them. Mended: "0" is clear
// for every flag (the engine never keeps one), so a file that says NOOPT 0
// does not read as no opt.
TEST_F(ModulePageTest, TheRecordReadsTheTableValuesAsTheEngineMeansThem) {
    // The field function turns the member under test into text, so flags ("1" or "0") and strings
    // share one expected column. The mended mark only adds a word to the failure trace.
    struct Case {
        const char* attribute;
        const char* value;
        std::function<QString(const TCnsModuleInfo&)> field;
        const char* expected;
        bool mended;
    };
    // The member pointer is captured by value because the returned function is called long after
    // this helper has ended.
    const auto flag = [](bool TCnsModuleInfo::*member) {
        return [member](const TCnsModuleInfo& r) { return QString::number(r.*member ? 1 : 0); };
    };
    const auto text = [](QString TCnsModuleInfo::*member) {
        return [member](const TCnsModuleInfo& r) { return r.*member; };
    };
    // Besides the values, the rows show that attribute names are matched without regard to case
    // ("dont_touch" as well as "DONT_TOUCH") and that texts are taken over as they stand: "QUICK"
    // stays in capitals.
    const Case cases[] = {
        {"NOOPT", "1", flag(&TCnsModuleInfo::m_bNoOpt), "1", false},
        {"NOOPT", "false", flag(&TCnsModuleInfo::m_bNoOpt), "0", false},
        {"NOOPT", "0", flag(&TCnsModuleInfo::m_bNoOpt), "0", true},
        {"DONT_TOUCH", "0", flag(&TCnsModuleInfo::m_bDontTouch), "0", true},
        {"dont_touch", "yes", flag(&TCnsModuleInfo::m_bDontTouch), "1", false},
        {"HIERARCHY", "0", flag(&TCnsModuleInfo::m_bPreserveHierarchy), "0", true},
        {"HIERARCHY", "TRUE", flag(&TCnsModuleInfo::m_bPreserveHierarchy), "1", false},
        {"implement_in_pterm", "0", flag(&TCnsModuleInfo::m_bImplementInPterm), "0", false},
        {"IMPLEMENT_IN_PTERM", "1", flag(&TCnsModuleInfo::m_bImplementInPterm), "1", false},
        {"CLIQUE", "FALSE", flag(&TCnsModuleInfo::m_bClique), "0", false},
        {"CLIQUE", "1", flag(&TCnsModuleInfo::m_bClique), "1", false},
        {"_EFFORT", "QUICK", text(&TCnsModuleInfo::m_strEffort), "QUICK", false},
        {"_OPT_AREA_DELAY", "delay", text(&TCnsModuleInfo::m_strOptimize), "delay", false},
        {"LOGICLOCK", "LAB_X1_Y1", text(&TCnsModuleInfo::m_strLogicLock), "LAB_X1_Y1", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " " + c.value + (c.mended ? " (mended)" : ""));
        // Each case gets a key of its own, from .work.case1.rtl upwards, so a record filed by one
        // case cannot influence the next.
        const QString key = QStringLiteral(".work.case%1.rtl").arg(++n);
        AddRecord(*api->GetInstTable(), key, c.attribute, c.value);
        TCnsModuleInfo record(nullptr, key);
        ASSERT_TRUE(api->ReadModule(record));
        EXPECT_EQ(c.field(record), QLatin1String(c.expected));
    }

    // A deleted record is passed over; no list or no key: FALSE, unchanged.
    AddRecord(*api->GetInstTable(), QStringLiteral(".work.gone.rtl"), "NOOPT", "1")->SetDeleted(true);
    TCnsModuleInfo gone(nullptr, QStringLiteral(".work.gone.rtl"));
    // The object still has a list, even though the only record in it is deleted, so the read
    // succeeds and finds nothing to set.
    EXPECT_TRUE(api->ReadModule(gone));
    EXPECT_FALSE(gone.m_bNoOpt);
    TCnsModuleInfo unknown(nullptr, QStringLiteral(".work.unknown.rtl"));
    // Set beforehand, so that a field left alone can be told from one reset to its default.
    unknown.m_bNoOpt = true;
    EXPECT_FALSE(api->ReadModule(unknown));
    EXPECT_TRUE(unknown.m_bNoOpt);
    TCnsModuleInfo nameless(nullptr, QString());
    // An empty key names no object, so reading and writing are both refused.
    EXPECT_FALSE(api->ReadModule(nameless));
    EXPECT_FALSE(api->WriteModule(nameless));
}

// Writing changes records in place, marks cleared ones deleted and never
// touches HIERARCHY.
TEST_F(ModulePageTest, WritingChangesRevivesAndDeletesTheTableRecords) {
    using Attributes = QMap<QString, QString>;
    // Each case files the records in before, reads them, applies edit, writes the result back and
    // compares the table with after, deleted records included.
    struct Case {
        const char* name;
        Attributes before;
        std::function<void(TCnsModuleInfo&)> edit;
        Attributes after;
    };
    const Case cases[] = {
        {"clearing No Opt where there is no record adds none", {}, [](TCnsModuleInfo&) {}, {}},
        {"clearing No Opt marks its record deleted",
         {{"NOOPT", "1"}},
         [](TCnsModuleInfo& r) { r.m_bNoOpt = false; },
         {{"NOOPT", "deleted"}}},
        {"HIERARCHY is only read",
         {{"HIERARCHY", "TRUE"}},
         [](TCnsModuleInfo& r) { r.m_bPreserveHierarchy = false; },
         {{"HIERARCHY", "TRUE"}}},
        {"a CLIQUE read as set is written back as 1",
         {{"CLIQUE", "yes"}},
         [](TCnsModuleInfo&) {},
         {{"CLIQUE", "1"}}},
        {"an empty LogicLock text deletes LOGICLOCK",
         {{"LOGICLOCK", "LAB_X1_Y1"}},
         [](TCnsModuleInfo& r) { r.m_strLogicLock.clear(); },
         {{"LOGICLOCK", "deleted"}}},
        {"every constraint set",
         {},
         [](TCnsModuleInfo& r) {
             // Preserve Hierarchy is left out because writing passes it by; the seven attributes
             // expected below are all that a write can produce from these fields.
             r.m_bNoOpt = r.m_bDontTouch = r.m_bImplementInPterm = r.m_bClique = true;
             r.m_strLogicLock = QStringLiteral("R1");
             r.m_strOptimize = QStringLiteral("area");
             r.m_strEffort = QStringLiteral("quick");
         },
         {{"NOOPT", "1"},
          {"DONT_TOUCH", "1"},
          {"implement_in_pterm", "1"},
          {"CLIQUE", "1"},
          {"LOGICLOCK", "R1"},
          {"_OPT_AREA_DELAY", "area"},
          {"_EFFORT", "quick"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QStringLiteral(".work.write%1.rtl").arg(++n);
        AddRecords(*api->GetInstTable(), key, c.before);
        TCnsModuleInfo record(nullptr, key);
        // The result is not checked: a case that files nothing has no list for its key, and the
        // read then returns false with the fields at their defaults.
        api->ReadModule(record);
        c.edit(record);
        ASSERT_TRUE(api->WriteModule(record));
        // Deleted records are asked for, since otherwise a record marked deleted and one that
        // never existed would look the same.
        EXPECT_EQ(Records(Table(), key, true), c.after);
    }

    // Setting No Opt again revives the same record with "1".
    const QString key = QStringLiteral(".work.revive.rtl");
    cstr* noopt = AddRecord(*api->GetInstTable(), key, "NOOPT", "1");
    // The table is not read into this record, so its No Opt is still clear and the first write
    // marks the filed NOOPT deleted.
    TCnsModuleInfo record(nullptr, key);
    ASSERT_TRUE(api->WriteModule(record));
    EXPECT_TRUE(noopt->IsDeleted());
    record.m_bNoOpt = true;
    ASSERT_TRUE(api->WriteModule(record));
    // The kept pointer is what proves that the old record came back. The map below would look the
    // same if a second NOOPT had been added behind the deleted one.
    EXPECT_FALSE(noopt->IsDeleted());
    EXPECT_EQ(Records(Table(), key, true), (Attributes{{"NOOPT", "1"}}));
}

// What a module's records in the table look like on the page.
TEST_F(ModulePageTest, ThePageShowsTheTableRecordsOfTheChosenModule) {
    TCnsDlgModule page;
    ShowModulePage(page);
    struct Case {
        const char* attribute;
        const char* value;
        int control;
        QString shown;
        bool mended;
    };
    // "QUICK" is expected to show as the empty entry because the list offers only "quick" in small
    // letters, and the two do not match.
    const Case cases[] = {
        {"NOOPT", "1", TCnsDlgModule::kNoOpt, "checked", false},
        {"NOOPT", "0", TCnsDlgModule::kNoOpt, "clear", true},
        {"DONT_TOUCH", "TRUE", TCnsDlgModule::kDontTouch, "checked", false},
        {"HIERARCHY", "TRUE", TCnsDlgModule::kPreserveHierarchy, "checked", false},
        {"_EFFORT", "QUICK", TCnsDlgModule::kEffort, "", false},
        {"_EFFORT", "standard", TCnsDlgModule::kEffort, "standard", false},
        {"_OPT_AREA_DELAY", "delay", TCnsDlgModule::kOptimize, "delay", false},
        {"LOGICLOCK", "LAB_X1_Y1", TCnsDlgModule::kLogicLock, "checked", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " " + c.value + (c.mended ? " (mended)" : ""));
        // All cases use the FIFO's key, and AddRecord only ever adds. Without the rebuild, the
        // NOOPT 1 of the first case would still stand beside the NOOPT 0 of the second.
        ASSERT_TRUE(api->RebuildTables(api->GetDesign()));
        AddRecord(*api->GetInstTable(), kFifo, c.attribute, c.value);
        // The record was filed behind the page's back, so the page is refreshed before the module
        // is chosen.
        page.RefreshPage();
        ClickNode(page, Instance(page, "u_fifo"));
        QWidget* control = page.GetControl(c.control);
        // A list is judged by its current text; any other control in the table is a check box and
        // is judged by its tick.
        const QString shown =
            qobject_cast<QComboBox*>(control) != nullptr
                ? qobject_cast<QComboBox*>(control)->currentText()
                : (IsChecked(page, c.control) ? QStringLiteral("checked") : QStringLiteral("clear"));
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(page.IsPageModified()) << "showing a record is no edit";
    }
    // This looks at what the last case left on the page, so the LOGICLOCK row has to stay last in
    // the table.
    EXPECT_EQ(Text(page, TCnsDlgModule::kLogicLockRegion), "LAB_X1_Y1");
    EXPECT_FALSE(page.GetControl(TCnsDlgModule::kLogicLockRegion)->isEnabled()) << "iCE40 has no LogicLock";

    // An effort the list does not offer goes once the fields are stored.
    ASSERT_TRUE(api->RebuildTables(api->GetDesign()));
    AddRecord(*api->GetInstTable(), kFifo, "_EFFORT", "QUICK");
    page.RefreshPage();
    ClickNode(page, Instance(page, "u_fifo"));
    // An edit to another field is enough: storing writes the whole record, and the effort list,
    // standing on its empty entry, marks _EFFORT deleted.
    Click(page.GetControl(TCnsDlgModule::kDontTouch));
    ASSERT_TRUE(page.StorePage());
    EXPECT_EQ(Records(Table(), kFifo, true),
              (QMap<QString, QString>{{"_EFFORT", "deleted"}, {"DONT_TOUCH", "1"}}));
}

TEST_F(ModulePageTest, ANewUserKeepsTheFifoUntouchedAndOptimizedForArea) {
    TCnsDlgModule page;
    ShowModulePage(page);
    EXPECT_EQ(page.GetTitle(), "Module");
    EXPECT_EQ(page.GetHelpText(),
              "Individual modules may be noopted or dont_touched (treat as black box), "
              "optimized for Area or Delay and with Quick or Standard (Extended) Effort.");
    // The texts are compared as set, with the ampersand that marks a shortcut key, so "&Preserve
    // Hierarchy" must be spelled with it.
    const QStringList texts = ControlTexts(page);
    for (const char* text : {"Modules:", "Module Constraints", "Don't Touch", "No Opt", "&Preserve Hierarchy",
                             "Optimize for:", "Effort:", "&Implement In PTERM", "Logic Lock"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    // The box exists but is hidden. Its text was still found above, because the search for child
    // widgets does not ask whether they are visible.
    EXPECT_TRUE(page.GetControl(TCnsDlgModule::kPreserveHierarchy)->isHidden());
    QStringList efforts;
    for (int i = 0; i < 3; ++i)
        efforts << qobject_cast<QComboBox*>(page.GetControl(TCnsDlgModule::kEffort))->itemText(i);
    // The order counts as well, because the test later checks the chosen effort by its index,
    // where 1 is "quick".
    EXPECT_EQ(efforts, (QStringList{"", "quick", "standard"}));

    // The instance tree from the design's view; nothing chosen, nothing changed.
    TGuiBrowserCtrl* tree = page.GetTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree->topLevelItem(0);
    EXPECT_EQ(top->text(0), "rtl");
    QStringList instances;
    for (int i = 0; i < top->childCount(); ++i)
        instances << top->child(i)->text(0);
    // The tree shows the instance name with the design's name in brackets, while Node looks for
    // the instance name alone.
    EXPECT_EQ(instances, (QStringList{"u_blink (blink_counter)", "u_fifo (fifo_DEPTH_LOG2_4_WIDTH_8)",
                                      "u_traffic (traffic)"}));
    EXPECT_FALSE(page.IsPageModified());

    ClickNode(page, Instance(page, "u_fifo"));
    Click(page.GetControl(TCnsDlgModule::kDontTouch));
    Choose(page, TCnsDlgModule::kOptimize, QStringLiteral("area"));
    Choose(page, TCnsDlgModule::kEffort, QStringLiteral("quick"));
    EXPECT_TRUE(page.IsPageModified());
    halvaro_test::SaveReviewPicture(page, QStringLiteral("constraint_page_module"));

    page.OnApplyButton();
    EXPECT_FALSE(page.IsPageModified());
    // The whole list is compared, so the order of the commands is fixed, and a field left clear or
    // empty must not send one for this module.
    EXPECT_EQ(EchoedFor(kFifo), (QStringList{"->set_attribute -view " + kFifo + " DONT_TOUCH 1",
                                             "->set_attribute -view " + kFifo + " _OPT_AREA_DELAY area",
                                             "->set_attribute -view " + kFifo + " _EFFORT quick"}));

    // Shown again from the engine after a design change.
    SendDesignChanged();
    QCoreApplication::processEvents();
    // With the page's own records gone, the values checked next can only have been read back from
    // the engine's tables.
    EXPECT_TRUE(page.GetRecords().empty());
    ClickNode(page, Instance(page, "u_fifo"));
    EXPECT_TRUE(IsChecked(page, TCnsDlgModule::kDontTouch));
    EXPECT_EQ(Index(page, TCnsDlgModule::kOptimize), 1);
    EXPECT_EQ(Index(page, TCnsDlgModule::kEffort), 1);

    // The Report page lists them.
    TCnsDlgReport report;
    report.SetGlobalConOptions(&GlobalOptions());
    ShowPage(report);
    // The heading is part of the text looked for, so the FIFO's DONT_TOUCH must be the first line
    // under "Modules:". The next check accepts its line anywhere in the summary.
    EXPECT_TRUE(report.GetSummary().contains("Modules:\n  " + kFifo + "  DONT_TOUCH = 1\n"))
        << report.GetSummary().toStdString();
    EXPECT_TRUE(report.GetSummary().contains("  " + kFifo + "  _OPT_AREA_DELAY = area\n"));
}

// The fields stand for every selected module: moving on copies them into the
// records of all of them; a module shown and left as it was keeps no record.
TEST_F(ModulePageTest, MovingOnCarriesTheFieldsIntoEverySelectedModule) {
    TCnsDlgModule page;
    ShowModulePage(page);
    ClickNode(page, Instance(page, "u_fifo"));
    ClickNode(page, Instance(page, "u_blink"));
    // The FIFO was shown without an edit, so moving on to u_blink dropped its record.
    EXPECT_EQ(page.GetRecords().size(), 1u);
    EXPECT_EQ(page.GetRecords().count(kBlink), 1u) << "only the shown module has a record";

    // The Ctrl clicks add to u_blink, which is still selected from before, and so make three.
    ClickNode(page, Instance(page, "u_fifo"), true);
    ClickNode(page, Instance(page, "u_traffic"), true);
    ASSERT_EQ(page.GetSelection().size(), 3);
    Click(page.GetControl(TCnsDlgModule::kNoOpt));
    // A click without Ctrl replaces the selection. Leaving the three modules is the step that
    // takes the tick from the page into their records; until then it is only in the check box.
    ClickNode(page, page.GetRoot());
    for (const QString& key : {kBlink, kFifo, kTraffic}) {
        // Asserted rather than expected, because at() throws for a key that is not there.
        ASSERT_EQ(page.GetRecords().count(key), 1u) << key.toStdString();
        EXPECT_TRUE(page.GetRecords().at(key)->m_bNoOpt) << key.toStdString();
    }
    EXPECT_FALSE(IsChecked(page, TCnsDlgModule::kNoOpt)) << "the design's own view has no constraint";

    // A module whose record is kept shows it, as an edit.
    ClickNode(page, Instance(page, "u_traffic"));
    EXPECT_TRUE(IsChecked(page, TCnsDlgModule::kNoOpt));
    // The kept record differs from what the engine has, so it counts as modified although nothing
    // was changed since it was shown again.
    EXPECT_TRUE(page.IsRecordModified());
    page.OnApplyButton();
    for (const QString& key : {kBlink, kFifo, kTraffic})
        EXPECT_EQ(EchoedFor(key), QStringList{"->set_attribute -view " + key + " NOOPT 1"});
    // The root was shown in between but never edited, so Apply must send nothing for it.
    EXPECT_TRUE(EchoedFor(kTop).isEmpty()) << EchoedFor(kTop).join('\n').toStdString();
}

// Delete marks every record of the module deleted, those the page does not
// show as well. Mended: the page goes on standing for the selected modules
// (an edit made next was lost), and the design's own view can be cleared.
TEST_F(ModulePageTest, DeleteConstraintsRemovesTheModulesConstraintsFromTheEngine) {
    TCnsDlgModule page;
    ShowModulePage(page);
    ClickNode(page, Instance(page, "u_fifo"));
    Click(page.GetControl(TCnsDlgModule::kDontTouch));
    Choose(page, TCnsDlgModule::kEffort, QStringLiteral("standard"));
    // The FIFO's edits are not applied yet. Moving to the root keeps them in a record, and the one
    // Apply below sends them together with the root's No Opt.
    ClickNode(page, page.GetRoot());
    Click(page.GetControl(TCnsDlgModule::kNoOpt));
    page.OnApplyButton();
    // Filed after Apply and straight into the table, so the deletion also meets a record that did
    // not come from the page's fields.
    AddRecord(*api->GetInstTable(), kFifo, "CLIQUE", "1");

    ClickNode(page, Instance(page, "u_fifo"));
    Click(page.GetControl(TCnsDlgModule::kDeleteConstraints));
    EXPECT_FALSE(IsChecked(page, TCnsDlgModule::kDontTouch));
    EXPECT_EQ(Index(page, TCnsDlgModule::kEffort), 0);
    EXPECT_TRUE(page.IsPageModified());
    // The records are marked in the table by the click itself, before Apply; the commands that
    // tell the engine follow only with Apply.
    EXPECT_EQ(
        Records(Table(), kFifo, true),
        (QMap<QString, QString>{{"DONT_TOUCH", "deleted"}, {"_EFFORT", "deleted"}, {"CLIQUE", "deleted"}}));

    // Mended: the next edit still reaches the fifo.
    Click(page.GetControl(TCnsDlgModule::kNoOpt));
    page.OnApplyButton();
    // The echoed lines cover the whole test, including the set commands of the first Apply, so the
    // new ones are looked for one by one instead of comparing the list.
    const QStringList fifo = EchoedFor(kFifo);
    for (const QString& line :
         {"->remove_attribute -view " + kFifo + " DONT_TOUCH",
          "->remove_attribute -view " + kFifo + " _EFFORT", "->set_attribute -view " + kFifo + " NOOPT 1"})
        EXPECT_TRUE(fifo.contains(line)) << line.toStdString() << " in\n" << fifo.join('\n').toStdString();

    // Mended: the design's own view loses its constraints too.
    ClickNode(page, page.GetRoot());
    EXPECT_TRUE(IsChecked(page, TCnsDlgModule::kNoOpt));
    Click(page.GetControl(TCnsDlgModule::kDeleteConstraints));
    page.OnApplyButton();
    EXPECT_TRUE(EchoedFor(kTop).contains("->remove_attribute -view " + kTop + " NOOPT"))
        << EchoedFor(kTop).join('\n').toStdString();
}

// On a device with LogicLock regions (the Quartus place and route). Mended:
// unticking "Logic Lock" removes the region (the text alone used to keep it).
TEST_F(ModulePageTest, UntickingLogicLockRemovesTheRegion) {
    // Declared before the page, so the Quartus rules hold when the page is built and until it is
    // destroyed.
    TQuartusCatalogue quartus;
    TCnsDlgModule page;
    ShowModulePage(page);
    // The device decides whether the tick box can be used; the region field also waits for the
    // tick, which is why the test ticks the box before it types.
    EXPECT_TRUE(page.GetControl(TCnsDlgModule::kLogicLock)->isEnabled());
    EXPECT_FALSE(page.GetControl(TCnsDlgModule::kLogicLockRegion)->isEnabled());
    ClickNode(page, Instance(page, "u_fifo"));
    Click(page.GetControl(TCnsDlgModule::kLogicLock));
    TypeInto(page.GetControl(TCnsDlgModule::kLogicLockRegion), QStringLiteral("LAB_X1_Y1"));
    page.OnApplyButton();
    EXPECT_EQ(EchoedFor(kFifo), QStringList{"->set_attribute -view " + kFifo + " LOGICLOCK LAB_X1_Y1"});

    SendDesignChanged();
    QCoreApplication::processEvents();
    ClickNode(page, Instance(page, "u_fifo"));
    // After the design change the tick is not remembered by the page but follows from the region
    // found in the table.
    EXPECT_TRUE(IsChecked(page, TCnsDlgModule::kLogicLock));
    EXPECT_TRUE(page.GetControl(TCnsDlgModule::kLogicLockRegion)->isEnabled());
    Click(page.GetControl(TCnsDlgModule::kLogicLock));
    EXPECT_FALSE(page.GetControl(TCnsDlgModule::kLogicLockRegion)->isEnabled());
    EXPECT_EQ(Text(page, TCnsDlgModule::kLogicLockRegion), "LAB_X1_Y1")
        << "the text stays for a second thought";
    page.OnApplyButton();
    // The field still holds LAB_X1_Y1 at this point, so Apply has to go by the tick and not by the
    // text. The first Apply's set command is among the echoed lines too, hence the search for this
    // one line.
    EXPECT_TRUE(EchoedFor(kFifo).contains("->remove_attribute -view " + kFifo + " LOGICLOCK"))
        << EchoedFor(kFifo).join('\n').toStdString();
}

} // namespace
