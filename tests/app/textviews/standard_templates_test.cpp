/*
 * Registers the program's document templates in a test host and opens documents through them. The
 * fixture keeps the History template that the registration returns, and the tests check the order
 * of the templates, the two panes and captions of the History window, and which template, document
 * and view a file name leads to. A document is reached from its template or from the document
 * manager, and its frames and views from the document.
 */
#include "app/docview/THVRTemplateStrings.h"
#include "app/docview/test_host.h"
#include "app/textviews/StandardTemplates.h"
#include "app/textviews/THVREditDoc.h"
#include "app/textviews/THVREditView.h"
#include "app/textviews/THVRReadOnlyDoc.h"
#include "app/textviews/THVRReadOnlyView.h"
#include "app/textviews/THVRReportDoc.h"
#include "app/textviews/THVRReportView.h"
#include "app/textviews/TMDIReportWin.h"
#include "app/textviews/TSECEdit.h"
#include "app/textviews/TTCLView.h"
#include "common/test_environment.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace docview_test;

namespace {

class StandardTemplatesTest : public ::testing::Test {
protected:
    TestHost host;
    // Declared after host because its initializer already uses host.documents; members are built
    // in the order of their declaration.
    THVRMultiDocTemplate* history = RegisterStandardTemplates(host.documents);
};

TEST_F(StandardTemplatesTest, EveryProgramTemplateInItsOrderWithHistoryAnswered) {
    QList<int> ids;
    for (THVRMultiDocTemplate* docTemplate : host.documents.GetTemplates())
        ids.append(docTemplate->GetResourceId());
    EXPECT_EQ(ids, THVRTemplateStrings::StandardIds());
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->GetResourceId(), THVRTemplateStrings::History);
}

TEST_F(StandardTemplatesTest, TheHistoryWindowSplitsTranscriptAndCommandLineAndNamesThePaneInFocus) {
    // An empty name opens the document without a file, so its title is a fixed one.
    auto* doc = dynamic_cast<THVRReportDoc*>(history->OpenDocumentFile(QString()));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Information");
    // value(0) gives null for an empty list, so a document without a frame fails at the assertion
    // below rather than crashing here.
    auto* frame = dynamic_cast<TMDIReportWin*>(doc->GetFrames().value(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetReportView(), doc->GetReportView());
    EXPECT_EQ(frame->GetConsoleView(), doc->GetConsoleView());
    ASSERT_NE(frame->GetConsoleView(), nullptr);

    EXPECT_EQ(frame->windowTitle(), "Information - Read Only");
    frame->ActivateConsolePane();
    EXPECT_EQ(frame->windowTitle(), "Command Line");
    // A second window on the same document numbers both captions. The first keeps the name of its
    // active pane and becomes "Command Line:1", while the new one starts on the transcript.
    TMdiChildFrame* second = history->CreateNewWindow(doc);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->windowTitle(), "Information - Read Only:2");
    EXPECT_EQ(frame->windowTitle(), "Command Line:1");
    EXPECT_FALSE(frame->close()) << "the user cannot close the History window";
}

TEST_F(StandardTemplatesTest, SourcesOpenForEditingAndReportsReadOnly) {
    const QString folder = QString::fromStdString(halvaro_test::MakeScratchDir("templates"));
    // Both files get the same text, so the ending alone decides between the editing template and
    // the read-only one.
    for (const char* name : {"/top.vhd", "/run.sum"}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("text\n");
    }
    auto* source = dynamic_cast<THVREditDoc*>(host.documents.OpenDocumentFile(folder + "/top.vhd"));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetDocTemplate()->GetResourceId(), THVRTemplateStrings::InputFiles);
    EXPECT_FALSE(source->GetModel()->IsReadOnly());
    EXPECT_NE(dynamic_cast<THVREditView*>(source->GetFirstView()), nullptr);

    auto* report = dynamic_cast<THVRReadOnlyDoc*>(host.documents.OpenDocumentFile(folder + "/run.sum"));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetDocTemplate()->GetResourceId(), THVRTemplateStrings::ReportFiles);
    EXPECT_TRUE(report->GetModel()->IsReadOnly());
    EXPECT_NE(dynamic_cast<THVRReadOnlyView*>(report->GetFirstView()), nullptr);
}

} // namespace
