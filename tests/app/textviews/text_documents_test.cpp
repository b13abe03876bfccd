/*
 * Drives text documents the way a user does: open a file, edit it in its view, then save or close
 * it by command or direct call. The fixture replaces the two places where the program would wait
 * for a person: file name prompts take their reply from answers and are logged in prompts, and
 * message boxes go to a recording reporter with queued answers. Results are then read from the
 * caption, the model and the bytes on disk. The transcript has to be opened before other
 * documents, because the first path and the first save are tracked in static state.
 */
#include "app/docview/StandardCommandIds.h"
#include "app/docview/TCommandRouter.h"
#include "app/gui_util/TRecordingMessageReporter.h"
#include "app/textviews/THVREditDoc.h"
#include "app/textviews/THVRReadOnlyDoc.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRView.h"
#include "app/textviews/TSECEdit.h"
#include "app/textviews/TranscriptOutput.h"
#include "text_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>

using namespace text_test;

namespace {

class TextDocumentsTest : public ::testing::Test {
protected:
    // As in the program, the transcript is the first document named.
    void SetUp() override {
        // Both marks are static and outlive a test, so what an earlier test in the same process
        // left behind is cleared before the transcript opens.
        THVRDoc::ResetFirstSave();
        TGuiDocument::ResetFirstPath();
        host.history->OpenDocumentFile(QString());
        folder = ScratchDir("documents");
        host.documents.SetPromptFileName(
            [this](QString& name, const QString& title, bool, THVRMultiDocTemplate*) {
                // Logs the title and the proposed name before anything is decided, so a cancelled
                // prompt is recorded too.
                prompts << title + u':' + name;
                // Moves the working directory as a file dialog may do; the tests on the working
                // directory rely on this to see that a save puts it back.
                QDir::setCurrent(folder);
                // An empty queue stands for a cancelled dialog. A test that expects no prompt
                // queues nothing, so an unexpected one makes the save fail as well.
                if (answers.isEmpty())
                    return false;
                name = answers.takeFirst();
                return true;
            });
    }
    THVRDoc* Open(const QString& name, const QByteArray& text) {
        // Gives null when the file did not open or the document is of another class. The callers
        // use the result at once, so the ending in the name must lead to a THVRDoc.
        return dynamic_cast<THVRDoc*>(host.documents.OpenDocumentFile(WriteFile(folder + u'/' + name, text)));
    }

    TextHost host;
    TRecordingMessageReporter reporter;
    QString folder;
    QStringList prompts;
    QStringList answers;
};

TEST_F(TextDocumentsTest, TheLanguageFollowsTheFileTypeAndChangesWithSaveAs) {
    THVRDoc* doc = Open("top.vhd", "entity top is\nend top;\n");
    ASSERT_NE(dynamic_cast<THVREditDoc*>(doc), nullptr);
    EXPECT_EQ(doc->GetModel()->GetLanguageName(), "VHDL Files");
    answers << folder + "/top.v";
    // The command starts at the view and has to find its way to the document; the new name comes
    // from answers.
    ASSERT_TRUE(TCommandRouter::RouteCommandFrom(doc->GetFirstTextView(), std_cmd::kFileSaveAs));
    EXPECT_EQ(doc->GetPathName(), folder + "/top.v");
    EXPECT_EQ(doc->GetModel()->GetLanguageName(), "Verilog Files");
    EXPECT_EQ(ReadFile(folder + "/top.v"), "entity top is\nend top;\n");

    answers << folder + "/top.sdf";
    // An empty path makes DoSave ask for one, so this takes the next queued answer.
    ASSERT_TRUE(doc->DoSave(QString()));
    EXPECT_EQ(doc->GetModel()->GetLanguageName(), "Verilog Files") << "an SDF path keeps the language";

    THVRDoc* script = Open("run.tcl", "puts hi\n");
    EXPECT_EQ(script->GetModel()->GetLanguageName(), "TCL Files");
    // An ending without a language of its own falls back to "Default".
    EXPECT_EQ(Open("notes.txt", "x\n")->GetModel()->GetLanguageName(), "Default");
    EXPECT_EQ(Open("net.edf", "(edif x)\n")->GetModel()->GetLanguageName(), "EDIF Files");
}

TEST_F(TextDocumentsTest, EditsShowInTheCaptionAndCloseAsksFirst) {
    THVRDoc* doc = Open("top.vhd", "entity top is\n");
    THVRView* view = doc->GetFirstTextView();
    TMdiChildFrame* frame = view->GetParentFrame();
    EXPECT_EQ(frame->windowTitle(), "top.vhd");
    // The insertion goes through the view, yet both the document's modified mark and the frame's
    // caption must follow.
    view->insertAt("-- edited\n", 0, 0);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(frame->windowTitle(), "top.vhd (Modified)");
    view->undo();
    EXPECT_EQ(frame->windowTitle(), "top.vhd") << "back at the saved text";

    view->insertAt("x", 0, 0);
    // The answer has to be queued before the command, because the question is asked and answered
    // while the command runs.
    reporter.QueueAnswer(QMessageBox::Cancel);
    TCommandRouter::RouteCommandFrom(view, std_cmd::kFileClose);
    EXPECT_EQ(reporter.Texts(), QStringList({"Save changes to " + folder + "/top.vhd?"}));
    EXPECT_FALSE(doc->IsClosing()) << "Cancel keeps it open";
    reporter.QueueAnswer(QMessageBox::Yes);
    TCommandRouter::RouteCommandFrom(view, std_cmd::kFileClose);
    // The undo above took the "-- edited" line out again, so only the "x" is in front of the old
    // text. The document is not used after this close; the file alone is checked.
    EXPECT_EQ(ReadFile(folder + "/top.vhd"), "xentity top is\n");
    EXPECT_TRUE(prompts.isEmpty()) << "a document with a path saves without asking";
}

TEST_F(TextDocumentsTest, ReadOnlyDocumentsSayItOnceAndTakeNoTyping) {
    // The report template is named directly, so the document is read-only whatever the file's
    // ending would have chosen.
    THVRMultiDocTemplate* reports = host.documents.FindTemplate(THVRTemplateStrings::ReportFiles);
    auto* doc =
        dynamic_cast<THVRReadOnlyDoc*>(reports->OpenDocumentFile(WriteFile(folder + "/x.rpt", "area 12\n")));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "x.rpt - Read Only");
    // The title already ends in " - Read Only"; setting it again must not add a second suffix.
    doc->SetTitle(doc->GetTitle());
    EXPECT_EQ(doc->GetTitle(), "x.rpt - Read Only");
    EXPECT_EQ(doc->GetModel()->GetLanguageName(), "Default");
    THVRView* view = doc->GetFirstTextView();
    // Typing and pasting reach the view by different ways, a key event and a routed command, so
    // both are tried against the unchanged text.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(view, &key);
    TCommandRouter::RouteCommandFrom(view, std_cmd::kEditPaste);
    EXPECT_EQ(doc->GetModel()->GetText(), "area 12\n");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(reporter.Texts().isEmpty()) << "a read-only document never asks";
}

TEST_F(TextDocumentsTest, Latin1FilesAreWrittenBackInLatin1) {
    // A lone E9 byte before a line end is not valid UTF-8, so the file is taken as Latin-1 and the
    // byte becomes U+00E9.
    THVRDoc* latin = Open("old.vhd", "-- caf\xE9\n");
    EXPECT_EQ(latin->GetModel()->GetEncoding(), TSECEdit::Encoding::Latin1);
    EXPECT_EQ(latin->GetModel()->GetLineText(0), QStringLiteral("-- caf\u00E9"));
    // The inserted text is given as the UTF-8 bytes C3 BC for U+00FC, but the save must write the
    // single byte FC, since the document remembers the encoding it was read in.
    latin->GetFirstTextView()->insertAt("-- \xC3\xBC\n", 1, 0);
    ASSERT_TRUE(latin->DoFileSave());
    EXPECT_EQ(ReadFile(folder + "/old.vhd"), "-- caf\xE9\n-- \xFC\n");

    // The same word with its last letter as C3 A9 is valid UTF-8 and must come back with both
    // bytes.
    THVRDoc* utf8 = Open("new.vhd", "-- caf\xC3\xA9\n");
    EXPECT_EQ(utf8->GetModel()->GetEncoding(), TSECEdit::Encoding::Utf8);
    ASSERT_TRUE(utf8->DoFileSave());
    EXPECT_EQ(ReadFile(folder + "/new.vhd"), "-- caf\xC3\xA9\n");

    // Text that Latin-1 cannot hold is kept whole: the file becomes UTF-8.
    latin->GetFirstTextView()->insertAt(QStringLiteral("-- \u20AC\n"), 0, 0);
    ASSERT_TRUE(latin->DoFileSave());
    EXPECT_EQ(QString::fromUtf8(ReadFile(folder + "/old.vhd")),
              QStringLiteral("-- \u20AC\n-- caf\u00E9\n-- \u00FC\n"));
}

TEST_F(TextDocumentsTest, AFailedSaveKeepsTheFileAndTheDocumentAsTheyWere) {
    THVRDoc* doc = Open("top.vhd", "old\n");
    doc->GetFirstTextView()->insertAt("new ", 0, 0);
    const QString before = ScratchDir("before");
    // Set before the save, because the prompt itself moves the working directory to folder.
    QDir::setCurrent(before);
    // The folder "missing" does not exist, so the name is accepted by the prompt and the failure
    // comes from the write.
    answers << folder + "/missing/top.vhd";
    EXPECT_FALSE(doc->DoSave(QString()));
    ASSERT_EQ(reporter.Texts().size(), 1);
    EXPECT_TRUE(reporter.Texts().first().startsWith("Error: Could not write file \"" + folder +
                                                    "/missing/top.vhd\""));
    // The new path may be taken over only after a successful write. Here the old path, the
    // modified mark and the old file all have to survive.
    EXPECT_EQ(doc->GetPathName(), folder + "/top.vhd");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadFile(folder + "/top.vhd"), "old\n");
    EXPECT_EQ(QDir::currentPath(), before) << "the dialog's folder does not stay the working directory";
}

TEST_F(TextDocumentsTest, OnlyTheTranscriptsFirstSaveAsksAndTheWorkingDirectoryStays) {
    // SetUp() has already opened a transcript. Clearing the marks and closing all documents lets a
    // new one become the first again, this time with start as the working directory.
    THVRDoc::ResetFirstSave();
    TGuiDocument::ResetFirstPath();
    host.documents.CloseAllDocuments();
    const QString start = ScratchDir("cwd");
    QDir::setCurrent(start);
    auto* transcript = dynamic_cast<THVRReportDoc*>(host.history->OpenDocumentFile(QString()));
    ASSERT_NE(transcript, nullptr);
    // The transcript has a path before it was ever saved, made from the working directory at the
    // time it opens.
    EXPECT_EQ(transcript->GetPathName(), start + "/quasmir.inf");
    EXPECT_EQ(transcript->GetFirstPath(), transcript->GetPathName());
    AppendTranscriptText(transcript, "->read top.vhd\nInfo: done\n");
    answers << folder + "/commands.tcl";
    // The path is set, yet this save still asks and offers that path as the proposal.
    ASSERT_TRUE(transcript->DoFileSave());
    EXPECT_EQ(prompts, QStringList({"Save As:" + start + "/quasmir.inf"}));
    EXPECT_EQ(QDir::currentPath(), start) << "the dialog's folder does not become the working directory";
    // "->read top.vhd" loses its two-character mark, and the "Info: done" line is left out.
    EXPECT_EQ(ReadFile(folder + "/commands.tcl"), "read top.vhd\n") << "only the echoed commands";
    // No answer is queued any more, so a second prompt would make this save fail.
    ASSERT_TRUE(transcript->DoFileSave());
    EXPECT_EQ(prompts.size(), 1) << "later saves do not ask";
    EXPECT_FALSE(transcript->IsModified());
}

} // namespace
