// The Technology tab's pages on small catalogues: the tree drives the Device
// options, each form shows its controls in rows and column pairs, the device
// lists take the technology's default selections, and "Load Library" loads
// the technology's library.

#include "flow/base/FlowIds.h"
#include "flow/base/THtmlButton.h"
#include "flow/pages/TDeviceSettings.h"
#include "flow/pages/TDeviceSettingsAdv.h"
#include "options/TDeviceOptions.h"
#include "options/TDeviceSettingsCtrl.h"
#include "options/TLookUpOption.h"
#include "options/TMapOption.h"
#include "options/TOptions.h"
#include "options/TStringOption.h"
#include "options/catalogue_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace {

using Key = TDeviceOptions::Key;

// The shown controls of the group box by grid place, "row,column text":
// labels and switches by their texts, other controls by kind and id.
QStringList ShownControls(const TDeviceSettingsBase& page) {
    // The map sorts by row and then by column, so the texts come out in reading order, whatever
    // the order in which the controls joined the grid. A second shown control in the same cell
    // would replace the first.
    QMap<QPair<int, int>, QString> cells;
    QGridLayout* grid = page.GetGrid();
    for (int i = 0; i < grid->count(); ++i) {
        QWidget* widget = grid->itemAt(i)->widget();
        // An item that is no widget gives null. isHidden looks at the widget's own flag and so
        // works on a page that was never shown, where isVisible would be false for all its
        // children.
        if (!widget || widget->isHidden())
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        // The two spans are filled in because the call asks for them; only the place is used.
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        else
            text = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char('#') +
                   widget->objectName();
        cells.insert({row, column}, QStringLiteral("%1,%2 %3").arg(row).arg(column).arg(text));
    }
    return cells.values();
}

class TechnologyPagesTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // The entries come in telling pairs. act1 and act1b share the form Actel1 but not the
        // library, and the two Virtex2 families differ in manufacturer and library under one form.
        // That lets the tests tell a new form from a new technology.
        WriteDevices(
            {{"A1", Technology("Actel", "act1", "a1",
                               {{"FORM", "Actel1"}, {"HTML_PAGE", "https://actel.example"}})},
             {"A1B", Technology("Actel", "act1b", "a1b", {{"FORM", "Actel1"}})},
             {"QL", Technology("QuickLogic", "pASIC", "ql", {{"FORM", "QuickLogic"}})},
             {"V2", Technology("Xilinx", "Virtex2", "fastlib", {{"FORM", "XilinxVII"}})},
             {"V2Y", Technology("Yilinx", "Virtex2", "ylib", {{"FORM", "XilinxVII"}})},
             {"MACH", Technology("Lattice", "Mach", "mach", {{"FORM", "LatticeMach"}})},
             {"G", Technology("Generic", "Gates", "g", {{"TECHNOLOGY_TYPE", "ASIC"}, {"FORM", "ASIC"}})}});
        // The first selection holds the defaults of the technology: part A1020, speed -1,
        // Industrial and Best Case. The second applies once its part, A1040, is picked.
        WriteLib("a1.ini", "[PARTS]\nPART_0=A1020\nPART_1=A1040\n[SPEEDS]\nSPEED_0=-1\nSPEED_1=STD\n"
                           "[AUTO_SELECTIONS]\nAUTO_SELECTION_0=A1020,-1,,,Industrial,Best Case\n"
                           "AUTO_SELECTION_1=A1040,STD,,,Military,Typical Case\n");
        WriteLib("a1b.ini", "[PARTS]\nPART_0=B1\n[SPEEDS]\nSPEED_0=-2\n");
        // The default part XC2V80 is the second in the list, so simply taking the first entry
        // would be noticed. Its selection names no speed, which is the case that leads to "None".
        WriteLib("fastlib.ini", "[EXCLUDE_GATES]\nEXCLUDE_GATE_0=MULT18X18\nEXCLUDE_GATE_1=RAMB16\n"
                                "[PARTS]\nPART_0=XC2V40\nPART_1=XC2V80\n"
                                "[SPEEDS]\nSPEED_0=-4\nSPEED_1=-5\nSPEED_2=None\n"
                                "[AUTO_SELECTIONS]\nAUTO_SELECTION_0=XC2V80\n"
                                "AUTO_SELECTION_1=XC2V40,-4,,,,\n");
        WriteLib("ylib.ini", "[EXCLUDE_GATES]\nEXCLUDE_GATE_0=MULT18X18\n");
        // The third field of a selection is the wire load. It names the second entry, small, so
        // here too a default differs from the first in the list.
        WriteLib("g.ini", "[WIRE_LOADS]\nWIRE_LOAD_0=large\nWIRE_LOAD_1=small\n"
                          "[AUTO_SELECTIONS]\nAUTO_SELECTION_0=,,small\n");
        // The pages are made last, when the catalogue files they work from are already written.
        settings = MakePage<TDeviceSettings>();
        advanced = MakePage<TDeviceSettingsAdv>();
    }

    template <class Page> std::unique_ptr<Page> MakePage() {
        // The options are handed over before Create, so the page has them when its controls are
        // made.
        auto page = std::make_unique<Page>(true);
        page->SetOptions(&options);
        page->Create();
        return page;
    }
    // The user picks the technology's item in the page's tree.
    static void Pick(TDeviceSettingsBase& page, const QString& manufacturer, const QString& family) {
        // The selection goes through the tree, so the page reacts as it would to a user. The names
        // are found in any letter case, as one test relies on.
        TDeviceSettingsCtrl::SelectTechnology(page.GetTree(), manufacturer, family);
    }
    TDeviceOptions& Device() { return options.GetDeviceOptions(); }
    QString Current() {
        // The result is a lone slash when both names are empty, which is how the tests recognise
        // that no technology is chosen.
        return Device().Text(Key::kCurrentManufacturer).GetValue() + QLatin1Char('/') +
               Device().Text(Key::kCurrentFamily).GetValue();
    }

    // Both pages hold a pointer to these options. Declared first, they are destroyed after the
    // pages.
    TOptions options;
    std::unique_ptr<TDeviceSettings> settings;
    std::unique_ptr<TDeviceSettingsAdv> advanced;
};

struct FormCase {
    const char* manufacturer;
    const char* family;
    QStringList settings;
    QStringList advanced;
};

TEST_F(TechnologyPagesTest, EachFormShowsItsControls) {
    // A label stands in column 0 with its control beside it in column 1, while a switch has its
    // row to itself. The fanout control differs from form to form: here it is the field 1102, for
    // the ASIC form 1101 and for Actel the list 1910.
    const QStringList luts{"0,0 Max Fanout:",       "0,1 QLineEdit#1102",
                           "1,0 Map to MUXF5",      "2,0 Map to MUXF6",
                           "3,0 Use Clock Mux",     "4,0 Map to 18x18 Multiplier",
                           "5,0 Add Clock Buffers", "6,0 Use Lowskew Lines for Clocks",
                           "7,0 Exclude Gates:",    "7,1 QListWidget#1046"};
    // In the Actel form two lists without labels share row 2, in columns 0 and 1. Lattice has a
    // single switch on the first page and nothing on the second, so an empty form is covered too.
    const FormCase cases[] = {
        {"Actel",
         "act1",
         {"0,0 Device:", "0,1 QComboBox#1073", "1,0 Speed:", "1,1 QComboBox#1074", "2,0 QComboBox#1083",
          "2,1 QComboBox#1084"},
         {"0,0 Max Fanout:", "0,1 QComboBox#1910", "1,0 Max Cap:", "1,1 QLineEdit#1043",
          "2,0 Force User Load Values", "3,0 Do logic Replication", "4,0 Map complex IO cells",
          "5,0 Global Buffers"}},
        {"QuickLogic",
         "pASIC",
         {"0,0 Process:", "0,1 QComboBox#1084"},
         {"0,0 Max Fanout:", "0,1 QComboBox#1910", "1,0 Max Cap:", "1,1 QLineEdit#1043",
          "2,0 Force User Load Values"}},
        {"Xilinx",
         "Virtex2",
         {"0,0 Device:", "0,1 QComboBox#1073", "1,0 Speed:", "1,1 QComboBox#1074", "2,0 Map IOB Registers"},
         luts},
        {"Generic",
         "Gates",
         {"0,0 Wire Load:", "0,1 QComboBox#1081", "1,0 Temperature:", "1,1 QLineEdit#1908",
          "2,0 Voltage:", "2,1 QLineEdit#1907", "3,0 Process:", "3,1 QLineEdit#1906"},
         {"0,0 Max Fanout:", "0,1 QLineEdit#1101"}},
        {"Lattice", "Mach", {"0,0 Alternate Mach Optimization"}, {}},
    };
    // The same two pages go through all the forms one after the other, so each case also checks
    // that the controls of the form before are hidden again.
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.family);
        Pick(*settings, c.manufacturer, c.family);
        EXPECT_EQ(ShownControls(*settings), c.settings);
        Pick(*advanced, c.manufacturer, c.family);
        EXPECT_EQ(ShownControls(*advanced), c.advanced);
        EXPECT_EQ(settings->GetLayoutRows(), 10) << "short forms are spread over ten rows";
    }
    Pick(*advanced, "Actel", "act1");
    auto* fanouts = static_cast<QComboBox*>(advanced->GetControl(1910));
    QStringList offered;
    for (int i = 0; i < fanouts->count(); ++i)
        offered << fanouts->itemText(i);
    EXPECT_EQ(offered, QString("10 12 14 16 18 20 22 24").split(' '));
}

// A page with a made-up form: two lists, three fields, four switches.
class TFixedFormPage : public TDeviceSettingsBase {
public:
    // Plain labels can stand for every kind of control, because the layout goes by the list a
    // control is in and not by its class. The text is the index, so "2,1 2" means control 2 in row
    // 2, column 1.
    TFixedFormPage() : TDeviceSettingsBase(true, QStringLiteral("Form")) {
        for (int i = 0; i < 9; ++i)
            controls.append(AddLabel(100 + i, QString::number(i)));
    }
    void HideDynamicControls() override {
        for (QWidget* control : controls)
            control->hide();
    }
    // The form number is ignored: the same nine controls are reported each time, and only the list
    // they go into sets their kind.
    void GetControlsForForm(int, TFormControls& out) override {
        out.combos = {controls[0], controls[1]};
        out.edits = {controls[2], controls[3], controls[4]};
        out.checks = {controls[5], controls[6], controls[7], controls[8]};
    }
    void SaveListState() override {}
    // The names are ignored as well, so the test can start the layout with empty ones.
    int UpdateTechnology(const QString&, const QString&, bool) override {
        LayoutForForm(0);
        return kFormChanged;
    }
    void OnTechnologyChanged(int) override {}
    void BindControls() override {}

    QList<QWidget*> controls;
};

TEST_F(TechnologyPagesTest, TwoListsThreeFieldsFourSwitchesFillRowsZeroToEight) {
    TFixedFormPage page;
    page.UpdateTechnology(QString(), QString(), true);
    // Lists come first, then fields, both in column 1; switches follow in column 0. One row each
    // makes 2 + 3 + 4 = 9 rows, numbered 0 to 8.
    EXPECT_EQ(ShownControls(page),
              QStringList({"0,1 0", "1,1 1", "2,1 2", "3,1 3", "4,1 4", "5,0 5", "6,0 6", "7,0 7", "8,0 8"}));
    EXPECT_EQ(page.GetLayoutRows(), 10) << "nine rows raised to ten";
}

TEST_F(TechnologyPagesTest, TheTreeNamesTheTechnologyAndTheAsicRootClearsIt) {
    // The spy is set up before the first pick, so it sees the signals of both picks; the last one
    // counts.
    QSignalSpy next(settings.get(), &TDeviceSettingsBase::nextAllowedChanged);
    Pick(*settings, "XILINX", "virtex2");
    EXPECT_EQ(Current(), "Xilinx/Virtex2") << "the catalogue's letter case";
    EXPECT_TRUE(settings->IsNextAllowed());
    EXPECT_EQ(settings->GetTargetLibraryName(), "fastlib");
    EXPECT_TRUE(settings->CanRunPage());

    // The root of the tree is a heading and names no technology. Choosing it has to empty both
    // names, hide the controls of the form and leave the page with no form, so that nothing of
    // Virtex2 remains.
    settings->GetTree()->setCurrentItem(settings->GetTree()->FindTopItem(QStringLiteral("ASIC")));
    EXPECT_EQ(Current(), "/");
    EXPECT_TRUE(ShownControls(*settings).isEmpty());
    EXPECT_FALSE(settings->IsNextAllowed());
    // last() needs at least one recorded signal, so an empty spy ends the test here.
    ASSERT_FALSE(next.isEmpty());
    EXPECT_EQ(next.last().first().toBool(), false) << "the wizard's Next goes off";
    EXPECT_FALSE(settings->CanRunPage()) << "Load Library goes off";
    EXPECT_EQ(settings->GetForm(), TDeviceSettingsBase::kNoForm);
}

TEST_F(TechnologyPagesTest, ChangeKinds) {
    // Each page compares with the technology of the step before, so the order matters. A new form
    // gives 1, the same technology again 0, and act1b under the form of act1 gives 2. For Yilinx
    // the form stays the same too, yet the first page answers 1 and the second 2.
    const struct {
        const char* manufacturer;
        const char* family;
        bool relayoutFirst;
        int settingsKind;
        int advancedKind;
    } steps[] = {
        {"Actel", "act1", false, 1, 1},     {"Actel", "act1", false, 0, 0},
        {"Actel", "act1b", false, 2, 2},    {"Xilinx", "Virtex2", false, 1, 1},
        {"Yilinx", "Virtex2", false, 1, 2}, {"Actel", "act1", true, 3, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(step.manufacturer, step.family).toStdString());
        // After CommitConstraints the next update answers 3 on both pages, even though this step
        // also goes from the Xilinx form back to the Actel one.
        if (step.relayoutFirst) {
            settings->CommitConstraints(false);
            advanced->CommitConstraints(false);
        }
        // UpdateTechnology is called directly and not through the tree, because its return value
        // is what is tested.
        EXPECT_EQ(settings->UpdateTechnology(step.manufacturer, step.family, false), step.settingsKind);
        EXPECT_EQ(advanced->UpdateTechnology(step.manufacturer, step.family, false), step.advancedKind);
    }
}

TEST_F(TechnologyPagesTest, ATechnologyAndItsPartBringTheirDefaults) {
    Pick(*settings, "Actel", "act1");
    EXPECT_EQ(settings->GetPartCombo()->currentText(), "A1020");
    EXPECT_EQ(settings->GetSpeedCombo()->currentText(), "-1");
    EXPECT_EQ(Device().Text(Key::kCim).GetValue(), "Industrial");
    EXPECT_EQ(Device().Text(Key::kBtw).GetValue(), "Best Case");

    settings->GetPartCombo()->setCurrentIndex(1);
    // activated is emitted for a user's choice only and not for setCurrentIndex, so the test emits
    // it. The page then looks for a later selection that names A1040 and takes its speed, Military
    // and Typical Case from there.
    emit settings->GetPartCombo()->activated(1);
    EXPECT_EQ(settings->GetSpeedCombo()->currentText(), "STD")
        << "the part's later selection names its speed";
    EXPECT_EQ(Device().LookUp(Key::kPart).GetText(), "A1040");
    EXPECT_EQ(Device().LookUp(Key::kSpeed).GetText(), "STD");
    EXPECT_EQ(Device().Text(Key::kCim).GetValue(), "Military");
    EXPECT_EQ(Device().Text(Key::kBtw).GetValue(), "Typical Case");

    // A speed grade the first selection leaves empty selects "None".
    Pick(*settings, "Xilinx", "Virtex2");
    EXPECT_EQ(settings->GetPartCombo()->currentText(), "XC2V80");
    EXPECT_EQ(settings->GetSpeedCombo()->currentText(), "None");
    // A part without a later selection of its own changes nothing else.
    settings->GetSpeedCombo()->setCurrentIndex(1);
    // Speed 1 is -5, chosen by hand. XC2V80 appears only in the first selection, which gives the
    // defaults of the technology, so picking that part again must keep -5 and not return to
    // "None".
    emit settings->GetSpeedCombo()->activated(1);
    settings->GetPartCombo()->setCurrentIndex(1);
    emit settings->GetPartCombo()->activated(1);
    EXPECT_EQ(settings->GetSpeedCombo()->currentText(), "-5");
}

TEST_F(TechnologyPagesTest, ExcludedGatesStayWithTheirTechnology) {
    // These lines put the options in the state of an opened project before the page is shown. The
    // technology comes first and the marks after it, as a mark is a position in that technology's
    // gate list: 1 is RAMB16.
    Device().Text(Key::kCurrentManufacturer) = QStringLiteral("Xilinx");
    Device().Text(Key::kCurrentFamily) = QStringLiteral("Virtex2");
    options.SetTechnology(QStringLiteral("Xilinx"), QStringLiteral("Virtex2"));
    Device().ExcludeGates().GetArray() = {1};
    advanced->OnSetActive();
    QListWidget* list = advanced->GetExcludeList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked)
        << "a project's marks survive the page's first showing";
    EXPECT_EQ(Device().ExcludeGates().GetArray(), QList<short>{1});

    // Unlike the lists and fields, a list item reports a change made from code, so no signal has
    // to be emitted. The marks come back in ascending order although 0 was set last.
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(Device().ExcludeGates().GetArray(), (QList<short>{0, 1}));

    // The gate list of Yilinx also starts with MULT18X18. The mark must go even though the name
    // and the position are the same, because it belonged to the other technology.
    Pick(*advanced, "Yilinx", "Virtex2");
    EXPECT_TRUE(Device().ExcludeGates().GetArray().isEmpty()) << "another technology of the same form";
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);

    // A change made on the other page reaches this one when it shows.
    list->item(0)->setCheckState(Qt::Checked);
    // The pick on the other page clears the marks in the shared options at once. This page still
    // shows the one gate of Yilinx, checked, until OnSetActive fills the list again with the two
    // gates of fastlib.
    Pick(*settings, "Xilinx", "Virtex2");
    EXPECT_TRUE(Device().ExcludeGates().GetArray().isEmpty());
    advanced->OnSetActive();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
}

TEST_F(TechnologyPagesTest, ShowingThePageKeepsATechnologyTheTreeDoesNotOffer) {
    // XC9500 is not in the catalogue, so no item of the tree can match it. Showing the page is not
    // a choice by the user and must leave the names alone, but with no known technology both Next
    // and the run button stay off.
    Device().Text(Key::kCurrentManufacturer) = QStringLiteral("Xilinx");
    Device().Text(Key::kCurrentFamily) = QStringLiteral("XC9500");
    settings->OnSetActive();
    EXPECT_EQ(Current(), "Xilinx/XC9500");
    EXPECT_FALSE(settings->IsNextAllowed());
    EXPECT_FALSE(settings->CanRunPage());
    // Here the user does choose, and the same names are dropped.
    settings->GetTree()->setCurrentItem(settings->GetTree()->FindTopItem(QStringLiteral("FPGA/CPLD")));
    EXPECT_EQ(Current(), "/") << "the user's choice of no technology";
}

TEST_F(TechnologyPagesTest, AProjectsDeviceSurvivesThePagesFirstShowing) {
    Device().Text(Key::kCurrentManufacturer) = QStringLiteral("Actel");
    Device().Text(Key::kCurrentFamily) = QStringLiteral("act1");
    options.SetTechnology(QStringLiteral("Actel"), QStringLiteral("act1"));
    // Both values are positions in the lists of act1, so the technology has to be set before them.
    // Position 1 means A1040 and STD, which differ from the defaults A1020 and -1; a page that
    // applied its defaults on showing would be caught.
    Device().LookUp(Key::kPart).SetValue(1);
    Device().LookUp(Key::kSpeed).SetValue(1);
    settings->OnSetActive();
    EXPECT_EQ(settings->GetPartCombo()->currentText(), "A1040");
    EXPECT_EQ(settings->GetSpeedCombo()->currentText(), "STD");
    EXPECT_EQ(Device().LookUp(Key::kPart).GetValue(), 1);
}

TEST_F(TechnologyPagesTest, TheAsicProcessReachesTheEngineAsTyped) {
    Pick(*settings, "Generic", "Gates");
    auto* process = static_cast<QLineEdit*>(settings->GetControl(1906));
    ASSERT_FALSE(process->isHidden());
    // The text is no number on purpose: the process is taken as a name, while the temperature
    // field of the same form accepts numbers only.
    process->setText(QStringLiteral("typ_1v2"));
    emit process->textEdited(process->text());
    EXPECT_EQ(Device().Text(Key::kAsicProcess).GetValue(), "typ_1v2");
    // Commands recorded while the page was set up are dropped, so what is found afterwards comes
    // from ApplyToEngine.
    m_environment->Clear();
    settings->ApplyToEngine(true);
    EXPECT_TRUE(m_environment->Texts().contains("set process typ_1v2"))
        << m_environment->Texts().join(QLatin1Char(10)).toStdString();
    EXPECT_EQ(TclVar("process"), "typ_1v2");
    // Nothing in this test sets the wire load. It is the default from the first selection in g.ini
    // and goes to the engine along with the typed process.
    EXPECT_EQ(TclVar("wire_table"), "small");
}

TEST_F(TechnologyPagesTest, OnlyAValueThatIsNoNumberIsReported) {
    Pick(*settings, "Generic", "Gates");
    auto* temperature = static_cast<QLineEdit*>(settings->GetControl(1908));
    const auto type = [&](const QString& text) {
        // Sends each longer beginning of the text as a keystroke would and leaves the field at the
        // end. For -12.5 the first step is a lone minus sign, which is no number yet and must not
        // be reported.
        for (int i = 1; i <= text.size(); ++i) {
            temperature->setText(text.left(i));
            emit temperature->textEdited(temperature->text());
        }
        emit temperature->editingFinished();
    };
    type(QStringLiteral("-12.5"));
    EXPECT_TRUE(m_reporter->Texts().isEmpty()) << "not while typing, nor for a number";
    EXPECT_EQ(Device().Text(Key::kTemperature).GetValue(), "-12.5");
    type(QStringLiteral("hot"));
    // Three keystrokes of bad text give one message, since the check waits for the field to be
    // left.
    EXPECT_EQ(m_reporter->Texts(), QStringList{"Please enter a valid number"});
    // Qt can emit editingFinished again without an edit in between, for instance when the focus
    // leaves once more; the same bad text must not be reported twice.
    emit temperature->editingFinished();
    EXPECT_EQ(m_reporter->Texts().size(), 1) << "leaving the field untouched says nothing new";
}

TEST_F(TechnologyPagesTest, LoadLibraryLoadsTheTechnologyLibrary) {
    Pick(*settings, "Xilinx", "Virtex2");
    QString caption;
    int id = 0;
    // The caption and the id are filled in by the call, so they are looked at only after it has
    // returned true.
    ASSERT_TRUE(settings->GetRunButton(flow_id::kStyleFlowTab, caption, id));
    EXPECT_EQ(caption, "Load Library");
    EXPECT_EQ(id, flow_id::kRunPage);
    QStringList commands;
    // The message goes to standard output and not into the command list, so the output is captured
    // around the call. A failed EXPECT does not leave the test, so the capture is still ended
    // below.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(settings->GetCommands(commands));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading destination library: fastlib\n");
    EXPECT_EQ(commands, QStringList{"load_library fastlib"});
}

TEST_F(TechnologyPagesTest, TheLogoButtonFollowsTheTechnologysPage) {
    // act1 has an HTML_PAGE entry in the catalogue and Virtex2 has none. Going from the first to
    // the second also checks that a button already shown is hidden again.
    Pick(*settings, "Actel", "act1");
    EXPECT_FALSE(settings->GetLogo()->isHidden());
    EXPECT_EQ(settings->GetLogo()->GetPage(), "https://actel.example");
    Pick(*settings, "Xilinx", "Virtex2");
    EXPECT_TRUE(settings->GetLogo()->isHidden()) << "no page, no button";
}

TEST_F(TechnologyPagesTest, OutsideTheBarTheStartUpSwitchIsShown) {
    EXPECT_FALSE(settings->GetControl(1287)->isHidden()) << "the wizard's page";
}

} // namespace
