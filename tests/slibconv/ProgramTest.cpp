// The program slibconv and its entry slibconv_main: arguments, files in the
// current folder, exit status, and what a failed run leaves behind.

#include "ConversionRun.h"
#include "common/test_environment.h"
#include "slibconv/SlibConvert.h"
#include "slibconv/slibconv_main.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using slibconv_test::ConversionRun;
using slibconv_test::ReadFile;
using slibconv_test::RunProgram;
using slibconv_test::WriteFile;

namespace {

// Runs the built program as a child process in scratch folders, and calls slibconv_main and
// ConvertSlibFile inside the test process. A test fills a folder with an input and perhaps a
// configuration or earlier outputs, then compares status, messages and files. Listing the folder
// afterwards is what reveals a leftover temporary file. The calls in process touch the current
// folder and the standard streams, which the whole test program shares, so RunMain puts them back.
const std::string kProgram = SLIBCONV_PROGRAM;
// The smallest input that converts without messages of its own: one symbol with one line.
const std::string kGood = "LIBRARY(l) {\nSYMBOL(NEW) {\nLINE(0, 0, 1, 0)\n}\n}\n";

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    // Directory order is not fixed; sorting lets callers compare with a literal list in
    // alphabetical order.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ProgramTest, AnyOtherArgumentCountIsAUsageError) {
    const std::string folder = halvaro_test::MakeScratchDir("usage");
    // No argument and two arguments. The first list spells out its type so that the second braced
    // list becomes a vector as well.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, {"a.slib", "b.slib"}}) {
        const ConversionRun run = RunProgram(kProgram, arguments, folder);
        EXPECT_EQ(run.status, 1);
        // The usage line repeats the program path exactly as it was called.
        EXPECT_EQ(run.err, "Usage: " + kProgram + " slib\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_TRUE(FilesIn(folder).empty());
}

TEST(ProgramTest, AnInputThatCannotBeReadLeavesEarlierOutputAlone) {
    const std::string folder = halvaro_test::MakeScratchDir("unreadable");
    WriteFile(folder + "/output.sym", "earlier");
    // A folder with an input's name: the path exists, so the failure differs from that of a
    // missing file.
    fs::create_directory(folder + "/lib.slib");
    ConversionRun run = RunProgram(kProgram, {"missing.slib"}, folder);
    EXPECT_EQ(run.status, 1);
    // The configuration is looked up before the input is opened, so its message comes first even
    // when the input is missing.
    EXPECT_EQ(run.err,
              "missing slibconv.conf: reverting to defaults\nmissing.slib: No such file or directory\n");
    run = RunProgram(kProgram, {"lib.slib"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "missing slibconv.conf: reverting to defaults\nlib.slib: Is a directory\n");
    run = RunProgram(kProgram, {""}, folder);
    EXPECT_EQ(run.status, 1);
    // With an empty argument the message has no "name: " in front.
    EXPECT_EQ(run.err, "missing slibconv.conf: reverting to defaults\nNo such file or directory\n");
    EXPECT_EQ(ReadFile(folder + "/output.sym"), "earlier");
}

TEST(ProgramTest, AFailedConversionLeavesEarlierOutputWhole) {
    const std::string folder = halvaro_test::MakeScratchDir("failed");
    WriteFile(folder + "/output.sym", "earlier sym");
    WriteFile(folder + "/output.slib", "earlier slib");
    // Asks for output.slib besides output.sym, and its presence keeps the "missing slibconv.conf"
    // line out of the expected errors.
    WriteFile(folder + "/slibconv.conf", "slib_file yes\n");
    // The clean-up of the crowded symbol fails while both files are being written.
    WriteFile(folder + "/lib.slib", "LIBRARY(l) {\n" + slibconv_test::PinsOnALine("CROWDED", 4000) + "}\n");
    const ConversionRun run = RunProgram(kProgram, {"lib.slib"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "symbol CROWDED has too many elements\n");
    // The failure comes in the middle of writing, so the earlier contents survive only if new
    // output takes its final name after the whole conversion has succeeded.
    EXPECT_EQ(run.sym, "earlier sym");
    EXPECT_EQ(run.slib, "earlier slib");
    // Exactly the four files put there: a temporary left by the failed run would show up here.
    EXPECT_EQ(FilesIn(folder),
              (std::vector<std::string>{"lib.slib", "output.slib", "output.sym", "slibconv.conf"}));
}

TEST(ProgramTest, AnOutputThatCannotReplaceItsTargetFailsTheRun) {
    const std::string folder = halvaro_test::MakeScratchDir("blocked");
    // A file cannot replace a folder, so the conversion itself succeeds and the run fails at its
    // last step.
    fs::create_directory(folder + "/output.sym");
    WriteFile(folder + "/lib.slib", kGood);
    const ConversionRun run = RunProgram(kProgram, {"lib.slib"}, folder);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "missing slibconv.conf: reverting to defaults\noutput.sym: Is a directory\n");
    // The folder still stands and the finished but unplaced output is gone.
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"lib.slib", "output.sym"}));
}

TEST(ProgramTest, AnExistingOutputIsReplacedAndKeepsItsPermissions) {
    const std::string folder = halvaro_test::MakeScratchDir("replace");
    WriteFile(folder + "/output.sym", "earlier");
    // Read and write for the owner and read for the group is not what a new file usually gets, so
    // a replacement that did not take over the old permissions would be noticed.
    fs::permissions(folder + "/output.sym",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteFile(folder + "/lib.slib", kGood);
    const ConversionRun run = RunProgram(kProgram, {"lib.slib"}, folder);
    EXPECT_EQ(run.status, 0);
    ASSERT_TRUE(run.sym);
    EXPECT_TRUE(run.sym->starts_with("symlib 1.0 noname 1 16 20\n"));
    EXPECT_EQ(fs::status(folder + "/output.sym").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Runs slibconv_main in the folder, in this process, with its streams caught.
ConversionRun RunMain(const std::string& folder) {
    // The current folder belongs to the whole process, so it is saved here and restored before the
    // outputs are read.
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    std::ostringstream out;
    std::ostringstream err;
    // rdbuf returns the old buffer. It has to be put back before out and err are destroyed, or the
    // standard streams would write to dead buffers.
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    // argv takes pointers to writable characters, which string literals are not, hence the local
    // arrays. The closing null follows the convention of main.
    char program[] = "slibconv";
    char input[] = "lib.slib";
    char* argv[] = {program, input, nullptr};
    ConversionRun run;
    run.status = slibconv_main(2, argv);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    fs::current_path(previous);
    run.out = out.str();
    run.err = err.str();
    slibconv_test::ReadOutputs(folder, run);
    return run;
}

// Runs four conversions in one process and looks for traces of an earlier one in a later one:
// variables, symbols, the line count, the scale and the state of error recovery.
TEST(ProgramTest, ConversionsInOneProcessShareNothing) {
    const std::string first = halvaro_test::MakeScratchDir("first");
    WriteFile(first + "/slibconv.conf", "scale 20\n");
    WriteFile(first + "/lib.slib", "x = 1\n?\nLIBRARY(a) {\nSYMBOL(A) {\nLINE(0, 0, x, 0)\n}\n}\n");
    const std::string second = halvaro_test::MakeScratchDir("second");
    WriteFile(second + "/lib.slib", "\n?\nLIBRARY(b) {\nSYMBOL(B) {\nLINE(0, 0, x, 0)\n}\n}\n");

    const ConversionRun one = RunMain(first);
    EXPECT_EQ(one.err, "2: syntax error\n");
    EXPECT_EQ(one.status, 1);
    // The same folder without the '?': the failed run must not affect it. With scale 20 the line
    // to x = 1 ends at 20 instead of 10.
    WriteFile(first + "/lib.slib", "x = 1\nLIBRARY(a) {\nSYMBOL(A) {\nLINE(0, 0, x, 0)\n}\n}\n");
    EXPECT_EQ(RunMain(first).sym, "symlib 1.0 noname 1 16 18\nsymref       44 A\n"
                                  "symbol A * DEF \\\n\tpath 0 0 20 0 \\\n\tattrdsp @name -lc 10 -4 10 \\\n"
                                  "\tattrdsp @cell -uc 10 4 10\n");

    const ConversionRun two = RunMain(second);
    EXPECT_EQ(two.err, "missing slibconv.conf: reverting to defaults\n2: syntax error\n");
    WriteFile(second + "/lib.slib", "LIBRARY(b) {\nSYMBOL(B) {\nLINE(0, 0, x, 0)\n}\n}\n");
    const ConversionRun again = RunMain(second);
    // x was set only in the first folder's input, so it must be unknown here. B then loses its one
    // line.
    EXPECT_EQ(again.err, "missing slibconv.conf: reverting to defaults\n3: no variable x\n"
                         "symbol B has no elements\n");
    // A symbol without elements is still counted and written.
    EXPECT_EQ(again.out, ".\n1 symbols converted\n");
    ASSERT_TRUE(again.sym);
    // Symbol A of the earlier conversion must not reappear in this output.
    EXPECT_EQ(again.sym->find("symbol A"), std::string::npos);
}

TEST(ProgramTest, AFileConvertsIntoAnotherFolderWithoutChangingTheCurrentOne) {
    const std::string source = halvaro_test::MakeScratchDir("source");
    const std::string target = halvaro_test::MakeScratchDir("target");
    WriteFile(source + "/lib.slib", kGood);
    // The configuration lies beside the outputs, not beside the input. The empty error text below
    // shows that it was found there.
    WriteFile(target + "/slibconv.conf", "slib_file yes\n");
    const fs::path before = fs::current_path();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(slibconv::ConvertSlibFile(source + "/lib.slib", target, out, err), 0);
    // The target folder is used by its path; a change of the current folder would disturb the rest
    // of the process.
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(FilesIn(target), (std::vector<std::string>{"output.slib", "output.sym", "slibconv.conf"}));
    // output.slib keeps the coordinates as written, with six decimals, where output.sym would have
    // them scaled to 10.
    EXPECT_EQ(ReadFile(target + "/output.slib"),
              "library(l) {\nsymbol(NEW){\nline(0.000000,0.000000,1.000000,0.000000);\n}\n\n}\n");
}

} // namespace
