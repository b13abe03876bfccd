#include "app/gui_util/TFileMessageIndex.h"
#include "app/textviews/LineMarkers.h"
#include "app/textviews/TController.h"
#include "app/textviews/THVREditView.h"
#include "app/textviews/TSECEdit.h"
#include "text_windows.h"

namespace {

// The marker constants are bit positions. A line's markers come back as one set of bits, so a line
// with an error and a warning compares equal to kError | kWarning.
constexpr unsigned kError = 1u << kMarkerError;
constexpr unsigned kWarning = 1u << kMarkerWarning;
constexpr unsigned kInfo = 1u << kMarkerInfo;
constexpr unsigned kCommand = 1u << kMarkerCommand;

class EditorMessagesTest : public TextWindowsTest {
protected:
    // The base set-up comes first because the frame and the scratch folder are used right after
    // it. The map is emptied since messages are filed by bare file name: one left over for top.vhd
    // would mark this test's file too.
    void SetUp() override {
        TextWindowsTest::SetUp();
        Frame()->ClearAllFileMessages();
        // Line n holds the text "line n", so a line that was pushed down by an insertion can still
        // be recognised.
        QByteArray text;
        for (int i = 1; i <= 20; ++i)
            text += "line " + QByteArray::number(i) + "\n";
        path = WriteSource("top.vhd", text);
    }
    unsigned Markers(THVRDoc* doc, int modelLine) { return doc->GetModel()->GetLineMarkers(modelLine); }

    QString path;
};

TEST_F(EditorMessagesTest, ReportsOfOneFileNameGatherWhateverItsFolder) {
    Frame()->AddFileMessage("/a/top.vhd", 12, "Error, x");
    Frame()->AddFileMessage("/b/top.vhd", 12, "Warning: y");
    const QStringList* line12 = Frame()->LookupFileMessages("top.vhd", 12);
    // The lookup answers with a pointer that is null when the line has no message, so it has to be
    // checked before it is dereferenced.
    ASSERT_NE(line12, nullptr);
    EXPECT_EQ(*line12, QStringList({"Error, x", "Warning: y"}));
    EXPECT_EQ(Frame()->LookupFileMessages("top.vhd", 11), nullptr);
    EXPECT_EQ(Frame()->LookupFileMessages("sub.vhd", 12), nullptr);
    Frame()->ClearAllFileMessages();
    EXPECT_EQ(Frame()->GetFileMessages("top.vhd"), nullptr);
}

TEST_F(EditorMessagesTest, RecordedMessagesMarkTheirLinesWhenTheFileOpens) {
    Frame()->AddFileMessage("/elsewhere/top.vhd", 3, "Error: a");
    Frame()->AddFileMessage("/elsewhere/top.vhd", 7, "Error, b");
    // One text can set several markers, since each kind is tested for separately.
    Frame()->AddFileMessage("top.vhd", 5, "Error: bad; Warning: worse");
    // The arrow gives the command marker, "Info:" the information marker, and "warning" counts
    // although it is in lower case and has no colon.
    Frame()->AddFileMessage("top.vhd", 9, "->read it; Info: and warning too");
    // The source has twenty lines, so this message has no line to mark. Opening must still succeed
    // and mark the others.
    Frame()->AddFileMessage("top.vhd", 40, "Error: past the end");
    THVRDoc* doc = OpenSource(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Markers(doc, 2), kError);
    EXPECT_EQ(Markers(doc, 6), kError);
    EXPECT_EQ(Markers(doc, 4), kError | kWarning) << "each test on its own";
    EXPECT_EQ(Markers(doc, 8), kWarning | kInfo | kCommand);
    EXPECT_EQ(Markers(doc, 3), 0u);
    auto* view = dynamic_cast<THVREditView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    // The view numbers its markers in its own way, and DotMarkerMask translates the model's bits
    // into that numbering. The & leaves out other markers the view may have on the line.
    EXPECT_EQ(view->markersAtLine(4) & int(DotMarkerMask(kError | kWarning)),
              int(DotMarkerMask(kError | kWarning)));
}

TEST_F(EditorMessagesTest, TheTooltipShowsTheLinesFirstErrorElseWarningElseInformation) {
    // The information is recorded first and still loses: the kind decides before the order does.
    // Between the two warnings the earlier one is shown.
    Frame()->AddFileMessage("top.vhd", 2, "Info: note");
    Frame()->AddFileMessage("top.vhd", 2, "Warning: first warning");
    Frame()->AddFileMessage("top.vhd", 2, "Warning: second");
    // An echoed command is neither error, warning nor information, so its line gives an empty
    // tooltip.
    Frame()->AddFileMessage("top.vhd", 4, "->echoed only");
    Frame()->AddFileMessage("top.vhd", 5, "Error: bad; Warning: worse");
    auto* view = dynamic_cast<THVREditView*>(OpenSource(path)->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetLineTooltip(1), "Warning: first warning");
    EXPECT_EQ(view->GetLineTooltip(3), "");
    EXPECT_EQ(view->GetLineTooltip(4), "Error: bad; Warning: worse");
    EXPECT_EQ(view->GetLineTooltip(0), "") << "a line without messages";
}

TEST_F(EditorMessagesTest, TheContextMenuListsTheCaretLinesMessagesAndTheTemplates) {
    Frame()->AddFileMessage("top.vhd", 5, "Error: bad; Warning: worse");
    Frame()->AddFileMessage("top.vhd", 5, "Info: more");
    THVRDoc* doc = OpenSource(path);
    THVRView* view = doc->GetFirstTextView();
    view->setCursorPosition(4, 0);
    QMenu menu;
    ASSERT_TRUE(view->BuildContextMenu(menu));
    const QStringList outline = MenuOutline(menu);
    const QStringList expectedStart{"&Undo",
                                    "&Redo",
                                    "----",
                                    "Cu&t",
                                    "&Copy",
                                    "&Paste",
                                    "&Delete",
                                    "----",
                                    "Select &All",
                                    "Configure Document's Colors",
                                    "----",
                                    "View &Line Numbers",
                                    "----",
                                    "Open &Report Window",
                                    "&Save",
                                    "----",
                                    "&Trace to Hierarchy",
                                    "Trace to &Corbel",
                                    "----",
                                    "View &Line Numbers",
                                    "----",
                                    "&Errors",
                                    "  Error: bad; Warning: worse",
                                    "&Info",
                                    "  Info: more",
                                    "----",
                                    "Insert &Template"};
    // Just the leading entries are compared, so the entries that follow "Insert &Template" are
    // left open here.
    ASSERT_GE(outline.size(), expectedStart.size());
    EXPECT_EQ(outline.mid(0, expectedStart.size()), expectedStart)
        << "the message is listed under \"&Errors\" only; no \"&Warnings\"";

    view->setCursorPosition(0, 0);
    QMenu plain;
    view->BuildContextMenu(plain);
    EXPECT_FALSE(MenuOutline(plain).contains("&Errors")) << "a line without messages has no popups";
    EXPECT_FALSE(MenuOutline(plain).contains("&Info"));

    // The tool's name is read from the Tcl variable when a menu is built. The editor that is
    // already open shows the new name in its next menu.
    Eval("set cross_probe_tool_name Quillet");
    QMenu probe;
    view->BuildContextMenu(probe);
    EXPECT_TRUE(MenuOutline(probe).contains("Trace to Quillet"));
    Eval("set cross_probe_tool_name {}");
}

TEST_F(EditorMessagesTest, ATemplateGoesInAtTheCaret) {
    THVRDoc* doc = OpenSource(path);
    THVRView* view = doc->GetFirstTextView();
    view->setCursorPosition(1, 0);
    QMenu menu;
    view->BuildContextMenu(menu);
    QAction* process = FindAction(menu, "&Clocked Process");
    ASSERT_NE(process, nullptr) << MenuOutline(menu).join('\n').toStdString();
    process->trigger();
    EXPECT_EQ(doc->GetModel()->GetLineText(1), "  process (clk)");
    EXPECT_EQ(doc->GetModel()->GetLineText(7), "") << "the template ends with a line feed of its own";
    EXPECT_EQ(doc->GetModel()->GetLineText(8), "line 2");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EditorMessagesTest, NextMessageGoesToTheNearestMarkedLineAfterTheCaretAndWraps) {
    Frame()->AddFileMessage("top.vhd", 4, "Info: i");
    Frame()->AddFileMessage("top.vhd", 10, "Error: e");
    Frame()->AddFileMessage("top.vhd", 15, "Warning: w");
    THVRDoc* doc = OpenSource(path);
    THVRView* view = doc->GetFirstTextView();
    TController* controller = view->GetController();
    const auto caretLine = [view] {
        int line = 0;
        int column = 0;
        view->getCursorPosition(&line, &column);
        return line;
    };
    view->setCursorPosition(5, 3);
    // The marked indexes are 3, 9 and 14. From 5 the caret goes to 9, then 14, wraps to 3 and
    // reaches 9 again; information lines are stops just as errors are.
    for (int expected : {9, 14, 3, 9}) {
        ASSERT_TRUE(controller->GotoNextMessage());
        EXPECT_EQ(caretLine(), expected);
    }
    // The caret is on 9 and 9 is the one candidate; the -1 entries stand for no line. The pick is
    // -1 and not a jump to the same place.
    EXPECT_EQ(TController::PickMessageLine(9, 20, {9, -1, -1}), -1) << "the caret line itself never counts";
    // The messages are not cleared from the frame here. The command goes by the markers, so
    // removing those is enough to leave it without a target.
    controller->ClearAllLineMarkers();
    EXPECT_FALSE(controller->GotoNextMessage());
    EXPECT_FALSE(controller->HasMessageLines()) << "the command is disabled without marked lines";
}

// Open editors follow the map: new reports mark their lines at the
// transcript's next batch (the output pump may bring it sooner), and reading
// the file again clears and re-marks.
TEST_F(EditorMessagesTest, OpenEditorsFollowTheMessageMap) {
    THVRDoc* doc = OpenSource(path);
    // The reported path, line number and text are read out of the transcript line. UpdateAllViews
    // delivers the batch, so the test need not wait for the output pump.
    AppendTranscriptText(Doc(), "\"" + folder + "/top.vhd\", line 3: Error: late\n");
    Doc()->UpdateAllViews();
    EXPECT_EQ(Markers(doc, 2), kError);

    Report("\"" + folder + "/top.vhd\", line 6: Warning: also\n");
    EXPECT_EQ(Markers(doc, 5), kWarning);
    Eval("notify_gui pre_analyze " + folder + "/top.vhd");
    EXPECT_EQ(Markers(doc, 2), 0u) << "the file is read again: its dots go";
    EXPECT_EQ(Markers(doc, 5), 0u);

    Eval("notify_gui pre_analyze " + folder + "/other.vhd");
    doc->GetModel()->AddLineMarkers(1, kInfo);
    EXPECT_EQ(Markers(doc, 1), kInfo) << "another file's reading leaves this editor alone";

    // A report with the bare name reaches the open editor as well as one with the full path.
    Report("\"top.vhd\", line 7: Error: again\n");
    // Read before the clearing, so that the same transcript line can be compared afterwards.
    const unsigned transcriptMarkers =
        Doc()->GetModel()->GetLineMarkers(Doc()->GetModel()->GetFlushedLineCount() - 1);
    Frame()->ClearAllFileMessages();
    EXPECT_EQ(Markers(doc, 6), 0u) << "the editors lose their markers";
    EXPECT_EQ(Markers(doc, 1), 0u);
    EXPECT_EQ(Doc()->GetModel()->GetLineMarkers(Doc()->GetModel()->GetFlushedLineCount() - 1),
              transcriptMarkers)
        << "the transcript keeps its own";
    // Without this the comparison above would also hold for a transcript line that had no marker
    // at all.
    EXPECT_EQ(transcriptMarkers, kError);
}

} // namespace
