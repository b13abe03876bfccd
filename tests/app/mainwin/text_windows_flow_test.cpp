/*
 * Plays a user's work with text windows from end to end: opening, editing and saving through the
 * frame's commands, following an error from the transcript to its source, then the status bar, the
 * Window menu and printing. Each test works on scratch copies of two demo sources, so the
 * installed ones stay unchanged. Answers to the file dialogs are queued before the command that
 * asks for them. Parts of the display follow only when events are handled, so the tests turn the
 * event loop before reading those.
 */
#include "app/docview/CMdiClient.h"
#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCmdTarget.h"
#include "app/docview/TCommandRouter.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/mainwin/TFrameStatusBar.h"
#include "app/mainwin/TWindowMenuList.h"
#include "app/textviews/LineMarkers.h"
#include "app/textviews/THVREditView.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TSECEdit.h"
#include "app/textviews/TTextPrinting.h"
#include "text_windows.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <Qsci/qscilexerverilog.h>
#include <Qsci/qscilexervhdl.h>
#include <Qsci/qsciprinter.h>

namespace {

constexpr int kBrokenLine = 18;

// A designer's session with the demo design: open, edit and save sources,
// read a broken one from the console, follow the transcript to the error,
// fix it and read it again.
class TextWindowsFlowTest : public TextWindowsTest {
protected:
    void SetUp() override {
        TextWindowsTest::SetUp();
        for (const char* name : {"traffic.vhd", "fifo.v"})
            QFile::copy(QStringLiteral(HALVARO_INSTALL_ROOT "/demo/") + QLatin1String(name),
                        folder + u'/' + QLatin1String(name));
        // Starts without messages, so an error dot seen later comes from the test's own reading.
        Frame()->ClearAllFileMessages();
        Frame()->resize(1100, 800);
    }
    THVREditView* ActiveEditor() {
        // Null when no window is active or when the active one shows something other than an
        // editor, such as the transcript.
        auto* frame = dynamic_cast<TMdiChildFrame*>(Frame()->GetMdiClient()->activeSubWindow());
        return frame ? dynamic_cast<THVREditView*>(frame->GetActiveView()) : nullptr;
    }
    // Replaces one line of a source file on disk.
    void SetLine(const QString& path, int line, const QByteArray& text) {
        // The line counts from one and must exist in the file. A failed assertion leaves only this
        // helper, and the calling test goes on.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Splitting and joining at the same byte keeps all other lines as they were, with a final
        // line feed if there was one.
        QList<QByteArray> lines = file.readAll().split('\n');
        // A QFile that is still open cannot be opened again, so it is closed before the truncating
        // open.
        file.close();
        lines[line - 1] = text;
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join('\n'));
    }
    int TranscriptLineWith(const QString& text) {
        const TSECEdit* model = Doc()->GetReportView()->GetModel();
        // Searches from the end, so the latest message wins when an earlier one has the same text.
        // The result counts from zero, with -1 for no match.
        for (int line = model->GetLineCount() - 1; line >= 0; --line)
            if (model->GetLineText(line).contains(text))
                return line;
        return -1;
    }

    // Stands in for the file dialogs by being there: no test hands it to the frame, they only
    // queue paths on it.
    TRecordingFileChooser chooser;
};

TEST_F(TextWindowsFlowTest, OpenEditSaveAsReadFollowTheErrorAndFixIt) {
    // File > Open of a VHDL source gives the editor with the VHDL colouring;
    // the working directory stays.
    const QString directory = QDir::currentPath();
    chooser.QueueAnswer({folder + "/traffic.vhd"});
    ASSERT_TRUE(Frame()->GetCommandRouter().RouteCommand(std_cmd::kFileOpen));
    EXPECT_EQ(QDir::currentPath(), directory);
    THVREditView* traffic = ActiveEditor();
    ASSERT_NE(traffic, nullptr);
    EXPECT_EQ(traffic->GetModel()->GetLanguageName(), "VHDL Files");
    EXPECT_NE(dynamic_cast<QsciLexerVHDL*>(traffic->lexer()), nullptr);

    // An edit shows in the caption; Save As a Verilog name switches the colouring.
    TMdiChildFrame* frame = traffic->GetParentFrame();
    // The edit goes to the window only; the file on disk gets nothing until a save.
    traffic->insertAt("-- checked\n", 0, 0);
    EXPECT_EQ(frame->windowTitle(), "traffic.vhd (Modified)");
    chooser.QueueAnswer({folder + "/traffic_copy.v"});
    ASSERT_TRUE(Frame()->GetCommandRouter().RouteCommand(std_cmd::kFileSaveAs));
    EXPECT_EQ(frame->windowTitle(), "traffic_copy.v");
    // The name's extension decides and not the text, which is still VHDL.
    EXPECT_EQ(traffic->GetModel()->GetLanguageName(), "Verilog Files");
    EXPECT_NE(dynamic_cast<QsciLexerVerilog*>(traffic->lexer()), nullptr);
    EXPECT_TRUE(QFile::exists(folder + "/traffic_copy.v"));

    // A broken source, open in its editor, read from the console.
    const QString fifo = folder + "/fifo.v";
    // Takes away the right side of the comparison. The file is broken before the editor opens it,
    // so the window shows the very text that the engine rejects, which the selection check below
    // needs.
    SetLine(fifo, kBrokenLine, "    assign empty = wr_ptr == ;");
    chooser.QueueAnswer({fifo});
    ASSERT_TRUE(Frame()->GetCommandRouter().RouteCommand(std_cmd::kFileOpen));
    THVREditView* editor = ActiveEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->GetDocument()->GetPathName(), fifo);
    // The braces keep the path one word for Tcl, even with spaces in it.
    TypeLine("read -format Verilog {" + fifo + "}");
    // The transcript's window shows the new lines once the event loop turns.
    QCoreApplication::processEvents();
    const QString where = QStringLiteral("\", line %1:").arg(kBrokenLine);
    const int errorLine = TranscriptLineWith(where);
    ASSERT_GE(errorLine, 0) << Lines().join('\n').toStdString();
    // The markers come as a bit mask, so this asks for the error bit and lets others be set as
    // well.
    EXPECT_TRUE(editor->GetModel()->GetLineMarkers(kBrokenLine - 1) & (1u << kMarkerError))
        << "the open editor gets the red dot";
    const QString tip = editor->GetLineTooltip(kBrokenLine - 1);
    EXPECT_TRUE(tip.startsWith("Error")) << tip.toStdString();

    // Double-clicking the transcript's line selects that line in the editor.
    THVRReportView* transcript = Doc()->GetReportView();
    Frame()->ShowReportWindow();
    // Puts the caret far from the broken line, so the selection found afterwards can only come
    // from the double click.
    editor->setCursorPosition(0, 0);
    DoubleClick(transcript, PointOfLine(transcript, errorLine, 3));
    EXPECT_EQ(ActiveEditor(), editor);
    // The whole line is selected, its line feed included.
    EXPECT_EQ(editor->selectedText(), "    assign empty = wr_ptr == ;\n");

    // Each window goes back to its normal size first, so that tiling can lay them out side by side
    // in the picture.
    for (QMdiSubWindow* window : Frame()->GetMdiClient()->subWindowList())
        window->showNormal();
    Frame()->GetCommandRouter().RouteCommand(std_cmd::kWindowTileHorz);
    const QImage screenshot = Frame()->grab().toImage();
    // The picture is for looking at: the test checks that it could be saved and compares it with
    // nothing.
    EXPECT_TRUE(screenshot.save(QStringLiteral(HALVARO_BINARY_DIR "/text_windows.png")));

    // Fixed and read again: the dot goes.
    SetLine(fifo, kBrokenLine, "    assign empty = wr_ptr == rd_ptr;");
    TypeLine("read -format Verilog {" + fifo + "}");
    QCoreApplication::processEvents();
    // Zero means no marker of any kind is left on the line, a stricter check than the single error
    // bit above.
    EXPECT_EQ(editor->GetModel()->GetLineMarkers(kBrokenLine - 1), 0u) << Lines().join('\n').toStdString();
    EXPECT_EQ(editor->GetLineTooltip(kBrokenLine - 1), "");
}

} // namespace

namespace {

// An editor reports its caret as it paints.
void Settle() {
    // Handling one event can post another, so a single turn may not carry the caret's position as
    // far as the status bar.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

QString CaretText(const QsciScintilla* view) {
    int line = 0;
    int index = 0;
    view->getCursorPosition(&line, &index);
    return QStringLiteral("Ln %1, Col %2").arg(line + 1).arg(index + 1);
}

// The status bar follows the caret of the text view in the active window.
TEST_F(TextWindowsFlowTest, TheStatusBarShowsTheActiveEditorsLineAndColumn) {
    const QString traffic = folder + "/traffic.vhd";
    ASSERT_NE(OpenSource(traffic), nullptr);
    THVREditView* first = ActiveEditor();
    ASSERT_NE(first, nullptr);
    first->setCursorPosition(4, 2);
    Settle();
    // Read back from the view, because where the caret lands depends on the text of the demo file.
    // The next check makes sure it really left the start, or a bar stuck at its first value would
    // pass.
    const QString firstCaret = CaretText(first);
    EXPECT_NE(firstCaret, "Ln 1, Col 1");
    EXPECT_EQ(Frame()->GetStatusText(TFrameStatusBar::LineColumn), firstCaret);
    QMdiSubWindow* firstWindow = Frame()->GetMdiClient()->activeSubWindow();

    ASSERT_NE(OpenSource(folder + "/fifo.v"), nullptr);
    ASSERT_NE(ActiveEditor(), first);
    Settle();
    EXPECT_EQ(Frame()->GetStatusText(TFrameStatusBar::LineColumn), "Ln 1, Col 1");
    ActiveEditor()->setCursorPosition(11, 0);
    Settle();
    EXPECT_EQ(Frame()->GetStatusText(TFrameStatusBar::LineColumn), "Ln 12, Col 1");

    // The first editor's caret has not moved meanwhile, so the bar must pick it up from the change
    // of window alone.
    Frame()->GetMdiClient()->setActiveSubWindow(firstWindow);
    Settle();
    EXPECT_EQ(Frame()->GetStatusText(TFrameStatusBar::LineColumn), firstCaret);

    // With the windows hidden and none active there is no caret to show, and the field must go
    // blank instead of keeping the last numbers.
    for (QMdiSubWindow* window : Frame()->GetMdiClient()->subWindowList())
        window->hide();
    Frame()->GetMdiClient()->setActiveSubWindow(nullptr);
    Settle();
    EXPECT_EQ(Frame()->GetStatusText(TFrameStatusBar::LineColumn), "") << "no text view is active";
}

// The Window menu lists the open windows, the active one checked; choosing
// one brings it forward, past nine through "More Windows...".
TEST_F(TextWindowsFlowTest, TheWindowMenuListsAndActivatesTheOpenWindows) {
    QMenu* windowMenu = nullptr;
    for (QAction* action : Frame()->menuBar()->actions())
        if (action->text() == "&Window")
            windowMenu = action->menu();
    ASSERT_NE(windowMenu, nullptr);
    // Rebuilds the menu and collects the entries whose text starts with an ampersand and a digit,
    // which leaves out ordinary commands. The checked one gets a star, so a checked "&1 fifo.v"
    // becomes "&1 fifo.v *". The length test comes first, so reading the second character is
    // within the text.
    const auto listed = [this, windowMenu] {
        Frame()->GetWindowMenuList()->Rebuild();
        QStringList texts;
        for (QAction* action : windowMenu->actions())
            if (action->text().startsWith('&') && action->text().size() > 2 && action->text()[1].isDigit())
                texts << action->text() + (action->isChecked() ? " *" : "");
        return texts;
    };
    ASSERT_NE(OpenSource(folder + "/traffic.vhd"), nullptr);
    QMdiSubWindow* traffic = Frame()->GetMdiClient()->activeSubWindow();
    ASSERT_NE(OpenSource(folder + "/fifo.v"), nullptr);
    QStringList texts = listed();
    // Counted from the windows themselves, since others than the two sources, such as the
    // transcript, may be showing.
    qsizetype shown = 0;
    for (QMdiSubWindow* window : Frame()->GetMdiClient()->subWindowList())
        shown += window->isHidden() ? 0 : 1;
    ASSERT_EQ(texts.size(), shown);
    EXPECT_EQ(texts.filter(" *").size(), 1);
    EXPECT_TRUE(texts.filter(" *").first().contains("fifo.v")) << texts.join('|').toStdString();

    for (QAction* action : windowMenu->actions())
        if (action->text().contains("traffic.vhd"))
            action->trigger();
    EXPECT_EQ(Frame()->GetMdiClient()->activeSubWindow(), traffic);

    // Nine more sources and the two already open make at least eleven windows, too many for the
    // numbered entries.
    for (int i = 0; i < 9; ++i) {
        const QString name = QStringLiteral("extra%1.v").arg(i);
        ASSERT_NE(OpenSource(WriteSource(name, "module m; endmodule\n")), nullptr);
    }
    texts = listed();
    EXPECT_EQ(texts.size(), TWindowMenuList::kListedWindows);
    QAction* more = nullptr;
    for (QAction* action : windowMenu->actions())
        if (action->text() == "&More Windows...")
            more = action;
    ASSERT_NE(more, nullptr);
    QStringList offered;
    // Answers in place of the dialog: it notes the titles offered and picks the first source by
    // its title. The index would be -1 if that title were missing.
    Frame()->GetWindowMenuList()->SetChooser([&](const QStringList& titles, int) {
        offered = titles;
        return static_cast<int>(titles.indexOf(traffic->windowTitle()));
    });
    // Brings another window forward first, so that finding the first source active afterwards is
    // due to the choice.
    Frame()->GetMdiClient()->setActiveSubWindow(Frame()->GetMdiClient()->subWindowList().last());
    more->trigger();
    // The list offered is longer than the numbered part of the menu, so it reaches windows the
    // menu itself leaves out.
    EXPECT_GT(offered.size(), TWindowMenuList::kListedWindows);
    EXPECT_EQ(Frame()->GetMdiClient()->activeSubWindow(), traffic);
}

// Editors and the transcript print: the commands are offered, and the whole
// text reaches the paper (here a PDF), page after page.
TEST_F(TextWindowsFlowTest, TextViewsPrintTheirWholeText) {
    QByteArray text;
    for (int line = 1; line <= 300; ++line)
        text += "-- line " + QByteArray::number(line) + " of a long file\n";
    ASSERT_NE(OpenSource(WriteSource("long.vhd", text)), nullptr);
    THVREditView* editor = ActiveEditor();
    ASSERT_NE(editor, nullptr);
    // The casts give both views one type, so the same checks run over the editor and the
    // transcript.
    for (THVRView* view : {static_cast<THVRView*>(editor), static_cast<THVRView*>(Doc()->GetReportView())}) {
        for (int id : {std_cmd::kFilePrint, std_cmd::kFilePrintPreview, std_cmd::kFilePrintSetup}) {
            TCmdUI ui(id);
            // With a TCmdUI passed along, the call asks for the command's state. The view must
            // both answer for the command and leave it enabled.
            EXPECT_TRUE(view->OnCmdMsg(id, &ui)) << id;
            EXPECT_TRUE(ui.IsEnabled()) << id;
        }
    }
    const QString pdf = folder + "/long.pdf";
    QsciPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    editor->NumberAllLines();
    // Printing is called directly with a ready printer, so no dialog comes up.
    ASSERT_TRUE(textprint::PrintText(*editor, printer));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Each printed page has an object of type /Page. The last part of the pattern rules out
    // /Pages, the node that groups them, which would add to the count. Latin-1 turns every byte
    // into one character, so binary data does no harm.
    const auto pages =
        QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
    // A lower bound, because font and paper decide how many lines fit: at 75 lines a page, 300
    // lines need four. Printing only the first page would give 1.
    EXPECT_GE(pages, 4) << "300 lines fill several pages";
}

} // namespace
