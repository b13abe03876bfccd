// A new user's first look at the demo design in schematics: the mapped
// iCE40 HX8K netlist, the RTL view opened down and up with the mouse, a
// trace, the critical path, a design change and the update, and a PDF.

#include "NewUserFixture.h"
#include "app/docview/TMdiChildFrame.h"
#include "app/gui_util/tcleval.h"
#include "app/mainwin/FrameCommandIds.h"
#include "app/mainwin/THVRMainWin.h"
#include "app/toolframe/TDalContentBase.h"
#include "app/toolframe/TDalGuiTool.h"
#include "app/toolframe/TDalManager.h"
#include "app/toolframe/TDalToolBase.h"
#include "options/TOptions.h"
#include "options/TSchViewOpts.h"
#include "schematic/TNLViewCtrl.h"
#include "schematic/TNLViewModuleManager.h"
#include "schematic/TNLViewView.h"
#include "widgets/schematic/DrawingChecks.h"
#include "widgets/schematic/layout/Drawing.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Follows one flow run through the technology, RTL and critical path schematics in a single long
// test, where later steps build on the windows and transcript that earlier ones left. The helpers
// read the viewer's state back: the root's path, highlighted names, delay labels and the open
// schematic views. ExpectTextsClear checks the layout of the drawn sheets, while RenderPdf and
// InkedPixels judge the printed pages from outside the program.
QString RootPath(TNLViewView* view) {
    const TDalContentBase* root = view->GetControl()->GetCurrentRoot();
    return root ? root->GetPath(true) : QString();
}

// A set folds objects that share a name, such as a port and its net, into one entry, so callers
// can ask only whether a name is highlighted, not how often.
QSet<QString> HighlightedNames(TNLViewView* view) {
    QSet<QString> names;
    for (const TDalContentBase* object : view->GetControl()->GetModuleManager().GetHighlightedObjects())
        names << object->GetName();
    return names;
}

// The casts drop windows that are not child frames and frames whose active view is something other
// than a schematic.
QList<TNLViewView*> SchematicViews() {
    QList<TNLViewView*> views;
    for (QMdiSubWindow* window : GetMainWin()->GetMdiArea()->subWindowList())
        if (auto* frame = dynamic_cast<TMdiChildFrame*>(window))
            if (auto* view = dynamic_cast<TNLViewView*>(frame->GetActiveView()))
                views << view;
    return views;
}

// The labels "<name> (<delay>)" the shown instances carry.
QStringList DelayLabels(TNLViewCtrl* control) {
    // Accepts a name without spaces, one space and one bracketed part up to the end: "u1
    // (0.5:2.75)" matches, a bare "u1" or an empty label does not.
    static const QRegularExpression kLabel(QStringLiteral("^\\S+ \\([^()]+\\)$"));
    QStringList labels;
    for (const schematic::Instance& instance : control->Scene().CurrentModule()->Instances()) {
        const QString label = instance.attrs.value(QStringLiteral("@name"));
        if (kLabel.match(label).hasMatch())
            labels << label;
    }
    return labels;
}

// Every sheet of the shown drawing keeps its texts clear of one another and
// of the symbols.
void ExpectTextsClear(TNLViewView* view, const char* what) {
    const schematic::SchematicScene& scene = view->GetControl()->Scene();
    const schematic::Drawing* drawing = scene.CurrentDrawing();
    // A fatal assertion leaves only this helper, so the calling test goes on with its next step
    // after a missing drawing.
    ASSERT_NE(drawing, nullptr) << what;
    for (const schematic::Sheet* sheet : schematic_test::DrawnSheets(*drawing)) {
        const QStringList problems =
            schematic_test::CheckTexts(*sheet, *scene.CurrentModule(), scene.Props());
        EXPECT_TRUE(problems.isEmpty()) << what << ", sheet " << sheet->number << ":\n"
                                        << problems.join(u'\n').toStdString();
    }
}

// Renders a PDF's pages with poppler's pdftoppm, as a reader would see them.
QList<QImage> RenderPdf(const QString& pdf) {
    // pdftoppm appends the page number and ".png" to this prefix, which puts the pictures beside
    // the PDF, where the listing below finds them.
    const QString prefix = QFileInfo(pdf).absolutePath() + QStringLiteral("/rendered");
    QProcess render;
    // At 30 dots per inch a page of 8.5 by 11 inches becomes only 255 by 330 pixels, enough to
    // tell blank and repeated pages.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), pdf, prefix});
    // These checks cannot be ASSERTs, because the function returns a value. After a failure it
    // returns the pages it finds, and the caller's page count stops the test.
    EXPECT_TRUE(render.waitForFinished(60000)) << "pdftoppm (Debian package poppler-utils) did not run";
    EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    QList<QImage> pages;
    QDir folder(QFileInfo(pdf).absolutePath());
    // Sorting by name gives page order because pdftoppm pads its page numbers with zeros to one
    // width.
    for (const QString& file : folder.entryList({QStringLiteral("rendered-*.png")}, QDir::Files, QDir::Name))
        pages << QImage(folder.absoluteFilePath(file)).convertToFormat(QImage::Format_RGB32);
    return pages;
}

// Counts pixels whose grey value is below 160, so white paper (255) and light grey (192) are left
// out while pure red (87) counts. A picture that failed to load has no rows and gives 0, which the
// caller reports as a blank page.
int InkedPixels(const QImage& page) {
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += qGray(page.pixel(x, y)) < 160;
    return inked;
}

} // namespace

// The steps form a chain and cannot be reordered freely: the technology and rtl pointers are used
// up to the last sections, so their windows must stay open throughout.
TEST_F(NewUserTest, DemoDesignInSchematics) {
    RunDemoFlowForIce40Hx8k(true);

    // View Technology Schematic: the family's LUT and flip-flop symbols.
    ClickFrameCommand(frame_cmd::kViewGateSchematic);
    TNLViewView* technology = ActiveSchematicView();
    ASSERT_NE(technology, nullptr);
    EXPECT_TRUE(RootPath(technology).endsWith(QStringLiteral(".netlist")))
        << RootPath(technology).toStdString();
    const QStringList cells = InstanceCells(technology->GetControl());
    EXPECT_TRUE(cells.contains(QStringLiteral("SB_LUT4"))) << cells.join(' ').toStdString();
    // The prefix takes in the whole group of flip-flop cells, so the test does not depend on which
    // variant the mapper picks.
    EXPECT_FALSE(cells.filter(QRegularExpression(QStringLiteral("^SB_DFF"))).isEmpty())
        << cells.join(' ').toStdString();
    // An empty list means that each shown cell found its symbol in the library.
    EXPECT_EQ(BoxDrawnInstances(technology->GetControl()), QStringList());
    Screenshot(technology, QStringLiteral("new_user_technology_schematic"));
    ExpectTextsClear(technology, "technology schematic");

    // Printed to a PDF: one page per schematic page, each its own.
    const int pages = technology->GetPageCount();
    // With two pages or more, the comparison of neighbouring pages below runs at least once.
    EXPECT_GE(pages, 2) << "the mapped demo spans several sheets";
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("pdf/demo_top.pdf"));
    // mkpath also succeeds when the folder is already there, so a repeated run gets past this
    // line.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(pdf).absolutePath()));
    ASSERT_TRUE(technology->PrintToPdf(pdf));
    const QList<QImage> printed = RenderPdf(pdf);
    ASSERT_EQ(printed.size(), pages);
    for (int page = 0; page < printed.size(); ++page) {
        // The ink threshold catches an empty page and the comparison catches one page printed
        // twice in a row. The first page has no predecessor and gets the ink check alone.
        EXPECT_GT(InkedPixels(printed[page]), 200) << "page " << page + 1 << " is blank";
        if (page > 0) {
            EXPECT_NE(printed[page], printed[page - 1]) << "page " << page + 1 << " repeats the one before";
        }
        printed[page].save(
            QStringLiteral(HALVARO_BINARY_DIR "/review/new_user_pdf_page_%1.png").arg(page + 1));
    }

    // View RTL Schematic; a double-click on u_fifo opens it.
    ClickFrameCommand(frame_cmd::kViewRtlSchematic);
    TNLViewView* rtl = ActiveSchematicView();
    ASSERT_NE(rtl, nullptr);
    // The RTL schematic must open in a view of its own, since both views are compared and used
    // side by side later.
    ASSERT_NE(rtl, technology);
    TNLViewCtrl* control = rtl->GetControl();
    const QString top = RootPath(rtl);
    EXPECT_TRUE(top.endsWith(QStringLiteral("demo_top.rtl"))) << top.toStdString();
    // The symbol belongs to the page shown now, so it serves only to aim the double-click that
    // replaces this page.
    const schematic::DrawnSymbol* fifo = FindInstance(control, QStringLiteral("u_fifo"));
    ASSERT_NE(fifo, nullptr);
    DoubleClick(control->viewport(), CentreOf(control, *fifo));
    ASSERT_NE(control->GetCurrentRoot(), nullptr);
    EXPECT_TRUE(control->GetCurrentRoot()->IsInstance());
    EXPECT_EQ(control->GetCurrentRoot()->GetName(), QStringLiteral("u_fifo"));
    EXPECT_NE(FindPort(control, QStringLiteral("pop")), nullptr) << "the FIFO's own port";
    Screenshot(rtl, QStringLiteral("new_user_rtl_u_fifo"));
    ExpectTextsClear(rtl, "u_fifo in the RTL schematic");

    // A stroke to the north goes back up.
    const QPoint from(control->viewport()->width() / 2, control->viewport()->height() - 40);
    // The stroke starts 40 pixels above the lower edge and climbs 120 in two moves, as y shrinks
    // towards the top. It ends 160 pixels above that edge, so the viewport must be taller than
    // that.
    QTest::mousePress(control->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(control->viewport(), from - QPoint(0, 60));
    QTest::mouseMove(control->viewport(), from - QPoint(0, 120));
    QTest::mouseRelease(control->viewport(), Qt::LeftButton, {}, from - QPoint(0, 120));
    // Comparing with the path saved before the descent proves the return to the same level, not
    // merely to some other one.
    EXPECT_EQ(RootPath(rtl), top);
    ExpectTextsClear(rtl, "the RTL schematic");

    // Shift-double-click on clk traces one step: the clock net and the
    // three instances it reaches.
    const schematic::DrawnSymbol* clk = FindPort(control, QStringLiteral("clk"));
    ASSERT_NE(clk, nullptr);
    DoubleClick(control->viewport(), CentreOf(control, *clk), Qt::ShiftModifier);
    // Only presence is tested below, so further highlighted objects would not fail the trace.
    const QSet<QString> traced = HighlightedNames(rtl);
    for (const char* name : {"clk", "u_fifo", "u_traffic", "u_blink"})
        EXPECT_TRUE(traced.contains(QLatin1String(name)))
            << name << " in " << traced.values().join(' ').toStdString();
    // The names above come from the module manager; this asks the drawn module itself, so the
    // highlight must have reached the scene too.
    EXPECT_FALSE(control->Scene().CurrentModule()->Highlight().isEmpty());
    Screenshot(rtl, QStringLiteral("new_user_rtl_trace_clk"));

    // View Critical Path Schematic: the path's instances named with their delays.
    ClickFrameCommand(frame_cmd::kViewCriticalPath);
    TNLViewView* critical = ActiveSchematicView();
    ASSERT_NE(critical, nullptr);
    // Each label's arrival is the one the report gives at that instance.
    const QStringList labels = DelayLabels(critical->GetControl());
    // The minimum keeps the loop below from passing on an empty list.
    EXPECT_GE(labels.size(), 3) << labels.join('\n').toStdString();
    const QStringList transcript = NewTranscriptLines();
    for (const QString& label : labels) {
        // For "u1 (0.5:2.75)" the name is "u1"; the text after the last colon is "2.75)", and
        // dropping the bracket leaves the arrival "2.75".
        const QString name = label.section(u' ', 0, 0);
        const QString arrival = label.section(u':', -1).chopped(1);
        // Matches an indented report line such as "  u1/O 0.40 2.75 r": instance, pin, other
        // columns, arrival and edge. Both inserted parts are escaped so that dots and brackets in
        // them stand for themselves.
        const QRegularExpression point(QStringLiteral("^\\s+") + QRegularExpression::escape(name) +
                                       QStringLiteral("/\\S+\\s.*\\s") + QRegularExpression::escape(arrival) +
                                       QStringLiteral("\\s+[rf]$"));
        EXPECT_FALSE(transcript.filter(point).isEmpty())
            << label.toStdString() << " is not a point of the report";
    }
    // The tooltip's delay lines keep their last characters.
    QStringList lines;
    QString header;
    for (const TDalContentBase* object : critical->GetControl()->GetModuleManager().GetHighlightedObjects())
        if (object->IsInstance() &&
            critical->GetControl()->GetModuleManager().GetInfoLines(object, lines, header))
            break;
    // Without any lines the next check, which looks for an absence, would prove nothing.
    ASSERT_FALSE(lines.isEmpty());
    // A line ending in "rise 1.25 n" has lost the last letter of "ns"; the complete line does not
    // match.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("(rise|fall|setup) [0-9.]+ n$"))).isEmpty())
        << lines.join('\n').toStdString();
    // The names show once the Display settings ask for instance names.
    TSchViewOpts& settings = GetMainWin()->GetOptions()->GetSchViewOpts();
    settings.SetShowInstName(1);
    // The options are shared by the frame, but each view takes them up on this command, which is
    // why the other two get it below.
    critical->OnCmdMsg(TNLViewView::kApplySettings, nullptr);
    critical->OnCmdMsg(TNLViewView::kZoomFit, nullptr);
    Screenshot(critical, QStringLiteral("new_user_critical_path"));
    ExpectTextsClear(critical, "critical path with its delays");
    for (TNLViewView* named : {technology, rtl}) {
        named->OnCmdMsg(TNLViewView::kApplySettings, nullptr);
        named->GetControl()->viewport()->grab(); // drawn as the user sees it
        ExpectTextsClear(named, "with instance names");
    }

    // Reading the design again greys every schematic; F5 in the RTL one
    // draws it anew.
    const QString demo = QStringLiteral(HALVARO_SOURCE_DIR "/install/demo/");
    // One arg() call fills both %1 places. The read alone must make the open schematics stale.
    ASSERT_TRUE(ExecuteCommand(
        QStringLiteral("read -format Verilog -design demo_top { %1fifo.v %1demo_top.v }").arg(demo), false));
    const QList<TNLViewView*> views = SchematicViews();
    EXPECT_GE(views.size(), 2);
    for (TNLViewView* view : views) {
        EXPECT_TRUE(view->GetControl()->IsGreyMode());
        EXPECT_TRUE(
            view->GetParentFrame()->windowTitle().endsWith(QStringLiteral(" Warning: Invalid Schematic")))
            << view->GetParentFrame()->windowTitle().toStdString();
    }
    // The RTL window is activated and focused first, and the grey picture is taken before F5
    // clears that state.
    GetMainWin()->GetMdiArea()->setActiveSubWindow(rtl->GetParentFrame());
    control->setFocus();
    Screenshot(rtl, QStringLiteral("new_user_rtl_grey"));
    QTest::keyClick(control, Qt::Key_F5);
    EXPECT_FALSE(control->IsGreyMode());
    EXPECT_FALSE(rtl->GetParentFrame()->windowTitle().contains(QStringLiteral("Warning")))
        << rtl->GetParentFrame()->windowTitle().toStdString();
    // The update must stay at the level that was shown, and the instance is looked up afresh
    // because the earlier symbol belonged to an older drawing.
    EXPECT_EQ(RootPath(rtl), top);
    EXPECT_NE(FindInstance(control, QStringLiteral("u_fifo")), nullptr);
    Screenshot(rtl, QStringLiteral("new_user_rtl_updated"));
}
