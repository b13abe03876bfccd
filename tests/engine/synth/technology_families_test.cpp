// Each technology library maps the demonstration design: the netlist view
// holds exactly the cells the same Yosys script makes when run alone, and
// every instance is a technology cell with its function code and area.

#include "synth_fixture.h"

namespace engine_test {

struct FamilyCase {
    const char* library;
    const char* script; // the same mapping, as a designer would run it in Yosys
};

std::ostream& operator<<(std::ostream& out, const FamilyCase& c) {
    return out << c.library;
}

class TechnologyFamiliesTest : public SynthFixture, public ::testing::WithParamInterface<FamilyCase> {};

// The demo mapped twice per family, by the engine and by Yosys alone; the
// Xilinx mapping is the slowest.
TEST_P(TechnologyFamiliesTest, DemoDesignMapsLikeYosysAlone) {
    const FamilyCase& family = GetParam();
    ReadDemo();
    ASSERT_EQ(Eval(std::string("optimize .work.demo_top.rtl -target ") + family.library +
                   " -chip -area -effort quick -hierarchy flatten"),
              TCL_OK)
        << Result();
    void* netlist = View("work", "demo_top", "netlist");
    ASSERT_NE(netlist, nullptr);
    EXPECT_EQ(app_get_present_design(0), netlist);
    const std::map<std::string, int> engine = CellCounts(netlist);
    std::string lib = std::string(HALVARO_INSTALL_ROOT) + "/lib";
    std::string script = family.script;
    for (size_t at; (at = script.find("LIB")) != std::string::npos;)
        script.replace(at, 3, lib);
    EXPECT_EQ(engine, YosysCellCounts(script, "demo_top"));
    EXPECT_FALSE(engine.empty());
    void* library = hier_libset_find_library_by_name(hier_get_global_libset(), family.library);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(hier_library_is_technology_library(library), 1);
    for (void* inst : Children(netlist, 3, 4)) {
        void* cell = hier_inst_get_defining_view(inst);
        if (hier_view_get_fcn(cell) <= 1 && !hier_view_is_tech_cell(cell))
            continue; // the engine's own constants
        SCOPED_TRACE(Name(inst));
        EXPECT_EQ(hier_view_is_tech_cell(cell), 1);
        EXPECT_EQ(hier_cell_get_owner(hier_view_get_owner(cell)), library);
        EXPECT_NE(hier_view_get_fcn(cell), 20);
        EXPECT_NE(hier_object_find_att_by_name(cell, "area"), nullptr);
        const std::vector<void*> pins = Children(inst, 4, 7);
        EXPECT_FALSE(pins.empty());
        for (void* pin : pins)
            EXPECT_EQ(hier_port_get_owner(hier_portinst_get_port(pin)), cell);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, TechnologyFamiliesTest,
    ::testing::Values(
        FamilyCase{"ice40", "synth_ice40 -top demo_top"}, FamilyCase{"ecp5", "synth_ecp5 -top demo_top"},
        FamilyCase{"machxo2", "synth_machxo2 -top demo_top"},
        FamilyCase{"xc7", "synth_xilinx -family xc7 -top demo_top -flatten"},
        FamilyCase{"coolrunner2", "synth_coolrunner2 -top demo_top -run :fine; memory_map; opt -full; "
                                  "synth_coolrunner2 -run fine:"},
        FamilyCase{"gowin", "synth_gowin -top demo_top"},
        FamilyCase{"cycloneive", "synth_intel -family cycloneive -top demo_top -iopads"},
        FamilyCase{"cyclone10lp", "synth_intel -family cyclone10lp -top demo_top -iopads"},
        FamilyCase{"generic", "synth -top demo_top -flatten; dfflibmap -liberty LIB/generic.lib; "
                              "abc -liberty LIB/generic.lib; chtype -map $_DLATCH_P_ LATCH; "
                              "chtype -map $_DLATCH_N_ LATCHN; chtype -map $_TBUF_ TBUF; "
                              "iopadmap -bits -inpad IBUF Y:PAD -outpad OBUF A:PAD -toutpad OBUFT E:A:PAD "
                              "-tinoutpad IOBUF E:Y:A:PAD; opt_clean"}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.library); });

} // namespace engine_test
