/*
 * Shared steps of the timing tests: load a netlist or map the demo, put constraints on its ports,
 * analyze it and look up results. The helpers work on the present design, so a design must be read
 * before attributes are set or Analyze is called.
 */
#include "timing_fixture.h"

#include "engine/db/attributes.h"
#include "engine/timing/timing_constraints.h"

#include <algorithm>

namespace engine_test {

using namespace zorovure::timing;

void TimingFixture::TearDown() {
    // Constraints set by a test live outside the fixture and would otherwise reach the next test.
    SetConstraints(nullptr);
    SynthFixture::TearDown();
}

std::string TimingFixture::TimingFixturePath(const std::string& name) {
    return std::string(HALVARO_TEST_DATA_DIR) + "/timing/fixtures/" + name;
}

void TimingFixture::ReadIce40Netlist(const std::string& file, const std::string& top) {
    ASSERT_EQ(Eval("load_library ice40"), TCL_OK) << Result();
    ASSERT_EQ(Eval("read -technology ice40 -design " + top + " {" + TimingFixturePath(file) + "}"), TCL_OK)
        << Result();
}

void TimingFixture::MapDemo(const std::string& hierarchy) {
    ReadDemo();
    ASSERT_EQ(Eval("optimize -target ice40 -chip -hierarchy " + hierarchy), TCL_OK) << Result();
}

void TimingFixture::SetPortAttribute(const std::string& port, const std::string& name,
                                     const std::string& value) {
    void* object = hier_view_find_port_by_name(app_get_present_design(0), port.c_str());
    ASSERT_NE(object, nullptr) << port;
    ASSERT_TRUE(zorovure::db::SetAttribute(object, name, value));
}

std::shared_ptr<const Analysis> TimingFixture::Analyze(const PathFilter& filter) {
    TimingSession& session = TimingSession::Get();
    // Analyze works on the session's current graph, so the graph is requested first.
    session.Graph(app_get_present_design(0));
    return session.Analyze(filter);
}

const PathEnd* TimingFixture::EndAt(const Analysis& analysis, const std::string& node) {
    for (const PathEnd& end : analysis.ends)
        if (analysis.graph.NodeName(end.node) == node)
            return &end;
    // Null means that no timed path ends at the node.
    return nullptr;
}

double TimingFixture::LatestArrival(const Analysis& analysis) {
    double latest = 0;
    // Subtracting the launch time removes the clock's offset: r2/D gives 1356 + 21 = 1377.
    for (const PathEnd& end : analysis.ends)
        latest = std::max(latest, end.arrival - end.launchTime + end.setup);
    return latest;
}

std::string TimingFixture::TranscriptText() const {
    std::string text;
    for (const std::string& line : Transcript())
        text += line + "\n";
    return text;
}

} // namespace engine_test
