// The Path page on the demonstration design with the real engine: picking
// start and end points, the path list, what reaches the engine's table and
// its timing.

#include "app/gui_util/TRecordingMessageReporter.h"
#include "common/review_picture.h"
#include "constraint_pages/DemoDesignFixture.h"
#include "constraints/api/TCnsPathInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/pages/ConstraintPageList.h"
#include "constraints/pages/TCnsDlgPath.h"
#include "engine/api/constraint_types.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <memory>

namespace {

// Drives the page through its widgets as a user would, then checks the entry texts, the multicycle
// records in the engine's port table and the timing report. The page fills its lists when it is
// shown, so a test that wants existing paths listed puts them in the table before calling
// MakePage. StorePage or OnApplyButton carries the path list to the table, and EngineRecords reads
// it back. The table belongs to the API object and outlives each page, so records stay until they
// are cleared or a later page stores over them.
constexpr const char* kPrefix = ".work.demo_top.rtl";

// A path record as the engine's table holds it.
struct TEngineRecord {
    // The table key the record was found under. It need not be the design's key, because a path
    // can be listed from another one.
    QString key;
    QStringList from;
    QStringList to;
    // 1 to 9999 for a multicycle path; 10000 or more stands for a false path.
    int cycles;
    // kToOnly when there are no start points, otherwise kFromTo, even when the end points are the
    // empty side.
    int fromToType;
};

// Keeps the list's order, so comparisons against the result check order too. The list must not be
// null.
QStringList Names(const xStringList* list) {
    QStringList names;
    for (auto* node = list->GetHeadNode(); node; node = node->next)
        names << QString::fromUtf8(node->value.c_str());
    return names;
}

// The reverse of Names. The caller owns the result, and no names give an empty list, not a null
// pointer.
std::unique_ptr<xStringList> EngineNames(const QStringList& names) {
    auto list = std::make_unique<xStringList>();
    for (const QString& name : names)
        list->AddTail(xString(name.toUtf8().constData()));
    return list;
}

// The point lists show names relative to the design while the table holds full ones: "push"
// becomes ".work.demo_top.rtl.push".
QString Full(const char* name) {
    return QLatin1String(kPrefix) + QLatin1Char('.') + QLatin1String(name);
}

class PathPageTest : public DemoDesignTest {
protected:
    void SetUp() override {
        DemoDesignTest::SetUp();
        ReadDemoDesign();
        api = TConsApi::Find();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use
        // api without checking it again.
        ASSERT_NE(api, nullptr);
    }

    // Handing over ownership lets a test destroy one page and open another within the same design.
    std::unique_ptr<TCnsDlgPath> MakePage() {
        auto page = std::make_unique<TCnsDlgPath>();
        ShowPage(*page);
        return page;
    }

    // The cast yields null for a control that is not a list, and callers use the result unchecked,
    // so id must name one of the list controls.
    static QListWidget* List(const TCnsDlgPath& page, int id) {
        return qobject_cast<QListWidget*>(page.GetControl(id));
    }

    static QStringList Texts(const QListWidget* list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    // Selects the named entries as the user does (one click, then control-clicks).
    static void Select(QListWidget* list, const QStringList& names) {
        // Choosing a path entry selects its points in these lists, so old selections must go
        // first. It also makes an empty names list mean "no point chosen".
        list->clearSelection();
        for (const QString& name : names) {
            const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
            // Exactly one hit is required, so a missing or doubled name shows up here. The
            // assertion leaves only this helper; the calling test runs on with the failure
            // recorded.
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            found.first()->setSelected(true);
        }
    }

    // Picks the points, the kind and the cycles, then presses the button.
    void Pick(TCnsDlgPath& page, const QStringList& from, const QStringList& to, bool multicycle,
              const QString& cycles, int button) {
        Select(List(page, TCnsDlgPath::kFromList), from);
        Select(List(page, TCnsDlgPath::kToList), to);
        Click(page.GetControl(multicycle ? TCnsDlgPath::kMultiCyclePath : TCnsDlgPath::kFalsePath));
        // A false path has no count to type, so callers pass an empty cycles argument with it.
        if (multicycle)
            TypeInto(page.GetControl(TCnsDlgPath::kCycles), cycles);
        Click(page.GetControl(button));
    }

    std::vector<TEngineRecord> EngineRecords() const {
        std::vector<TEngineRecord> records;
        xCMap<cstr_list*>& map = api->GetPortTable()->m_map;
        // Visits every key, not just the design's, so a record left under a foreign key is found
        // as well. Results come in map order, then list order.
        for (auto* entry = map.First(); entry; entry = map.Next(entry))
            for (auto* node = entry->value->GetHeadNode(); node; node = node->next)
                if (node->value->get_type() == 1) {
                    // The lists mix path records with attribute records such as the cstr added
                    // under "LOCATION_TEST". The type test has to come before this cast, which
                    // checks nothing itself.
                    const auto* path = static_cast<const c_multicycle*>(node->value);
                    records.push_back({QString::fromUtf8(entry->key.c_str()), Names(path->GetFrom()),
                                       Names(path->GetTo()), path->GetCycles(), path->GetFromToType()});
                }
        return records;
    }

    cstr_list& ListAt(const char* key) {
        // A reference to the map's own pointer is needed: a list assigned to a copy would never
        // reach the table.
        cstr_list*& list = api->GetPortTable()->m_map[key];
        if (list == nullptr)
            list = new cstr_list;
        return *list;
    }

    // Puts a path in the table without the page, choosing the type by the same rule the page's
    // stored records show. The temporary name lists are freed at the end of the statement, so the
    // record must hold its own copy of the names.
    void AddEngineRecord(const char* key, const QStringList& from, const QStringList& to, int cycles) {
        ListAt(key).AddTail(new c_multicycle(EngineNames(from).get(), EngineNames(to).get(), cycles,
                                             from.isEmpty() ? multicycle_constraint::kToOnly
                                                            : multicycle_constraint::kFromTo));
    }

    // The short timing report of the paths from rd_ptr to dout, as the transcript shows it.
    QString ShortDelayReport() {
        // Remembering the length first lets the result hold only this call's output. Otherwise a
        // second report would still contain the rows of the first.
        const qsizetype before = Transcript().size();
        Eval(QStringLiteral("set report_delay_slack_threshold 1000; set report_delay_detail short; "
                            "report_delay -num_paths 50 -from u_fifo.rd_ptr_reg -to u_fifo.dout_reg"));
        return Transcript().mid(before);
    }

    // Fetched in SetUp and not deleted by the fixture.
    TConsApi* api = nullptr;
};

// Follows one false path from the page to the table and on to the timing. The same report is taken
// with the exception and after clearing it, so the difference can be put down to the exception.
TEST_F(PathPageTest, FalsePathFromRegisterToRegisterLeavesTheTiming) {
    auto page = MakePage();
    const QStringList from = Texts(List(*page, TCnsDlgPath::kFromList));
    const QStringList to = Texts(List(*page, TCnsDlgPath::kToList));
    EXPECT_TRUE(from.contains(QStringLiteral("push")) && from.contains(QStringLiteral("u_fifo.rd_ptr_reg")))
        << from.join(' ').toStdString();
    EXPECT_TRUE(to.contains(QStringLiteral("full")) && to.contains(QStringLiteral("u_fifo.dout_reg")))
        << to.join(' ').toStdString();
    // An input port can start a path but not end one.
    EXPECT_FALSE(to.contains(QStringLiteral("push")));
    // Nothing is selected yet. One chosen side is enough to add a path, as the first two rows of
    // AddTable show.
    EXPECT_FALSE(page->GetControl(TCnsDlgPath::kAdd)->isEnabled());

    Pick(*page, {QStringLiteral("u_fifo.rd_ptr_reg")}, {QStringLiteral("u_fifo.dout_reg")}, false, {},
         TCnsDlgPath::kAdd);
    // The entry shows only the last part of each name, so "u_fifo.rd_ptr_reg" appears as
    // "rd_ptr_reg".
    EXPECT_EQ(Texts(List(*page, TCnsDlgPath::kPathList)),
              QStringList{QStringLiteral("rd_ptr_reg -- dout_reg (FALSE)")});
    EXPECT_TRUE(page->IsPageModified());
    halvaro_test::SaveReviewPicture(*page, QStringLiteral("constraints_path_page"));

    page->OnApplyButton();
    const QStringList echoed = EchoedLines();
    EXPECT_TRUE(echoed.filter(QStringLiteral("rd_ptr_reg")).size() >= 1) << echoed.join('\n').toStdString();
    const std::vector<TEngineRecord> records = EngineRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].from, QStringList{Full("u_fifo.rd_ptr_reg")});
    EXPECT_EQ(records[0].to, QStringList{Full("u_fifo.dout_reg")});
    // One more than the largest multicycle count, 9999, so the two kinds cannot be confused.
    EXPECT_EQ(records[0].cycles, 10000);

    // Mapped for the device, the registers' flip-flops and the memory that
    // stand for them keep the exception; without it the path is timed again.
    Eval(QStringLiteral("optimize -target ice40 -chip -hierarchy auto; set_clock_frequency -design ") +
         QLatin1String(kPrefix) + QStringLiteral(" 100"));
    // Must be taken before clear_paths, which removes the exception.
    const QString excepted = ShortDelayReport();
    Eval(QStringLiteral("clear_paths -design ") + QLatin1String(kPrefix));
    const QString timed = ShortDelayReport();
    const QString row = QStringLiteral("u_fifo_rd_ptr_SB_DFFESR_Q");
    // Guards the next check: if the row name were wrong, its absence from the excepted report
    // would prove nothing.
    EXPECT_TRUE(timed.contains(row)) << timed.toStdString();
    EXPECT_FALSE(excepted.contains(row)) << excepted.toStdString();
    EXPECT_TRUE(excepted.contains(QStringLiteral("No path to report."))) << excepted.toStdString();
}

// Each row picks points on a fresh page and presses "&Add"; mended rows
// refuse cycle counts the engine would take for no multicycle path at all.
TEST_F(PathPageTest, AddTable) {
    struct Row {
        const char* name;
        QStringList from, to;
        bool multicycle;
        const char* cycles;
        const char* entry; // nullptr: refused with a message
        // Not read for refused rows, whose loop pass ends before the table is looked at.
        int engineCycles, fromToType;
    } rows[] = {
        {"two inputs, no end point",
         {"push", "rst"},
         {},
         false,
         "",
         R"(push,rst -- "all outputs or registers" (FALSE))",
         10000,
         multicycle_constraint::kFromTo},
        {"no start point, cycles truncated",
         {},
         {"full"},
         true,
         "2.7",
         R"("all inputs or registers" -- full (2))",
         2,
         multicycle_constraint::kToOnly},
        {"largest multicycle",
         {"push"},
         {"empty"},
         true,
         "9999",
         "push -- empty (9999)",
         9999,
         multicycle_constraint::kFromTo},
        {"mended: truncates to 0", {"push"}, {"empty"}, true, "0.9", nullptr, 0, 0},
        {"mended: no number", {"push"}, {"empty"}, true, "", nullptr, 0, 0},
        {"mended: a false path's count", {"push"}, {"empty"}, true, "10000", nullptr, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Must come before the page is made, or the path stored by the previous row would be
        // listed beside the new one.
        api->ClearPaths();
        auto page = MakePage();
        // Created anew for each row, so the count below covers this row's messages alone.
        TRecordingMessageReporter messages;
        Select(List(*page, TCnsDlgPath::kFromList), row.from);
        Select(List(*page, TCnsDlgPath::kToList), row.to);
        Click(page->GetControl(row.multicycle ? TCnsDlgPath::kMultiCyclePath : TCnsDlgPath::kFalsePath));
        // Sets the text for both kinds of path, unlike Pick. "2.7" is cut to 2 and accepted, "0.9"
        // is cut to 0 and refused.
        qobject_cast<QLineEdit*>(page->GetControl(TCnsDlgPath::kCycles))->setText(QLatin1String(row.cycles));
        Click(page->GetControl(TCnsDlgPath::kAdd));
        const QStringList entries = Texts(List(*page, TCnsDlgPath::kPathList));
        if (row.entry == nullptr) {
            EXPECT_TRUE(entries.isEmpty());
            ASSERT_EQ(messages.Messages().size(), 1);
            EXPECT_TRUE(messages.Messages().first().text.contains(QStringLiteral("1 to 9999")));
            // A refused entry must leave nothing to apply.
            EXPECT_FALSE(page->IsPageModified());
            continue;
        }
        EXPECT_TRUE(messages.Messages().isEmpty());
        EXPECT_EQ(entries, QStringList{QLatin1String(row.entry)});
        ASSERT_TRUE(page->StorePage());
        const std::vector<TEngineRecord> records = EngineRecords();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].key, QLatin1String(kPrefix));
        EXPECT_EQ(records[0].cycles, row.engineCycles);
        EXPECT_EQ(records[0].fromToType, row.fromToType);
    }
}

// Paths the table holds are listed sorted, under any key, and written back
// under the design's key; a false path reads back from 10000 cycles or more.
TEST_F(PathPageTest, RefreshListsTheTablePathsAndStoreWritesThemBack) {
    AddEngineRecord(kPrefix, {Full("push")}, {Full("full")}, 3);
    // A foreign key, no end point and a count above 10000 together: this one must still be listed
    // as FALSE.
    AddEngineRecord(".work.fifo.rtl", {Full("rst")}, {}, 20000);
    AddEngineRecord(kPrefix, {}, {Full("empty")}, 10000);
    auto page = MakePage();
    QListWidget* paths = List(*page, TCnsDlgPath::kPathList);
    // The order is that of the entry texts; the quotation mark sorts before letters, which puts
    // the path without a start point first.
    EXPECT_EQ(Texts(paths), (QStringList{R"("all inputs or registers" -- empty (FALSE))", "push -- full (3)",
                                         R"(rst -- "all outputs or registers" (FALSE))"}));
    EXPECT_FALSE(page->IsPageModified());

    // Making "push -- full (3)" current loads its kind, count and points back into the controls.
    paths->setCurrentRow(1);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(page->GetControl(TCnsDlgPath::kMultiCyclePath))->isChecked());
    EXPECT_EQ(qobject_cast<QLineEdit*>(page->GetControl(TCnsDlgPath::kCycles))->text(), QStringLiteral("3"));
    // The start list still offers its other points; only the selection narrows to push.
    EXPECT_EQ(Texts(List(*page, TCnsDlgPath::kFromList)).size() > 1, true);
    const QList<QListWidgetItem*> from = List(*page, TCnsDlgPath::kFromList)->selectedItems();
    ASSERT_EQ(from.size(), 1);
    EXPECT_EQ(from.first()->text(), QStringLiteral("push"));
    EXPECT_TRUE(page->GetControl(TCnsDlgPath::kChange)->isEnabled());

    ASSERT_TRUE(page->StorePage());
    const std::vector<TEngineRecord> records = EngineRecords();
    // Three and not six: storing replaces the old records, including the one under the foreign
    // key.
    ASSERT_EQ(records.size(), 3u);
    for (const TEngineRecord& record : records)
        EXPECT_EQ(record.key, QLatin1String(kPrefix));
    std::vector<int> cycles;
    for (const TEngineRecord& record : records)
        cycles.push_back(record.cycles);
    // Follows the list's order. The last path came in with 20000 cycles and goes back as 10000,
    // since the page keeps only that it is false.
    EXPECT_EQ(cycles, (std::vector<int>{10000, 3, 10000}));
}

// "&Add" appends; "&Change" puts the entry in its sorted place and keeps the
// row current; "&Delete" of every entry then clears every path of the table,
// while attribute records under the design's key stay.
TEST_F(PathPageTest, AddChangeDeleteAndAnEmptyListClearsTheTable) {
    // Shares the list with the path records, so clearing paths must pick out its records and not
    // drop the whole list.
    ListAt(kPrefix).AddTail(new cstr(kPrefix, "LOCATION_TEST", "1", "-port"));
    AddEngineRecord(kPrefix, {Full("rst")}, {Full("full")}, 5);
    auto page = MakePage();
    QListWidget* paths = List(*page, TCnsDlgPath::kPathList);
    // "clk" would sort before "rst", so its second place shows that adding does not sort.
    Pick(*page, {QStringLiteral("clk")}, {QStringLiteral("empty")}, false, {}, TCnsDlgPath::kAdd);
    EXPECT_EQ(Texts(paths), (QStringList{"rst -- full (5)", "clk -- empty (FALSE)"}));

    paths->setCurrentRow(0);
    Pick(*page, {QStringLiteral("push")}, {QStringLiteral("empty")}, true, QStringLiteral("4"),
         TCnsDlgPath::kChange);
    EXPECT_EQ(Texts(paths), (QStringList{"clk -- empty (FALSE)", "push -- empty (4)"}));
    // The changed entry moved to row 1, so the current row now holds the clk path, not the one
    // just edited.
    EXPECT_EQ(paths->currentRow(), 0);

    for (int i = 0; i < 2; ++i) {
        // The remaining entry moves up to row 0 after the first deletion, so the same row is
        // chosen twice.
        paths->setCurrentRow(0);
        Click(page->GetControl(TCnsDlgPath::kDelete));
    }
    EXPECT_EQ(paths->count(), 0);
    EXPECT_FALSE(page->GetControl(TCnsDlgPath::kDelete)->isEnabled());
    ASSERT_TRUE(page->StorePage());
    EXPECT_TRUE(EngineRecords().empty());
    // Lookup is used here because indexing the map, as ListAt does, would create a missing entry.
    cstr_list* list = nullptr;
    ASSERT_TRUE(api->GetPortTable()->Lookup(kPrefix, list));
    EXPECT_NE(cstr_table::FindRecord(list, "LOCATION_TEST"), nullptr);
}

// The four point choices belong to every Path page and outlive each.
TEST_F(PathPageTest, PointChoicesAreSharedByEveryPage) {
    auto first = MakePage();
    Click(first->GetControl(TCnsDlgPath::kToRegisters));
    EXPECT_FALSE(Texts(List(*first, TCnsDlgPath::kToList)).contains(QStringLiteral("u_fifo.dout_reg")));
    // The first page is gone before the second exists, so the choice cannot have been kept in the
    // page itself.
    first.reset();
    auto second = MakePage();
    // Kept in a variable because the click below turns the choice back on.
    const bool shared =
        !qobject_cast<QAbstractButton*>(second->GetControl(TCnsDlgPath::kToRegisters))->isChecked();
    const QStringList to = Texts(List(*second, TCnsDlgPath::kToList));
    // Restores the shared choice before the checks, so that later tests in the same process find
    // the register end points listed again.
    Click(second->GetControl(TCnsDlgPath::kToRegisters));
    EXPECT_TRUE(shared);
    EXPECT_TRUE(to.contains(QStringLiteral("full")));
    EXPECT_FALSE(to.contains(QStringLiteral("u_fifo.dout_reg")));
    EXPECT_TRUE(Texts(List(*second, TCnsDlgPath::kToList)).contains(QStringLiteral("u_fifo.dout_reg")));
}

TEST_F(PathPageTest, TabPlaceTitleAndHelpText) {
    QStringList titles;
    for (const TCnsPageMaker& maker : ConstraintPageMakers())
        titles << QLatin1String(maker.title);
    // The Path tab stands directly before the Report tab.
    EXPECT_EQ(titles.indexOf(QStringLiteral("Path")) + 1, titles.indexOf(QStringLiteral("Report")));
    // Constructed but never shown, so the help text must be there without a refresh.
    const TCnsDlgPath page;
    EXPECT_EQ(
        page.GetHelpText(),
        QStringLiteral("Specify false path and multicycle path delays in the design. Paths start at "
                       "either an input port or register and end at either an output port or register.  "
                       "Paths which are marked as false will be ignored during timing analysis and "
                       "optimization. Paths which are multicycle are designated as having more than one "
                       "clock cycle for timing analysis."));
}

} // namespace
