/*
 * Checks how the device catalogue turns devices.ini and the technology files into records, lists
 * and messages. A test writes its files under the fixture root, then asks either the catalogue
 * itself or the static queries of TDeviceSettingsCtrl, which answer from the catalogue in use.
 * Loading happens once per catalogue, so the files must be written before the first question, and
 * a test that needs a second load builds another catalogue. Problems are checked through the
 * recorded reporter messages and environment lines.
 */
#include "catalogue_fixture.h"
#include "options/TDeviceSettingsCtrl.h"

#include <QComboBox>
#include <QFile>

namespace {

using Keys = CatalogueTest::Keys;

// Identifiers in catalogue order. The tests use them to see how many numbers an entry consumed,
// which the titles alone would not show.
QList<int> Ids(const TDeviceCatalogue& catalogue) {
    QList<int> ids;
    for (const TTechObject* record : catalogue.GetTechnologies())
        ids << record->id;
    return ids;
}

QStringList Titles(const TDeviceCatalogue& catalogue) {
    QStringList titles;
    for (const TTechObject* record : catalogue.GetTechnologies())
        titles << record->GetTitle();
    return titles;
}

// DEVICE_2 is empty and ends the list, so C is not loaded although its section and its library
// file both exist. Stopping there is normal and gives no message.
TEST_F(CatalogueTest, ReadsTheEntriesUpToTheFirstEmptyOne) {
    WriteLib("devices.ini", "[DEVICES]\nDEVICE_0=A\nDEVICE_1=B\nDEVICE_2=\nDEVICE_3=C\n"
                            "[A]\nMANUFACTURER=Acme\nFAMILY=Fast\nLIBRARY_NAME=a\n"
                            "[B]\nMANUFACTURER=Bolt\nFAMILY=Slow\nLIBRARY_NAME=b\n"
                            "[C]\nMANUFACTURER=Core\nFAMILY=Cold\nLIBRARY_NAME=c\n");
    for (const char* library : {"a", "b", "c"})
        InstallLibrary(library);
    Catalogue().EnsureLoaded();
    EXPECT_EQ(Titles(Catalogue()), (QStringList{"Acme - Fast", "Bolt - Slow"}));
    // A loaded technology takes two numbers: A has 3000 and B has 3002.
    EXPECT_EQ(Ids(Catalogue()), (QList<int>{3000, 3002}));
    EXPECT_TRUE(m_reporter->Messages().isEmpty());
}

TEST_F(CatalogueTest, AMissingSectionIsShownOnceAndTheEntriesAfterItStillLoad) {
    for (const char* library : {"a", "b", "c"})
        InstallLibrary(library);
    const QString path =
        WriteLib("devices.ini", "[DEVICES]\nDEVICE_0=A\nDEVICE_1=B\nDEVICE_2=GONE\nDEVICE_3=C\n"
                                "[A]\nMANUFACTURER=Acme\nFAMILY=Fast\nLIBRARY_NAME=a\n"
                                "[B]\nMANUFACTURER=Bolt\nFAMILY=Slow\nLIBRARY_NAME=b\n"
                                "[C]\nMANUFACTURER=Core\nFAMILY=Cold\nLIBRARY_NAME=c\n");
    // No EnsureLoaded comes before this: the static query itself makes the catalogue load. It also
    // shows that names match without regard to case.
    EXPECT_EQ(TDeviceSettingsCtrl::GetLibraryName("core", "COLD"), "c");
    // An entry whose section is missing takes one number instead of two: A is 3000, B is 3002,
    // GONE uses up 3004 and C gets 3005.
    EXPECT_EQ(Ids(Catalogue()), (QList<int>{3000, 3002, 3005}));
    ASSERT_EQ(
        m_reporter->Texts(),
        QStringList{"In device.ini file \"" + path +
                    "\", in the [ DEVICES ] section, DEVICE_2 is set to GONE. There is no device section "
                    "named \"[GONE]\" in the device.ini file."});

    // The new file would give one technology, but the catalogue is already loaded, so neither the
    // rewrite nor another TDeviceSettingsCtrl causes a second read. The three titles and the
    // single message from the first load remain.
    WriteLib("devices.ini", "[DEVICES]\nDEVICE_0=A\n[A]\nMANUFACTURER=Other\nLIBRARY_NAME=a\n");
    TDeviceSettingsCtrl again;
    EXPECT_EQ(Titles(Catalogue()).size(), 3) << "read once per process";
    EXPECT_EQ(m_reporter->Messages().size(), 1) << "shown once";
}

TEST_F(CatalogueTest, ATechnologyWithoutItsLibraryFileIsLeftOutUnlessInBatch) {
    const QList<QPair<QString, Keys>> sections = {{"A", Technology("Acme", "Fast", "a")},
                                                  {"B", Technology("Bolt", "Slow", "b")},
                                                  {"C", Technology("Core", "Cold", "c")}};
    // Passing false leaves the library files out, so the test can install those of A and C and
    // leave B without one.
    WriteDevices(sections, false);
    InstallLibrary("a");
    InstallLibrary("c");
    Catalogue().EnsureLoaded();
    EXPECT_EQ(Titles(Catalogue()), (QStringList{"Acme - Fast", "Core - Cold"}));
    // B is left out but still takes one number, 3002, so C follows at 3003.
    EXPECT_EQ(Ids(Catalogue()), (QList<int>{3000, 3003}));

    // The fixture's catalogue has already loaded without B, so the batch load needs a fresh one
    // over the same root. There the absent library file does not matter: B is kept with its two
    // numbers, and C moves to 3004.
    TDeviceCatalogue batch([this] { return root; });
    batch.EnsureLoadedInBatch();
    EXPECT_EQ(Ids(batch), (QList<int>{3000, 3002, 3004}));
}

// The keys added to a technology section and the record fields they must lead to. A pnrGroup of -1
// means the record belongs to no group.
struct SectionCase {
    Keys keys;
    int type;
    int direction;
    int form;
    int pnrGroup;
    bool ipoFlow;
    short passes;
};

TEST_F(CatalogueTest, SectionKeysAndTheirDefaults) {
    // Known values match without regard to case, and unknown ones fall back to the default: PAL
    // becomes FPGA, and DESTINATION is not dest, so the direction stays both. A group needs
    // PROPTIONS to be true and a form that has one: XilinxVII gets 2 with TRUE but -1 with yes,
    // and Actel1 gets -1 even with TRUE. NUMBEROFPASSES accepts hexadecimal, so 0x10 gives 16,
    // while text that is no number gives 0.
    const SectionCase cases[] = {
        {{}, TTechObject::kFpga, TTechObject::kBoth, kFormNone, -1, false, 0},
        {{{"TECHNOLOGY_TYPE", "asic"}, {"DIRECTION", "dest"}},
         TTechObject::kAsic,
         TTechObject::kDest,
         kFormNone,
         -1,
         false,
         0},
        {{{"TECHNOLOGY_TYPE", "cpld"}, {"DIRECTION", "Source"}},
         TTechObject::kCpld,
         TTechObject::kSource,
         kFormNone,
         -1,
         false,
         0},
        {{{"TECHNOLOGY_TYPE", "PAL"}, {"DIRECTION", "DESTINATION"}},
         TTechObject::kFpga,
         TTechObject::kBoth,
         kFormNone,
         -1,
         false,
         0},
        {{{"FORM", "latticemach5a"}, {"PROPTIONS", "TRUE"}},
         TTechObject::kFpga,
         TTechObject::kBoth,
         kFormLatticeMach,
         3,
         false,
         0},
        {{{"FORM", "Xilinx8"}, {"PROPTIONS", "TRUE"}},
         TTechObject::kFpga,
         TTechObject::kBoth,
         kFormNone,
         -1,
         false,
         0},
        {{{"FORM", "AlteraApex"}, {"PROPTIONS", "true"}},
         TTechObject::kFpga,
         TTechObject::kBoth,
         kFormAlteraApex,
         1,
         false,
         0},
        {{{"FORM", "AlteraMax"}, {"PROPTIONS", "TRUE"}},
         TTechObject::kFpga,
         TTechObject::kBoth,
         kFormAlteraMax,
         0,
         false,
         0},
        {{{"FORM", "XilinxVII"}, {"PROPTIONS", "TRUE"}},
         TTechObject::kFpga,
         TTechObject::kBoth,
         kFormXilinxVII,
         2,
         false,
         0},
        {{{"FORM", "Actel1"}, {"PROPTIONS", "TRUE"}},
         TTechObject::kFpga,
         TTechObject::kBoth,
         kFormActel1,
         -1,
         false,
         0},
        {{{"FORM", "XilinxVII"}, {"PROPTIONS", "yes"}},
         TTechObject::kFpga,
         TTechObject::kBoth,
         kFormXilinxVII,
         -1,
         false,
         0},
        {{{"IPOFLOW", "true"}, {"NUMBEROFPASSES", "0x10"}},
         TTechObject::kFpga,
         TTechObject::kBoth,
         kFormNone,
         -1,
         true,
         16},
        {{{"NUMBEROFPASSES", "many"}}, TTechObject::kFpga, TTechObject::kBoth, kFormNone, -1, false, 0},
    };
    QList<QPair<QString, Keys>> sections;
    // The case number goes into the manufacturer, M0 to M12, so that each record can be found
    // again by its index. The sections share one library, which WriteDevices installs once.
    for (int i = 0; i < int(std::size(cases)); ++i)
        sections.append(
            {QString("S%1").arg(i), Technology(QString("M%1").arg(i), "F", "lib", cases[i].keys)});
    WriteDevices(sections);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        // The lookup uses lower case against the M and F written to the file, so it depends on
        // matching without case. The first pass through the loop also loads the catalogue.
        const TTechObject* record = Catalogue().FindTechnology(QString("m%1").arg(i), "f");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->type, cases[i].type);
        EXPECT_EQ(record->direction, cases[i].direction);
        EXPECT_EQ(record->form, cases[i].form);
        EXPECT_EQ(record->pnrGroup, cases[i].pnrGroup);
        EXPECT_EQ(record->ipoFlow, cases[i].ipoFlow);
        EXPECT_EQ(record->numberOfPasses, cases[i].passes);
    }
}

TEST_F(CatalogueTest, CrLfFilesReadLikeLfAndSkippedLinesAreNamed) {
    // Counting from 1, the line without an equals sign is the ninth and the unclosed header the
    // tenth. The lines below depend on these positions, so adding a line above them changes the
    // expected warnings.
    const QString path = WriteLib("devices.ini", "[DEVICES]\r\nDEVICE_0=A\r\nDEVICE_1=B\r\n"
                                                 "[A]\r\nMANUFACTURER=Acme\r\nFAMILY=Fast\r\n"
                                                 "LIBRARY_NAME=a\r\nINI_FILE=a\r\nthis line has no equals\r\n"
                                                 "[B\r\nMANUFACTURER=Lost\r\n"
                                                 "[B]\r\nMANUFACTURER=Bolt\r\nLIBRARY_NAME=b\r\n");
    WriteLib("a.ini", "[PARTS]\r\nPART_0=P1\r\n[SPEEDS]\r\nSPEED_0=-1\r\n");
    InstallLibrary("a");
    InstallLibrary("b");
    // MANUFACTURER=Lost follows the broken header and is dropped with it. If it were added to
    // section A instead, Acme would no longer be found here.
    EXPECT_EQ(TDeviceSettingsCtrl::GetLibraryName("Acme", "Fast"), "a");
    EXPECT_EQ(TDeviceSettingsCtrl::GetTechnologyTitle("Bolt", ""), "Bolt")
        << "missing keys take their defaults";
    // A list that has entries gets None as its last one, although the file does not contain it.
    EXPECT_EQ(*TDeviceSettingsCtrl::GetParts("Acme", "Fast"), (QStringList{"P1", "None"}));
    EXPECT_EQ(TDeviceSettingsCtrl::GetSpeeds("Acme", "Fast")->first(), "-1");
    // Skipped lines are warnings written to the environment's output, not messages shown through
    // the reporter, which stays empty.
    const QString at = "\"" + path + "\", line ";
    EXPECT_EQ(
        m_environment->Lines(),
        (QStringList{at + "9: Warning: Line without \"=\" ignored.",
                     at + "10: Warning: Section header without \"]\"; it and its entries are ignored."}));
    EXPECT_TRUE(m_reporter->Messages().isEmpty());
}

TEST_F(CatalogueTest, FailuresToLoadAreShownWithoutProbingOutsideTheRoot) {
    struct Case {
        const char* devices; // nullptr: no devices.ini
        bool emptyRoot;
        QString message;
    };
    const QString fixtureRoot = root;
    const QString path = fixtureRoot + "/lib/devices.ini";
    // With no root, the message names the relative path and says that the root is not set. With a
    // root, it names the full path. A file that opens but lacks [DEVICES] has a message of its
    // own.
    const Case cases[] = {
        {nullptr, true, "Error opening ini file: \"lib/devices.ini\". The install root QUASMIR is not set."},
        {nullptr, false, "Error opening ini file: \"" + path + "\"."},
        {"[OTHER]\nX=1\n", false, "Error: The device file \"" + path + "\" has no [DEVICES] section."},
    };
    for (const Case& test : cases) {
        // A catalogue loads once, so each case needs a new one. It is asked directly and not put
        // in use.
        TDeviceCatalogue catalogue([&] { return test.emptyRoot ? QString() : fixtureRoot; });
        // Removes what an earlier case may have written, since the cases without a devices.ini
        // must not find one.
        QFile::remove(fixtureRoot + "/lib/devices.ini");
        if (test.devices)
            WriteLib("devices.ini", test.devices);
        m_reporter->Clear();
        catalogue.EnsureLoaded();
        // A failed load still counts as loaded, with an empty list of technologies.
        EXPECT_TRUE(catalogue.IsLoaded());
        EXPECT_TRUE(catalogue.GetTechnologies().empty());
        EXPECT_EQ(m_reporter->Texts(), QStringList{test.message});
    }
}

TEST_F(CatalogueTest, IdentifiersEndBelowClearTechnology) {
    QList<QPair<QString, Keys>> sections;
    // 260 entries are more than the range of identifiers holds. At two numbers each, the 250 that
    // fit run from 3000 to 3000 + 2 * 249 = 3498.
    for (int i = 0; i < 260; ++i)
        sections.append({QString("T%1").arg(i), Technology("Maker", QString("F%1").arg(i), "lib")});
    WriteDevices(sections);
    Catalogue().EnsureLoaded();
    const QList<int> ids = Ids(Catalogue());
    EXPECT_EQ(ids.size(), 250);
    EXPECT_EQ(ids.last(), 3498);
    // The ten entries beyond the limit share one message, which names the first of them,
    // DEVICE_250.
    ASSERT_EQ(m_reporter->Messages().size(), 1);
    EXPECT_TRUE(m_reporter->Texts().first().contains("DEVICE_250 and the entries after it are left out"));
}

TEST_F(CatalogueTest, ListsOfTheTechnologyFile) {
    WriteDevices({{"A", Technology("Acme", "Fast", "a")}});
    using Ctrl = TDeviceSettingsCtrl;
    EXPECT_EQ(Ctrl::GetParts("Acme", "Fast"), nullptr) << "no ini file yet";
    // The numbering has to be unbroken: PART_2 is missing, so P4 is not read, and the empty
    // PACKAGE_1 hides K3. A section without entries differs from an absent one: [SPEEDS] gives an
    // empty list without None, while the missing wire loads give nullptr.
    WriteLib("a.ini", "[EXCLUDE_GATES]\nEXCLUDE_GATE_0=CARRY\nEXCLUDE_GATE_1=RAM\n"
                      "[PARTS]\nPART_0=P1\nPART_1=P2\nPART_3=P4\n"
                      "[SPEEDS]\n"
                      "[PACKAGES]\nPACKAGE_0=K1\nPACKAGE_1=\nPACKAGE_2=K3\n");
    ASSERT_NE(Ctrl::GetParts("Acme", "Fast"), nullptr) << "a missing ini file is tried again";
    EXPECT_EQ(*Ctrl::GetParts("Acme", "Fast"), (QStringList{"P1", "P2", "None"}));
    // The gates get no None at the end, unlike the parts and packages.
    EXPECT_EQ(*Ctrl::GetExcludableGates("Acme", "Fast"), (QStringList{"CARRY", "RAM"}));
    EXPECT_EQ(*Ctrl::GetSpeeds("Acme", "Fast"), QStringList());
    EXPECT_EQ(*Ctrl::GetPackages("Acme", "Fast"), (QStringList{"K1", "None"}));
    EXPECT_EQ(Ctrl::GetWireLoads("Acme", "Fast"), nullptr);
    EXPECT_TRUE(Ctrl::HasExcludableGates("ACME", "fast"));
    EXPECT_EQ(Ctrl::GetParts("Nobody", "Fast"), nullptr);
}

// A part comes in some packages only: where the technology file says which,
// the package list offers just those; elsewhere every package.
TEST_F(CatalogueTest, PackagesOfAPart) {
    WriteDevices({{"A", Technology("Acme", "Fast", "a")}, {"B", Technology("Bolt", "", "b")}});
    // LP1K has no line in [PART_PACKAGES], so it gets the whole package list, as an empty part
    // does. The part name is matched without regard to case, which the hx8k case checks.
    WriteLib("a.ini", "[PARTS]\nPART_0=UP5K\nPART_1=HX8K\nPART_2=LP1K\n"
                      "[PACKAGES]\nPACKAGE_0=CT256\nPACKAGE_1=SG48\nPACKAGE_2=TQ144\nPACKAGE_3=UWG30\n"
                      "[PART_PACKAGES]\nUP5K=SG48,UWG30\nHX8K=CT256,TQ144\n");
    // Bolt has parts but no [PACKAGES] section, so its result is an empty list, the same as for an
    // unknown manufacturer.
    WriteLib("b.ini", "[PARTS]\nPART_0=P1\n");
    using Ctrl = TDeviceSettingsCtrl;
    struct Case {
        const char* manufacturer;
        const char* part;
        QStringList packages;
    };
    for (const Case& c :
         {Case{"Acme", "UP5K", {"SG48", "UWG30", "None"}}, Case{"Acme", "hx8k", {"CT256", "TQ144", "None"}},
          Case{"Acme", "LP1K", {"CT256", "SG48", "TQ144", "UWG30", "None"}},
          Case{"Acme", "", {"CT256", "SG48", "TQ144", "UWG30", "None"}}, Case{"Bolt", "P1", {}},
          Case{"Nobody", "P1", {}}}) {
        SCOPED_TRACE(std::string(c.manufacturer) + " " + c.part);
        EXPECT_EQ(Ctrl::GetPackagesOfPart(c.manufacturer,
                                          c.manufacturer == QLatin1String("Acme") ? "Fast" : "", c.part),
                  c.packages);
    }
    EXPECT_EQ(*Ctrl::GetPackages("Acme", "Fast"), (QStringList{"CT256", "SG48", "TQ144", "UWG30", "None"}))
        << "the technology's list stays whole";
    QComboBox combo;
    TDeviceSettingsCtrl tree;
    // The combo gets SG48, UWG30 and None, hence 3, and the first of them becomes the current
    // entry.
    EXPECT_EQ(tree.FillPackageCombo(&combo, "Acme", "Fast", "UP5K"), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("SG48"));
    EXPECT_EQ(combo.currentIndex(), 0);
}

// The expected value lists its fields as part, wire load, speed, package, CIM and BTW, while the
// text has speed before wire load. In P,S,W,K the S therefore appears third in the expected value.
struct ParseCase {
    const char* value;
    TDefaultSelections expected;
};

TEST(DefaultSelections, ParseAndFormat) {
    // Quotes and surrounding blanks are removed from a field, and missing fields at the end stay
    // empty. Seven fields are one too many, and the whole text is then rejected, leaving an empty
    // selection.
    const ParseCase cases[] = {
        {"\"P1\" , -2 ,\"\"", {"P1", "", "-2", "", "", ""}},
        {"P,S,W,K,Industrial,Best", {"P", "W", "S", "K", "Industrial", "Best"}},
        {"P", {"P", "", "", "", "", ""}},
        {"a,b,c,d,e,f,g", {}},
        {"", {}},
    };
    for (const ParseCase& test : cases)
        EXPECT_EQ(TDefaultSelections::Parse(test.value), test.expected) << test.value;
    EXPECT_EQ(TDefaultSelections::Parse("P1,-2").Format(),
              "Part: P1 Speed: -2 Wireload: \"\" Package: \"\" CIM: \"\" BTW: \"\"");
}

// Four installed technologies that differ in type, logo and automatic selections, numbered 3000,
// 3002, 3004 and 3006. The files are written in SetUp, so they are there before a test asks its
// first question.
class CatalogueQueryTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        WriteDevices(
            {{"A", Technology("Acme", "Fast", "a", {{"BMPFILE", "logo"}, {"TECHNOLOGY_TYPE", "ASIC"}})},
             {"B", Technology("Bolt", "", "b", {{"BMPFILE", "logo.bmp"}, {"HTML_PAGE", "https://bolt"}})},
             {"C", Technology("Core", "Cold", "c", {{"BMPFILE", "logo.BMP"}, {"TECHNOLOGY_TYPE", "CPLD"}})},
             {"D", Technology("Dyne", "Deep", "d")}});
        // AUTO_SELECTION_0 is the technology's own selection, here with an empty part, and the
        // later entry gives the defaults of part P2. The file for Dyne has an entry 0 only, so its
        // P1 has no defaults as a part.
        WriteLib("a.ini", "[PARTS]\nPART_0=P1\nPART_1=P2\n[SPEEDS]\nSPEED_0=-1\n"
                          "[AUTO_SELECTIONS]\nAUTO_SELECTION_0=,-1\nAUTO_SELECTION_1=P2,-1,,K2,Mil,Typ\n");
        WriteLib("d.ini", "[PARTS]\nPART_0=P1\n[AUTO_SELECTIONS]\nAUTO_SELECTION_0=P1\n");
    }
};

TEST_F(CatalogueQueryTest, TextsOfTechnologies) {
    using Ctrl = TDeviceSettingsCtrl;
    EXPECT_EQ(Ctrl::GetLibraryName("ACME", "fast"), "a");
    // With true the text is a title and must match in case; with false it is a library name.
    EXPECT_EQ(Ctrl::GetLibraryNameByTitle("Acme - Fast", true), "a");
    EXPECT_EQ(Ctrl::GetLibraryNameByTitle("acme - fast", true), "");
    EXPECT_EQ(Ctrl::GetLibraryNameByTitle("c", false), "c");
    EXPECT_EQ(Ctrl::GetTechnologyTitle("bolt", ""), "Bolt");
    EXPECT_EQ(Ctrl::GetTechnologyTitleByIndex(3002), "Bolt");
    EXPECT_EQ(Ctrl::GetLibraryNameByIndex(3006), "d");
    EXPECT_EQ(Ctrl::GetLibraryNameByIndex(-1), "");
    // 3001 falls between two records and belongs to neither, so the answer is empty, as it is for
    // -1.
    EXPECT_EQ(Ctrl::GetLibraryNameByIndex(3001), "");
    EXPECT_EQ(Ctrl::GetHtmlPage("Bolt", ""), "https://bolt");
    const QString lib = root + "/lib/";
    // The extension is added unless the name already ends in .bmp in lower case, which is why
    // logo.BMP becomes logo.BMP.bmp.
    EXPECT_EQ(Ctrl::GetLogoPath("Acme", "Fast"), lib + "logo.bmp");
    EXPECT_EQ(Ctrl::GetLogoPath("Bolt", ""), lib + "logo.bmp");
    EXPECT_EQ(Ctrl::GetLogoPath("Core", "Cold"), lib + "logo.BMP.bmp");
    EXPECT_EQ(Ctrl::GetLogoPath("Dyne", "Deep"), "");
    EXPECT_EQ(Ctrl::GetLogoPath("Nobody", "x"), "");
    EXPECT_TRUE(Ctrl::IsAsic("acme", "FAST"));
    EXPECT_TRUE(Ctrl::IsCpld("Core", "Cold"));
    EXPECT_FALSE(Ctrl::IsCpld("Dyne", "Deep")) << "a missing type is FPGA";
    EXPECT_TRUE(Ctrl::IsFpga("Dyne", "Deep"));
    EXPECT_FALSE(Ctrl::IsFpga("Nobody", "x"));
    EXPECT_EQ(Ctrl::CountAsicTechnologies(), 1);
    EXPECT_EQ(Ctrl::CountFpgaTechnologies(), 2) << "CPLD is not FPGA";
}

TEST_F(CatalogueQueryTest, DefaultSelectionsAndListEntries) {
    using Ctrl = TDeviceSettingsCtrl;
    TDefaultSelections selection;
    EXPECT_TRUE(Ctrl::GetDefaultSelection("Acme", "Fast", selection));
    EXPECT_EQ(selection, (TDefaultSelections{"None", "", "-1", "", "", ""}))
        << "a listed part left empty is None";
    EXPECT_FALSE(Ctrl::GetDefaultSelection("Core", "Cold", selection)) << "no automatic selections";
    // A failed query also clears the selection, so the values read for Acme do not survive in it.
    EXPECT_EQ(selection, TDefaultSelections());
    EXPECT_TRUE(Ctrl::GetDefaultsForPart("Acme", "Fast", "p2", selection));
    EXPECT_EQ(selection.package, "K2");
    EXPECT_EQ(selection.cim, "Mil");
    EXPECT_TRUE(Ctrl::GetDefaultsForPartAndSpeed("Acme", "Fast", "P2", "-1", selection));
    EXPECT_FALSE(Ctrl::GetDefaultsForPartAndSpeed("Acme", "Fast", "P2", "-3", selection));
    EXPECT_FALSE(Ctrl::GetDefaultsForPart("Dyne", "Deep", "P1", selection))
        << "the technology's own selection names no part's defaults";
    TDeviceSettingsCtrl ctrl;
    // The one speed in the file is followed by None at index 1. Positions outside the list give an
    // empty text.
    EXPECT_EQ(ctrl.GetSpeedAt("Acme", "Fast", 0), "-1");
    EXPECT_EQ(ctrl.GetSpeedAt("Acme", "Fast", 1), "None");
    EXPECT_EQ(ctrl.GetSpeedAt("Acme", "Fast", 2), "");
    EXPECT_EQ(ctrl.GetPartAt("Acme", "Fast", -1), "");
    TDeviceSettingsCtrl::DeviceLists lists;
    EXPECT_EQ(Ctrl::GetDeviceLists("Acme", "Fast", lists), kFormNone);
    // This compares pointers: both calls must hand out the same list, not equal copies.
    EXPECT_EQ(lists.parts, Ctrl::GetParts("Acme", "Fast"));
    EXPECT_EQ(lists.wireLoads, nullptr);
    EXPECT_TRUE(Ctrl::GetDeviceListsForForm("Acme", "Fast", kFormNone, lists));
    EXPECT_FALSE(Ctrl::GetDeviceListsForForm("Acme", "Fast", kFormFpga, lists));
}

TEST_F(CatalogueQueryTest, NamesAndTitlesOfTechnologies) {
    using Ctrl = TDeviceSettingsCtrl;
    QString manufacturer = "Acme";
    QString family = "Fast";
    // The names go in as the current technology and come out as the one found. The number selects
    // what the text is compared with: 0 for the library name, 1 for the title. Without a new match
    // the result is false and the names stay as they were.
    EXPECT_FALSE(Ctrl::LookupTechnologyByLibrary("A", 0, manufacturer, family)) << "the current one has it";
    EXPECT_TRUE(Ctrl::LookupTechnologyByLibrary("c", 0, manufacturer, family));
    EXPECT_EQ(manufacturer + "/" + family, "Core/Cold");
    EXPECT_TRUE(Ctrl::LookupTechnologyByLibrary("Bolt", 1, manufacturer, family));
    EXPECT_EQ(manufacturer + "/" + family, "Bolt/");
    EXPECT_FALSE(Ctrl::LookupTechnologyByLibrary("zz", 0, manufacturer, family));
    EXPECT_EQ(manufacturer, "Bolt");

    QString text = "DYNE";
    EXPECT_TRUE(Ctrl::NormalizeManufacturerName(text));
    EXPECT_EQ(text, "Dyne");
    text = "Nobody";
    EXPECT_FALSE(Ctrl::NormalizeManufacturerName(text));
    // An unknown name is not left untouched: it comes back in lower case, while a known one gets
    // the catalogue's spelling.
    EXPECT_EQ(text, "nobody");

    manufacturer = "acme";
    family = "FAST";
    EXPECT_FALSE(Ctrl::ValidateTechnology(manufacturer, family, true, 1)) << "ASIC left out";
    EXPECT_EQ(manufacturer, "acme");
    EXPECT_TRUE(Ctrl::ValidateTechnology(manufacturer, family, false, 1));
    EXPECT_EQ(manufacturer + "/" + family, "Acme/Fast");

    QString library;
    // Both answers are false, but library tells them apart: without a family it stays empty, while
    // for Core it is filled in before the answer is known to be no.
    EXPECT_FALSE(Ctrl::IsTechnologyLibraryLoaded("Bolt", "", library)) << "no family";
    EXPECT_EQ(library, "");
    EXPECT_FALSE(Ctrl::IsTechnologyLibraryLoaded("Core", "Cold", library));
    EXPECT_EQ(library, "c");
}

} // namespace
