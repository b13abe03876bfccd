// Each step's Yosys is started before the step needs it (while a read
// analyses its files, and while each step runs for the next), and the step
// runs in it; one that no longer fits is not used.

#include "engine/runner/tool_runner.h"
#include "synth_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace engine_test {

namespace {

namespace fs = std::filesystem;

struct Launches {
    int started = 0, ended = 0;
    // Steps whose Yosys ended with no Yosys waiting for the next step.
    int endedAlone = 0;
};

Launches Count(const std::string& log) {
    Launches count;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        count.started += line == "started";
        count.ended += line != "started";
        count.endedAlone += line == "ended alone";
    }
    return count;
}

// The launches once the Yosys started after the last step has logged itself.
Launches Settled(const std::string& log) {
    Launches count = Count(log);
    for (int tries = 0; tries < 500 && count.started != count.ended + 1; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        count = Count(log);
    }
    return count;
}

} // namespace

class PreparedYosysTest : public SynthFixture {};

TEST_F(PreparedYosysTest, EveryStepRunsInTheYosysStartedBeforeIt) {
    const auto yosys = zorovure::runner::FindProgram("yosys", nullptr);
    ASSERT_TRUE(yosys);
    // Logs each launch, and each end of a Yosys that ran; one ended unused is
    // killed with its shell and logs no end. A Yosys that ran a step logs its
    // end once another one waits beside it (more launches than ends, itself
    // and the waiting one), or after three seconds as ending alone.
    const std::string log = work_dir_ + "/launches.log", wrapper = work_dir_ + "/yosys";
    std::ofstream(wrapper) << "#!/bin/sh\nlog='" << log << "'\necho started >> \"$log\"\n'" << *yosys
                           << "' \"$@\"\nstatus=$?\n"
                           << "waiting() { [ $(grep -c started \"$log\") -ge $(($(grep -vc started \"$log\") + 2)) ]; }\n"
                           << "tries=0\nuntil waiting || [ $tries -ge 300 ]; do sleep 0.01; tries=$((tries + 1)); done\n"
                           << "if waiting; then echo ended >> \"$log\"; else echo 'ended alone' >> \"$log\"; fi\n"
                           << "exit $status\n";
    fs::permissions(wrapper, fs::perms::owner_all);
    ScopedEnv env("HALVARO_YOSYS", wrapper.c_str());
    const std::string out = work_dir_ + "/counter";
    for (const std::string& command :
         {"read -design counter {" + FixturePath("counter.v") + "}", std::string("optimize -target ice40"),
          "write -format EDIF {" + out + ".edf}", "write -format Verilog {" + out + ".v}"})
        ASSERT_EQ(Eval(command), TCL_OK) << command << ": " << Result();
    const Launches launches = Settled(log);
    EXPECT_GE(launches.ended, 4);
    EXPECT_EQ(launches.started, launches.ended + 1) << "none started in vain, one waiting";
    EXPECT_EQ(launches.endedAlone, 0) << "the next step's Yosys starts while a step runs";
    EXPECT_TRUE(fs::file_size(out + ".edf") > 0 && fs::file_size(out + ".v") > 0);
}

} // namespace engine_test
