// GHDL runs made at the same time read in the transcript as if they had run
// one after the other, up to the first that failed.

#include "../db/db_fixture.h"
#include "engine/flow/tools.h"

#include <filesystem>
#include <fstream>

namespace engine_test {

namespace {

namespace fs = std::filesystem;
using zorovure::flow::GhdlJob;
using zorovure::flow::RunGhdlJobs;
using zorovure::flow::ToolRun;

} // namespace

class GhdlJobsTest : public DbFixture {
protected:
    // A GHDL that prints "<word> done" for its first argument, the first job
    // last; "fails" ends with an error.
    void FakeGhdl() {
        ghdl_ = work_dir_ + "/ghdl";
        std::ofstream(ghdl_) << "#!/bin/sh\n"
                                "case \"$1\" in\n"
                                "  first) sleep 0.3 ;;\n"
                                "  fails) echo \"x.vhd:3:1: error: $1 is not synthesisable\" >&2; exit 1 ;;\n"
                                "esac\n"
                                "echo \"x.vhd:1:1:warning: $1 done\" >&2\n";
        fs::permissions(ghdl_, fs::perms::owner_all);
    }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> lines;
        for (const std::string& line : Transcript())
            if (line.find(" done") != std::string::npos || line.find("Error") != std::string::npos)
                lines.push_back(line.substr(line.find(": ") + 2));
        return lines;
    }
    std::string ghdl_;
};

TEST_F(GhdlJobsTest, OutputFollowsTheJobsOrderAndStopsAtTheFirstFailure) {
    FakeGhdl();
    ScopedEnv env("HALVARO_GHDL", ghdl_.c_str());
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> shown;
        std::vector<bool> ok;
    };
    const Case cases[] = {
        {{"first", "second", "third"},
         {"Warning: first done", "Warning: second done", "Warning: third done"},
         {true, true, true}},
        {{"second", "fails", "first"},
         {"Warning: second done", "Error: fails is not synthesisable"},
         {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[1]);
        ClearTranscript();
        std::vector<GhdlJob> jobs;
        for (const std::string& word : c.words)
            jobs.push_back({{word}});
        const std::vector<ToolRun> runs = RunGhdlJobs(jobs);
        ASSERT_EQ(runs.size(), c.words.size());
        for (size_t i = 0; i < runs.size(); ++i)
            EXPECT_EQ(runs[i].ok, c.ok[i]) << c.words[i];
        EXPECT_EQ(Warnings(), c.shown);
    }
}

} // namespace engine_test
