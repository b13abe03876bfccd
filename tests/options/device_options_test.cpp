/*
 * Checks the group of device options: how a change of technology sets its values, and which Tcl
 * commands a push then sends. The fixture writes a catalogue covering several forms, Select
 * changes the technology, and Pushed returns the commands of one push. The group remembers its
 * state between pushes, so within a test the order of selections, pushes and direct Eval calls
 * matters.
 */
#include "catalogue_fixture.h"
#include "options/TBOOLOption.h"
#include "options/TDeviceOptions.h"
#include "options/TLookUpOption.h"
#include "options/TMapOption.h"
#include "options/TOptions.h"
#include "options/TStringOption.h"

#include <QListWidget>

namespace {

using Key = TDeviceOptions::Key;

class DeviceOptionsTest : public CatalogueTest {
protected:
    // Xilinx and Lucent get no technology file, so they have no lists. Only Lattice and Generic
    // have automatic selections, which the tests use to tell a replaced selection from one that
    // stays.
    void SetUp() override {
        CatalogueTest::SetUp();
        WriteDevices(
            {{"A1", Technology("Actel", "act1", "a1", {{"FORM", "Actel1"}})},
             {"A3", Technology("Actel", "act3", "a3", {{"FORM", "Actel3"}})},
             {"SX", Technology("Actel", "54SX", "sx", {{"FORM", "Actel2"}})},
             {"MX", Technology("Actel", "A40MX", "mx", {{"FORM", "Actel1"}})},
             {"QL", Technology("QuickLogic", "pASIC", "ql", {{"FORM", "QuickLogic"}})},
             {"X4", Technology("Xilinx", "XC4000", "x4", {{"FORM", "Xilinx4"}})},
             {"ORCA", Technology("Lucent", "ORCA", "orca", {{"FORM", "LucentOrca"}})},
             {"ORCA3C", Technology("Lucent", "ORCA3C", "orca3c", {{"FORM", "LucentOrca3c"}})},
             {"E5", Technology("Lattice", "ECP5", "e5", {{"FORM", "FPGA"}, {"HTML_PAGE", "https://e5"}})},
             {"G", Technology("Generic", "Gates", "g", {{"TECHNOLOGY_TYPE", "ASIC"}, {"FORM", "ASIC"}})},
             {"P", Technology("Plain", "NoAuto", "na", {{"TECHNOLOGY_TYPE", "CPLD"}})}});
        for (const char* actel : {"a1", "a3", "sx", "mx"})
            WriteLib(QString(actel) + ".ini", "[SPEEDS]\nSPEED_0=-1\nSPEED_1=F\nSPEED_2=STD\n");
        WriteLib("ql.ini", "[SPEEDS]\nSPEED_0=-2\n");
        WriteLib("e5.ini", "[EXCLUDE_GATES]\nEXCLUDE_GATE_0=CCU2C\nEXCLUDE_GATE_1=DP16KD\n"
                           "[PARTS]\nPART_0=P25\nPART_1=P45\n[PACKAGES]\nPACKAGE_0=K256\nPACKAGE_1=K381\n"
                           "[SPEEDS]\nSPEED_0=-6\nSPEED_1=-7\n"
                           "[AUTO_SELECTIONS]\nAUTO_SELECTION_0=P25,-6,,K256,Industrial,Typical\n"
                           "AUTO_SELECTION_1=P25,-6,,K256,Industrial,Typical\n");
        // The selection asks for package K999 although the file has no [PACKAGES] section, so the
        // package cannot be found in a list and must end up empty.
        WriteLib("g.ini", "[WIRE_LOADS]\nWIRE_LOAD_0=large\nWIRE_LOAD_1=small\n"
                          "[AUTO_SELECTIONS]\nAUTO_SELECTION_0=,,small,K999\n");
        WriteLib("na.ini", "[PARTS]\nPART_0=Q1\nPART_1=Q2\n");
    }

    // The group takes the technology as the technology pages give it.
    void Select(const QString& manufacturer, const QString& family) {
        // The two name options are set before SetTechnology, so that the options and the arguments
        // agree when the change runs.
        device.Text(Key::kCurrentManufacturer) = manufacturer;
        device.Text(Key::kCurrentFamily) = family;
        device.SetTechnology(manufacturer, family);
    }
    QStringList Pushed(bool force) {
        // Clearing first limits the result to this push, without commands from earlier pushes or
        // Eval calls.
        m_environment->Clear();
        device.ApplyToEngine(force);
        return m_environment->Texts();
    }

    TDeviceOptions device;
};

TEST_F(DeviceOptionsTest, AChangeOfTechnologyTakesItsAutomaticSelection) {
    Select("LATTICE", "ecp5");
    EXPECT_EQ(device.LookUp(Key::kPart).GetText(), "P25");
    // The file has -6; the look-up gives the speed without its minus sign, and the part arguments
    // and the process command use that form.
    EXPECT_EQ(device.LookUp(Key::kSpeed).GetText(), "6");
    EXPECT_EQ(device.LookUp(Key::kPackage).GetText(), "K256");
    EXPECT_EQ(device.Text(Key::kCim).GetValue(), "Industrial");
    EXPECT_EQ(device.Text(Key::kBtw).GetValue(), "Typical");
    EXPECT_TRUE(device.Switch(Key::kAddiopads).GetBool());
    EXPECT_EQ(device.Text(Key::kMaxFanout).GetValue(), "");
    EXPECT_EQ(device.ExcludeGates().GetList()->size(), 2);
    EXPECT_EQ(device.BuildTargetArgs(), " -target e5");
    EXPECT_EQ(device.BuildPartArgs(true), " -part P25 -speed_grade 6 ");
    QString page;
    QString logo;
    device.GetVendorPageAndLogo(page, logo);
    EXPECT_EQ(page, "https://e5");

    // Index 1 is P45 here. Plain has no automatic selection, so the index carries over and points
    // to Q2 in its own list.
    device.LookUp(Key::kPart).SetIndex(1);
    Select("Plain", "NoAuto");
    EXPECT_EQ(device.LookUp(Key::kPart).GetText(), "Q2") << "no automatic selection: the indices stay";
    EXPECT_TRUE(device.Switch(Key::kAddiopads).GetBool()) << "CPLD";

    Select("Generic", "Gates");
    EXPECT_FALSE(device.Switch(Key::kAddiopads).GetBool());
    EXPECT_EQ(device.LookUp(Key::kWirelist).GetText(), "small");
    EXPECT_EQ(device.LookUp(Key::kPackage).GetText(), "") << "a package outside the list: none";
    EXPECT_EQ(device.LookUp(Key::kPart).GetText(), "");

    Select("actel", "act3");
    EXPECT_EQ(device.Text(Key::kMaxFanout).GetValue(), "16");
    Select("Nobody", "Nothing");
    EXPECT_FALSE(device.Switch(Key::kAddiopads).GetBool());
    // An unknown technology leaves the look-up without a list, not with an empty one, and the
    // target argument without a library name.
    EXPECT_EQ(device.LookUp(Key::kPart).GetList(), nullptr);
    EXPECT_EQ(device.BuildTargetArgs(), " -target ");
}

TEST_F(DeviceOptionsTest, TechnologyFromALibraryOrATitle) {
    Select("Lattice", "ECP5");
    // The result does not simply mean that something changed. A library the current technology
    // already has gives false, while its own title gives true and leaves the group unmodified.
    EXPECT_FALSE(device.SetTechnologyFromLibrary("e5", 0)) << "the current technology has it";
    device.SetModified(false);
    EXPECT_TRUE(device.SetTechnologyFromLibrary("Lattice - ECP5", 1)) << "the current title: nothing changes";
    EXPECT_FALSE(device.IsModified());
    EXPECT_FALSE(device.SetTechnologyFromLibrary("nolib", 0));
    EXPECT_EQ(device.GetFamily(), "ECP5");
    EXPECT_TRUE(device.SetTechnologyFromLibrary("x4", 0));
    EXPECT_EQ(device.GetManufacturer() + "/" + device.GetFamily(), "Xilinx/XC4000");

    TOptions options;
    EXPECT_TRUE(options.SetTechnologyFromLibrary("e5", 0));
    EXPECT_EQ(options.GetDeviceOptions().LookUp(Key::kPart).GetText(), "P25") << "the change runs after it";
}

TEST_F(DeviceOptionsTest, APushSendsTheSelectionOnce) {
    EXPECT_EQ(Pushed(false), QStringList()) << "a fresh group sends no look-up";
    Select("Lattice", "ECP5");
    // The speed is sent as the process variable. The unforced push that follows has nothing left
    // to send.
    EXPECT_EQ(Pushed(false), (QStringList{"set part P25", "set process 6", "set package K256"}));
    EXPECT_EQ(Pushed(false), QStringList());
    for (const QString& command : Pushed(true))
        EXPECT_FALSE(command.contains("chip") || command.contains("macro")) << command.toStdString();
}

TEST_F(DeviceOptionsTest, AnEarlierWireTableGoesOnceTheSelectionIsNone) {
    // The engine holds a wire table that the group did not set. Plain has no wire loads, so the
    // first push clears the variable, and the next one finds it empty and sends nothing.
    Eval("set wire_table big");
    Select("Plain", "NoAuto");
    EXPECT_TRUE(Pushed(false).contains("set wire_table \"\""));
    EXPECT_EQ(TclVar("wire_table"), "");
    EXPECT_FALSE(Pushed(false).join('|').contains("wire_table"));
    Select("Generic", "Gates");
    EXPECT_TRUE(Pushed(false).contains("set wire_table small"));
}

struct ProcessCase {
    const char* manufacturer;
    const char* family;
    const char* speed;
    const char* btw;
    const char* process;
};

TEST_F(DeviceOptionsTest, ActelAndQuickLogicComposeTheProcess) {
    // Worst Case gives WC and Best gives BC, then the speed follows. 54SX and A40MX put COM in
    // front, and 54SX adds XL at the end: F becomes COMWC-FXL there. STD is joined without a dash,
    // as in COMWCSTD. With speed None, Actel keeps just WC, while QuickLogic without a BTW value
    // still sends the dash.
    const ProcessCase cases[] = {
        {"Actel", "act3", "-1", "Worst Case", "WC-1"},
        {"Actel", "54SX", "F", "Worst Case", "COMWC-FXL"},
        {"Actel", "A40MX", "STD", "Worst Case", "COMWCSTD"},
        {"QuickLogic", "pASIC", "-2", "Worst Case", "WC-2"},
        {"QuickLogic", "pASIC", "None", "", "-"},
        {"Actel", "act1", "None", "Worst Case", "WC"},
        {"Actel", "A40MX", "-1", "Best", "COMBC-1"},
    };
    for (const ProcessCase& test : cases) {
        SCOPED_TRACE(test.process);
        Select(test.manufacturer, test.family);
        // These come after Select because a change of technology can replace them. Neighbouring
        // cases differ in their process, so each unforced push has a change to send.
        device.Text(Key::kCim) = "Commercial";
        device.Text(Key::kBtw) = test.btw;
        device.LookUp(Key::kSpeed).SetText(test.speed);
        const QStringList pushed = Pushed(false);
        EXPECT_TRUE(pushed.contains(QString("set process ") + test.process))
            << pushed.join('|').toStdString();
        EXPECT_EQ(pushed.filter("set process").size(), 1) << "the plain speed is not sent";
    }
}

TEST_F(DeviceOptionsTest, TheFormsRowFollowsTheSelection) {
    Select("Xilinx", "XC4000");
    device.Switch(Key::kUseFast) = 1;
    device.Switch(Key::kAutogsr) = 0;
    device.Text(Key::kGlobalSr) = "GSR_NET";
    device.GetOption(Key::kLutMaxFanout).SetText("4");
    const QString pushed = Pushed(true).join('|');
    EXPECT_TRUE(pushed.contains("set xlx_fast_slew TRUE|set infer_gsr FALSE|set global_sr GSR_NET|"
                                "set lut_max_fanout 4"))
        << pushed.toStdString();
    // Even a forced push leaves Global SR out while AutoGSR is on, although its text has just
    // changed.
    device.Switch(Key::kAutogsr) = 1;
    device.Text(Key::kGlobalSr) = "OTHER";
    EXPECT_FALSE(Pushed(true).join('|').contains("global_sr")) << "AutoGSR keeps Global SR back";

    // All eight are switched on, but the ORCA form sends six of them; the two FL1 names join the
    // list with ORCA3C.
    for (Key flipFlop : {Key::kFd1S3Ix, Key::kFd1S1J, Key::kFd1S3Jx, Key::kFd1S1I, Key::kFd1P3Jz,
                         Key::kFd1P3Iz, Key::kFl1P3Jz, Key::kFl1P3Iz})
        device.Switch(flipFlop) = 1;
    Select("Lucent", "ORCA");
    // The "Include Gates" text follows the list and has the last word.
    const QString six = "{ FD1S3IX FD1S1J FD1S3JX FD1S1I FD1P3JZ FD1P3IZ }";
    // The list built from the switches goes first, and then the empty text overrides it. Once the
    // text equals the list, a single command is enough.
    EXPECT_EQ(Pushed(false).filter("include_gates"),
              (QStringList{"set include_gates " + six, "set include_gates \"\""}));
    device.Text(Key::kIncludeGates) = six;
    EXPECT_EQ(Pushed(false).filter("include_gates"), QStringList{"set include_gates " + six});
    EXPECT_EQ(Pushed(true).filter("include_gates"), QStringList()) << "an equal list is not sent again";
    Select("Lucent", "ORCA3C");
    EXPECT_TRUE(Pushed(false).contains(
        "set include_gates { FD1S3IX FD1S1J FD1S3JX FD1S1I FD1P3JZ FD1P3IZ FL1P3JZ FL1P3IZ }"));
    device.Text(Key::kIncludeGates) = QString();

    for (Key flipFlop : {Key::kFd1S3Ix, Key::kFd1S1J, Key::kFd1S3Jx, Key::kFd1S1I, Key::kFd1P3Jz,
                         Key::kFd1P3Iz, Key::kFl1P3Jz, Key::kFl1P3Iz})
        device.Switch(flipFlop) = 0;
    // A value of blanks counts as empty, so there is nothing to clear. A real gate name left in
    // the engine is cleared once the switches are off.
    Eval("set include_gates {   }");
    EXPECT_FALSE(Pushed(false).join('|').contains("include_gates"));
    Eval("set include_gates FD1S3IX");
    EXPECT_TRUE(Pushed(false).contains("set include_gates \"\""));
}

TEST_F(DeviceOptionsTest, ReadBackAndTickedGates) {
    Select("Lattice", "ECP5");
    Eval("set part P45; set process 7");
    // The new group knows just the two names and has had no SetTechnology call. Reading back must
    // therefore bind the lists before it can turn P45 into index 1.
    TDeviceOptions fresh;
    fresh.Text(Key::kCurrentManufacturer) = "Lattice";
    fresh.Text(Key::kCurrentFamily) = "ECP5";
    EXPECT_TRUE(fresh.ReadFromEngine());
    EXPECT_EQ(fresh.LookUp(Key::kPart).GetIndex(), 1) << "the lists are bound first";
    EXPECT_EQ(fresh.LookUp(Key::kSpeed).GetText(), "7");

    QListWidget list;
    for (const char* gate : {"g0", "g1", "g2", "g3"}) {
        auto* item = new QListWidgetItem(gate, &list);
        item->setCheckState(Qt::Unchecked);
    }
    list.item(1)->setCheckState(Qt::Checked);
    list.item(3)->setCheckState(Qt::Checked);
    // A partly checked row does not count as ticked, so the value holds rows 1 and 3. Reading the
    // list leaves the option unmodified.
    list.item(2)->setCheckState(Qt::PartiallyChecked);
    device.SetModified(false);
    EXPECT_TRUE(device.ReadExcludeGates(&list));
    EXPECT_EQ(device.ExcludeGates().GetValue(), (QList<short>{1, 3}));
    EXPECT_FALSE(device.ExcludeGates().IsModified());
    EXPECT_FALSE(device.ReadExcludeGates(nullptr));
}

} // namespace
