// View Critical Path Schematic: report_delay -show_schematic builds records
// that walk the worst path pin by pin and net by net, entering and leaving the
// hierarchical instances on the way, and hands them to the schematic viewer.

#include "engine/api/hilight_path.h"
#include "engine/api/timing.h"
#include "timing_fixture.h"

#include <algorithm>

namespace engine_test {

namespace {

std::vector<void*> g_highlighted;

void Highlight(void* view) {
    g_highlighted.push_back(view);
}

struct Record {
    hilightPathRec* record;
    int type;
    void* object;
};

std::vector<Record> CurrentRecords() {
    std::vector<Record> records;
    lsGen gen = lsStart(dly_get_hilight_path());
    for (lsGeneric item = nullptr; lsNext(gen, &item, LS_NH) == LS_OK;) {
        auto* record = static_cast<hilightPathRec*>(item);
        records.push_back({record, hilightPathRec_get_type(record), hilightPathRec_get_object(record)});
    }
    lsFinish(gen);
    return records;
}

std::vector<std::string> DelayTexts(hilightPathRec* record, int code) {
    std::vector<std::string> texts;
    lsGen gen = lsStart(hilightPathRec_get_delay_info(record, code));
    for (lsGeneric item = nullptr; lsNext(gen, &item, LS_NH) == LS_OK;)
        texts.emplace_back(static_cast<const char*>(item));
    lsFinish(gen);
    return texts;
}

void* InnerNet(void* pin) {
    return hier_port_get_net(hier_portinst_get_port(pin));
}

} // namespace

class HighlightPathTest : public TimingFixture {
protected:
    void SetUp() override {
        TimingFixture::SetUp();
        g_highlighted.clear();
        vorta_register_schematic_viewer(nullptr, Highlight, nullptr, nullptr);
    }
};

TEST_F(HighlightPathTest, CriticalPathRecordsWalkAConnectedPathThroughTheHierarchy) {
    MapDemo("preserve");
    void* view = app_get_present_design(0);
    // The front end's command sequence.
    ASSERT_EQ(Eval("set report_delay_slack_threshold 1000.0"), TCL_OK);
    ASSERT_EQ(Eval("report_delay -num_paths 1 -show_schematic 1 -critical_paths"), TCL_OK) << Result();
    ASSERT_EQ(Eval("set report_delay_slack_threshold 0"), TCL_OK);
    EXPECT_EQ(g_highlighted, std::vector<void*>{view});
    EXPECT_EQ(ConvertAndFindHierJumps(view), 1);
    EXPECT_EQ(ConvertAndFindHierJumps(View("work", "demo_top", "rtl")), 0);

    const std::vector<Record> records = CurrentRecords();
    ASSERT_FALSE(records.empty());
    std::vector<void*> scope{view};
    const Record* previous = nullptr;
    int enters = 0, pins = 0;
    std::vector<const Record*> points; // ports and pins in order
    // The net a record leaves the walk on.
    const auto netAfter = [](const Record& r) {
        switch (r.type) {
        case HILIGHT_PORT:
            return hier_port_get_net(r.object);
        case HILIGHT_NET:
            return r.object;
        case HILIGHT_ENTER_HIERARCHY:
            return InnerNet(r.object);
        default:
            return hier_portinst_get_net(r.object);
        }
    };
    for (const Record& r : records) {
        SCOPED_TRACE(std::to_string(r.type) + " " + Name(r.object));
        // Every step follows a net, or goes from a cell's input to its output.
        const bool alongNet = previous && previous->type == HILIGHT_NET;
        switch (r.type) {
        case HILIGHT_PORT:
            EXPECT_EQ(hier_port_get_owner(r.object), scope.back());
            if (alongNet) {
                EXPECT_EQ(hier_port_get_net(r.object), previous->object);
            }
            points.push_back(&r);
            break;
        case HILIGHT_NET:
            EXPECT_EQ(hier_net_get_owner(r.object), scope.back());
            ASSERT_NE(previous, nullptr);
            EXPECT_EQ(netAfter(*previous), r.object);
            break;
        case HILIGHT_PIN:
            EXPECT_EQ(hier_inst_get_owner(hier_portinst_get_owner(r.object)), scope.back());
            if (alongNet) {
                EXPECT_EQ(hier_portinst_get_net(r.object), previous->object);
            } else if (previous && previous->type == HILIGHT_PIN) {
                EXPECT_EQ(hier_portinst_get_owner(r.object), hier_portinst_get_owner(previous->object));
            }
            ++pins;
            points.push_back(&r);
            break;
        case HILIGHT_ENTER_HIERARCHY: {
            void* inst = hier_portinst_get_owner(r.object);
            EXPECT_EQ(hier_inst_get_owner(inst), scope.back());
            if (alongNet) {
                EXPECT_EQ(hier_portinst_get_net(r.object), previous->object);
            }
            scope.push_back(hier_inst_get_defining_view(inst));
            ++enters;
            break;
        }
        case HILIGHT_LEAVE_HIERARCHY:
            ASSERT_GT(scope.size(), 1u);
            if (alongNet) {
                EXPECT_EQ(InnerNet(r.object), previous->object);
            }
            EXPECT_EQ(hier_inst_get_defining_view(hier_portinst_get_owner(r.object)), scope.back());
            scope.pop_back();
            break;
        default:
            ADD_FAILURE() << "record type " << r.type;
        }
        previous = &r;
    }
    EXPECT_EQ(scope.size(), 1u);
    EXPECT_GT(enters, 0);
    EXPECT_GT(pins, 2);
    // From a start point (an input or a register's output) to an end point.
    ASSERT_GE(points.size(), 2u);
    const Record& first = *points.front();
    const Record& last = *points.back();
    EXPECT_TRUE(first.type == HILIGHT_PORT
                    ? hier_port_get_direction(first.object) == 0
                    : hier_port_get_direction(hier_portinst_get_port(first.object)) == 1);
    EXPECT_TRUE(last.type == HILIGHT_PORT
                    ? hier_port_get_direction(last.object) == 1
                    : hier_port_get_direction(hier_portinst_get_port(last.object)) == 0);
}

TEST_F(HighlightPathTest, PinRecordsCarryTheirStageDelayAndTexts) {
    ReadIce40Netlist("cases.v", "cases");
    ASSERT_EQ(Eval("set report_delay_format_style %.3f"), TCL_OK);
    ASSERT_EQ(Eval("report_delay -num_paths 1 -show_schematic 1 -longest_path -from {r1} -to {r2}"), TCL_OK)
        << Result();
    const std::vector<Record> records = CurrentRecords();
    // r1/Q, net q1, l4/I3, l4/O, net n4, r2/D.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].type, HILIGHT_PIN);
    EXPECT_EQ(records[1].type, HILIGHT_NET);
    EXPECT_EQ(records[2].type, HILIGHT_PIN);
    // The look-up table's stage: I3 to O, 316 ps rise and 288 fall (in fs),
    // its output reached at 540 + 250 + 316 ps (in ns).
    for (size_t k : {size_t(2), size_t(3)}) {
        EXPECT_DOUBLE_EQ(hilightPathRec_get_rise_info(records[k].record), 316000);
        EXPECT_DOUBLE_EQ(hilightPathRec_get_fall_info(records[k].record), 288000);
        EXPECT_NEAR(hilightPathRec_get_arrival_time(records[k].record), 1.106, 1e-9);
    }
    EXPECT_EQ(DelayTexts(records[2].record, 4),
              std::vector<std::string>{"SB_LUT4 I3 -> O: rise 0.316 ns, fall 0.288 ns\\nArrival 1.106 ns"});
    EXPECT_EQ(DelayTexts(records[1].record, 5),
              std::vector<std::string>{"Wire delay 0.250 ns (fanout 1)\\nArrival 0.790 ns"});
    void* l4 = hier_view_find_inst_by_name(app_get_present_design(0), "l4");
    EXPECT_EQ(hier_inst_get_delay_info(l4), records[2].record);
    // The front end is told even without the switch it would not be.
    EXPECT_EQ(g_highlighted.size(), 1u);
}

TEST_F(HighlightPathTest, SeveralPathsFollowEachOtherAndNoneLeavesThePathAlone) {
    ReadIce40Netlist("cases.v", "cases");
    void* view = app_get_present_design(0);
    const auto objects = [] {
        std::vector<void*> out;
        for (const Record& r : CurrentRecords())
            out.push_back(r.object);
        return out;
    };
    ASSERT_EQ(Eval("report_delay -num_paths 2 -show_schematic 1 -longest_path"), TCL_OK) << Result();
    const std::vector<void*> first = objects();
    ASSERT_EQ(Eval("report_delay -num_paths 2 -show_schematic 2 -longest_path"), TCL_OK) << Result();
    const std::vector<void*> both = objects();
    ASSERT_GT(both.size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), both.begin())) << "the worst path comes first";
    EXPECT_EQ(g_highlighted, (std::vector<void*>{view, view}));

    // No path asked for: the viewer is not called and the path stays.
    const lsList path = dly_get_hilight_path();
    ASSERT_EQ(Eval("report_delay -num_paths 2 -show_schematic 0"), TCL_OK) << Result();
    EXPECT_EQ(g_highlighted.size(), 2u);
    EXPECT_EQ(dly_get_hilight_path(), path);

    // Without a viewer the report says so; the records are made all the same.
    vorta_register_schematic_viewer(nullptr, nullptr, nullptr, nullptr);
    ClearTranscript();
    ASSERT_EQ(Eval("report_delay -num_paths 1 -show_schematic 1 -longest_path"), TCL_OK) << Result();
    EXPECT_TRUE(TranscriptHas("Info: report_delay: no schematic viewer is registered to show the path"));
    EXPECT_EQ(objects(), first);
    EXPECT_EQ(ConvertAndFindHierJumps(view), 1);

    // A design read anew has no highlight path until it is timed again.
    ReadIce40Netlist("cases.v", "cases");
    void* reread = app_get_present_design(0);
    EXPECT_EQ(ConvertAndFindHierJumps(reread), 0);
    EXPECT_EQ(hier_inst_get_delay_info(hier_view_find_inst_by_name(reread, "l4")), nullptr);
}

} // namespace engine_test
