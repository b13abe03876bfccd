/*
 * Follows text from the engine into the transcript document and on to its views. Text arrives in
 * pieces through the output handlers, is joined into lines, cut when too long, marked by its words
 * and searched for file messages; the views pick up finished lines later, in batches. Output that
 * comes before a transcript exists waits in a shared buffer until a document takes it. The status
 * text, the saved command file and the limit on event pumping are checked as well.
 */
#include "app/gui_util/UpdatePump.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/mainwin/running_app.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TPendingOutput.h"
#include "app/textviews/TTCLView.h"
#include "app/textviews/TTextChangeNotices.h"
#include "app/textviews/TranscriptOutput.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"

#include <QFile>
#include <QThread>
#include <QTimer>

namespace {

// The handler takes a va_list, as the engine's callback does, so this wrapper turns ordinary
// arguments into one.
int WriteStatus(const char* format, ...) {
    va_list args;
    va_start(args, format);
    int result = StatusIOHandler(0, format, args);
    va_end(args);
    return result;
}

// Covers both forms of the callback: finished text with a null format, or null text with a format
// and its arguments.
int WriteOutput(const char* text, const char* format = nullptr, ...) {
    va_list args;
    va_start(args, format);
    int result = TranscriptIOHandler(stdout, 0, text, format, args);
    va_end(args);
    return result;
}

class TranscriptTest : public RunningAppTest {
protected:
    void Append(const QString& text) { AppendTranscriptText(Doc(), text); }
};

TEST_F(TranscriptTest, TextBecomesLinesAtLineFeeds) {
    Append("abc");
    Append("def\n");
    Append("x\n\ny\n");
    Append("no end");
    // The leading line feed ends "no end", and what follows it waits as the partial line. Only a
    // line feed ends a line: a carriage return before it stays in the text, as the last check
    // shows.
    Append("\nrest");
    EXPECT_EQ(Lines(), QStringList({"abcdef", "x", "", "y", "no end"}));
    EXPECT_EQ(Doc()->PartialLine(), "rest");
    Append("\r\n");
    EXPECT_EQ(Lines().last(), "rest\r");
}

TEST_F(TranscriptTest, LongLinesAreCut) {
    struct Case {
        int length;
        int blankAt;
        QList<int> chunks;
    } cases[] = {
        {2087, -1, {2087}},        {2088, -1, {2088, 0}},
        {3000, 2060, {2060, 940}}, {5000, -1, {2088, 2088, 824}},
        {2100, 2048, {2048, 52}},  {2100, 2089, {2088, 12}},
    };
    for (const Case& c : cases) {
        Doc()->ClearTranscript();
        QString line(c.length, QLatin1Char('a'));
        if (c.blankAt >= 0)
            line[c.blankAt] = QLatin1Char(' ');
        Append(line + "\n");
        QList<int> lengths;
        for (const QString& chunk : Lines())
            lengths << chunk.size();
        EXPECT_EQ(lengths, c.chunks) << c.length << " " << c.blankAt;
        // Joining the pieces gives the original line, so a cut neither drops nor adds a character.
        EXPECT_EQ(Lines().join(QString()), line);
    }
}

TEST_F(TranscriptTest, LinesAreMarkedByTheirWords) {
    const std::uint8_t error = 1u << kMarkerError, warning = 1u << kMarkerWarning, info = 1u << kMarkerInfo,
                       command = 1u << kMarkerCommand;
    struct Case {
        const char* line;
        std::uint8_t markers;
    } cases[] = {
        {"Error: x", error},
        {"Error: Warning y", error | warning},
        {"Error, bad", error},
        {"Error;", error},
        {"Errors: 0", 0},
        {"Error", 0},
        {"ERROR: loud", 0},
        {"a warning here", warning},
        {"WARNING: loud", 0},
        {"Information", info},
        {"Info: Warning", warning},
        {"->read a.vhd", command},
        {" ->x", 0},
        {"Warning: ->x", warning},
        {"->Info", info},
        {"plain", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyTranscriptLine(c.line), c.markers) << c.line;

    Append("Error: Warning y\n->optimize\n");
    const TSECReportEdit* model = Doc()->GetModel();
    EXPECT_EQ(model->GetMarkerCount(kMarkerError), 1);
    EXPECT_EQ(model->GetMarkerCount(kMarkerWarning), 1);
    EXPECT_EQ(model->GetMarkerCount(kMarkerCommand), 1);
    // The view gets its markers when it is updated, so this has to come before they are read. A
    // line with markers also carries the dot that belongs to their combination.
    Doc()->UpdateAllViews();
    EXPECT_EQ(Doc()->GetReportView()->markersAtLine(0),
              int(error | warning | DotMarkerMask(error | warning)));
}

TEST_F(TranscriptTest, FileMessagesAreParsedAndRecorded) {
    struct Case {
        const char* line;
        bool accepted;
        const char* file;
        int number;
        const char* message;
    } cases[] = {
        {"\"c:/work/top.vhd\", line 42: Error, signal x is not declared", true, "c:/work/top.vhd", 42,
         "Error, signal x is not declared"},
        {"\"a.vhd\",line 7:oops", true, "a.vhd", 7, "oops"},
        {"\"a.vhd\" at line  -3 :\t spaced \t", true, "a.vhd", -3, "spaced"},
        {"\"a.vhd\", line x: no number", true, "a.vhd", 0, "no number"},
        {"a.vhd\",line 7:oops", false, "", 0, ""},
        {"\"a.vhd\",at 7:oops", false, "", 0, ""},
        {"\"a.vhd, line 7: unclosed", false, "", 0, ""},
        {"\"a.vhd\", line 7 no colon", false, "", 0, ""},
        {"", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        QString file, message;
        int number = 0;
        ASSERT_EQ(ParseFileLine(c.line, file, number, message), c.accepted) << c.line;
        if (!c.accepted)
            continue;
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(message, c.message);
    }

    // The frame keeps messages across calls, so older ones for this file are removed first. The
    // lookup then uses the bare name, although the output gave the path "/src/b.v".
    Frame()->RemoveFileMessages("b.v");
    Append("\"/src/b.v\", line 12: Warning: unused\n");
    const QStringList* recorded = Frame()->LookupFileMessages("b.v", 12);
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(*recorded, QStringList({"Warning: unused"}));
}

TEST_F(TranscriptTest, StatusTextRules) {
    Frame()->SetStatusText(0, "Reading");
    // A lone dot is added to the text already shown, as a sign of progress; the other writes
    // replace it. Outer blanks go, a line feed inside becomes a space, and a text of blanks alone
    // clears the pane.
    WriteStatus("%s", ".");
    EXPECT_EQ(Frame()->GetStatusText(0), "Reading.");
    WriteStatus("  %s  ", "Optimizing");
    EXPECT_EQ(Frame()->GetStatusText(0), "Optimizing");
    WriteStatus("two\nparts\r\n");
    EXPECT_EQ(Frame()->GetStatusText(0), "two parts");
    WriteStatus(" \t\n");
    EXPECT_EQ(Frame()->GetStatusText(0), "");
}

TEST_F(TranscriptTest, EngineOutputTakesEveryForm) {
    WriteOutput("text\n");
    WriteOutput(nullptr, "%d items\n", 3);
    util_printf("printed %s\n", "by the engine");
    EXPECT_EQ(Lines(), QStringList({"text", "3 items", "printed by the engine"}));
}

TEST_F(TranscriptTest, OutputBeforeTheTranscriptExistsIsKept) {
    // Empties the shared buffer, so output left from earlier does not end up in the lines counted
    // below.
    TPendingOutput::Take();
    // Before the start-up checks ended (the install-root warning) the output waits.
    SetAppInitialized(false);
    EXPECT_EQ(WriteOutput("early 1\n"), 1);
    SetAppInitialized(true);
    TPendingOutput::Append("early 2\npart");
    THVRReportDoc doc;
    doc.InitModel();
    // InitModel has taken the waiting text out of the buffer but not yet made lines of it. The
    // first append does that, placing the early text in front, so "part" and "ial" join into one
    // line.
    EXPECT_TRUE(TPendingOutput::Take().isEmpty());
    EXPECT_EQ(doc.GetModel()->GetReportLineCount(), 0);
    AppendTranscriptText(&doc, "ial\n");
    ASSERT_EQ(doc.GetModel()->GetReportLineCount(), 3);
    EXPECT_EQ(doc.GetModel()->GetLine(0).text, "early 1");
    EXPECT_EQ(doc.GetModel()->GetLine(1).text, "early 2");
    EXPECT_EQ(doc.GetModel()->GetLine(2).text, "partial");
    EXPECT_EQ(doc.GetTitle(), "Information");
    EXPECT_TRUE(doc.GetPathName().endsWith("/quasmir.inf"));
}

TEST_F(TranscriptTest, CommandFileHoldsOnlyTheEchoedCommands) {
    Append("->read a.vhd\nInfo: done\n->optimize\n-> x\n");
    const QString path = QString::fromStdString(halvaro_test::MakeScratchDir("cmdfile")) + "/run.tcl";
    ASSERT_TRUE(Doc()->GetReportView()->GetController()->SaveCommandFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the arrow is removed, so the blank in "-> x" stays in the file.
    EXPECT_EQ(file.readAll(), QByteArray("read a.vhd\noptimize\n x\n"));

    Doc()->ClearTranscript();
    Append("Info: nothing run\n");
    // With no echoed command the save reports failure by its return value; the menu handler turns
    // the same case into a message.
    EXPECT_FALSE(Doc()->GetReportView()->GetController()->SaveCommandFile(path));
    Doc()->GetReportView()->GetController()->OnSaveCommandFile();
    EXPECT_EQ(reporter->Texts(), QStringList({"No Commands to be saved"}));
}

// Change notices cost a text view the length of its document each, and only
// an assistive technology uses them: the views take them while one listens.
TEST_F(TranscriptTest, TextViewsTakeChangeNoticesOnlyForAnAssistiveTechnology) {
    const long textChanges = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;
    for (THVRView* view : std::initializer_list<THVRView*>{Doc()->GetReportView(), Console()}) {
        ASSERT_NE(view, nullptr);
        auto* notices = view->findChild<TTextChangeNotices*>();
        ASSERT_NE(notices, nullptr);
        // An event mask of 0 means that Scintilla sends no change notifications at all. The
        // handler is called directly here, in place of a real screen reader starting and stopping.
        EXPECT_EQ(view->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK), 0);
        notices->accessibilityActiveChanged(true);
        EXPECT_EQ(view->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK), textChanges);
        notices->accessibilityActiveChanged(false);
        EXPECT_EQ(view->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK), 0);
    }
}

TEST_F(TranscriptTest, ViewCatchesUpInBatches) {
    THVRReportView* view = Doc()->GetReportView();
    // Pumping now starts a fresh interval, so pumps during the quick appends below find it still
    // running and the view is not refreshed early.
    UpdatePump();
    for (int i = 0; i < 5; ++i)
        Append(QStringLiteral("line %1\n").arg(i));
    EXPECT_EQ(view->GetShownLineCount(), 0);
    Frame()->UpdateTextViews();
    EXPECT_EQ(view->GetShownLineCount(), 5);
    // One more than the lines shown, because the text ends in a line feed and the editor counts
    // the empty line after it.
    EXPECT_EQ(view->lines(), 6);
    EXPECT_EQ(view->text(4), "line 4\n");
    Doc()->ClearTranscript();
    EXPECT_EQ(view->GetShownLineCount(), 0);
    EXPECT_EQ(view->text(), "");
}

TEST_F(TranscriptTest, UpdatePumpRunsEventsAtMostOncePerInterval) {
    UpdatePump();
    bool ran = false;
    // A zero timer is due at once but runs only when events are handled. The second pump falls
    // inside the interval and skips them; after the sleep, 5 ms longer than the interval, the
    // third one runs the timer.
    QTimer::singleShot(0, [&ran] { ran = true; });
    UpdatePump();
    EXPECT_FALSE(ran);
    QThread::msleep(kUpdatePumpIntervalMs + 5);
    UpdatePump();
    EXPECT_TRUE(ran);
}

} // namespace
