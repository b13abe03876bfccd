/*
 * Exports device catalogues, reads them back, converts files of the older comma-separated form and
 * checks the warnings about a technology's ini file. File dialogs are answered by a recording
 * chooser: a test queues a path just before the call that asks for it, and a call that finds no
 * answer counts as cancelled. Written files are compared byte for byte, line ends included. Each
 * catalogue is given a function that returns its root folder, and it is asked when the catalogue
 * first needs its files, not when it is built. Messages and printed lines are recorded and
 * compared as text.
 */
#include "app/gui_util/TRecordingFileChooser.h"
#include "catalogue_fixture.h"
#include "options/DeviceFileSwitches.h"
#include "options/TDeviceSettingsCtrl.h"

#include <QFile>

namespace {

using Keys = CatalogueTest::Keys;

// Reads the raw bytes, so that \r\n stays visible to the comparisons. A file that cannot be opened
// gives an empty array, which the comparisons with written text then fail on.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CatalogueFilesTest : public CatalogueTest {
protected:
    TRecordingFileChooser chooser;
};

TEST_F(CatalogueFilesTest, TheExportReadsBackAsTheSameTechnologies) {
    // Z fills in all the optional keys, with values in lower case and a hexadecimal number, to
    // show how they are brought to one form. A and L give few keys, and U has a FORM that is not
    // recognised.
    WriteDevices({{"Z", Technology("Zeta", "Z1", "z",
                                   {{"FORM", "XilinxVII"},
                                    {"PROPTIONS", "TRUE"},
                                    {"TECHNOLOGY_TYPE", "cpld"},
                                    {"DIRECTION", "dest"},
                                    {"NUMBEROFPASSES", "0x7"},
                                    {"HTML_PAGE", "https://z"},
                                    {"BMPFILE", "z"},
                                    {"VENDOR_NAME", "Z Inc"},
                                    {"CONTACT", "z@z"},
                                    {"SYMBOL_LIBRARY", "zsym"},
                                    {"IPOFLOW", "TRUE"}})},
                  {"A", Technology("Acme", "Fast", "a", {{"FORM", "Actel1"}, {"PROPTIONS", "TRUE"}})},
                  {"L", Technology("Lat", "M4", "l", {{"FORM", "LatticeMach4"}, {"PROPTIONS", "TRUE"}})},
                  {"U", Technology("Unk", "U", "u", {{"FORM", "Xilinx8"}, {"TECHNOLOGY_TYPE", "ASIC"}})}});
    const QString exported = root + "/lib/exported.ini";
    chooser.QueueAnswer({exported});
    TDeviceSettingsCtrl::ExportCatalogue();
    ASSERT_EQ(chooser.Requests().size(), 1);
    EXPECT_EQ(chooser.Requests()[0].mode, TFileRequest::Mode::Save);
    EXPECT_EQ(chooser.Requests()[0].filters, (QStringList{"Ini Files (*.ini)", "All Files (*)"}));
    EXPECT_EQ(chooser.Requests()[0].defaultSuffix, "ini");

    const QByteArray text = Read(exported);
    // The sections come out in alphabetical order, not in the order Z, A, L, U of the source.
    // Their names are built anew from manufacturer and family in lower case, so Z becomes zeta_z1.
    EXPECT_TRUE(text.startsWith("[DEVICES]\r\nDEVICE_0=acme_fast\r\nDEVICE_1=lat_m4\r\nDEVICE_2=unk_u\r\n"
                                "DEVICE_3=zeta_z1\r\n\r\n[acme_fast]\r\nBMPFILE=\r\n"))
        << text.toStdString();
    // Keys are sorted, and values are written in their standard form: 0x7 as 7, dest as DEST, cpld
    // as CPLD.
    EXPECT_TRUE(text.contains("[zeta_z1]\r\nBMPFILE=z\r\nCONTACT=z@z\r\nDIRECTION=DEST\r\nFAMILY=Z1\r\n"
                              "FORM=XilinxVII\r\nHTML_PAGE=https://z\r\nINI_FILE=z\r\nIPOFLOW=TRUE\r\n"
                              "LIBRARY_NAME=z\r\nMANUFACTURER=Zeta\r\nNUMBEROFPASSES=7\r\nPROPTIONS=TRUE\r\n"
                              "SYMBOL_LIBRARY=zsym\r\nTECHNOLOGY_TYPE=CPLD\r\nVENDOR_NAME=Z Inc\r\n"));
    // Keys the source did not give are written as well, empty or with their default, such as BOTH
    // for the direction.
    EXPECT_TRUE(text.contains("[acme_fast]\r\nBMPFILE=\r\nCONTACT=\r\nDIRECTION=BOTH\r\nFAMILY=Fast\r\n"
                              "FORM=Actel1\r\n"));
    // LatticeMach4 is written as LatticeMach, and the unknown Xilinx8 of the next check as an
    // empty FORM.
    EXPECT_TRUE(text.contains("FORM=LatticeMach\r\n"));
    EXPECT_TRUE(text.contains("[unk_u]\r\nBMPFILE=\r\nCONTACT=\r\nDIRECTION=BOTH\r\nFAMILY=U\r\nFORM=\r\n"));

    TDeviceCatalogue again([this] { return root; });
    QString error;
    ASSERT_TRUE(again.ReadCatalogueFile(3000, exported, error)) << error.toStdString();
    // The technologies are matched by manufacturer and family, and their section texts are
    // compared, which covers all written keys at once. The pointer is asserted first because it is
    // used on the next line.
    for (const TTechObject* original : Catalogue().GetTechnologies()) {
        const TTechObject* copy = again.FindTechnology(original->manufacturer, original->family);
        ASSERT_NE(copy, nullptr) << original->GetTitle().toStdString();
        EXPECT_EQ(copy->WriteSection(), original->WriteSection()) << original->GetTitle().toStdString();
    }
    // The source gives PROPTIONS=TRUE for this technology, but its form decides: without a
    // place-and-route group the value stays -1.
    EXPECT_EQ(Catalogue().FindTechnology("Acme", "Fast")->pnrGroup, -1) << "Actel1 has no group: FALSE";
}

// A catalogue that read a file answers from it: its first question does not
// read the root's file as well, which would register the technologies again
// under the same numbers and hide the ones read.
TEST_F(CatalogueFilesTest, ACatalogueReadFromAFileIsNotReadAgainFromItsRoot) {
    // The root holds a technology of its own, so a second read would be noticed: Root R1 could
    // then be found.
    WriteDevices({{"R", Technology("Root", "R1", "r")}});
    InstallLibrary("o");
    const QString other =
        WriteLib("other.ini", "[DEVICES]\nDEVICE_0=O\n\n[O]\nMANUFACTURER=Other\nFAMILY=O1\n"
                              "LIBRARY_NAME=o\n");
    TDeviceCatalogue catalogue([this] { return root; });
    QString error;
    ASSERT_TRUE(catalogue.ReadCatalogueFile(TDeviceCatalogue::kFirstId, other, error)) << error.toStdString();
    // A copy of the list taken before the lookups. Comparing it with the list after them shows
    // that no question added or replaced an entry.
    const std::vector<TTechObject*> read = catalogue.GetTechnologies();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(catalogue.FindTechnologyById(TDeviceCatalogue::kFirstId), read[0]);
    EXPECT_EQ(catalogue.FindTechnology("Other", "O1"), read[0]);
    EXPECT_EQ(catalogue.FindTechnology("Root", "R1"), nullptr);
    EXPECT_EQ(catalogue.GetTechnologies(), read);
}

TEST_F(CatalogueFilesTest, AnOldDeviceFileConvertsInPlaceWithItsBackup) {
    const QString path = Scratch("device.ini");
    const QByteArray old =
        "# technologies\n"
        "\"Acme\",\"Fast\",\"acme\",\"asym\",\"fpga\",\"DESTINATION\",\"Acme Inc\",\"c\",\"h\"\n"
        "\"Bad\",\"Line\",\"b\",\"s\",\"FPGA\",\"BOTH\",\"v\",\"c\"\n"
        "  \"Bolt\", \"Big, Wide\" ,\"bolt\",\"bs\",\"boltini\",\"gates\",\"source\",\"v\",\"c\","
        "\"h\",\"\"\n\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();

    TDeviceCatalogue converter([] { return QString(); });
    QString error;
    // One bad line does not make the conversion fail: the call returns true, and the text in error
    // names the line.
    ASSERT_TRUE(converter.ConvertDeviceFile(3000, path, error));
    EXPECT_EQ(error, "Error: Reading device file at line 3\n") << "a comment line counts";
    const std::vector<TTechObject*> converted = converter.GetTechnologies();
    ASSERT_EQ(converted.size(), 2u);
    const TTechObject* acme = converted[0];
    const TTechObject* bolt = converted[1];
    // Numbers are given only to accepted lines, so the refused one leaves no gap between 3000 and
    // 3001.
    EXPECT_EQ(acme->id, 3000);
    EXPECT_EQ(bolt->id, 3001);
    EXPECT_EQ(acme->type, TTechObject::kFpga);
    EXPECT_EQ(acme->form, kFormFpga);
    // The nine-field line names no ini file, and the result equals its third field; Bolt's longer
    // line supplies boltini. The number of passes is not in the line either and becomes 4.
    EXPECT_EQ(acme->iniFile, "acme");
    EXPECT_EQ(acme->direction, TTechObject::kDest);
    EXPECT_EQ(acme->numberOfPasses, 4);
    EXPECT_EQ(bolt->family, "Big, Wide");
    EXPECT_EQ(bolt->iniFile, "boltini");
    // The word gates stands for an ASIC in this form of file, and DESTINATION and source are
    // accepted whatever their case.
    EXPECT_EQ(bolt->type, TTechObject::kAsic);
    EXPECT_EQ(bolt->form, kFormAsic);
    EXPECT_EQ(bolt->direction, TTechObject::kSource);
    EXPECT_EQ(bolt->htmlPage, "h");

    // In place: the old file is kept as .old and the new form takes its name.
    TDeviceCatalogue inPlace([] { return QString(); });
    // A fresh catalogue is used so that the technologies converted above are not written a second
    // time.
    chooser.QueueAnswer({path});
    inPlace.ConvertDeviceFileInPlace();
    EXPECT_EQ(Read(path + ".old"), old);
    // The comma and the blank of the family name are kept in the section name, only in lower case.
    EXPECT_TRUE(Read(path).startsWith("[DEVICES]\r\nDEVICE_0=acme_fast\r\nDEVICE_1=bolt_big, wide\r\n"));
    EXPECT_TRUE(m_reporter->Messages().isEmpty());
    EXPECT_EQ(chooser.Requests().last().mode, TFileRequest::Mode::OpenOne);

    // A backup already there is never replaced, and nothing is written.
    const QByteArray written = Read(path);
    TDeviceCatalogue twice([] { return QString(); });
    chooser.QueueAnswer({path});
    twice.ConvertDeviceFileInPlace();
    EXPECT_EQ(m_reporter->Texts(), QStringList{"Cannot backup " + path + " because Generic message."});
    EXPECT_EQ(Read(path), written);
    EXPECT_EQ(Read(path + ".old"), old);

    TDeviceCatalogue cancelled([] { return QString(); });
    // No answer is queued, so the dialog counts as cancelled and the catalogue stays empty.
    cancelled.ConvertDeviceFileInPlace();
    EXPECT_TRUE(cancelled.GetTechnologies().empty());
}

// The command line's services (the order of the switches is the command
// line's own affair, tested with it).
TEST_F(CatalogueFilesTest, TheCommandLineDumpsAndConverts) {
    const QString dumped = Scratch("dumped.ini");
    chooser.QueueAnswer({dumped});
    // True asks for the dump and false, further down, for the conversion. Both take their path
    // from the chooser and return the program's exit status.
    EXPECT_EQ(RunDeviceFileService(true), 0);
    ASSERT_EQ(chooser.Requests().size(), 1);
    const QByteArray text = Read(dumped);
    // The test writes no device list of its own, so it checks only the start of the dump and one
    // later section.
    EXPECT_TRUE(text.startsWith("[DEVICES]\r\nDEVICE_0=generic_gate library\r\nDEVICE_1=gowin_gw1n\r\n"))
        << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("[lattice_ice40]\r\n"));

    const QString old = Scratch("old.ini");
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"Acme\",\"Fast\",\"acme\",\"s\",\"FPGA\",\"BOTH\",\"v\",\"c\",\"h\"\n");
    file.close();
    chooser.QueueAnswer({old});
    EXPECT_EQ(RunDeviceFileService(false), 0);
    EXPECT_EQ(chooser.Requests().last().mode, TFileRequest::Mode::OpenOne);
    EXPECT_TRUE(QFile::exists(old + ".old"));
    EXPECT_TRUE(Read(old).startsWith("[DEVICES]\r\nDEVICE_0=acme_fast\r\n"));
    EXPECT_TRUE(m_reporter->Messages().isEmpty());

    // Nothing written is no success: a cancelled dialog or a conversion whose
    // backup is already there ends the program with status 1.
    EXPECT_EQ(RunDeviceFileService(true), 1) << "cancelled";
    EXPECT_EQ(RunDeviceFileService(false), 1) << "cancelled";
    chooser.QueueAnswer({old});
    EXPECT_EQ(RunDeviceFileService(false), 1) << "the backup of the first conversion stays";
    EXPECT_EQ(m_reporter->Texts(), QStringList{"Cannot backup " + old + " because Generic message."});
}

// One ini file with the warnings expected for it, in the order in which they are printed; the name
// marks a failing case in the test output.
struct ReportCase {
    const char* name;
    QByteArray ini;
    QStringList warnings;
};

TEST_F(CatalogueFilesTest, TheIniFileCheckWhenAskedFor) {
    // In the second case the parts are B, A, B: B is a duplicate, and the order breaks at number 0
    // because B comes before A. The warning about missing defaults appears twice since B is listed
    // twice, and the selection that names only B does not cover B with speed -1.
    const ReportCase cases[] = {
        {"one part, two speeds, one selection",
         "[PARTS]\nPART_0=XC7A35T\n[SPEEDS]\nSPEED_0=-1\nSPEED_1=-2\n[EXCLUDE_GATES]\nEXCLUDE_GATE_0=CARRY4\n"
         "[AUTO_SELECTIONS]\nAUTO_SELECTION_0=XC7A35T,-1\n",
         {"Warning: No wireloads found in ini file", "Warning: No packages found",
          "Warning: Only 1 default Part is listed.  This means you have only selected the",
          "\tdefault part for the technolgy, and not the default wireloads for a given part etc.."}},
        {"duplicates, order, missing defaults",
         "[PARTS]\nPART_0=B\nPART_1=A\nPART_2=B\n[SPEEDS]\nSPEED_0=-1\n[PACKAGES]\nPACKAGE_0=Q\nPACKAGE_1=P\n"
         "[WIRE_LOADS]\nWIRE_LOAD_0=w\n[EXCLUDE_GATES]\nEXCLUDE_GATE_0=X\n"
         "[AUTO_SELECTIONS]\nAUTO_SELECTION_0=A,-1\nAUTO_SELECTION_1=A,-1,,P\nAUTO_SELECTION_2=B\n",
         {"Warning: Parts array contains duplicates",
          "Warning: Parts array out of alphabetical order starting at number: 0",
          "Warning: Part: B with Speed: -1 has no defaults.",
          "Warning: Part: B with Speed: -1 has no defaults.",
          "Warning: Wireloads exists in the ini file, but not the library.",
          "Warning: Package array out of alphabetical order starting at number: 0",
          "Warning: Your first default Part: A Speed: -1 Wireload: \"\" Package: \"\" CIM: \"\" BTW: \"\"  "
          "is only "
          "listed once",
          "\tThis means you set the default part, speed and wireload for the technology only.  This default "
          "setting",
          "\twill not be used otherwise."}},
        {"nothing listed",
         "[OTHER]\nX=1\n",
         {"Warning: No parts found", "Warning: No speeds found", "Warning: No wireloads found in ini file",
          "Warning: No packages found", "Warning: No exclude gates found", "Warning: No defaults found"}},
    };
    // The check runs only while this engine variable is set, so it must be on before the loop asks
    // for a list.
    Eval("set debug_ini_files 1");
    for (const ReportCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each round needs a new catalogue, so that nothing kept from the previous a.ini can
        // answer. It may be built before the files are written, as it reads them only when asked.
        TDeviceCatalogue catalogue([this] { return root; });
        WriteDevices({{"A", Technology("Acme", "Fast", "a")}});
        const QString path = WriteLib("a.ini", test.ini);
        m_environment->Clear();
        // The returned list does not matter here; asking for it makes the catalogue read the ini
        // file, and the check comes with that.
        catalogue.GetDeviceList(TTechnologyCatalogue::DeviceList::Parts, "Acme", "Fast");
        // The whole report arrives as one recorded entry with line breaks inside, so it is split
        // before the comparison.
        ASSERT_EQ(m_environment->Lines().size(), 1);
        QStringList lines = m_environment->Lines().first().split('\n');
        EXPECT_EQ(lines.takeFirst(), "Info: Verifying ini file: " + path);
        EXPECT_EQ(lines.takeFirst(),
                  "Info: ================================================================");
        // The report ends with a line break, which leaves an empty last piece. With this and the
        // two heading lines taken off, exactly the warnings remain.
        EXPECT_EQ(lines.takeLast(), "");
        EXPECT_EQ(lines, test.warnings);
    }
    // The ini file of the last case is still in place and would give six warnings, so the silence
    // below comes from the variable being off.
    Eval("set debug_ini_files 0");
    TDeviceCatalogue quiet([this] { return root; });
    m_environment->Clear();
    quiet.GetDeviceList(TTechnologyCatalogue::DeviceList::Parts, "Acme", "Fast");
    EXPECT_TRUE(m_environment->Lines().isEmpty());
}

} // namespace
