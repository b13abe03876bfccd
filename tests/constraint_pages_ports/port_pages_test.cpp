// The Input and Output pages on the demonstration design and on a small
// design with a bidirectional port, with the real engine: what the user
// selects, types and deletes, and what the port table then holds.

#include "PortPageFixture.h"
#include "common/review_picture.h"
#include "constraints/api/TConsApi.h"
#include "constraints/pages/ConstraintPageList.h"
#include "constraints/pages/TInput.h"
#include "constraints/pages/TOutput.h"
#include "design/browser/TGuiBrowserCtrl.h"
#include "design/browser/TGuiBrowserNode.h"
#include "design/content/ContentLookup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidgetItem>

namespace {

// These are MakePage's directions: 0 makes a TInput, and any other value a TOutput.
constexpr int kInputPage = 0;
constexpr int kOutputPage = 1;

// One case of a table-driven test, with its fields in the order RunRow uses them. The text
// pointers are not copied, so they must be literals or otherwise outlive the row.
struct PageRow {
    const char* name;
    int page;
    // "object attribute value": the port table before the page shows.
    QList<const char*> stored;
    QList<TPortStep> steps;
    // What the controls show after the steps: a text, "checked" for a button,
    // "enabled" or "disabled" for any control.
    QList<std::pair<int, const char*>> shown;
    // After the page is stored: the objects' records in the port table.
    QMap<QString, TRecordTexts> table;
};

// The result starts with '.', so Key takes it as a full key and doesn't put the top view in front.
// Fifo("din[0]") gives ".work.fifo_DEPTH_LOG2_4_WIDTH_8.rtl.din[0]".
QString Fifo(const char* object) {
    return QStringLiteral(".work.fifo_DEPTH_LOG2_4_WIDTH_8.rtl.") + QLatin1String(object);
}

class PortPagesTest : public PortPageTest {
protected:
    // A fresh page over tables holding only the row's records; the page is stored at the end.
    void RunRow(const PageRow& row) {
        // The rows share one set of tables, so the records of the row before have to go first. The
        // row's own records are then seeded before the page is made, because the page shows its
        // first port at once.
        ResetTables();
        for (const char* record : row.stored)
            Run(nullptr, Table(record));
        std::unique_ptr<TCnsPortPage> page = MakePage(row.page);
        for (const TPortStep& step : row.steps) {
            Run(page.get(), step);
            // An ASSERT inside Run returns from Run alone. Without this test the remaining steps
            // would go on with a wrong selection and report misleading failures.
            ASSERT_FALSE(HasFatalFailure());
        }
        for (const auto& [id, text] : row.shown) {
            const QLatin1String expected(text);
            // Two words are reserved: "enabled" and "disabled" test the control's state, while
            // other expectations are compared with its text. {TInput::kDriveValue, "disabled"}
            // therefore says nothing about the drive's number.
            if (expected == QLatin1String("enabled") || expected == QLatin1String("disabled"))
                EXPECT_EQ(page->GetControl(id)->isEnabled(), expected == QLatin1String("enabled"))
                    << "control " << id;
            else
                EXPECT_EQ(Text(*page, id), expected) << "control " << id;
        }
        // Storing writes the pending edits to the port table and sends nothing to the engine, so a
        // removed value can still be seen there as "deleted". The checks on the controls come
        // before it and see the page as the steps left it.
        ASSERT_TRUE(page->StorePage());
        // Just the objects named in the row are looked at, but for those the whole set of records
        // must match. An extra attribute fails the row, and an object that has to stay untouched
        // must be listed with an empty set.
        for (auto it = row.table.begin(); it != row.table.end(); ++it)
            EXPECT_EQ(Records(it.key()), it.value()) << it.key().toStdString();
    }
    void RunRows(const QList<PageRow>& rows) {
        for (const PageRow& row : rows) {
            // Adds the row's name to the failures inside it; the line number would be the same for
            // all rows.
            SCOPED_TRACE(row.name);
            RunRow(row);
            // A fatal failure ends RunRow but not this loop, so the remaining rows are skipped
            // here.
            if (HasFatalFailure())
                return;
        }
    }
};

// Bus rows check the first and last members as samples. In the second row current[0] starts with
// REQUIRED_TIME 4 and current[7] with nothing. The bus shows 4, and typing the load 0.3 stores
// both values on the members, so current[7] ends with 4 and 0.3. The port "empty" is picked on the
// way and must stay without records, because looking at a port is no edit.
TEST_F(PortPagesTest, OutputPageOnTheDemoDesign) {
    ReadDemoDesign();
    // Expected for ports that must not gain a record, such as current[1] when just current[0] was
    // seeded.
    const TRecordTexts none;
    // With several ports selected, an edit copies the first port's whole set: "empty" has
    // REQUIRED_TIME 2 and "full" has OUTPUT_FANOUT 3, so typing the fanout 5 leaves both with 2
    // and 5. After a deletion the old records stay as "deleted" and new values are added beside
    // them: light[0] ends with REQUIRED_TIME deleted and PIN_NUMBER 20, while light[1], which had
    // nothing to delete, gets just the 20.
    RunRows({
        {"the first port is shown at once, and a refresh is no edit",
         kOutputPage,
         {"current[0] REQUIRED_TIME 4"},
         {},
         {{TOutput::kRequiredTime, "4"}, {TOutput::kLoad, ""}},
         {{"current[0]", {{"REQUIRED_TIME", "4"}}}, {"current[1]", none}}},
        {"a bus shows its first member; values typed go to every member",
         kOutputPage,
         {"current[0] REQUIRED_TIME 4"},
         {Pick("empty"), Pick("current[7:0]"), Type(TOutput::kLoad, "0.3")},
         {{TOutput::kRequiredTime, "4"}, {TOutput::kLoad, "0.3"}},
         {{"current[0]", {{"REQUIRED_TIME", "4"}, {"OUTPUT_LOAD", "0.3"}}},
          {"current[7]", {{"REQUIRED_TIME", "4"}, {"OUTPUT_LOAD", "0.3"}}},
          {"empty", none}}},
        {"several ports: once a field changes, all the first one's values go to each",
         kOutputPage,
         {"empty REQUIRED_TIME 2", "full OUTPUT_FANOUT 3"},
         {Pick("empty"), CtrlPick("full"), Type(TOutput::kFanout, "5")},
         {{TOutput::kRequiredTime, "2"}, {TOutput::kFanout, "5"}},
         {{"empty", {{"REQUIRED_TIME", "2"}, {"OUTPUT_FANOUT", "5"}}},
          {"full", {{"REQUIRED_TIME", "2"}, {"OUTPUT_FANOUT", "5"}}}}},
        {"several ports without a change keep their own values",
         kOutputPage,
         {"empty REQUIRED_TIME 2", "full OUTPUT_FANOUT 3"},
         {Pick("empty"), CtrlPick("full")},
         {},
         {{"empty", {{"REQUIRED_TIME", "2"}}}, {"full", {{"OUTPUT_FANOUT", "3"}}}}},
        {"selecting another port commits the typed values to the previous one first",
         kOutputPage,
         {},
         {Pick("empty"), Type(TOutput::kRequiredTime, "6"), Pick("full")},
         {{TOutput::kRequiredTime, ""}},
         {{"empty", {{"REQUIRED_TIME", "6"}}}, {"full", none}}},
        {"a port shown again before a refresh shows the page's record, not the table",
         kOutputPage,
         {},
         {Pick("empty"), Type(TOutput::kRequiredTime, "7"), Pick("full"), Table("empty REQUIRED_TIME 9"),
          Pick("empty")},
         {{TOutput::kRequiredTime, "7"}},
         {{"empty", {{"REQUIRED_TIME", "7"}}}}},
        {"the pins of an instance are filed under its module's ports",
         kOutputPage,
         {},
         {Pick("u_fifo/dout[7:0]"), Type(TOutput::kRise, "0.8"), Type(TOutput::kFall, "0.9")},
         {},
         {{Fifo("dout[0]"), {{"MAX_TRANS_RISE", "0.8"}, {"MAX_TRANS_FALL", "0.9"}}},
          {Fifo("dout[7]"), {{"MAX_TRANS_RISE", "0.8"}, {"MAX_TRANS_FALL", "0.9"}}}}},
        {"\"&Delete Constraints\" on a bus deletes its members' constraints and keeps the bus selected",
         kOutputPage,
         {"light[0] REQUIRED_TIME 1", "light[1] PIN_NUMBER 12"},
         {Pick("light[1:0]"), Delete()},
         {{TOutput::kRequiredTime, ""}},
         {{"light[0]", {{"REQUIRED_TIME", "deleted"}}}, {"light[1]", {{"PIN_NUMBER", "deleted"}}}}},
        {"a value typed after the deletion is written again",
         kOutputPage,
         {"light[0] REQUIRED_TIME 1"},
         {Pick("light[1:0]"), Delete(), Type(TOutput::kPinLocation, "20")},
         {},
         {{"light[0]", {{"REQUIRED_TIME", "deleted"}, {"PIN_NUMBER", "20"}}},
          {"light[1]", {{"PIN_NUMBER", "20"}}}}},
        {"a refresh loses what was typed but not stored",
         kOutputPage,
         {},
         {Pick("empty"), Type(TOutput::kRequiredTime, "8"), Refresh()},
         {{TOutput::kRequiredTime, ""}},
         {{"empty", none}}},
    });
}

// The drive is a choice of two buttons plus a value. No INPUT_DRIVE record means infinite drive
// with the value disabled, and a stored 0.5 selects the other button and fills the value. Going
// back to infinite drive marks the record deleted, in the same way as clearing a field does.
TEST_F(PortPagesTest, InputPageOnTheDemoDesign) {
    ReadDemoDesign();
    const TRecordTexts none;
    // Rows with an empty list of shown controls or table records check less, but their steps must
    // still succeed and the page must still store. The edit of the bus u_fifo/din[7:0] is looked
    // up under the module's key, at both ends of the bus.
    RunRows({
        {"a port never edited shows \"Infinite Drive\" and a disabled drive value",
         kInputPage,
         {},
         {Pick("push")},
         {{TInput::kInfiniteDrive, "checked"}, {TInput::kDriveValue, "disabled"}},
         {{"push", none}}},
        {"mended: a stored drive shows \"Input Drive\" and is written back",
         kInputPage,
         {"push INPUT_DRIVE 0.5"},
         {Pick("push")},
         {{TInput::kInputDrive, "checked"}, {TInput::kDriveValue, "0.5"}},
         {{"push", {{"INPUT_DRIVE", "0.5"}}}}},
        {"mended: \"Infinite Drive\" removes the stored drive",
         kInputPage,
         {"push INPUT_DRIVE 0.5"},
         {Pick("push"), Radio(TInput::kInfiniteDrive)},
         {{TInput::kDriveValue, "disabled"}},
         {{"push", {{"INPUT_DRIVE", "deleted"}}}}},
        {"\"Input Drive\" with a value",
         kInputPage,
         {},
         {Pick("push"), Radio(TInput::kInputDrive), Type(TInput::kDriveValue, "2")},
         {{TInput::kDriveValue, "enabled"}},
         {{"push", {{"INPUT_DRIVE", "2"}}}}},
        {"arrival time, loads and fanout of an input",
         kInputPage,
         {},
         {Pick("rst"), Type(TInput::kArrivalTime, "1.5"), Type(TInput::kMaxLoad, "0.2"),
          Type(TInput::kMaxFanout, "4"), Type(TCnsPortPage::kPinLocation, "35")},
         {},
         {{"rst",
           {{"ARRIVAL_TIME", "1.5"},
            {"INPUT_MAX_LOAD", "0.2"},
            {"INPUT_MAX_FANOUT", "4"},
            {"PIN_NUMBER", "35"}}}}},
        {"a cleared arrival time is marked deleted",
         kInputPage,
         {"rst ARRIVAL_TIME 3"},
         {Pick("rst"), Type(TInput::kArrivalTime, "")},
         {},
         {{"rst", {{"ARRIVAL_TIME", "deleted"}}}}},
        {"a pin bus of an instance reaches every member of its module's port",
         kInputPage,
         {},
         {Pick("u_fifo/din[7:0]"), Type(TInput::kArrivalTime, "2")},
         {},
         {{Fifo("din[0]"), {{"ARRIVAL_TIME", "2"}}}, {Fifo("din[7]"), {{"ARRIVAL_TIME", "2"}}}}},
        {"the Input tree leaves the clock out", kInputPage, {}, {Pick("request[7:0]")}, {}, {}},
    });
    // A page of its own, made after the rows, because RunRow destroys the page it used.
    auto page = MakePage(kInputPage);
    // FindNode returns null for a name that isn't in the tree, so null here means the clock port
    // is left out. The next line finds the same name one level down, which shows that the filter
    // works on the top ports and not on the name alone.
    EXPECT_EQ(FindNode(*page, QStringLiteral("clk")), nullptr);
    EXPECT_NE(FindNode(*page, QStringLiteral("u_fifo/clk")), nullptr) << "an instance's clock pin is listed";
}

// A bidirectional port is on both pages; each clears only its own side, and
// a port first edited through a several-port selection keeps the other side.
TEST_F(PortPagesTest, ABidirectionalPortAndPadTypes) {
    // The rows and lists below name pad cells, so the technology is chosen and its library loaded
    // before the design is read.
    ChooseTechnology("Generic", "Gate Library");
    Eval(QStringLiteral("load_library generic"));
    ReadFixture(QStringLiteral("port_top.v"), QStringLiteral("port_top"));
    // The port "pad" has ARRIVAL_TIME on its input side and REQUIRED_TIME on its output side.
    // Clearing one marks that one deleted and leaves the other with its number. In the row with q
    // and pad, both get REQUIRED_TIME 4, but pad keeps its own ARRIVAL_TIME 2 and q gains none.
    // "None" in the pad list is no cell name: it deletes PAD and BUFFER_SIG together.
    RunRows({
        {"mended: the Input page clears a bidirectional port's arrival time",
         kInputPage,
         {"pad ARRIVAL_TIME 2", "pad REQUIRED_TIME 3"},
         {Pick("pad"), Type(TInput::kArrivalTime, "")},
         {},
         {{"pad", {{"ARRIVAL_TIME", "deleted"}, {"REQUIRED_TIME", "3"}}}}},
        {"mended: the Output page clears a bidirectional port's required time",
         kOutputPage,
         {"pad ARRIVAL_TIME 2", "pad REQUIRED_TIME 3"},
         {Pick("pad"), Type(TOutput::kRequiredTime, "")},
         {},
         {{"pad", {{"ARRIVAL_TIME", "2"}, {"REQUIRED_TIME", "deleted"}}}}},
        {"mended: a several-port edit keeps the bidirectional port's arrival time",
         kOutputPage,
         {"pad ARRIVAL_TIME 2"},
         {Pick("q"), CtrlPick("pad"), Type(TOutput::kRequiredTime, "4")},
         {},
         {{"q", {{"REQUIRED_TIME", "4"}}}, {"pad", {{"ARRIVAL_TIME", "2"}, {"REQUIRED_TIME", "4"}}}}},
        {"an input's pads are the input buffers",
         kInputPage,
         {},
         {Pick("en"), Pad("IBUF")},
         {{TCnsPageBase::kPadTypeCombo, "IBUF"}},
         {{"en", {{"PAD", "IBUF"}}}}},
        {"a bidirectional port's pads are the bidirectional buffers",
         kOutputPage,
         {"pad PAD IOBUF"},
         {Pick("pad")},
         {{TCnsPageBase::kPadTypeCombo, "IOBUF"}},
         {{"pad", {{"PAD", "IOBUF"}}}}},
        {"\"None\" empties the pad and the buffer signal",
         kInputPage,
         {"en PAD IBUF", "en BUFFER_SIG CLKBUF"},
         {Pick("en"), Pad("None")},
         {},
         {{"en", {{"PAD", "deleted"}, {"BUFFER_SIG", "deleted"}}}}},
    });
    auto input = MakePage(kInputPage);
    // The pointer is used again after the second Pick, so the page has to refill this combo box
    // and not replace it.
    QComboBox* pads = qobject_cast<QComboBox*>(input->GetControl(TCnsPageBase::kPadTypeCombo));
    Run(input.get(), Pick("en"));
    QStringList offered;
    for (int i = 0; i < pads->count(); ++i)
        offered << pads->itemText(i);
    // The whole list is compared, in order: the cells that suit the port's direction, then "None".
    EXPECT_EQ(offered, (QStringList{"IBUF", "None"}));
    // The same page moves on to a port of another direction. IBUF must be gone from the list, so
    // the old items have to be replaced and not added to.
    Run(input.get(), Pick("pad"));
    offered.clear();
    for (int i = 0; i < pads->count(); ++i)
        offered << pads->itemText(i);
    EXPECT_EQ(offered, (QStringList{"IOBUF", "None"}));
}

// Mended: each page writes the side of a bidirectional port it does not
// show as the table holds it at the store, not as it was when the page read
// the port, so one page's store does not undo the other page's.
TEST_F(PortPagesTest, TwoPagesOnOneBidirectionalPort) {
    // No library is loaded here, because the test edits times and no pad.
    ReadFixture(QStringLiteral("port_top.v"), QStringLiteral("port_top"));
    ResetTables();
    Store(QStringLiteral("pad"), "ARRIVAL_TIME", "2");
    // Both pages show the port before either one stores, so both have read ARRIVAL_TIME 2 and no
    // REQUIRED_TIME. What they remember of each other's side is out of date after the stores
    // below.
    auto output = MakePage(kOutputPage);
    Run(output.get(), Pick("pad"));
    auto input = MakePage(kInputPage);
    Run(input.get(), Pick("pad"));
    Run(input.get(), Type(TInput::kArrivalTime, "5"));
    // The table now holds 5, while the output page last read 2.
    ASSERT_TRUE(input->StorePage());
    Run(output.get(), Type(TOutput::kRequiredTime, "4"));
    // Writing the remembered 2 back would undo the input page's store. The expected result is 5
    // from the table together with the new REQUIRED_TIME 4.
    ASSERT_TRUE(output->StorePage());
    EXPECT_EQ(Records(QStringLiteral("pad")), (TRecordTexts{{"ARRIVAL_TIME", "5"}, {"REQUIRED_TIME", "4"}}));
    // The same check the other way round: the input page read the port before REQUIRED_TIME
    // existed, and clearing its own value must not drop the 4.
    Run(input.get(), Type(TInput::kArrivalTime, ""));
    ASSERT_TRUE(input->StorePage());
    EXPECT_EQ(Records(QStringLiteral("pad")),
              (TRecordTexts{{"ARRIVAL_TIME", "deleted"}, {"REQUIRED_TIME", "4"}}));
}

// Apply runs the records as engine commands; "&Delete Constraints" then
// removes them from the engine.
TEST_F(PortPagesTest, ApplyEchoesTheEngineLines) {
    ReadDemoDesign();
    auto page = MakePage(kInputPage);
    // The same page and selection serve both the Apply and the later deletion, so push must stay
    // selected throughout.
    Run(page.get(), Pick("push"));
    Run(page.get(), Type(TInput::kArrivalTime, "2"));
    Run(page.get(), Radio(TInput::kInputDrive));
    Run(page.get(), Type(TInput::kDriveValue, "0.25"));
    // The flag is tested on both sides of Apply: set by the edits, cleared once they have been
    // sent.
    EXPECT_TRUE(page->IsPageModified());
    halvaro_test::SaveReviewPicture(*page, QStringLiteral("constraint_page_input"));
    page->OnApplyButton();
    EXPECT_FALSE(page->IsPageModified());
    QStringList echoed = EchoedLines();
    // Typed values reach the command line unchanged, so "0.25" and "2" are not padded with zeros.
    // The order of the two lines is not checked.
    for (const char* line : {"->set_attribute -port .work.demo_top.rtl.push INPUT_DRIVE 0.25",
                             "->set_attribute -port .work.demo_top.rtl.push ARRIVAL_TIME 2"})
        EXPECT_TRUE(echoed.contains(QLatin1String(line))) << line << " in\n"
                                                          << echoed.join('\n').toStdString();
    // The tables made again from the engine hold what was applied.
    ResetTables();
    // The comparison covers the whole set, so the engine must hold these two attributes for push
    // and no others.
    EXPECT_EQ(Records(QStringLiteral("push")),
              (TRecordTexts{{"INPUT_DRIVE", "0.25"}, {"ARRIVAL_TIME", "2"}}));

    // The tables were rebuilt under the open page, which was not refreshed; its deletion must
    // still apply to the selected port.
    Run(page.get(), Delete());
    page->OnApplyButton();
    ResetTables();
    // An empty set, not "deleted" marks: after the rebuild the table reflects the engine, where
    // the attributes no longer exist. This covers INPUT_DRIVE as well, though just the removal of
    // ARRIVAL_TIME is looked for in the echo.
    EXPECT_EQ(Records(QStringLiteral("push")), TRecordTexts{});
    // Read again, because the list taken earlier has no lines from the second Apply.
    echoed = EchoedLines();
    EXPECT_TRUE(
        echoed.contains(QStringLiteral("->remove_attribute -port .work.demo_top.rtl.push ARRIVAL_TIME")))
        << echoed.join('\n').toStdString();

    // The output page goes through the same Apply, so its echoed line has the same form with its
    // own attribute.
    auto output = MakePage(kOutputPage);
    Run(output.get(), Pick("full"));
    Run(output.get(), Type(TOutput::kRequiredTime, "9"));
    halvaro_test::SaveReviewPicture(*output, QStringLiteral("constraint_page_output"));
    output->OnApplyButton();
    EXPECT_TRUE(EchoedLines().contains(
        QStringLiteral("->set_attribute -port .work.demo_top.rtl.full REQUIRED_TIME 9")))
        << EchoedLines().join('\n').toStdString();
}

// Needs no design: the page list and the texts set by the constructors are enough.
TEST_F(PortPagesTest, TitlesLabelsPlaceAndHelpTexts) {
    QStringList titles;
    for (const TCnsPageMaker& maker : ConstraintPageMakers())
        titles << QLatin1String(maker.title);
    // Positions one apart mean that Input comes directly after Clock, and Output directly after
    // Input, whatever other pages the list has.
    EXPECT_EQ(titles.indexOf(QStringLiteral("Clock")) + 1, titles.indexOf(QStringLiteral("Input")));
    EXPECT_EQ(titles.indexOf(QStringLiteral("Input")) + 1, titles.indexOf(QStringLiteral("Output")));
    // The pages are neither shown nor given a port, so their labels must be complete after
    // construction.
    const TInput input;
    const TOutput output;
    EXPECT_EQ(input.GetTitle(), "Input");
    EXPECT_EQ(output.GetTitle(), "Output");
    // The help texts are compared exactly, including the blank that ends the Input text and is
    // absent from the Output text.
    EXPECT_EQ(input.GetHelpText(),
              "Specify the input required time and load characteristics for each input "
              "port. By default, the input ports are unconstrained with no load applied. ");
    EXPECT_EQ(output.GetHelpText(),
              "Specify the output required time and load characteristics for each "
              "output port. By default, the output ports are unconstrained with no load "
              "applied.");
    // findChildren searches the whole widget tree, so labels inside nested groups are found too.
    // The base class QAbstractButton brings in push buttons and radio buttons alike.
    const auto labels = [](const QWidget& page) {
        QStringList texts;
        for (const QLabel* label : page.findChildren<QLabel*>())
            texts << label->text();
        for (const QAbstractButton* button : page.findChildren<QAbstractButton*>())
            texts << button->text();
        return texts;
    };
    // The texts are looked for one at a time, so neither their order nor further labels matter.
    // The '&' in "&Delete Constraints" marks the shortcut key and is part of what text() returns,
    // so it has to be written here.
    for (const char* text : {"Input Ports:", "Arrival Time:", "Infinite Drive", "Input Drive",
                             "Max Input Load:", "Max Input Fanout:", "Max Transition:", "Rise:", "Fall:",
                             "Pin Location:", "Pad Type:", "&Delete Constraints", "pf", "loads", "ns"})
        EXPECT_TRUE(labels(input).contains(QLatin1String(text))) << text;
    // Several of these texts are on both pages, but the page is searched by itself, so a label on
    // the Input page can't hide one that is absent here.
    for (const char* text : {"Output Ports:", "Required Time:", "Load:", "Fanout:", "Max Transition:",
                             "Rise:", "Fall:", "Pin Location:", "Pad Type:", "&Delete Constraints"})
        EXPECT_TRUE(labels(output).contains(QLatin1String(text))) << text;
}

} // namespace
