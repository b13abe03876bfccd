// `source` as the read script sends it for constraint files: the format and
// library of the file's entry in the input list before the file, Tcl's own
// options kept.

#include "db_fixture.h"

#include <filesystem>
#include <fstream>

namespace engine_test {

class SourceCommandTest : public DbFixture {
protected:
    // A constraint script in the scratch folder that records where it ran.
    std::string WriteScript(const std::string& name) {
        const std::string path = work_dir_ + "/" + name;
        std::ofstream(path) << "set sourced [info script]\nset here [info level]\n";
        return path;
    }
};

TEST_F(SourceCommandTest, FormatAndLibraryOfTheEntryAreTakenTheRestGoesToTcl) {
    const std::string plain = WriteScript("top.ctr");
    // A path with a blank and a bracket, given as one braced word.
    std::filesystem::create_directories(work_dir_ + "/odd dir[1]");
    const std::string odd = WriteScript("odd dir[1]/top.ctr");
    struct Case {
        std::string command;
        std::string file;
    };
    const Case cases[] = {
        {"source " + plain, plain},
        {"source  -format CTR " + plain, plain},
        {"source  -format ctr -work lib1 " + plain, plain},
        {"source -work lib1 -encoding utf-8 " + plain, plain},
        {"source  -format CTR -work lib1 {" + odd + "}", odd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(Eval("unset -nocomplain sourced here"), TCL_OK);
        ASSERT_EQ(Eval(c.command), TCL_OK) << Result();
        EXPECT_EQ(TclVar("sourced"), c.file);
        EXPECT_EQ(TclVar("here"), "0") << "the script runs at the caller's level";
    }
}

TEST_F(SourceCommandTest, OtherFormatsAndMissingValuesAreRefused) {
    const std::string plain = WriteScript("top.ctr");
    struct Case {
        std::string command;
        std::string message;
    };
    const Case cases[] = {
        {"source -format VHDL " + plain,
         "Error: source: -format VHDL: only constraint files (CTR) are sourced"},
        {"source -work " + plain, "Error: source: -work needs a value before the file name"},
        {"source -format " + plain, "Error: source: -format needs a value before the file name"},
        {"source " + work_dir_ + "/missing.ctr", "couldn't read file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(Eval("unset -nocomplain sourced"), TCL_OK);
        EXPECT_EQ(Eval(c.command), TCL_ERROR);
        EXPECT_NE(Result().find(c.message), std::string::npos) << Result();
        EXPECT_EQ(TclVar("sourced"), "<missing>");
    }
}

} // namespace engine_test
