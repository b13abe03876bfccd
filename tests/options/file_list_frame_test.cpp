/*
 * Checks two things on a started frame: property sheets show their header according to the
 * extended help option, and a double click in the input file list opens that file as a document.
 * Both go through FrameStartTest, so Start has to come before Options() or the document manager is
 * used. The second test writes a real file, puts its record straight into the option lists and
 * sends mouse events to the list box.
 */
#include "app/docview/TDocManager.h"
#include "app/docview/TDocument.h"
#include "app/gui_util/TExpPropPage.h"
#include "app/gui_util/TExpPropSheet.h"
#include "app/mainwin/THVRAppl.h"
#include "frame_fixture.h"
#include "options/TFileDragListBox.h"
#include "options/TFileListBox.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

class HelpPage : public TExpPropPage {
public:
    QString GetHelpText() const override { return QStringLiteral("Name the HDL files of the design."); }
};

// A new sheet is built on each call, so it meets the option as it stands at that moment. A sheet
// without a title control counts as one whose header is hidden.
bool HeaderShows() {
    TExpPropSheet sheet(QStringLiteral("Synthesis Wizard"));
    sheet.AddPage(new HelpPage, QStringLiteral("Input"));
    sheet.SetWizardMode();
    sheet.show();
    return sheet.GetTitleControl() && sheet.GetTitleControl()->isVisible();
}

QStringList OpenPaths() {
    QStringList paths;
    for (const TDocument* document : THVRAppl::GetDocManager()->GetDocuments())
        paths << document->GetPathName();
    return paths;
}

} // namespace

TEST_F(FrameStartTest, SheetsFollowTheExtendedHelpOptionOfTheFrame) {
    Start();
    Options().SetExtendedHelpText(true);
    EXPECT_TRUE(HeaderShows());
    Options().SetExtendedHelpText(false);
    EXPECT_FALSE(HeaderShows());
}

TEST_F(FrameStartTest, DoubleClickOnAnInputFileOpensItsText) {
    Start();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("counter.v"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("module counter(input clk); endmodule\n");
    file.close();
    TFileLists& lists = Options().GetFileOptions().GetFileLists();
    lists.m_inputFiles.GetArray() = {TInputFile(path, -1, QStringLiteral("work"))};

    TFileListBox box;
    box.SetFileLists(&lists);
    box.DoDataExchange(false);
    box.resize(200, 120);
    box.show();
    TFileDragListBox* list = box.GetList();
    const QPoint entry = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry);
    // Shows that one click does not open the file and that it was not open before, so the check
    // after the double click can rest on that click alone.
    ASSERT_FALSE(OpenPaths().contains(path));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry);
    EXPECT_TRUE(OpenPaths().contains(path)) << OpenPaths().join(", ").toStdString();
    // QTest's double click leaves its button down for the tests after this one.
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, entry);
    lists.m_inputFiles.GetArray().clear();
}
