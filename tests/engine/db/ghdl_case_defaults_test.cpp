// GHDL's Verilog of a VHDL case statement lacks the multiplexer's default;
// the engine puts it back from GHDL's raw netlist, so "when others" keeps its
// logic and no latch appears.

#include "db_fixture.h"
#include "engine/flow/design_step.h"
#include "engine/flow/ghdl_case_defaults.h"

namespace engine_test {

class GhdlCaseDefaultsTest : public DbFixture {};

TEST_F(GhdlCaseDefaultsTest, DefaultsFromTheRawNetlist) {
    const std::vector<std::string> verilog{"module m",
                                           "  always @*",
                                           "    case (n11_o)",
                                           "      2'b10: n13_o <= b;",
                                           "      2'b01: n13_o <= a;",
                                           "    endcase",
                                           "  always @*",
                                           "    case (n11_o)",
                                           "      2'b10: n15_o <= a;",
                                           "      default: n15_o <= b;",
                                           "    endcase",
                                           "  always @*",
                                           "    case (n12_o)",
                                           "      2'b10: n17_o <= a;",
                                           "    endcase",
                                           "endmodule"};
    const std::vector<std::string> raw{"  module {m100} \\m",
                                       "    %13:$o{n16w1} := $pmux{i15} #($n=4) (",
                                       "      .$s{p16}: %11:$o{n14w2},",
                                       "      .$def{p17}: %12:$o{n15w1} := 1'uh0,",
                                       "      \\a{n2w1})",
                                       "    %17:$o{n20w2} := $pmux{i20} #($n=5) (",
                                       "      .$s{p20}: %9:$o{n13w3} := $concat3{i16} (",
                                       "          .$def{p99}: \\wrong{n1w1}),",
                                       "      .$def{p21}: %16:$o{n20w2} := $const_X{i19},",
                                       "      \\a{n2w1})"};
    EXPECT_TRUE(zorovure::flow::HasCaseWithoutDefault(verilog));
    std::vector<std::string> fixed = verilog;
    zorovure::flow::AddCaseDefaults(fixed, raw);
    EXPECT_EQ(fixed.size(), verilog.size());
    EXPECT_EQ(fixed[4], "      2'b01: n13_o <= a; default: n13_o <= 1'h0;");
    EXPECT_EQ(fixed[9], verilog[9]);
    EXPECT_EQ(fixed[13], "      2'b10: n17_o <= a; default: n17_o <= 2'bx;");
    EXPECT_FALSE(zorovure::flow::HasCaseWithoutDefault(fixed));
}

TEST_F(GhdlCaseDefaultsTest, WhenOthersKeepsItsLogic) {
    ASSERT_EQ(Eval("read -format VHDL -design choices {" + FixturePath("choices.vhd") + "}"), TCL_OK)
        << Result();
    for (void* inst : Children(View("work", "choices", "rtl"), 3, 4))
        EXPECT_NE(hier_view_get_fcn(hier_inst_get_defining_view(inst)), 13) << Name(inst);
    // s = "111" takes the others-branch: y = '0', z = a and b.
    std::string error;
    EXPECT_TRUE(zorovure::flow::RunOnDesign({{"sat", "-set", "s", "3'b111", "-set", "a", "1", "-set", "b",
                                              "1", "-prove", "y", "0", "-prove", "z", "1", "-verify"}},
                                            error))
        << error;
}

} // namespace engine_test
