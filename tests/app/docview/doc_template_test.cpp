/*
 * Checks how document templates match file names, how their strings are read, and how the manager
 * picks a template for a path. A match is native when the extension is in the template's list,
 * foreign when it is not, and a third result means that the document is already open. The first
 * tests need only a template and its string; the later ones open documents and so need a host.
 */
#include "app/docview/THVRTemplateStrings.h"
#include "test_host.h"

#include <gtest/gtest.h>

using namespace docview_test;

namespace {

// The three functions for document, frame and view may be null here, because these tests only
// match names and read strings and never open anything.
THVRMultiDocTemplate MakeTemplate(int id) {
    return THVRMultiDocTemplate(id, THVRTemplateStrings::ForId(id), nullptr, nullptr, nullptr);
}

TEST(DocTemplate, EveryProgramTemplateMatchesItsExtensionsWithoutLetterCase) {
    using namespace THVRTemplateStrings;
    // Foreign names include near misses such as a.vhdx and a.vh, since a template must compare the
    // whole extension and not just its beginning.
    const struct {
        int id;
        QStringList native;
        QStringList foreign;
    } cases[] = {
        {InputFiles,
         {"a.V", "a.veri", "a.H", "a.ver", "a.vo", "a.VHD", "a.hdl", "a.vhdl", "a.vho", "a.ctr", "a.tcl"},
         {"a.sv", "a.log", "a"}},
        {Vhdl, {"a.vhdl", "a.VHD", "a.hdl", "a.vho"}, {"a.v", "a.vh", "a.vhdx"}},
        {Verilog, {"a.v", "a.VERI", "a.h", "a.ver", "a.vo"}, {"a.vhd", "a.sv", "a.vl"}},
        {Tcl, {"a.tcl", "a.SCR"}, {"a.tk"}},
        {Edif, {"a.edif", "a.edf", "a.ed"}, {"a.edn", "a.edo"}},
        {Xnf, {"a.xnf", "a.X"}, {"a.xn"}},
        {History, {}, {"a.his", "a.log"}},
        {ReportFiles, {"a.sum", "a.SUM"}, {"a.rpt"}},
        {LogFiles, {"a.log"}, {"a.sum"}},
        {Find, {"a.find"}, {"a.fnd"}},
    };
    // A standard template added without a row in the table makes the counts differ and stops the
    // test here.
    ASSERT_EQ(StandardIds().size(), std::size(cases));
    for (const auto& c : cases) {
        THVRMultiDocTemplate docTemplate = MakeTemplate(c.id);
        TDocument* document = nullptr;
        for (const QString& path : c.native) {
            EXPECT_EQ(docTemplate.MatchDocType("/work/" + path, document),
                      THVRMultiDocTemplate::yesAttemptNative)
                << c.id << " " << path.toStdString();
        }
        for (const QString& path : c.foreign) {
            EXPECT_EQ(docTemplate.MatchDocType("/work/" + path, document),
                      THVRMultiDocTemplate::yesAttemptForeign)
                << c.id << " " << path.toStdString();
        }
        // Nothing is open, so no match may set the document.
        EXPECT_EQ(document, nullptr);
    }
}

TEST(DocTemplate, AListOfTwoMatchesEitherAndASingleExtensionMatchesOnlyItself) {
    // In x.vhd the extension begins with .v but is neither .v nor .vl, so it is foreign to this
    // list.
    THVRMultiDocTemplate pair(1, "\n\n\n\n.v;.vl", nullptr, nullptr, nullptr);
    THVRMultiDocTemplate single(2, "\n\n\n\n.sum", nullptr, nullptr, nullptr);
    TDocument* document = nullptr;
    EXPECT_EQ(pair.MatchDocType("x.VL", document), THVRMultiDocTemplate::yesAttemptNative);
    EXPECT_EQ(pair.MatchDocType("x.vhd", document), THVRMultiDocTemplate::yesAttemptForeign);
    EXPECT_EQ(single.MatchDocType("x.SUM", document), THVRMultiDocTemplate::yesAttemptNative);
    // Without a dot the name has no extension, even though its letters are those of the list.
    EXPECT_EQ(single.MatchDocType("sum", document), THVRMultiDocTemplate::yesAttemptForeign);
}

TEST(DocTemplate, TheExtensionListReadsWithAStarAfterEverySemicolon) {
    THVRMultiDocTemplate vhdl = MakeTemplate(THVRTemplateStrings::Vhdl);
    QString text;
    ASSERT_TRUE(vhdl.GetDocString(text, THVRMultiDocTemplate::filterExt));
    // The star goes in only behind a semicolon, so the first extension stands without one; a
    // caller that needs a full pattern has to put it in front.
    EXPECT_EQ(text, ".vhdl;*.vhd;*.hdl;*.vho");
    ASSERT_TRUE(vhdl.GetDocString(text, THVRMultiDocTemplate::filterName));
    EXPECT_EQ(text, "VHDL Files (*.vhdl;*.vhd;*.hdl,*.vho)");
    THVRMultiDocTemplate history = MakeTemplate(THVRTemplateStrings::History);
    ASSERT_TRUE(history.GetDocString(text, THVRMultiDocTemplate::windowTitle));
    EXPECT_EQ(text, "Dravenor");
    ASSERT_TRUE(history.GetDocString(text, THVRMultiDocTemplate::fileNewName));
    EXPECT_EQ(text, "History Window");
    // A template without extensions still reports success, with an empty text.
    ASSERT_TRUE(history.GetDocString(text, THVRMultiDocTemplate::filterExt));
    EXPECT_TRUE(text.isEmpty());
}

TEST(DocTemplate, AFileAlreadyOpenGivesFiveAndItsDocument) {
    TestHost host;
    THVRMultiDocTemplate* vhdl =
        host.AddTemplate(THVRTemplateStrings::Vhdl, THVRTemplateStrings::ForId(THVRTemplateStrings::Vhdl));
    TDocument* opened = vhdl->OpenDocumentFile("/work/top.vhd");
    ASSERT_NE(opened, nullptr);
    TDocument* found = nullptr;
    // An open path is recognised before its extension counts, and the document is handed back
    // through the second argument.
    EXPECT_EQ(vhdl->MatchDocType("/work/top.vhd", found), THVRMultiDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(found, opened);
    // With other letter case the path is not the open one, so only the extension counts, and that
    // ignores case.
    EXPECT_EQ(vhdl->MatchDocType("/work/TOP.vhd", found), THVRMultiDocTemplate::yesAttemptNative)
        << "an open path compares with letter case";
}

TEST(DocManager, OpensInTheBestTemplateAndActivatesAnOpenDocument) {
    TestHost host;
    // Registration follows the order of the standard list, and this order decides when several
    // templates fit.
    for (int id : THVRTemplateStrings::StandardIds()) {
        host.AddTemplate(id, THVRTemplateStrings::ForId(id));
    }
    TDocument* report = host.documents.OpenDocumentFile("/work/run.sum");
    ASSERT_NE(report, nullptr);
    // A native fit beats a foreign one: .sum is not in the list of the input files, so the report
    // template gets it.
    EXPECT_EQ(report->GetDocTemplate()->GetResourceId(), THVRTemplateStrings::ReportFiles);
    TDocument* vhdl = host.documents.OpenDocumentFile("/work/top.vhd");
    ASSERT_NE(vhdl, nullptr);
    EXPECT_EQ(vhdl->GetDocTemplate()->GetResourceId(), THVRTemplateStrings::InputFiles)
        << "the first template that fits natively wins";
    EXPECT_EQ(vhdl->GetTitle(), "top.vhd");
    // Opening the same path again returns the same document without another window, so two windows
    // remain: the report and this one.
    EXPECT_EQ(host.documents.OpenDocumentFile("/work/top.vhd"), vhdl);
    EXPECT_EQ(host.client->subWindowList().size(), 2);
    TDocument* other = host.documents.OpenDocumentFile("/work/notes.txt");
    ASSERT_NE(other, nullptr);
    // No template lists .txt, so the file is still opened, as a foreign one, in the input files
    // template.
    EXPECT_EQ(other->GetDocTemplate()->GetResourceId(), THVRTemplateStrings::InputFiles);
}

TEST(DocManager, UntitledDocumentsAreNumbered) {
    TestHost host;
    THVRMultiDocTemplate* vhdl =
        host.AddTemplate(THVRTemplateStrings::Vhdl, THVRTemplateStrings::ForId(THVRTemplateStrings::Vhdl));
    EXPECT_EQ(vhdl->OpenDocumentFile(QString())->GetTitle(), "Untitled1");
    EXPECT_EQ(vhdl->OpenDocumentFile(QString())->GetTitle(), "Untitled2");
    THVRMultiDocTemplate* find =
        host.AddTemplate(THVRTemplateStrings::Find, THVRTemplateStrings::ForId(THVRTemplateStrings::Find));
    // The base name comes from the template's string and the number is counted for each template,
    // so this one starts at 1 after two untitled VHDL documents.
    EXPECT_EQ(find->OpenDocumentFile(QString())->GetTitle(), "Find1");
}

} // namespace
