/*
 * Holds the device catalogue of the install root against a table of expected technologies, and
 * checks how a catalogue is loaded, unloaded and read again. The rows of kShipped drive the tests
 * of the records, of the ini file check and of the part defaults; a row's manufacturer and family
 * find the record, and its library is the name given to the engine's load_library. The tree test
 * fills a widget from the same catalogue. The last test works with a catalogue of its own, whose
 * root changes between loads.
 */
#include "engine/api/hier.h"
#include "option_fixture.h"
#include "options/TDeviceSettingsCtrl.h"

#include <functional>

namespace {

// The catalogue of the repository's install root, as the program ships it.
class ShippedCatalogueTest : public OptionTest {
protected:
    TDeviceCatalogue catalogue{[] { return QStringLiteral(HALVARO_INSTALL_ROOT); }};
    // FillTree is called without a catalogue and finds this one through the installation. It must
    // stay declared after the catalogue: members are destroyed in reverse order, so it ends while
    // the catalogue it refers to still exists.
    TDeviceCatalogue::Installation use{catalogue};
};

struct Shipped {
    const char* manufacturer;
    const char* family;
    const char* library;
    int type;
    int pnrGroup;
    // The check's lines after its first two, compared in order. A message that runs over two lines
    // takes two entries, like the last two of the Generic row.
    QStringList warnings;
};

// An FPGA or CPLD offers no wire-load choice; its engine library keeps a
// table of its own for the delay estimate.
const QString kNoWireLoads = "Warning: No wireloads found in ini file";
const QString kLibraryWireLoads = "Warning: Wireloads exists in the library, but not the ini file.";

// The number of rows must equal the number of technologies loaded, so one added to the install
// root needs a row here and its path in TheTreeOfTheTechnologies. The order of rows is free, as
// records are found by name.
const Shipped kShipped[] = {
    {"Lattice",
     "iCE40",
     "ice40",
     TTechObject::kFpga,
     3,
     {"Warning: No speeds found", kNoWireLoads, kLibraryWireLoads}},
    {"Lattice", "ECP5", "ecp5", TTechObject::kFpga, -1, {kNoWireLoads, kLibraryWireLoads}},
    {"Lattice", "MachXO2", "machxo2", TTechObject::kFpga, -1, {kNoWireLoads, kLibraryWireLoads}},
    {"Xilinx", "7 Series", "xc7", TTechObject::kFpga, -1, {kNoWireLoads, kLibraryWireLoads}},
    {"Xilinx",
     "CoolRunner-II",
     "coolrunner2",
     TTechObject::kCpld,
     -1,
     // Each part comes in some of the grades only.
     {"Warning: Part: XC2C128 with Speed: -4 has no defaults.",
      "Warning: Part: XC2C128 with Speed: -5 has no defaults.",
      "Warning: Part: XC2C256 with Speed: -4 has no defaults.",
      "Warning: Part: XC2C256 with Speed: -5 has no defaults.",
      "Warning: Part: XC2C32A with Speed: -5 has no defaults.",
      "Warning: Part: XC2C32A with Speed: -7 has no defaults.",
      "Warning: Part: XC2C64A with Speed: -4 has no defaults.",
      "Warning: Part: XC2C64A with Speed: -6 has no defaults.", kNoWireLoads, kLibraryWireLoads,
      "Warning: No exclude gates found"}},
    {"Gowin", "GW1N", "gowin", TTechObject::kFpga, -1, {kNoWireLoads, kLibraryWireLoads}},
    {"Intel", "Cyclone IV E", "cycloneive", TTechObject::kFpga, -1, {kNoWireLoads, kLibraryWireLoads}},
    {"Intel", "Cyclone 10 LP", "cyclone10lp", TTechObject::kFpga, -1, {kNoWireLoads, kLibraryWireLoads}},
    {"Generic",
     "Gate Library",
     "generic",
     TTechObject::kAsic,
     -1,
     {"Warning: No parts found", "Warning: No packages found", "Warning: No exclude gates found",
      "Warning: Only 1 default Part is listed.  This means you have only selected the",
      "\tdefault part for the technolgy, and not the default wireloads for a given part etc.."}},
};

TEST_F(ShippedCatalogueTest, LoadsSilentlyAndEveryLibraryLoadsInTheEngine) {
    // GetTechnologies does not load by itself; the list stays empty until EnsureLoaded.
    EXPECT_EQ(catalogue.GetTechnologies().size(), 0u);
    catalogue.EnsureLoaded();
    ASSERT_EQ(catalogue.GetTechnologies().size(), std::size(kShipped));
    for (const Shipped& technology : kShipped) {
        SCOPED_TRACE(technology.library);
        const TTechObject* record = catalogue.FindTechnology(technology.manufacturer, technology.family);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->libraryName, technology.library);
        EXPECT_EQ(record->type, technology.type);
        EXPECT_EQ(record->pnrGroup, technology.pnrGroup);
        EXPECT_FALSE(record->ipoFlow);
        // The library name is tested first because ice40 is of type kFpga too and would otherwise
        // be expected to have kFormFpga. The CPLD row falls through to kFormFpga as well.
        EXPECT_EQ(record->form, record->libraryName == "ice40"       ? kFormLatticeMach
                                : record->type == TTechObject::kAsic ? kFormAsic
                                                                     : kFormFpga);
        TDefaultSelections selection;
        EXPECT_TRUE(catalogue.GetDefaultSelection(technology.manufacturer, technology.family, selection));
        EXPECT_EQ(Eval(QString("load_library %1").arg(technology.library)), "");
        QString loaded;
        EXPECT_EQ(catalogue.IsTechnologyLibraryLoaded(technology.manufacturer, technology.family, loaded),
                  true);
    }
    // Checked after the loop, so a message from the catalogue's load, a lookup or any load_library
    // makes the test fail.
    EXPECT_TRUE(m_reporter->Messages().isEmpty());
    EXPECT_TRUE(m_environment->Lines().isEmpty()) << m_environment->Lines().join('\n').toStdString();
}

// With each library loaded, the check compares the wire loads with it too.
TEST_F(ShippedCatalogueTest, TheIniFileCheckFindsOnlyWhatIsSo) {
    // This variable turns the check on, so it is set before the first device list is asked for.
    Eval("set debug_ini_files 1");
    for (const Shipped& technology : kShipped) {
        SCOPED_TRACE(technology.library);
        ASSERT_EQ(Eval(QString("load_library %1").arg(technology.library)), "");
        m_environment->Clear();
        // The returned list is not used; the call is made for the report it sets off, which
        // arrives as one entry of several lines.
        catalogue.GetDeviceList(TTechnologyCatalogue::DeviceList::Parts, technology.manufacturer,
                                technology.family);
        ASSERT_EQ(m_environment->Lines().size(), 1);
        QStringList lines = m_environment->Lines().first().split('\n');
        // Blank lines must go before mid(2), which would count them among the two leading lines it
        // skips. For ECP5, with two warnings, four lines are left here and the last two are
        // compared.
        lines.removeAll("");
        EXPECT_EQ(lines.mid(2), technology.warnings);
    }
}

TEST_F(ShippedCatalogueTest, EveryPartHasItsDefaultsAndEveryDefaultIsListed) {
    for (const Shipped& technology : kShipped) {
        SCOPED_TRACE(technology.library);
        const TTechObject* record =
            catalogue.FindTechnologyWithLists(technology.manufacturer, technology.family);
        ASSERT_NE(record, nullptr);
        // An empty entry passes, since a default selection may leave a field out. A named entry
        // fails when the technology has no such list, for which GetList gives null.
        const auto contains = [record](TTechnologyCatalogue::DeviceList list, const QString& entry) {
            return entry.isEmpty() || (record->GetList(list) && record->GetList(list)->contains(entry));
        };
        for (const TDefaultSelections& selection : *record->GetDefaultSelections()) {
            EXPECT_TRUE(contains(TTechnologyCatalogue::DeviceList::Parts, selection.part))
                << selection.part.toStdString();
            EXPECT_TRUE(contains(TTechnologyCatalogue::DeviceList::Speeds, selection.speed));
            EXPECT_TRUE(contains(TTechnologyCatalogue::DeviceList::Packages, selection.package));
            EXPECT_TRUE(contains(TTechnologyCatalogue::DeviceList::WireLoads, selection.wireload));
            EXPECT_EQ(selection.cim, "Commercial");
            EXPECT_EQ(selection.btw, "Worst Case");
        }
        // A technology may have no part list, as the "No parts found" warning of the Generic row
        // says; the loop is then skipped.
        if (const QStringList* parts = record->GetList(TTechnologyCatalogue::DeviceList::Parts))
            for (const QString& part : *parts) {
                TDefaultSelections defaults;
                // "None" can stand in the part list as an entry, but it is no part and must yield
                // no defaults.
                EXPECT_EQ(
                    catalogue.GetDefaultsForPart(technology.manufacturer, technology.family, part, defaults),
                    part != "None")
                    << part.toStdString();
            }
    }
}

// The tree as "parent > child" paths.
QStringList Paths(const QTreeWidget& tree) {
    QStringList paths;
    // A std::function rather than auto, because the lambda calls itself by name. Each parent is
    // added before its children, so the paths come in the order the tree shows them.
    std::function<void(QTreeWidgetItem*, const QString&)> walk = [&](QTreeWidgetItem* item,
                                                                     const QString& above) {
        const QString path = above.isEmpty() ? item->text(0) : above + " > " + item->text(0);
        paths << path;
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), path);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), QString());
    return paths;
}

TEST_F(ShippedCatalogueTest, TheTreeOfTheTechnologies) {
    TDeviceSettingsCtrl tree;
    TDeviceSettingsCtrl::FillTree(&tree, "Lattice", "ECP5", false, 1);
    // The order ignores case: iCE40 stands between ECP5 and MachXO2, where a plain comparison of
    // characters would put it last.
    EXPECT_EQ(Paths(tree),
              (QStringList{"ASIC", "ASIC > Generic", "ASIC > Generic > Gate Library", "FPGA/CPLD",
                           "FPGA/CPLD > Gowin", "FPGA/CPLD > Gowin > GW1N", "FPGA/CPLD > Intel",
                           "FPGA/CPLD > Intel > Cyclone 10 LP", "FPGA/CPLD > Intel > Cyclone IV E",
                           "FPGA/CPLD > Lattice", "FPGA/CPLD > Lattice > ECP5", "FPGA/CPLD > Lattice > iCE40",
                           "FPGA/CPLD > Lattice > MachXO2", "FPGA/CPLD > Xilinx",
                           "FPGA/CPLD > Xilinx > 7 Series", "FPGA/CPLD > Xilinx > CoolRunner-II"}));
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), "ECP5");
}

} // namespace

namespace {

// Unloaded, the catalogue is read again at its next use, from the root its
// source gives then, and a fault is shown again.
TEST_F(OptionTest, AnUnloadedCatalogueIsReadAgainFromTheRootGivenThen) {
    QString root = QStringLiteral(HALVARO_INSTALL_ROOT);
    // The root is captured by reference, so the assignment after Unload decides where the next
    // load looks.
    TDeviceCatalogue catalogue([&root] { return root; });
    catalogue.EnsureLoaded();
    ASSERT_TRUE(catalogue.IsLoaded());
    ASSERT_FALSE(catalogue.GetTechnologies().empty());

    catalogue.Unload();
    EXPECT_FALSE(catalogue.IsLoaded());
    EXPECT_TRUE(catalogue.GetTechnologies().empty());

    root = m_dir;
    for (int use = 0; use < 2; ++use) {
        // Without this the second pass would count the first one's message as well.
        m_reporter->Clear();
        catalogue.EnsureLoaded();
        // A load that finds no technologies counts as loaded too; the Unload at the end of each
        // pass is what makes the next EnsureLoaded read, and report, again.
        EXPECT_TRUE(catalogue.IsLoaded());
        EXPECT_EQ(catalogue.GetRoot(), root);
        EXPECT_TRUE(catalogue.GetTechnologies().empty());
        EXPECT_EQ(m_reporter->Texts().filter("devices.ini").size(), 1)
            << m_reporter->Texts().join('\n').toStdString();
        catalogue.Unload();
    }
}

} // namespace
