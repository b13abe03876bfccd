// The Physical tab in a started Halvaro over a small technology catalogue:
// each vendor's pages, the commands they hand to the engine, the engine's
// answer for vendor tools that are not here, and the report files listed.

#include "app/docview/TDocManager.h"
#include "app/docview/TDocument.h"
#include "app/gui_util/TListCtrl.h"
#include "app/gui_util/TRecordingFileChooser.h"
#include "app/gui_util/TclValueText.h"
#include "app/mainwin/THVRAppl.h"
#include "app/mainwin/THVRMainWin.h"
#include "flow/bar/TGrade3FlowBar.h"
#include "flow/base/FlowIds.h"
#include "flow/base/THtmlButton.h"
#include "flow/base/TSECTabWnd.h"
#include "flow/pages/TDlgPRAltera.h"
#include "flow/pages/TDlgPRLattice.h"
#include "flow/pages/TDlgPRQuartus.h"
#include "flow/pages/TDlgPRXilinx.h"
#include "flow/pages/TPnrReport.h"
#include "flow/pages/TXilinxDesignPlan.h"
#include "flow/pages/TXilinxViewPlacement.h"
#include "flow_test_helpers.h"
#include "options/TAltPnrOptions.h"
#include "options/TDeviceCatalogue.h"
#include "options/TDeviceOptions.h"
#include "options/TFileLists.h"
#include "options/TFileOptions.h"
#include "options/TOptions.h"
#include "options/TQuartusPnrOptions.h"
#include "options/TXiPnrOptions.h"
#include "widgets/TTabCtrl3d.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

// An install root of its own: technologies of every place-and-route group
// and one without vendor tools.
const char* const kDevices = R"([DEVICES]
DEVICE_0=XILINX_VIRTEX
DEVICE_1=XILINX_XC9500
DEVICE_2=ALTERA_MAX
DEVICE_3=ALTERA_APEX
DEVICE_4=LATTICE_ICE40
DEVICE_5=GOWIN_GW1N
DEVICE_6=XILINX_XC9500XL

[XILINX_VIRTEX]
MANUFACTURER=Xilinx
FAMILY=Virtex
LIBRARY_NAME=xv
INI_FILE=xv
TECHNOLOGY_TYPE=FPGA
DIRECTION=BOTH
FORM=XilinxXcv
PROPTIONS=TRUE
HTML_PAGE=https://www.xilinx.com/virtex

[XILINX_XC9500]
MANUFACTURER=Xilinx
FAMILY=XC9500
LIBRARY_NAME=xc9500
INI_FILE=xc9500
TECHNOLOGY_TYPE=CPLD
DIRECTION=BOTH
FORM=Xilinx6
PROPTIONS=TRUE

[XILINX_XC9500XL]
MANUFACTURER=Xilinx
FAMILY=XC9500XL
LIBRARY_NAME=xc9500xl
INI_FILE=xc9500xl
TECHNOLOGY_TYPE=CPLD
DIRECTION=BOTH
FORM=Xilinx6
PROPTIONS=TRUE
HTML_PAGE=https://www.xilinx.com/cpld

[ALTERA_MAX]
MANUFACTURER=Altera
FAMILY=MAX7000
LIBRARY_NAME=max7
INI_FILE=max7
TECHNOLOGY_TYPE=CPLD
DIRECTION=BOTH
FORM=AlteraMax
PROPTIONS=TRUE

[ALTERA_APEX]
MANUFACTURER=Altera
FAMILY=APEX20K
LIBRARY_NAME=apex20k
INI_FILE=apex20k
TECHNOLOGY_TYPE=FPGA
DIRECTION=BOTH
FORM=AlteraApex
PROPTIONS=TRUE

[LATTICE_ICE40]
MANUFACTURER=Lattice
FAMILY=iCE40
LIBRARY_NAME=ice40
INI_FILE=ice40
TECHNOLOGY_TYPE=FPGA
DIRECTION=BOTH
FORM=LatticeMach
PROPTIONS=TRUE

[GOWIN_GW1N]
MANUFACTURER=Gowin
FAMILY=GW1N
LIBRARY_NAME=gowin
INI_FILE=gowin
TECHNOLOGY_TYPE=FPGA
DIRECTION=BOTH
FORM=FPGA
PROPTIONS=FALSE
)";

// Every technology offers one part and speed grade, selected by default.
QByteArray DeviceFile(const char* part, const char* speed) {
    // The two-argument arg() fills both uses of each marker in a single pass, so the part and
    // speed land in their lists and in the default selection alike. For XCV50 and -4 the last line
    // reads AUTO_SELECTION_0=XCV50,-4,,PQ240,, and that is how a test gets a part without choosing
    // one.
    return QStringLiteral("[PARTS]\nPART_0=%1\n\n[SPEEDS]\nSPEED_0=%2\n\n[PACKAGES]\nPACKAGE_0=PQ240\n\n"
                          "[AUTO_SELECTIONS]\nAUTO_SELECTION_0=%1,%2,,PQ240,,\n")
        .arg(QLatin1String(part), QLatin1String(speed))
        .toUtf8();
}

// Replaces a file of the same name. It has to return void because ASSERT_TRUE leaves through a
// plain return, and that return ends only this helper: a caller that depends on the file must
// check HasFatalFailure itself. The text is on disk once the QFile goes out of scope.
void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

// Takes the labels in index order, so one list comparison catches a missing, an extra and a
// misplaced page.
QStringList TabLabels(const T3DTabWnd& window) {
    QStringList labels;
    for (int i = 0; i < window.GetTabCount(); ++i)
        labels << window.GetTabControl()->GetLabel(i);
    return labels;
}

// Starts the frame with the small catalogue in place of its own. The tests share one pattern:
// Choose a technology, write the netlist if the case needs one, let the page refresh through
// OnSetActive, then look at its controls, its command or the transcript.
class PhysicalPagesTest : public FlowFrameTest<TGrade3FlowBar> {
protected:
    // This static function hides the base's, and GoogleTest calls just the most derived one, so
    // the base has to be called by hand. The factory is installed once, before the first test's
    // frame is built.
    static void SetUpTestSuite() {
        FrameStartTest::SetUpTestSuite();
        TGrade3FlowBar::InstallFactory();
    }
    // The order matters: the catalogue files come first, then the frame, then the exchange of
    // catalogues, and last the rebuilding of the tabs that depend on it.
    void SetUp() override {
        root = QDir::current().absoluteFilePath(QStringLiteral("pnr-root"));
        const QString lib = root + QStringLiteral("/lib/");
        // mkpath makes pnr-root and lib together and also succeeds when an earlier test has left
        // them there.
        ASSERT_TRUE(QDir().mkpath(lib));
        WriteFile(lib + QStringLiteral("devices.ini"), kDevices);
        // The first name of each tuple must equal the INI_FILE of its section in kDevices. The
        // speeds keep their leading hyphen here, while the commands are expected without it: -4
        // becomes -speed_grade 4.
        for (const auto& [library, part, speed] :
             {std::tuple{"xv", "XCV50", "-4"}, std::tuple{"xc9500", "XC9536", "-10"},
              std::tuple{"xc9500xl", "XC9572XL", "-10"}, std::tuple{"max7", "EPM7032", "-6"},
              std::tuple{"apex20k", "EP20K100", "-1"}, std::tuple{"ice40", "iCE40HX8K", "None"},
              std::tuple{"gowin", "GW1N-1", "C6"}}) {
            WriteFile(lib + QLatin1String(library) + QStringLiteral(".syn"), "#\n");
            WriteFile(lib + QLatin1String(library) + QStringLiteral(".ini"), DeviceFile(part, speed));
        }
        FlowFrameTest::SetUp();
        // A fatal failure inside the base's SetUp or in WriteFile ends only that function. Without
        // this check the lines below would go on to use a bar that may not exist.
        ASSERT_FALSE(HasFatalFailure());
        // In place of the program's catalogue, which the frame put in use.
        catalogue = std::make_unique<TDeviceCatalogue>([this] { return root; });
        // Holds a reference to the catalogue just made, so it must be gone before the catalogue
        // is.
        installation = std::make_unique<TDeviceCatalogue::Installation>(*catalogue);
        Options().SetAdvancedFlow(true);
        // The bar came up with the frame, before this catalogue and the advanced flow were set, so
        // its tabs have to be made again.
        bar->RebuildTabs(false);
    }

    // Takes the test catalogue out of use while the frame still exists. The catalogue object
    // itself stays until the fixture is destroyed.
    void TearDown() override {
        installation.reset();
        FlowFrameTest::TearDown();
    }

    // Sets the device options first and the project's technology after them, so both name the same
    // family. The tests read the tabs directly after this call, without a RebuildTabs: the bar is
    // expected to follow by itself. A page's controls are looked at after its OnSetActive.
    void Choose(const char* manufacturer, const char* family) {
        TDeviceOptions& device = Options().GetDeviceOptions();
        device.GetOption(TDeviceOptions::kCurrentManufacturer).SetText(QLatin1String(manufacturer));
        device.GetOption(TDeviceOptions::kCurrentFamily).SetText(QLatin1String(family));
        Options().SetTechnology(QLatin1String(manufacturer), QLatin1String(family));
    }
    // The netlist as the Output page writes it.
    QString WriteNetlist(const QString& name = QStringLiteral("top.edf")) {
        // The path is absolute because it is expected word for word in the echoed command. Writing
        // again under the same name replaces the file and sets the same output file anew.
        const QString path = QDir::current().absoluteFilePath(name);
        WriteFile(path, "(edif top)\n");
        Options().SetOutputFile(path, true);
        return path;
    }
    QStringList PhysicalPages() const { return TabLabels(*bar->GetPhysicalTabWindow()); }
    // The user opens the page and presses its run button.
    void PressRun(TFlowPage* page) {
        // The page is brought to the front and refreshed before its button is read, since the
        // button's state depends on options that a test may have changed directly.
        page->ActivatePage();
        page->OnSetActive();
        page->UpdateFlowButtons();
        QPushButton* run = page->GetButton(flow_id::kRunPage);
        ASSERT_NE(run, nullptr);
        // click() does nothing on a disabled button, so without this check a page that refuses to
        // run would show up only later, as a line missing from the transcript. The assertion ends
        // this helper, not the test that called it.
        ASSERT_TRUE(run->isEnabled()) << page->GetTitle().toStdString();
        run->click();
    }
    bool CanRun(TFlowPage* page) {
        // Refreshes the page without bringing it to the front, then reads the state of its run
        // button, which the page must have. Tests that want to see whether a click alone updates
        // the button read it directly instead.
        page->OnSetActive();
        page->UpdateFlowButtons();
        return page->GetButton(flow_id::kRunPage)->isEnabled();
    }

    // The catalogue asks for this path through a lambda each time, so it must be set before the
    // catalogue is first used.
    QString root;
    std::unique_ptr<TDeviceCatalogue> catalogue;
    // Declared after the catalogue because members are destroyed in reverse order: should TearDown
    // not get to reset it, it still goes first.
    std::unique_ptr<TDeviceCatalogue::Installation> installation;
};

} // namespace

// One bar goes through all the technologies in turn, so each case also shows that the pages of the
// vendor before it are gone.
TEST_F(PhysicalPagesTest, ThePhysicalTabShowsTheVendorsPagesLast) {
    struct Case {
        const char* manufacturer;
        const char* family;
        QStringList pages;
    };
    for (const Case& c :
         {Case{"Xilinx", "Virtex", {"Design Planning", "Place and Route", "View Placement", "Reports"}},
          Case{"Altera", "MAX7000", {"Max+Plus II"}}, Case{"Altera", "APEX20K", {"Quartus", "Reports"}},
          Case{"Lattice", "iCE40", {"Lattice", "Reports"}}, Case{"Gowin", "GW1N", {}}}) {
        SCOPED_TRACE(c.family);
        Choose(c.manufacturer, c.family);
        const QStringList outer = OuterTabLabels(*bar);
        // Gowin's section has PROPTIONS=FALSE and expects no pages, so both sides are false there:
        // no Physical tab at all, rather than an empty one.
        EXPECT_EQ(outer.contains(QStringLiteral("Physical")), !c.pages.isEmpty());
        if (c.pages.isEmpty())
            continue;
        EXPECT_EQ(outer.last(), QStringLiteral("Physical"));
        EXPECT_EQ(PhysicalPages(), c.pages);
    }
    // Comes back from Gowin, which had no Physical tab, so the tab is made afresh. Place and Route
    // is second in the Xilinx list, so the page shown is a deliberate choice and not simply the
    // first one.
    Choose("Xilinx", "Virtex");
    EXPECT_EQ(bar->GetPhysicalTabWindow()->GetActivePage(), bar->GetXilinxPage())
        << "the place-and-route page is the one shown first";
}

// The vendor's catalogue page is a click away on its place-and-route pages;
// a technology without one shows no link.
TEST_F(PhysicalPagesTest, TheVendorLinkFollowsTheTechnology) {
    Choose("Xilinx", "Virtex");
    // The link is brought up to date when the page is opened, hence OnSetActive after each Choose.
    ASSERT_TRUE(bar->GetXilinxPage()->OnSetActive());
    const THtmlButton* link = bar->GetXilinxPage()->GetVendorLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetPage(), QStringLiteral("https://www.xilinx.com/virtex"));
    // isHidden looks at the link's own state. isVisible would also need the page and its window on
    // the screen, which this test does not arrange.
    EXPECT_FALSE(link->isHidden());
    Choose("Lattice", "iCE40");
    ASSERT_TRUE(bar->GetLatticePage()->OnSetActive());
    // The iCE40 section has no HTML_PAGE entry.
    EXPECT_TRUE(bar->GetLatticePage()->GetVendorLink()->isHidden());
}

// Each vendor's run hands its exact command to the engine, which has none of
// the vendor tools here and says so; the bar is free again afterwards.
TEST_F(PhysicalPagesTest, AnotherVendorsRunEchoesItsCommandAndGetsTheEnginesError) {
    // An install folder whose name Tcl would otherwise split or substitute.
    const QString tools = QStringLiteral("/opt/vendor tools[1]/bin");
    // Only Xilinx gets an install folder. With the other two paths empty, the expected Altera and
    // Quartus commands carry no -exe_path, so both forms are covered.
    Options().GetXiPnrOptions().m_execPath.SetValue(tools);
    Options().GetQuartusPnrOptions().m_execPath.SetValue(QString());
    Options().GetAltPnrOptions().m_execPath.SetValue(QString());
    // The page is a function because it is fetched after Choose, when the bar has made the tabs of
    // that technology.
    struct Case {
        const char* manufacturer;
        const char* family;
        std::function<TFlowPage*()> page;
        QString arguments; // after the netlist
        const char* library;
    };
    // The texts are compared exactly, down to the two blanks after the speed grade. Virtex with
    // its part XCV50 and speed -4 gives -part XCV50 -speed_grade 4, then the effort, the
    // simulation format and -m1_no_bits. XC9500 has neither effort nor format, because it is
    // fitted.
    const QList<Case> cases = {
        {"Xilinx", "Virtex", [this] { return bar->GetXilinxPage(); },
         QStringLiteral(" -target xv -part XCV50 -speed_grade 4  -exe_path ") + TclPathText(tools) +
             QStringLiteral(" -m1_pr_high -ba_format Verilog -m1_no_bits"),
         "xv"},
        {"Xilinx", "XC9500", [this] { return bar->GetXilinxPage(); },
         QStringLiteral(" -target xc9500 -part XC9536 -speed_grade 10  -exe_path ") + TclPathText(tools) +
             QStringLiteral(" -m1_no_bits"),
         "xc9500"},
        {"Altera", "APEX20K", [this] { return bar->GetQuartusPage(); },
         QStringLiteral(" -target apex20k -part EP20K100 -speed_grade 1  -quartus_compile -quartus_ba_sim "
                        "-ba_format Verilog"),
         "apex20k"},
        {"Altera", "MAX7000", [this] { return bar->GetMaxPlusPage(); },
         QStringLiteral(" -target max7 -part EPM7032 -speed_grade 6  -max_ta_reg -max_no_timing "
                        "-max_no_cliques -max_no_pins -ba_format Verilog"),
         "max7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        Choose(c.manufacturer, c.family);
        const QString command = QStringLiteral("place_and_route ") + WriteNetlist() + c.arguments;
        TFlowPage* page = c.page();
        PressRun(page);
        const QStringList lines = TranscriptLines();
        // The transcript grows from case to case, so the search runs from the end to find this
        // run's echo. A missing echo gives -1, and the line after it would then be the
        // transcript's first, hence the assertion.
        const qsizetype echo = lines.lastIndexOf(QStringLiteral("->") + command);
        ASSERT_GE(echo, 0) << command.toStdString() << "\n" << lines.join('\n').toStdString();
        // value() gives an empty string past the end, so an engine that answers nothing fails the
        // comparison instead of stopping the program.
        EXPECT_TRUE(lines.value(echo + 1).startsWith(
            QStringLiteral(
                "Error: place_and_route: the vendor's place-and-route tools for %1 are not available")
                .arg(QLatin1String(c.library))))
            << lines.value(echo + 1).toStdString();
        // Concerns the two Xilinx cases. Split by Tcl's rules, the command must give back the
        // folder unchanged, with its blank and brackets, as a single element.
        if (command.contains(QLatin1String(" -exe_path "))) {
            EXPECT_TRUE(SplitTclList(command).contains(tools)) << "the folder is one word";
        }
        // A command that fails must still release the main window and the page, or the user would
        // be locked out after the first error.
        EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
        EXPECT_TRUE(page->isEnabled());
        EXPECT_TRUE(page->GetButton(flow_id::kRunPage)->isEnabled()) << "the user can run again";
    }
}

TEST_F(PhysicalPagesTest, TheFloorPlannerAndThePlacementViewerGetTheEnginesError) {
    Choose("Xilinx", "Virtex");
    // An empty folder keeps -exe_path out of both commands expected below.
    Options().GetXiPnrOptions().m_execPath.SetValue(QString());
    EXPECT_FALSE(CanRun(bar->GetDesignPlanPage())) << "nothing to plan before the netlist is written";
    const QString netlist = WriteNetlist();
    PressRun(bar->GetDesignPlanPage());

    // The blank in the name is there to make the command quote it.
    const QString placed = QDir::current().absoluteFilePath(QStringLiteral("placed design.ncd"));
    TXilinxViewPlacement* viewer = bar->GetViewPlacementPage();
    Options().GetXiPnrOptions().m_ncdFile.SetValue(placed);
    // The option already names the file, so this shows that the viewer asks for the file itself
    // and not just for a path. Writing it on the next line is all that changes before the run.
    EXPECT_FALSE(CanRun(viewer)) << "the placed design is not there yet";
    WriteFile(placed, "ncd\n");
    PressRun(viewer);

    // Read once, after both runs, and then searched for each command separately.
    const QStringList lines = TranscriptLines();
    for (const QString& command :
         {QStringLiteral("floorplan %1  -target xv -part XCV50 -speed_grade 4").arg(netlist),
          QStringLiteral("floorplan \"%1\"  -target xv -part XCV50 -speed_grade 4 -view_placement ")
              .arg(placed)}) {
        // The netlist is expected bare and the placed design in quotes because of its blank. Only
        // the viewer's command ends in -view_placement, followed by a blank, and the comparison is
        // exact.
        const qsizetype echo = lines.indexOf(QStringLiteral("->") + command);
        ASSERT_GE(echo, 0) << command.toStdString() << "\n" << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.value(echo + 1).startsWith(
            QLatin1String("Error: floorplan: the vendor's floor planner for xv is not available here")))
            << lines.value(echo + 1).toStdString();
    }
    EXPECT_EQ(GetMainWin()->GetBusyCount(), 0);
}

TEST_F(PhysicalPagesTest, RunPAndRIsOnlyUsableWhileThereIsACommand) {
    Choose("Xilinx", "Virtex");
    TDlgPRXilinx* page = bar->GetXilinxPage();
    EXPECT_FALSE(CanRun(page)) << "nothing to place before the netlist is written";
    WriteNetlist();
    EXPECT_TRUE(CanRun(page));

    // The switch for the guide file; 1571 is the field that depends on it.
    auto* useGuide = qobject_cast<QAbstractButton*>(page->GetControl(1563));
    ASSERT_NE(useGuide, nullptr);
    // The path is emptied and the page refreshed, so the click below meets a guide that is
    // switched on but has no file.
    Options().GetXiPnrOptions().m_ncdFile.SetValue(QString());
    page->OnSetActive();
    EXPECT_FALSE(page->GetControl(1571)->isEnabled()) << "the guide file waits for its switch";
    useGuide->click();
    EXPECT_TRUE(page->GetControl(1571)->isEnabled());
    // Read directly and not through CanRun, which would refresh the page first: the click alone
    // has to disable the button.
    EXPECT_FALSE(page->GetButton(flow_id::kRunPage)->isEnabled()) << "a guide file is needed";

    // Must exist, with its answer queued, before the command that opens the chooser, as it answers
    // in the user's place.
    TRecordingFileChooser chooser;
    chooser.QueueAnswer({QStringLiteral("/designs/last.ncd")});
    page->OnCommand(7264);
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests().first().title, QStringLiteral("Selecting the User Guide File"));
    // The chosen path goes straight into the options and frees the run button. The test does not
    // create this file, so a guide file needs a name here but need not exist, unlike the placed
    // design of the viewer.
    EXPECT_EQ(Options().GetXiPnrOptions().m_ncdFile.GetValue(), QStringLiteral("/designs/last.ncd"));
    EXPECT_TRUE(page->GetButton(flow_id::kRunPage)->isEnabled());
    EXPECT_TRUE(
        page->GetCommand().contains(QStringLiteral(" -m1_guide_file /designs/last.ncd -m1_guide_mode_exact")))
        << page->GetCommand().toStdString();

    // The guide is still switched on and has its file, so 1571 was enabled up to now. The family
    // alone must turn it off.
    Choose("Xilinx", "XC9500");
    page->OnSetActive();
    for (int id : {1332, 1333, 1563, 1571, 7264, 1566, 1575, 1564, 1576, 1569, 1536, 1537})
        EXPECT_FALSE(page->GetControl(id)->isEnabled()) << id << ": XC9500 parts are fitted, not placed";
    EXPECT_TRUE(page->GetControl(1579)->isEnabled());
}

// Opening the Xilinx page shows the technology's link, and an XC9500 CPLD,
// which is fitted rather than placed, none of the FPGA settings: neither
// then nor after another change on the page, and they come back with an FPGA.
TEST_F(PhysicalPagesTest, OpeningTheXilinxPageFollowsTheTechnologysLinkAndCpldRule) {
    // The link and the CPLD rule are kept apart since they vary independently: one CPLD has a page
    // of its own and the other has none.
    struct Case {
        const char* family;
        const char* page; // nullptr: no link
        bool cpld;
    };
    // XC9500XL shows that the rule does not hang on the exact name XC9500. Virtex comes again at
    // the end to show that the settings return after two CPLDs.
    const Case cases[] = {
        {"Virtex", "https://www.xilinx.com/virtex", false},
        {"XC9500", nullptr, true},
        {"XC9500XL", "https://www.xilinx.com/cpld", true},
        {"Virtex", "https://www.xilinx.com/virtex", false},
    };
    const int fpgaOnly[] = {1332, 1333, 1563, 1571, 7264, 1566, 1575, 1564, 1576, 1569, 1536, 1537};
    TDlgPRXilinx* page = bar->GetXilinxPage();
    TXiPnrOptions& xilinx = Options().GetXiPnrOptions();
    // Both switches are on because their fields, 1571 and 1576, would otherwise be disabled on an
    // FPGA too, and the check could not tell the CPLD rule from a switch that is off. m_useNcdFile
    // is the one for the constraint file.
    xilinx.m_useGuideFile.SetValue(1);
    xilinx.m_useNcdFile.SetValue(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        Choose("Xilinx", c.family);
        ASSERT_TRUE(page->OnSetActive());
        const THtmlButton* link = page->GetVendorLink();
        EXPECT_EQ(link->isHidden(), c.page == nullptr);
        if (c.page) {
            EXPECT_EQ(link->GetPage(), QLatin1String(c.page));
        }
        for (int id : fpgaOnly)
            EXPECT_EQ(page->GetControl(id)->isEnabled(), !c.cpld) << id;
        EXPECT_TRUE(page->GetControl(1579)->isEnabled()) << "bit generation is for both";
        // Any change on the page makes it work out its controls again. With both switches on, that
        // step could wrongly bring the two file fields back for a CPLD.
        qobject_cast<QAbstractButton*>(page->GetControl(1588))->click();
        EXPECT_EQ(page->GetControl(1571)->isEnabled(), !c.cpld) << "a change keeps the rule";
        EXPECT_EQ(page->GetControl(1576)->isEnabled(), !c.cpld);
    }
}

// Sets the options directly and loads the page from them, so the controls and the command are
// checked against the same state.
TEST_F(PhysicalPagesTest, MaxPlusSwitchesFollowTheSetUpAndTheRun) {
    Choose("Altera", "MAX7000");
    WriteNetlist();
    TDlgPRAltera* page = bar->GetMaxPlusPage();
    TAltPnrOptions& max = Options().GetAltPnrOptions();
    struct Case {
        bool setup;
        bool run;
        bool analysis;
        const char* switches;
    };
    // The set-up alone gives -max_acf_only with the analysis and fast I/O switches. The run alone
    // gives -max_no_acf directly followed by -max_no_timing, which shows that fast I/O, though
    // still on, adds nothing without the set-up. With neither there is no command.
    for (const Case& c :
         {Case{true, false, true, " -max_acf_only -max_ta_reg -max_auto_fast_io "},
          Case{false, true, false, " -max_no_acf -max_no_timing "}, Case{false, false, true, nullptr}}) {
        SCOPED_TRACE(c.switches ? c.switches : "nothing to run");
        max.m_setupMax = c.setup;
        max.m_runMax = c.run;
        max.m_timingAnalysis = c.analysis;
        max.m_fastIo = true;
        page->LoadFromOptions();
        EXPECT_EQ(page->GetControl(1329)->isEnabled(), c.setup) << "the ACF switches need the set-up";
        EXPECT_EQ(page->GetControl(1338)->isEnabled(), c.run);
        // Needs the run and the analysis together. In each of these cases one of the two is off,
        // so the control is expected to be disabled.
        EXPECT_EQ(page->GetControl(1340)->isEnabled(), c.run && c.analysis);
        if (!c.switches) {
            EXPECT_FALSE(CanRun(page));
            continue;
        }
        // Just the part that varies is looked for; the blanks at both ends keep it from matching
        // half a switch.
        EXPECT_TRUE(page->GetCommand().contains(QLatin1String(c.switches)))
            << page->GetCommand().toStdString();
    }
}

TEST_F(PhysicalPagesTest, ReportsBesideTheNetlistAreListed) {
    Choose("Xilinx", "Virtex");
    TPnrReport* page = bar->GetPnrReportPage();
    // An empty output file leaves the page no folder or base name to search by.
    Options().SetOutputFile(QString(), true);
    page->OnSetActive();
    EXPECT_TRUE(page->GetListedPaths().isEmpty()) << "no output file, no reports";

    const QString netlist = WriteNetlist();
    page->OnSetActive();
    EXPECT_TRUE(page->GetListedPaths().isEmpty()) << "no reports written yet";

    const QString dir = QFileInfo(netlist).absolutePath() + QLatin1Char('/');
    // top_out.par counts as a report of top.edf, while other.par belongs to another design and
    // must stay out of the list.
    for (const char* name : {"top.par", "top_out.par", "top.twr", "other.par"})
        WriteFile(dir + QLatin1String(name), "report\n");
    page->OnSetActive();
    EXPECT_EQ(page->GetListedPaths(),
              (QStringList{dir + QStringLiteral("top.twr"), dir + QStringLiteral("top_out.par"),
                           dir + QStringLiteral("top.par")}))
        << "the last one found first";
    // Row 2 is top.par, by the order just checked.
    const QTreeWidgetItem* par = page->GetReportList()->topLevelItem(2);
    EXPECT_EQ(par->text(0), QStringLiteral("top.par"));
    EXPECT_EQ(par->text(1), QStringLiteral("Place and Route Report"));
    EXPECT_EQ(page->GetReportList()->topLevelItem(1)->text(1), QStringLiteral("Place and Route Report"));
    // Stands for the user's click on the first column's header. The dot sorts before the
    // underscore, so top.par and top.twr come ahead of top_out.par.
    emit page->GetReportList()->header()->sectionClicked(0);
    EXPECT_EQ(page->GetListedPaths(),
              (QStringList{dir + QStringLiteral("top.par"), dir + QStringLiteral("top.twr"),
                           dir + QStringLiteral("top_out.par")}))
        << "sorted by file name";
    // The row counts in the sorted list: row 0 is now top.par, where it was top.twr before the
    // click. The document found open below therefore shows that paths and rows were sorted
    // together.
    page->OpenReport(0);
    QStringList open;
    for (const TDocument* document : THVRAppl::GetDocManager()->GetDocuments())
        open << document->GetPathName();
    EXPECT_TRUE(open.contains(dir + QStringLiteral("top.par"))) << open.join('\n').toStdString();

    // The Xilinx reports are still in the folder, so the list has to be chosen by vendor and not
    // by what lies beside the netlist.
    Choose("Altera", "APEX20K");
    WriteNetlist();
    WriteFile(dir + QStringLiteral("top.rpt"), "report\n");
    WriteFile(dir + QStringLiteral("top_v.sum"), "report\n");
    page->OnSetActive();
    EXPECT_EQ(page->GetListedPaths(),
              (QStringList{dir + QStringLiteral("top.rpt"), dir + QStringLiteral("top_v.sum")}))
        << "Altera's reports only";

    // iCE40: nextpnr's report, the placed design and the timing report.
    Choose("Lattice", "iCE40");
    WriteNetlist();
    // top.mrp is not among the iCE40 reports. Neither are top_out.par and Altera's two files,
    // which remain from the steps above.
    for (const char* name : {"top.par", "top.asc", "top.twr", "top.mrp"})
        WriteFile(dir + QLatin1String(name), "report\n");
    page->OnSetActive();
    // Fatal on a mismatch, because the lines below take rows 0 and 2 without checking that they
    // exist.
    ASSERT_EQ(page->GetListedPaths(),
              (QStringList{dir + QStringLiteral("top.twr"), dir + QStringLiteral("top.asc"),
                           dir + QStringLiteral("top.par")}));
    EXPECT_EQ(page->GetReportList()->topLevelItem(0)->text(1), QStringLiteral("Timing Report"));
    EXPECT_EQ(page->GetReportList()->topLevelItem(2)->text(1), QStringLiteral("Place and Route Report"));
}

// The user double-clicks a listed report on the page the bar shows: the
// report opens.
TEST_F(PhysicalPagesTest, ADoubleClickedReportOpens) {
    Choose("Lattice", "iCE40");
    const QString netlist = WriteNetlist();
    const QString report = QFileInfo(netlist).absolutePath() + QStringLiteral("/top.twr");
    WriteFile(report, "report\n");
    // The window must really be on the screen, since the double-click is delivered to it and not
    // to the list.
    GetMainWin()->show();
    if (!bar->ShowsAdvancedTabs())
        bar->ShowMode(true);
    TPnrReport* page = bar->GetPnrReportPage();
    page->ActivatePage();
    // Lets the page be laid out before the row's place is asked for.
    QCoreApplication::processEvents();
    QTreeWidget* list = page->GetReportList();
    const qsizetype row = page->GetListedPaths().indexOf(report);
    ASSERT_GE(row, 0) << page->GetListedPaths().join('\n').toStdString();
    // The row's rectangle is in the viewport's coordinates; 20 pixels from the left falls in the
    // first column, the file name.
    const QPoint fileName(20, list->visualItemRect(list->topLevelItem(static_cast<int>(row))).center().y());
    // Through the window, as the platform delivers a double-click: two
    // presses close in time, from which Qt itself makes the double-click.
    // The pointer's clock stands where a display's stands after some hours.
    QTest::lastMouseTimestamp += 10'000'000;
    // A widget has a window handle only once its native window exists, which is why show() comes
    // well before this.
    QWindow* window = list->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The event goes to the top-level window, so the point is converted from the viewport to that
    // window.
    const QPoint inWindow = list->viewport()->mapTo(list->window(), fileName);
    QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
    QCoreApplication::processEvents();
    QStringList open;
    for (const TDocument* document : THVRAppl::GetDocManager()->GetDocuments())
        open << document->GetPathName();
    EXPECT_TRUE(open.contains(report)) << open.join('\n').toStdString();
}

TEST_F(PhysicalPagesTest, VendorGuisCannotBeBroughtUpFromHere) {
    Choose("Altera", "APEX20K");
    TDlgPRQuartus* quartus = bar->GetQuartusPage();
    quartus->ActivatePage();
    quartus->OnSetActive();
    QWidget* gui = quartus->GetControl(11001);
    // isVisibleTo tells whether the switch would show if the page did, so the answer does not
    // depend on the page being on the screen.
    EXPECT_FALSE(gui->isVisibleTo(quartus));
    auto* run = qobject_cast<QAbstractButton*>(quartus->GetControl(1552));
    ASSERT_NE(run, nullptr);
    Options().GetQuartusPnrOptions().m_runQuartus = true;
    quartus->LoadFromOptions();
    EXPECT_TRUE(gui->isEnabled());
    // Turns the switch off, as it was loaded on. The click must reach both the option and the GUI
    // switch without another load.
    run->click();
    EXPECT_FALSE(Options().GetQuartusPnrOptions().m_runQuartus.GetBool());
    EXPECT_FALSE(gui->isEnabled()) << "the GUI switch follows Run Quartus";
    EXPECT_FALSE(gui->isVisibleTo(quartus));

    Choose("Lattice", "iCE40");
    TDlgPRLattice* lattice = bar->GetLatticePage();
    lattice->ActivatePage();
    // A change on the page makes it update its controls, and 1533 must stay hidden through that as
    // well.
    qobject_cast<QAbstractButton*>(lattice->GetControl(1534))->click();
    EXPECT_FALSE(lattice->GetControl(1533)->isVisibleTo(lattice));
}
