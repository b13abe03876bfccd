#include "SchematicTestSupport.h"

namespace {

struct PagingCase {
    const char* pages; // the widget's "pages" answer
    const char* page;  // its "page" answer
    int count;
    int next;
    int previous;
    const char* text;
};

} // namespace

// Page arithmetic on the widget's answers: "unsplit" is one page more, shown
// as "++"; an answer that is no number is no page.
TEST(SchematicPaging, PageCountsNextPreviousAndTitleText) {
    const PagingCase cases[] = {
        {"1 2 unsplit", "2", 3, 3, 1, "Page 2 of 2++"},
        {"1 2", "2", 2, 0, 1, "Page 2 of 2"},
        {"1 2", "1", 2, 2, 0, "Page 1 of 2"},
        {"1 2 unsplit", "3", 3, 0, 2, "Page 3 of 2++"},
        {"1", "1", 1, 0, 0, "Page 1 of 1"},
        {"1 x", "1", 0, 0, 0, ""},
        {"", "1", 0, 0, 0, ""},
        {"1 2", "oops", 2, 0, 0, ""},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(std::string(c.pages) + " / " + c.page);
        RecordingCtrl control;
        control.canned.insert(QStringLiteral("pages"), QString::fromLatin1(c.pages));
        control.canned.insert(QStringLiteral("page"), QString::fromLatin1(c.page));
        EXPECT_EQ(control.GetPageCount(), c.count);
        EXPECT_EQ(control.GetNextPage(), c.next);
        EXPECT_EQ(control.GetPreviousPage(), c.previous);
        EXPECT_EQ(control.GetPageText(), QString::fromLatin1(c.text));
    }
}

// Without a module the widget refuses "page": there is no page to go back
// to, and no "show" with a page below 1 is ever sent.
TEST(SchematicPaging, AFailedPageCommandIsNoPage) {
    RecordingCtrl control;
    EXPECT_EQ(control.GetCurrentPage(), 0);
    EXPECT_EQ(control.statuses.value(0), 0);
    EXPECT_EQ(control.GetPreviousPage(), 0);
    control.ShowPage(control.GetPreviousPage());
    control.ShowPage(-1);
    for (const QString& command : control.Take())
        EXPECT_FALSE(command.startsWith(QStringLiteral("show"))) << command.toStdString();
}

TEST(SchematicPaging, ShowPageSendsThePageAndRefreshesTheTitle) {
    RecordingOwner owner;
    RecordingCtrl control(&owner);
    control.ShowPage(2);
    EXPECT_EQ(control.Take(), (QStringList{QStringLiteral("show 2"), QStringLiteral("fullfit")}));
    EXPECT_EQ(owner.titleRefreshes, 1);
}

// Zoom and the frame views work also while grey; redraw does not.
TEST(SchematicPaging, ZoomCommandsAlsoWhileGrey) {
    RecordingCtrl control;
    control.SetGreyMode(true);
    control.Take();
    control.ZoomIn();
    control.ZoomOut();
    control.ZoomFit();
    control.ViewAllFrame();
    control.Redraw();
    EXPECT_EQ(control.Take(), (QStringList{QStringLiteral("zoom +1"), QStringLiteral("zoom -1"),
                                           QStringLiteral("fullfit"), QStringLiteral("fullscreen")}));
}
