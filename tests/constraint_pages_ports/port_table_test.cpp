// A port's constraints between its record and the engine's port table, on a
// small design with every port direction and an instance's pins.

#include "PortPageFixture.h"
#include "constraints/api/TCnsPortInfo.h"
#include "constraints/api/TConsApi.h"
#include "design/content/ContentLookup.h"
#include "design/content/TDalContentPin.h"
#include "design/content/TDalContentPort.h"
#include "engine/api/constraint_types.h"

#include <QMap>
#include <functional>

namespace {

using TAttributes = QList<std::pair<const char*, const char*>>;

// Loads port_top once per test and supplies the helpers that turn a short object name into its
// table key, its content object and its record list.
class PortTableTest : public PortPageTest {
protected:
    void SetUp() override {
        PortPageTest::SetUp();
        // An ASSERT in the base SetUp only leaves that function, so without this check the fixture
        // would be read after a failed start.
        ASSERT_FALSE(HasFatalFailure());
        ReadFixture(QStringLiteral("port_top.v"), QStringLiteral("port_top"));
        // List() and the test bodies dereference the port table without a check, so a missing
        // table has to stop the test here.
        ASSERT_NE(api->GetPortTable(), nullptr);
    }

    // The key of a port of the top, or of a pin "instance/port" (its module's port).
    static QString ObjectKey(const QString& object) {
        // "en" gives ".work.port_top.rtl.en", while "u_sub/io" gives ".work.port_sub.rtl.io". The
        // instance name is dropped and port_sub is fixed, so a pin of an instance of another
        // module would get a wrong key.
        return object.contains(QLatin1Char('/'))
                   ? QStringLiteral(".work.port_sub.rtl.") + object.section(QLatin1Char('/'), 1)
                   : QStringLiteral(".work.port_top.rtl.") + object;
    }
    static TDalContentBase* Content(const QString& object) {
        const QString path = GetPresentDesignContent()->GetPath() + QLatin1Char('/') + object;
        // Both arms need one pointer type. The cast of the pin to the base class lets the port
        // pointer convert to it as well.
        return object.contains(QLatin1Char('/'))
                   ? static_cast<TDalContentBase*>(TDalContentPin::FindByPath(path))
                   : TDalContentPort::FindByPath(path);
    }
    void StoreAll(const QString& key, const TAttributes& attributes) {
        for (const auto& [name, value] : attributes)
            Store(key, name, value);
    }
    // Answers null when the table has no list for the key, which is different from a list that
    // holds no records.
    cstr_list* List(const QString& key) const {
        cstr_list* list = nullptr;
        return api->GetPortTable()->Lookup(key.toUtf8().constData(), list) ? list : nullptr;
    }
};

// Each row stores records for an object, reads them into a new record,
// edits it as a page would, writes it back and looks at the table.
TEST_F(PortTableTest, ReadEditWriteTable) {
    // Here `read` is the answer expected from ReadPort, `check` looks at the record before `edit`
    // changes it, and `table` is the complete content expected after the write, with "deleted"
    // standing for a record marked for removal.
    struct Row {
        const char* name;
        const char* object;
        TAttributes stored;
        bool read;
        std::function<void(TCnsPortInfo&)> check;
        std::function<void(TCnsPortInfo&)> edit;
        QMap<QString, QString> table;
    };
    // Rows without a check or an edit use this, because the loop calls both unconditionally and
    // calling an empty std::function throws.
    const auto none = [](TCnsPortInfo&) {};
    const Row rows[] = {
        {"a key the table does not hold",
         "en",
         {},
         false,
         [](TCnsPortInfo& r) { EXPECT_TRUE(r.m_strArrivalTime.isEmpty() && r.m_bInfiniteDrive); },
         none,
         {}},
        {"an output reads no BUFFER_SIG, so writing marks it deleted",
         "q",
         {{"BUFFER_SIG", "SB_GB"}},
         true,
         [](TCnsPortInfo& r) { EXPECT_TRUE(r.m_strBufferSig.isEmpty()); },
         none,
         {{"BUFFER_SIG", "deleted"}}},
        {"an input reads its BUFFER_SIG and keeps it",
         "en",
         {{"BUFFER_SIG", "SB_GB"}},
         true,
         [](TCnsPortInfo& r) { EXPECT_EQ(r.m_strBufferSig, "SB_GB"); },
         none,
         {{"BUFFER_SIG", "SB_GB"}}},
        {"mended: a bidirectional port clears its arrival time, and any port its transition",
         "pad",
         {{"ARRIVAL_TIME", "2"}, {"MAX_TRANS_RISE", "1"}},
         true,
         none,
         [](TCnsPortInfo& r) {
             // Emptying a field that was read from a record must mark that record deleted. A field
             // that is empty with no record behind it, as in the first row, adds nothing to the
             // table.
             r.m_strArrivalTime.clear();
             r.m_strMaxTransRise.clear();
         },
         {{"ARRIVAL_TIME", "deleted"}, {"MAX_TRANS_RISE", "deleted"}}},
        {"mended: a bidirectional port clears its required time and load",
         "pad",
         {{"REQUIRED_TIME", "3"}, {"OUTPUT_LOAD", "0.2"}, {"INPUT_MAX_LOAD", "0.4"}},
         true,
         none,
         [](TCnsPortInfo& r) {
             // Only two of the three stored attributes are cleared. INPUT_MAX_LOAD has to come
             // back as 0.4, which shows that a write leaves the untouched fields alone.
             r.m_strRequiredTime.clear();
             r.m_strOutputLoad.clear();
         },
         {{"REQUIRED_TIME", "deleted"}, {"OUTPUT_LOAD", "deleted"}, {"INPUT_MAX_LOAD", "0.4"}}},
        {"an input keeps an output's load it cannot have",
         "en",
         {{"OUTPUT_LOAD", "4"}},
         true,
         none,
         [](TCnsPortInfo& r) { r.m_strOutputLoad.clear(); },
         {{"OUTPUT_LOAD", "4"}}},
        {"mended: a stored drive reads as \"Input Drive\"",
         "en",
         {{"INPUT_DRIVE", "0.5"}},
         true,
         [](TCnsPortInfo& r) {
             EXPECT_EQ(r.m_strInputDrive, "0.5");
             // A record without a stored drive has this flag set, as the first row checks, so
             // reading 0.5 must switch it off as well as fill the text.
             EXPECT_FALSE(r.m_bInfiniteDrive);
         },
         none,
         {{"INPUT_DRIVE", "0.5"}}},
        {"mended: \"Infinite Drive\" removes the drive the record still holds",
         "en",
         {{"INPUT_DRIVE", "0.5"}},
         true,
         none,
         [](TCnsPortInfo& r) { r.m_bInfiniteDrive = true; },
         {{"INPUT_DRIVE", "deleted"}}},
        {"a name in lower case is read",
         "en",
         {{"arrival_time", "7"}},
         true,
         [](TCnsPortInfo& r) { EXPECT_EQ(r.m_strArrivalTime, "7"); },
         none,
         {{"arrival_time", "7"}}},
        {"mended: a name in lower case is changed, not doubled",
         "en",
         {{"arrival_time", "7"}},
         true,
         none,
         [](TCnsPortInfo& r) { r.m_strArrivalTime = QStringLiteral("8"); },
         {{"arrival_time", "8"}}},
        {"mended: a name in lower case is cleared",
         "en",
         {{"arrival_time", "7"}},
         true,
         none,
         [](TCnsPortInfo& r) { r.m_strArrivalTime.clear(); },
         {{"arrival_time", "deleted"}}},
        {"a later record of an attribute wins",
         "en",
         {{"ARRIVAL_TIME", "1"}, {"ARRIVAL_TIME", "5"}},
         true,
         [](TCnsPortInfo& r) { EXPECT_EQ(r.m_strArrivalTime, "5"); },
         none,
         {{"ARRIVAL_TIME", "5"}}},
        {"a text that is no number is written as it is",
         "en",
         {},
         false,
         none,
         [](TCnsPortInfo& r) { r.m_strInputMaxLoad = QStringLiteral("heavy"); },
         {{"INPUT_MAX_LOAD", "heavy"}}},
        {"mended: a pin is filed under its module's port and, bidirectional, clears its required time",
         "u_sub/io",
         {{"REQUIRED_TIME", "3"}},
         true,
         [](TCnsPortInfo& r) {
             // The pin keeps its own kind although its key, ".work.port_sub.rtl.io", names the
             // module's port. Direction 2 is bidirectional.
             EXPECT_EQ(r.GetKind(), TCnsInfoBase::kPin);
             EXPECT_EQ(r.GetDirection(), 2);
         },
         [](TCnsPortInfo& r) { r.m_strRequiredTime.clear(); },
         {{"REQUIRED_TIME", "deleted"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString key = ObjectKey(QLatin1String(row.object));
        // Many rows use the same key, so records left by an earlier row would otherwise be read by
        // this one.
        ResetTables();
        if (!row.stored.isEmpty())
            StoreAll(key, row.stored);
        TDalContentBase* content = Content(QLatin1String(row.object));
        ASSERT_NE(content, nullptr);
        std::unique_ptr<TCnsPortInfo> record = CreatePortInfo(content, key);
        ASSERT_NE(record, nullptr);
        // False is a valid answer here, not a reason to stop: a row without stored records goes on
        // to edit and write its new record.
        EXPECT_EQ(api->ReadPort(*record), row.read);
        row.check(*record);
        row.edit(*record);
        EXPECT_TRUE(api->WritePort(*record));
        // Even the first row, with nothing stored and nothing edited, must find a list for its key
        // after the write, though an empty one.
        ASSERT_NE(List(key), nullptr);
        // The whole map is compared, so a surplus record fails too. If changing "arrival_time"
        // from 7 to 8 added an "ARRIVAL_TIME" record, the map would have two entries instead of
        // one.
        EXPECT_EQ(Records(key), row.table);
    }
}

TEST_F(PortTableTest, DirectionsAndWhatIsNoPortRecord) {
    // The direction codes are 0 for an input, 1 for an output and 2 for a bidirectional port.
    // "u_sub/a[0]" covers a single bit of a bus pin.
    const std::pair<const char*, int> directions[] = {
        {"en", 0}, {"q", 1}, {"pad", 2}, {"u_sub/a[0]", 0}, {"u_sub/y", 1}};
    for (const auto& [object, direction] : directions) {
        SCOPED_TRACE(object);
        TDalContentBase* content = Content(QLatin1String(object));
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(CreatePortInfo(content, ObjectKey(QLatin1String(object)))->GetDirection(), direction);
    }
    // A design is neither a port nor a pin, so callers of CreatePortInfo must be ready for a null
    // result.
    EXPECT_EQ(CreatePortInfo(GetPresentDesignContent(), QStringLiteral(".work.port_top.rtl")), nullptr);
    // Built directly, since the record needs a valid port but no key. Without a key there is no
    // place in the table, and both directions must refuse.
    TCnsPortInfo keyless(Content(QStringLiteral("en")), QString());
    EXPECT_FALSE(api->ReadPort(keyless));
    EXPECT_FALSE(api->WritePort(keyless));
}

// Cleared, then typed again: the same record comes back; after the engine
// has the changes, writing what did not change marks nothing.
TEST_F(PortTableTest, AClearedValueRevivesItsRecordAndAnUnchangedWriteMarksNothing) {
    const QString key = ObjectKey(QStringLiteral("en"));
    TCnsPortInfo record(Content(QStringLiteral("en")), key);
    // The record is written without being read first, so its other fields still have their initial
    // values. The count of 1 further down shows that those produce no records.
    record.m_strArrivalTime = QStringLiteral("2");
    ASSERT_TRUE(api->WritePort(record));
    // The pointer is kept to compare identity later. That works because clearing a value marks the
    // record and leaves it in the list.
    cstr* first = cstr_table::FindRecord(List(key), "ARRIVAL_TIME");
    ASSERT_NE(first, nullptr);
    record.m_strArrivalTime.clear();
    ASSERT_TRUE(api->WritePort(record));
    EXPECT_TRUE(first->IsDeleted());
    record.m_strArrivalTime = QStringLiteral("3");
    ASSERT_TRUE(api->WritePort(record));
    EXPECT_EQ(cstr_table::FindRecord(List(key), "ARRIVAL_TIME"), first);
    EXPECT_EQ(Records(key), (QMap<QString, QString>{{"ARRIVAL_TIME", "3"}}));
    // The map above cannot show how many records the list has. The count proves that no second
    // record was put beside the revived one.
    EXPECT_EQ(List(key)->GetCount(), 1);

    // Writing a port changes only the table. Apply sends the changes to the engine, so the
    // transcript can be examined only after it.
    ASSERT_TRUE(api->Apply(false));
    EXPECT_TRUE(
        Transcript().contains(QStringLiteral("->set_attribute -port .work.port_top.rtl.en ARRIVAL_TIME 3")))
        << Transcript().toStdString();
    // A new record filled from the table holds exactly the stored values, so the write that
    // follows has no difference to report.
    TCnsPortInfo again(Content(QStringLiteral("en")), key);
    ASSERT_TRUE(api->ReadPort(again));
    ASSERT_TRUE(api->WritePort(again));
    // A modified mark on any node would mean that the write took an equal value for a change.
    for (auto* node = List(key)->GetHeadNode(); node != nullptr; node = node->next)
        EXPECT_FALSE(node->value->IsModified());
}

} // namespace
