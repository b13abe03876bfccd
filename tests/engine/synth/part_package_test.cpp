// A part comes in some packages only: the catalogue says which (for iCE40
// exactly what nextpnr-ice40 accepts), and a pair the part cannot have is
// refused before any tool runs.

#include "engine/core/install_root.h"
#include "engine/tech/part_packages.h"
#include "synth_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine_test {

namespace fs = std::filesystem;
using zorovure::tech::CheckPartPackage;
using zorovure::tech::PackagesOfPart;

// Reads parts and packages straight from the installed catalogue file, so the sweep below does not
// depend on PackagesOfPart, the function it checks.
class PartPackageTest : public SynthFixture {
protected:
    // The entries of a list section of lib/ice40.ini ("PART_0=...").
    static std::vector<std::string> CatalogueList(const std::string& key) {
        // A file that cannot be opened gives an empty list rather than an error; the sweep's check
        // for nine parts is what notices it.
        std::ifstream in(std::string(HALVARO_INSTALL_ROOT) + "/lib/ice40.ini");
        std::vector<std::string> values;
        // Keys are matched at the start of a line, whatever section the line stands in, and values
        // keep the file's order. "PART_0=iCE40UP5K" asked for as PART gives iCE40UP5K.
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key + "_", 0) == 0 && line.find('=') != std::string::npos)
                values.push_back(line.substr(line.find('=') + 1));
        return values;
    }
};

TEST_F(PartPackageTest, PairsAreJudgedByTheCatalogue) {
    struct Case {
        const char* part;
        const char* package;
        bool fits;
    };
    // Letter case and a leading dash do not matter. An empty part, an empty package, "None" and a
    // part the catalogue does not know all pass, because there is then no pair to judge.
    for (const Case& c :
         {Case{"iCE40UP5K", "CT256", false}, Case{"iCE40UP5K", "SG48", true},
          Case{"iCE40UP5K", "-UWG30", true}, Case{"iCE40hx8k", "ct256", true},
          Case{"iCE40LP384", "TQ144", false}, Case{"iCE40HX8K", "None", true}, Case{"", "CT256", true},
          Case{"iCE40HX8K", "", true}, Case{"iCE40XX9K", "CT256", true}}) {
        SCOPED_TRACE(std::string(c.part) + " " + c.package);
        std::string error;
        EXPECT_EQ(CheckPartPackage("optimize", "ice40", c.part, c.package, error), c.fits) << error;
    }
    std::string error;
    // Asserted, since the text below means something only after a refusal. The dash of "-CT256" is
    // gone from the message.
    ASSERT_FALSE(CheckPartPackage("optimize", "ice40", "iCE40UP5K", "-CT256", error));
    EXPECT_EQ(error, "Error: optimize: iCE40UP5K does not come in package CT256; its packages: SG48, UWG30");
    EXPECT_FALSE(PackagesOfPart("ecp5", "LFE5U-25F"));
}

// Every part with every package of the catalogue, against nextpnr-ice40's
// own list (about 150 short runs that stop at the package check).
TEST_F(PartPackageTest, Ice40CatalogueAgreesWithNextpnr) {
    const std::string json = work_dir_ + "/empty.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // nextpnr opens it.
    std::ofstream(json) << "{\"modules\":{}}\n";
    const std::vector<std::string> parts = CatalogueList("PART"), packages = CatalogueList("PACKAGE");
    // Stops an unread catalogue from passing as a loop with nothing to compare.
    ASSERT_EQ(parts.size(), 9u);
    for (const std::string& part : parts) {
        const auto listed = PackagesOfPart("ice40", part);
        ASSERT_TRUE(listed) << part;
        // Dropping the five letters of "iCE40" and lowering the rest gives the device option:
        // iCE40HX8K becomes --hx8k.
        std::string device = part.substr(5);
        for (char& c : device)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& package : packages) {
            std::string lower = package;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::vector<std::string> output;
            // The exit status is ignored and the message alone decides. If the program did not
            // start, the output would stay empty and pairs outside the catalogue would fail the
            // comparison below.
            RunProgram("nextpnr-ice40", {"--" + device, "--package", lower, "--json", json}, &output);
            bool unsupported = false;
            for (const std::string& line : output)
                unsupported = unsupported || line.find("Unsupported package") != std::string::npos;
            const bool inCatalogue = std::find(listed->begin(), listed->end(), package) != listed->end();
            EXPECT_EQ(inCatalogue, !unsupported) << part << " " << package;
        }
    }
}

TEST_F(PartPackageTest, AnImpossiblePairIsRefusedBeforeAnyToolRuns) {
    ASSERT_EQ(Eval("read -format Verilog {" + FixturePath("counter.v") + "}"), TCL_OK) << Result();
    ASSERT_EQ(Eval("set part iCE40UP5K; set package CT256"), TCL_OK);
    // Cleared after the read, so the search for Yosys below sees just what came later.
    ClearTranscript();
    EXPECT_EQ(Eval("optimize -target ice40"), TCL_ERROR);
    EXPECT_EQ(Result(),
              "Error: optimize: iCE40UP5K does not come in package CT256; its packages: SG48, UWG30");
    EXPECT_EQ(View("work", "counter", "netlist"), nullptr);
    EXPECT_FALSE(TranscriptHas("Yosys"));

    const std::string netlist = work_dir_ + "/counter_net.json";
    // An existing input file leaves the pair as the reason for the refusal.
    std::ofstream(netlist) << "{\"modules\":{}}\n";
    EXPECT_EQ(Eval("place_and_route {" + netlist + "} -target ice40"), TCL_ERROR);
    EXPECT_EQ(Result(),
              "Error: place_and_route: iCE40UP5K does not come in package CT256; its packages: SG48, UWG30");
    for (const char* extension : {".par", ".asc", ".bin"})
        EXPECT_FALSE(fs::exists(work_dir_ + "/counter_net" + extension)) << extension;
    EXPECT_FALSE(TranscriptHas("nextpnr"));

    // The flow bar's Run Flow stops before its read.
    ASSERT_EQ(SetupSemiAuto(interp_), TCL_OK) << Result();
    ASSERT_EQ(Eval("set target ice40"), TCL_OK);
    EXPECT_EQ(Eval("_gc_run_init"), TCL_ERROR);
    EXPECT_EQ(Result(),
              "Error: check_device: iCE40UP5K does not come in package CT256; its packages: SG48, UWG30");
    // Changing the package alone lets the same command through, and the dashed spelling works from
    // an engine variable too.
    ASSERT_EQ(Eval("set package -SG48"), TCL_OK);
    EXPECT_EQ(Eval("_gc_run_init"), TCL_OK) << Result();
}

} // namespace engine_test
