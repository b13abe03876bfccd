"""The generic gate library: the gates, flip-flops, latches and pads of
Yosys' internal gate library (simcells.v: $_NOT_, $_AND_, ..., $_DFF_P_,
$_DLATCH_P_, $_TBUF_) under ASIC cell names, with areas in NAND2
equivalents. The generator writes it three ways: the technology file, a
Liberty file for dfflibmap and abc, and Verilog models for simulation.
"""

# name, kind, area, pins [(name, direction)], Liberty function of the output
# (None for sequential and pad cells), Verilog body of the model
GATES = [
    ("INV", "inv", 0.67, ["A", "Y"], "!A", "assign Y = ~A;"),
    ("BUF", "buf", 1.0, ["A", "Y"], "A", "assign Y = A;"),
    ("NAND2", "nand", 1.0, ["A", "B", "Y"], "!(A&B)", "assign Y = ~(A & B);"),
    ("NOR2", "nor", 1.0, ["A", "B", "Y"], "!(A|B)", "assign Y = ~(A | B);"),
    ("AND2", "and", 1.33, ["A", "B", "Y"], "(A&B)", "assign Y = A & B;"),
    ("OR2", "or", 1.33, ["A", "B", "Y"], "(A|B)", "assign Y = A | B;"),
    ("XOR2", "xor", 2.33, ["A", "B", "Y"], "(A^B)", "assign Y = A ^ B;"),
    ("XNOR2", "xnor", 2.33, ["A", "B", "Y"], "!(A^B)", "assign Y = ~(A ^ B);"),
    ("NAND3", "nand", 1.33, ["A", "B", "C", "Y"], "!(A&B&C)", "assign Y = ~(A & B & C);"),
    ("NOR3", "nor", 1.33, ["A", "B", "C", "Y"], "!(A|B|C)", "assign Y = ~(A | B | C);"),
    ("AND3", "and", 1.67, ["A", "B", "C", "Y"], "(A&B&C)", "assign Y = A & B & C;"),
    ("OR3", "or", 1.67, ["A", "B", "C", "Y"], "(A|B|C)", "assign Y = A | B | C;"),
    ("AOI21", "logic", 1.33, ["A", "B", "C", "Y"], "!((A&B)|C)", "assign Y = ~((A & B) | C);"),
    ("OAI21", "logic", 1.33, ["A", "B", "C", "Y"], "!((A|B)&C)", "assign Y = ~((A | B) & C);"),
    ("MUX2", "mux", 2.33, ["A", "B", "S", "Y"], "((A&!S)|(B&S))", "assign Y = S ? B : A;"),
]

# name, kind, area, pins, Liberty ff/latch group, Verilog body
SEQUENTIAL = [
    ("DFF", "dff", 4.33, ["D", "C", "Q"],
     'ff ("IQ", "IQN") { next_state : "D"; clocked_on : "C"; }',
     "always @(posedge C) Q <= D;"),
    ("DFFN", "dff", 4.33, ["D", "C", "Q"],
     'ff ("IQ", "IQN") { next_state : "D"; clocked_on : "!C"; }',
     "always @(negedge C) Q <= D;"),
    ("DFFR", "dff", 5.0, ["D", "C", "R", "Q"],
     'ff ("IQ", "IQN") { next_state : "D"; clocked_on : "C"; clear : "R"; }',
     "always @(posedge C or posedge R) if (R) Q <= 1'b0; else Q <= D;"),
    ("DFFS", "dff", 5.0, ["D", "C", "S", "Q"],
     'ff ("IQ", "IQN") { next_state : "D"; clocked_on : "C"; preset : "S"; }',
     "always @(posedge C or posedge S) if (S) Q <= 1'b1; else Q <= D;"),
    ("LATCH", "latch", 3.0, ["D", "E", "Q"], None, "always @* if (E) Q <= D;"),
    ("LATCHN", "latch", 3.0, ["D", "E", "Q"], None, "always @* if (!E) Q <= D;"),
]

# name, kind, area, pins [(name, direction)], buffer class, pads, signal, Verilog body
OTHERS = [
    ("TBUF", "tri", 1.67, [("A", "input"), ("E", "input"), ("Y", "output")], None, [], False,
     "assign Y = E ? A : 1'bz;"),
    ("TIEHI", "vcc", 0.67, [("Y", "output")], None, [], False, "assign Y = 1'b1;"),
    ("TIELO", "gnd", 0.67, [("Y", "output")], None, [], False, "assign Y = 1'b0;"),
    ("CLKBUF", "clock", 2.0, [("A", "input"), ("Y", "output")], "clock", [], True, "assign Y = A;"),
    ("IBUF", "pad", 3.0, [("PAD", "input"), ("Y", "output")], "input", ["PAD"], False, "assign Y = PAD;"),
    ("OBUF", "pad", 3.0, [("A", "input"), ("PAD", "output")], "output", ["PAD"], False, "assign PAD = A;"),
    ("OBUFT", "tripad", 3.5, [("A", "input"), ("E", "input"), ("PAD", "output")], "output", ["PAD"], False,
     "assign PAD = E ? A : 1'bz;"),
    ("IOBUF", "tripad", 4.0, [("A", "input"), ("E", "input"), ("Y", "output"), ("PAD", "inout")], "bidir",
     ["PAD"], False, "assign PAD = E ? A : 1'bz;\n  assign Y = PAD;"),
]

SCRIPT = [
    "synth -top {top} {flatten} {noshare}",
    "dfflibmap -liberty {libdir}/generic.lib",
    "abc -liberty {libdir}/generic.lib {delay}",
    "chtype -map $_DLATCH_P_ LATCH",
    "chtype -map $_DLATCH_N_ LATCHN",
    "chtype -map $_TBUF_ TBUF",
    "{chip}",
    "opt_clean",
]

SWITCHES = {
    "flatten": "-flatten",
    "preserve": "",
    "noshare": "-noshare",
    "delay": "-D {period}",
    "chip": "iopadmap -bits -inpad IBUF Y:PAD -outpad OBUF A:PAD -toutpad OBUFT E:A:PAD "
            "-tinoutpad IOBUF E:Y:A:PAD",
    "macro": "",
}

PREWRITE = ["opt_clean -purge", "hilomap -hicell TIEHI Y -locell TIELO Y", "insbuf -buf BUF A Y"]


def pins_with_directions(pins):
    """Gate pins: every pin is an input but the last, the output."""
    return [(name, "input") for name in pins[:-1]] + [(pins[-1], "output")]


def liberty():
    """The Liberty text of the library (units: ns, pF, area in NAND2 equivalents)."""
    lines = ["/* The generic gate library of Halvaro, written by tools/techlib. */",
             "library (generic) {",
             '  delay_model : table_lookup;',
             '  time_unit : "1ns";',
             '  capacitive_load_unit (1, pf);']
    for name, _kind, area, pins, function, _body in GATES:
        lines.append("  cell (%s) {" % name)
        lines.append("    area : %g;" % area)
        for pin, direction in pins_with_directions(pins):
            if direction == "input":
                lines.append("    pin (%s) { direction : input; capacitance : 0.002; }" % pin)
            else:
                lines.append('    pin (%s) { direction : output; function : "%s"; }' % (pin, function))
        lines.append("  }")
    for name, _kind, area, pins, group, _body in SEQUENTIAL:
        if group is None:
            continue
        lines.append("  cell (%s) {" % name)
        lines.append("    area : %g;" % area)
        lines.append("    %s" % group)
        for pin, direction in pins_with_directions(pins):
            if direction == "input":
                clock = " clock : true;" if pin == "C" else ""
                lines.append("    pin (%s) { direction : input; capacitance : 0.002;%s }" % (pin, clock))
            else:
                lines.append('    pin (%s) { direction : output; function : "IQ"; }' % pin)
        lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n"


def verilog_models():
    """Simulation models of every cell."""
    out = ["// Simulation models of the generic gate library of Halvaro (written by tools/techlib).", ""]
    for name, _kind, _area, pins, _function, body in GATES:
        ports = ", ".join("%s %s" % (d, p) for p, d in pins_with_directions(pins))
        out += ["module %s (%s);" % (name, ports), "  " + body, "endmodule", ""]
    for name, _kind, _area, pins, _group, body in SEQUENTIAL:
        ports = ", ".join(("output reg %s" % p) if d == "output" else "%s %s" % (d, p)
                          for p, d in pins_with_directions(pins))
        out += ["module %s (%s);" % (name, ports), "  " + body, "endmodule", ""]
    for name, _kind, _area, pins, _buffer, _pads, _signal, body in OTHERS:
        ports = ", ".join("%s %s" % (d, p) for p, d in pins)
        out += ["module %s (%s);" % (name, ports), "  " + body, "endmodule", ""]
    return "\n".join(out)
