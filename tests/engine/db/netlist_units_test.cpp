// The JSON loader, tool names and message forms, without running a tool.

#include "common/address_sanitizer.h"
#include "db_fixture.h"
#include "engine/db/database.h"
#include "engine/flow/verilog_scan.h"
#include "engine/netlist/json_loader.h"
#include "engine/netlist/tool_names.h"
#include "engine/runner/message_rewriter.h"

#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace engine_test {

using namespace zorovure;

TEST(ToolNamesTest, SafeNames) {
    struct Case {
        const char* tool;
        const char* safe;
    };
    const Case cases[] = {
        {"top", "top"},
        {"\\a.b", "a_b"},
        {"odd.name$x", "odd_name_x"},
        {"$procdff$12", "_procdff_12"},
        {"$add$/some/dir/file.v:8$5", "_add_file_v_8_5"},
        {"$paramod\\adder\\W=s32'00000000000000000000000000000100", "adder_W_4"},
        {"$paramod\\fifo\\DEPTH=32'00000000000000000000000000010000\\NAME=x", "fifo_DEPTH_16_NAME_x"},
        {"a[3] {x}", "a_3___x_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(netlist::SafeName(c.tool), c.safe) << c.tool;
    netlist::UniqueNames names;
    EXPECT_EQ(names.Claim("n"), "n");
    EXPECT_EQ(names.Claim("n"), "n_1");
    EXPECT_EQ(names.Claim("n"), "n_2");
    // Plain names first, whatever their order: "u.1" and "u_1_1" never take
    // a plain name, and the plain "u_1_1" keeps its own.
    netlist::UniqueNames scope;
    EXPECT_EQ(scope.ClaimAll({"u.1", "u_1", "$and$x.v:1$2", "u_1_1", "u.1"}),
              (std::vector<std::string>{"u_1_2", "u_1", "_and_x_v_1_2", "u_1_1", "u_1_3"}));
    EXPECT_TRUE(netlist::IsPlainName("u_1"));
    EXPECT_FALSE(netlist::IsPlainName("u.1"));
    EXPECT_FALSE(netlist::IsPlainName("$auto$1"));
    EXPECT_FALSE(netlist::IsPlainName(""));
    EXPECT_EQ(netlist::AttributeText("00000000000000000000000000000101"), "5");
    EXPECT_EQ(netlist::AttributeText("0101 "), "0101");
    EXPECT_EQ(netlist::AttributeText("file.v:1.2-3.4"), "file.v:1.2-3.4");
}

TEST(MessageRewriterTest, ToolMessagesInTranscriptForms) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"ERROR: Module `x' not found!", "Error: Module `x' not found!"},
        {"/d/a.v:12: ERROR: syntax error, unexpected ';'",
         "\"/d/a.v\", line 12: Error: syntax error, unexpected ';'"},
        {"a.v:3: Warning: Identifier `x' is implicitly declared.",
         "\"/work/a.v\", line 3: Warning: Identifier `x' is implicitly declared."},
        {"/d/c.vhd:4:8: primary expression expected",
         "\"/d/c.vhd\", line 4: Error: primary expression expected"},
        {"/d/c.vhd:4:8:warning: signal x is never read",
         "\"/d/c.vhd\", line 4: Warning: signal x is never read"},
        {"/usr/bin/ghdl-mcode:note: top entity is \"cnt\"", "Info: top entity is \"cnt\""},
        {"Warning: Replacing memory", "Warning: Replacing memory"},
        {"   Number of cells:    2", "   Number of cells:    2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runner::RewriteToolMessage(c.line, "/work"), c.message) << c.line;
}

TEST(VerilogScanTest, ModulesAndIdentifiers) {
    const flow::VerilogScan scan = flow::ScanVerilog("// module not_this\n"
                                                     "/* module nor_this */ module top(input a);\n"
                                                     "  Traffic u1 (.x(\"module quoted\"));\n"
                                                     "endmodule\nmacromodule \\odd.name (); endmodule\n");
    EXPECT_EQ(scan.modules, (std::vector<std::string>{"top", "odd.name"}));
    EXPECT_TRUE(scan.identifiers.count("traffic"));
    EXPECT_FALSE(scan.identifiers.count("not_this"));
    EXPECT_FALSE(scan.identifiers.count("quoted"));
}

TEST(JsonLoaderTest, BusesConstantsAndOddNames) {
    const std::string json = R"({"modules": {
      "m.x": {"attributes": {"top": "00000000000000000000000000000001"},
        "ports": {"d": {"direction": "input", "bits": [2, 3, 4], "offset": 1, "upto": 1},
                  "q": {"direction": "output", "bits": ["1", "x", 2]}},
        "cells": {"$and$m.v:3$1": {"hide_name": 1, "type": "$and",
                    "port_directions": {"A": "input", "B": "input", "Y": "output"},
                    "connections": {"A": [2], "B": ["0"], "Y": [5]}}},
        "netnames": {"d": {"hide_name": 0, "bits": [2, 3, 4], "offset": 1, "upto": 1,
                           "attributes": {"src": "m.v:1.5-1.6"}},
                     "$auto$x": {"hide_name": 1, "bits": [5], "attributes": {}},
                     "w\\y": {"hide_name": 0, "bits": [5], "attributes": {}}}}}})";
    db::Database& database = db::Database::Get();
    auto arena = database.NewArena();
    netlist::LoadOptions options;
    std::string error;
    ASSERT_TRUE(netlist::LoadYosysJson(json, options, *arena, error)) << error;
    ASSERT_EQ(arena->cells.size(), 4u); // m_x, AND, GND, VCC
    EXPECT_EQ(arena->cells[0].name, "m_x");
    const db::View& view = arena->views[0];
    std::vector<std::string> ports;
    for (uint32_t p : view.ports)
        ports.push_back(arena->ports[p].name);
    // d[1:3] ascending: bit 0 is index 3.
    EXPECT_EQ(ports, (std::vector<std::string>{"d[3]", "d[2]", "d[1]", "q[0]", "q[1]", "q[2]"}));
    const db::Relation& bus = arena->rels[view.rels.front()];
    EXPECT_EQ(bus.name, "d");
    EXPECT_EQ(bus.left, 1);
    EXPECT_EQ(bus.right, 3);
    EXPECT_EQ(bus.inc, 1);
    std::vector<std::string> nets;
    for (uint32_t n : view.nets)
        nets.push_back(arena->nets[n].name);
    // The visible name wins over the hidden one; constants get GND/VCC nets.
    EXPECT_EQ(nets, (std::vector<std::string>{"d[3]", "d[2]", "d[1]", "w_y", "GND", "VCC"}));
    // q[1] is "x": unconnected.
    EXPECT_EQ(arena->ports[view.ports[4]].net, db::kNone);
    EXPECT_EQ(arena->nets[static_cast<size_t>(arena->ports[view.ports[3]].net)].name, "VCC");
    const db::Inst& gate = arena->insts[view.insts.front()];
    EXPECT_EQ(gate.name, "_and_m_v_3_1");
    EXPECT_EQ(gate.toolName, "$and$m.v:3$1");
    void* def = gate.def;
    void* gateHandle = arena->H(db::kInst, view.insts.front());
    database.ReplaceDesign(std::move(arena));
    // A one-bit bitwise operator is a gate; its cover is one cube "A B".
    EXPECT_EQ(hier_view_get_fcn(def), 4);
    EXPECT_STREQ(operator_function(def), "");
    const hier_sfamily* cover = hier_inst_get_sfamily(gateHandle);
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->words, 2);
    EXPECT_EQ(cover->cubes, 1);
    EXPECT_EQ(cover->data[1], 2u | (2u << 2));

    auto broken = database.NewArena();
    EXPECT_FALSE(netlist::LoadYosysJson("{\"modules\": {\"m\": {", options, *broken, error));
    EXPECT_NE(error.find("malformed JSON"), std::string::npos);
    EXPECT_FALSE(netlist::LoadYosysJson("[1, 2]", options, *broken, error));
    EXPECT_FALSE(netlist::LoadYosysJson(std::string(100000, '['), options, *broken, error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos);
    // Odd values load without harm: negative and huge bit numbers stay
    // unconnected, members of the wrong kind are ignored.
    auto odd = database.NewArena();
    ASSERT_TRUE(
        netlist::LoadYosysJson(R"({"modules": {"m": {"ports": {"a": {"direction": "input", "bits": [-5]},
        "b": {"direction": "output", "bits": [99999999999]}}, "cells": {"c": {"connections": {"A": [2]}}},
        "netnames": {"n": {"bits": "x"}}}}})",
                               options, *odd, error))
        << error;
    EXPECT_EQ(odd->ports[0].net, db::kNone);
    EXPECT_EQ(odd->ports[1].net, db::kNone);
    database.Clear();
}

// HDL indexes are ints: an offset that would carry one beyond is refused.
TEST(JsonLoaderTest, OffsetsBeyondTheIndexRangeAreRefused) {
    const char* const offsets[] = {"2147483647", "2147483646", "-2147483649", "99999999999999999999999",
                                   "1.5"};
    for (const char* offset : offsets) {
        for (const char* group : {"ports", "netnames"}) {
            const std::string json = std::string(R"({"modules": {"m": {")") + group +
                                     R"(": {"a": {"direction": "input", "bits": [2, 3, 4], "offset": )" +
                                     offset + "}}}}}";
            auto arena = db::Database::Get().NewArena();
            std::string error;
            EXPECT_FALSE(netlist::LoadYosysJson(json, netlist::LoadOptions(), *arena, error)) << json;
            EXPECT_EQ(error, std::string("offset ") + offset + " of a is out of range") << json;
        }
    }
    auto arena = db::Database::Get().NewArena();
    std::string error;
    ASSERT_TRUE(netlist::LoadYosysJson(
        R"({"modules": {"m": {"ports": {"a": {"direction": "input", "bits": [2, 3], "offset": 2147483646}}}}})",
        netlist::LoadOptions(), *arena, error))
        << error;
    EXPECT_EQ(arena->ports[1].name, "a[2147483647]");
    EXPECT_EQ(arena->rels[0].left, 2147483647);
}

// A bit number may not make the loader allocate beyond what the document can
// describe: in a process that may not grow by more than 256 MiB, a 60-byte
// document naming bit 268435455 loads, the bit unconnected.
TEST(JsonLoaderTest, BitNumbersDoNotAllocateBeyondTheDocument) {
    // AddressSanitizer reserves more address space than any such bound; the
    // fuzz target's allocation limit stands for this test there.
    if (halvaro_test::kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the bound";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string json = R"({"modules":{"m":{"ports":{"a":{"bits":[268435455]}}}}})";
    auto loadWithinBound = [&json] {
        rlimit room{};
        getrlimit(RLIMIT_AS, &room);
        std::ifstream statm("/proc/self/statm");
        unsigned long long pages = 0;
        statm >> pages;
        room.rlim_cur = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + (256ULL << 20);
        setrlimit(RLIMIT_AS, &room);
        auto arena = db::Database::Get().NewArena();
        std::string error;
        const bool loaded = netlist::LoadYosysJson(json, netlist::LoadOptions(), *arena, error);
        std::exit(loaded && arena->ports.size() == 1 && arena->ports[0].net == db::kNone ? 0 : 1);
    };
    EXPECT_EXIT(loadWithinBound(), testing::ExitedWithCode(0), "");
}

} // namespace engine_test
