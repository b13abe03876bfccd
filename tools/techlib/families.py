"""What the technology library files say beyond Yosys' cell lists: the
synthesis script of each family, the mapping of the engine's switches, and the
rules that give each cell its function code, area, buffer class and pads.

A rule is (regular expression over the cell name, properties); the first rule
that matches a cell decides. Properties:
  kind      one of the kinds of KINDS (function code and view name)
  area      area in the family's units (default: the kind's)
  buffer    input | output | bidir | clock (I/O and clock buffers)
  signal    True: a buffer of a signal, not a pad (global clock buffers)
  pads      names of the ports that are device pins
  lut       (parameter, [input pins from bit 0 up]) of a look-up table
  skip      True: not a cell of the library (Yosys' internal boxes)
  negedge   True: a flip-flop or latch of the falling edge (nominal delays)

A family's "specify" names the define under which Yosys' cell library gives
its specify blocks (None: no define) and the text the reports show for them;
families without it get nominal delays by kind. Its "delay_variants" give
other figures of the same cells for some parts: (name, part glob, define,
report text) each.
"""

# kind -> (function code, view name, default area)
KINDS = {
    "gnd": (0, "tie", 0),
    "vcc": (1, "tie", 0),
    "inv": (2, "gate", 1),
    "buf": (3, "gate", 0),
    "and": (4, "gate", 1),
    "or": (5, "gate", 1),
    "xor": (6, "gate", 1),
    "nand": (7, "gate", 1),
    "nor": (8, "gate", 1),
    "xnor": (9, "gate", 1),
    "mux": (10, "mux", 0),
    "dff": (11, "dff", 1),
    "dffe": (12, "dffe", 1),
    "latch": (13, "lat", 1),
    "tri": (15, "tri", 0),
    "lut": (21, "lut", 1),
    "carry": (21, "carry", 0),
    "logic": (21, "logic", 1),
    "ram": (21, "ram", 0),
    "dsp": (21, "dsp", 0),
    "pad": (3, "pad", 0),
    "tripad": (15, "tripad", 0),
    "clock": (3, "clock", 0),
    "block": (21, "block", 0),
}

# Port roles by name, for the function codes that have roles.
SEQUENTIAL_ROLES = {
    "clock": {"C", "CLK", "CK", "G", "CLKI", "WCK", "SCLK"},
    "set": {"S", "SET", "PRE", "PRESET", "PD", "PRN"},
    "reset": {"R", "RST", "RESET", "CLR", "CLEAR", "CD", "CLRN", "SCLR", "LSR"},
    "enable": {"E", "CE", "EN", "ENA", "CEN", "SP", "GE"},
    "data": {"D", "DI", "T"},
    "output": {"Q"},
}
MUX_ROLES = {
    "select": {"S", "S0", "SD", "SEL", "C0"},
    "data": {"I0", "A", "D0", "ALUT"},
    "data2": {"I1", "B", "D1", "BLUT"},
}
TRI_ROLES = {
    "enable": {"E", "EN", "OE", "T", "OEN"},
    "data": {"A", "I"},
}


def port_role(kind, name, direction):
    """The role word of a port of a cell of that kind, or "-"."""
    function = KINDS[kind][0]
    upper = name.upper()
    if function in (11, 12, 13):
        table = SEQUENTIAL_ROLES
    elif function == 10:
        table = MUX_ROLES
    elif function == 15:
        table = TRI_ROLES
    else:
        return "-"
    if direction == "output" and function in (10, 15):
        return "output"
    # A latch's enable is its clock.
    if function == 13 and upper in ("E", "EN"):
        return "clock"
    for role, names in table.items():
        if upper in names:
            return role
    return "-"


# Nominal wire delays (ps) by fanout, and speed-grade factors for delays.
FPGA_WIRE_LOADS = {"estimate": ([(1, 250), (2, 330), (4, 460), (8, 680), (16, 1000)], 40)}
ASIC_WIRE_LOADS = {
    "small": ([(1, 20), (2, 35), (4, 60), (8, 110)], 12),
    "medium": ([(1, 40), (2, 70), (4, 120), (8, 220)], 25),
    "large": ([(1, 80), (2, 140), (4, 240), (8, 440)], 50),
}

# Before a netlist is written: undriven and don't-care bits get a defined
# value, as Yosys' own FPGA flows give them, so writers leave nothing open.
COMMON_PREWRITE = ["opt_clean -purge", "setundef -undriven -zero"]

FAMILIES = [
    {
        "name": "ice40",
        "title": "Lattice iCE40 (HX, LP, UP)",
        "kind": "FPGA",
        "sources": [("+/ice40/cells_sim.v", [])],
        "script": ["synth_ice40 -top {top} {preserve} {delay} {standard} {noram} {nodffe} {part}"],
        "switches": {
            "flatten": "",
            "preserve": "-noflatten",
            "delay": "-abc9",
            "standard": "-abc2",
            "noram": "-nobram",
            "nodffe": "-nodffe",
            # The pads are placed by nextpnr at place and route.
            "chip": "",
            "macro": "",
        },
        "parts": [("iCE40HX*", "-device hx"), ("iCE40LP*", "-device lp"), ("iCE40UP*", "-device u")],
        "specify": ("ICE40_HX", "iCE40 HX specify data of Yosys' cell library"),
        # The LP and UP parts are slower: their own figures of the same cells.
        "delay_variants": [
            ("lp", "iCE40LP*", "ICE40_LP", "iCE40 LP specify data of Yosys' cell library"),
            ("up", "iCE40UP*", "ICE40_U", "iCE40 UP specify data of Yosys' cell library"),
        ],
        "global_buffers": "SB_GB SB_GB_IO",
        "rules": [
            (r"ICESTORM_", {"skip": True}),
            (r"SB_LUT4$", {"kind": "lut", "lut": ("LUT_INIT", ["I0", "I1", "I2", "I3"])}),
            (r"SB_CARRY$", {"kind": "carry"}),
            (r"SB_DFFN?E", {"kind": "dffe"}),
            (r"SB_DFF", {"kind": "dff"}),
            (r"SB_GB_IO$", {"kind": "clock", "buffer": "clock", "pads": ["PACKAGE_PIN"]}),
            (r"SB_GB$", {"kind": "clock", "buffer": "clock", "signal": True}),
            (r"SB_IO", {"kind": "tripad", "buffer": "bidir", "pads": ["PACKAGE_PIN", "PACKAGEPIN"]}),
            # A 4-kbit block RAM takes two tiles of the grid, where 16 logic
            # cells would sit.
            (r"SB_RAM40_4K", {"kind": "ram", "area": 16}),
            (r"SB_RAM|SB_SPRAM", {"kind": "ram"}),
            (r"SB_MAC16$", {"kind": "dsp"}),
            (r".", {"kind": "block"}),
        ],
        "wire_loads": FPGA_WIRE_LOADS,
        "speeds": [("default", 1.0)],
    },
    {
        "name": "ecp5",
        "title": "Lattice ECP5",
        "kind": "FPGA",
        "sources": [("+/ecp5/cells_sim.v", ["+/ecp5"])],
        "script": ["synth_ecp5 -top {top} {preserve} {delay} {standard} {noram} {nodffe}"],
        "switches": {
            "flatten": "",
            "preserve": "-noflatten",
            "delay": "-abc9",
            "standard": "-abc2",
            "noram": "-nobram -nolutram",
            "nodffe": "-nodffe",
            "chip": "",
            "macro": "",
        },
        "specify": (None, "ECP5 specify data of Yosys' cell library"),
        "global_buffers": "DCCA",
        "rules": [
            (r"\$__", {"skip": True}),
            (r"LUT4$", {"kind": "lut", "lut": ("INIT", ["A", "B", "C", "D"])}),
            (r"LUT2$", {"kind": "lut", "lut": ("INIT", ["A", "B"])}),
            (r"INV$", {"kind": "inv", "area": 1}),
            (r"PFUMX$|L6MUX21$", {"kind": "mux"}),
            (r"CCU2", {"kind": "carry"}),
            (r"TRELLIS_FF$", {"kind": "dffe"}),
            (r"FD1P3", {"kind": "dffe"}),
            (r"FD1S3", {"kind": "dff"}),
            (r"[IO]FS1P3", {"kind": "dffe", "area": 0}),
            (r"IB", {"kind": "pad", "buffer": "input", "pads": ["I"]}),
            (r"OBZ", {"kind": "tripad", "buffer": "output", "pads": ["O"]}),
            (r"OB$|OBCO$", {"kind": "pad", "buffer": "output", "pads": ["O", "OT", "OC"]}),
            (r"BB", {"kind": "tripad", "buffer": "bidir", "pads": ["B"]}),
            (r"TRELLIS_IO$", {"kind": "tripad", "buffer": "bidir", "pads": ["B"]}),
            (r"ILVDS$", {"kind": "pad", "buffer": "input", "pads": ["A", "AN"]}),
            (r"OLVDS$", {"kind": "pad", "buffer": "output", "pads": ["Z", "ZN"]}),
            (r".*DPR16X4|.*RAM16X2|DP16KD", {"kind": "ram"}),
            (r"TRELLIS_SLICE$", {"kind": "logic", "area": 2}),
            (r".", {"kind": "block"}),
        ],
        "wire_loads": FPGA_WIRE_LOADS,
        "speeds": [("6", 1.18), ("7", 1.0), ("8", 0.87)],
    },
    {
        "name": "machxo2",
        "title": "Lattice MachXO2",
        "kind": "FPGA",
        "sources": [("+/machxo2/cells_sim.v", [])],
        "script": ["synth_machxo2 -top {top} {preserve} {macro} {noram}"],
        "switches": {
            "flatten": "",
            "preserve": "-noflatten",
            "noram": "-nobram -nolutram",
            "chip": "",
            "macro": "-noiopad",
        },
        "global_buffers": "DCCA",
        "rules": [
            (r"\$__", {"skip": True}),
            (r"LUT4$", {"kind": "lut", "lut": ("INIT", ["A", "B", "C", "D"])}),
            (r"PFUMX$|L6MUX21$", {"kind": "mux"}),
            (r"FACADE_FF$", {"kind": "dffe"}),
            (r"FACADE_IO$", {"kind": "tripad", "buffer": "bidir", "pads": ["PAD"]}),
            (r"DCCA$", {"kind": "clock", "buffer": "clock", "signal": True}),
            (r"DCMA$", {"kind": "mux"}),
            (r"DPR16X4C$|DP8KC$", {"kind": "ram"}),
            (r"FACADE_SLICE$", {"kind": "logic", "area": 2}),
            (r".", {"kind": "block"}),
        ],
        "wire_loads": FPGA_WIRE_LOADS,
        "speeds": [(grade, factor) for grade, factor in
                   [("1", 1.45), ("2", 1.3), ("3", 1.15), ("4", 1.0), ("5", 0.9), ("6", 0.82)]],
    },
    {
        "name": "xc7",
        "title": "Xilinx 7-series",
        "kind": "FPGA",
        "sources": [("+/xilinx/cells_sim.v", [])],
        "script": ["synth_xilinx -family xc7 -top {top} {flatten} {delay} {standard} {macro} {noram}"],
        "switches": {
            "flatten": "-flatten",
            "preserve": "",
            "delay": "-abc9",
            "standard": "-retime",
            "noram": "-nobram -nolutram",
            "chip": "",
            "macro": "-noiopad",
        },
        # Yosys cannot retime while mapping with abc9: the delay goal wins.
        "excludes": [("delay", "standard")],
        "specify": (None, "Xilinx 7-series specify data of Yosys' cell library"),
        "global_buffers": "BUFG BUFGCTRL BUFHCE IBUFG",
        "rules": [
            (r"\$__", {"skip": True}),
            (r"LUT(\d)$", {"kind": "lut", "lut": ("INIT", None)}),
            (r"LUT6_2$|CFGLUT5$", {"kind": "lut"}),
            (r"INV$", {"kind": "inv", "area": 1}),
            (r"MUXF\d$", {"kind": "mux"}),
            (r"CARRY\d$|MUXCY$|XORCY$|ORCY$|MULT_AND$", {"kind": "carry"}),
            (r"AND2B1L$", {"kind": "and", "area": 0}),
            (r"OR2L$", {"kind": "or", "area": 0}),
            (r"FD.*", {"kind": "dffe"}),
            (r"LD.*", {"kind": "latch"}),
            (r"GND$", {"kind": "gnd"}),
            (r"VCC$", {"kind": "vcc"}),
            (r"IBUFG$", {"kind": "clock", "buffer": "clock", "pads": ["I"]}),
            (r"IBUF$", {"kind": "pad", "buffer": "input", "pads": ["I"]}),
            (r"OBUFT$", {"kind": "tripad", "buffer": "output", "pads": ["O"]}),
            (r"OBUF$", {"kind": "pad", "buffer": "output", "pads": ["O"]}),
            (r"IOBUF$", {"kind": "tripad", "buffer": "bidir", "pads": ["IO"]}),
            (r"BUF", {"kind": "clock", "buffer": "clock", "signal": True}),
            (r"SRL", {"kind": "ram", "area": 1}),
            (r"RAM\d+X|RAM\d+M|ROM", {"kind": "ram", "area": 1}),
            (r"RAMB", {"kind": "ram"}),
            (r"DSP|MULT", {"kind": "dsp"}),
            (r".", {"kind": "block"}),
        ],
        "wire_loads": FPGA_WIRE_LOADS,
        "speeds": [("1", 1.0), ("2", 0.87), ("3", 0.77), ("1L", 1.25), ("2L", 1.0)],
    },
    {
        "name": "coolrunner2",
        "title": "Xilinx CoolRunner-II",
        "kind": "CPLD",
        "sources": [("+/coolrunner2/cells_sim.v", [])],
        # The family script maps no memories: they become flip-flops first.
        "script": [
            "synth_coolrunner2 -top {top} -run :fine {preserve}",
            "memory_map",
            "opt -full",
            "synth_coolrunner2 -run fine: {standard}",
        ],
        "switches": {
            "flatten": "",
            "preserve": "-noflatten",
            "standard": "-retime",
            "chip": "",
        },
        "global_buffers": "BUFG BUFGSR BUFGTS",
        "rules": [
            (r"FT.*_N$", {"kind": "dff", "negedge": True}),
            (r"FT", {"kind": "dff"}),
            (r"FD.*E_N$", {"kind": "dffe", "negedge": True}),
            (r"FD.*E", {"kind": "dffe"}),
            (r"FD.*_N$", {"kind": "dff", "negedge": True}),
            (r"FD", {"kind": "dff"}),
            (r"LD.*_N$", {"kind": "latch", "negedge": True}),
            (r"LD", {"kind": "latch"}),
            (r"IBUF$", {"kind": "pad", "buffer": "input", "pads": ["I"]}),
            (r"IOBUFE$", {"kind": "tripad", "buffer": "bidir", "pads": ["IO"]}),
            (r"BUFG", {"kind": "clock", "buffer": "clock", "signal": True}),
            (r"ANDTERM$", {"kind": "and", "area": 0}),
            (r"ORTERM$", {"kind": "or", "area": 0}),
            (r"MACROCELL_XOR$", {"kind": "xor", "area": 0}),
            (r".", {"kind": "block"}),
        ],
        "wire_loads": FPGA_WIRE_LOADS,
        "speeds": [("4", 0.8), ("5", 0.9), ("6", 1.0), ("7", 1.15)],
    },
    {
        "name": "gowin",
        "title": "Gowin LittleBee (GW1N)",
        "kind": "FPGA",
        "sources": [("+/gowin/cells_sim.v", [])],
        "script": ["synth_gowin -top {top} {preserve} {standard} {macro} {noram} {nodffe}"],
        "switches": {
            "flatten": "",
            "preserve": "-noflatten",
            "standard": "-retime",
            "noram": "-nobram -nolutram",
            "nodffe": "-nodffe",
            "chip": "",
            "macro": "-noiopads",
        },
        "specify": (None, "Gowin specify data of Yosys' cell library"),
        "global_buffers": "",
        "rules": [
            (r"__", {"skip": True}),
            (r"LUT(\d)$", {"kind": "lut", "lut": ("INIT", None)}),
            (r"MUX2", {"kind": "mux"}),
            (r"ALU$", {"kind": "carry", "area": 1}),
            (r"DFF.*E$", {"kind": "dffe"}),
            (r"DFF", {"kind": "dff"}),
            (r"ODDR", {"kind": "dff", "area": 0}),
            (r"GND$", {"kind": "gnd"}),
            (r"VCC$", {"kind": "vcc"}),
            (r"IBUF$", {"kind": "pad", "buffer": "input", "pads": ["I"]}),
            (r"OBUF$", {"kind": "pad", "buffer": "output", "pads": ["O"]}),
            (r"TLVDS_OBUF$", {"kind": "pad", "buffer": "output", "pads": ["O", "OB"]}),
            (r"IOBUF$", {"kind": "tripad", "buffer": "bidir", "pads": ["IO"]}),
            (r"TBUF$", {"kind": "tri"}),
            (r"RAM|SP|DP|SDP", {"kind": "ram"}),
            (r".", {"kind": "block"}),
        ],
        "wire_loads": FPGA_WIRE_LOADS,
        "speeds": [("C4/I3", 1.25), ("C5/I4", 1.1), ("C6/I5", 1.0), ("C7/I6", 0.9)],
    },
]

for _family, _title in [("cycloneive", "Intel Cyclone IV E"), ("cyclone10lp", "Intel Cyclone 10 LP")]:
    FAMILIES.append({
        "name": _family,
        "title": _title,
        "kind": "FPGA",
        "sources": [("+/intel/%s/cells_sim.v" % _family, []), ("+/intel/common/m9k_bb.v", []),
                    ("+/intel/common/altpll_bb.v", [])],
        "script": ["synth_intel -family %s -top {top} {preserve} {chip} {noram} {standard}" % _family],
        "switches": {
            "flatten": "",
            "preserve": "-noflatten",
            "standard": "-retime",
            "noram": "-nobram",
            "chip": "-iopads",
            "macro": "",
        },
        "global_buffers": "",
        "rules": [
            (r".*lcell_comb$", {"kind": "lut", "lut": ("lut_mask", ["dataa", "datab", "datac", "datad"])}),
            (r"dffeas$", {"kind": "dffe"}),
            (r"GND$", {"kind": "gnd"}),
            (r"VCC$", {"kind": "vcc"}),
            (r".*io_ibuf$", {"kind": "pad", "buffer": "input", "pads": ["i", "ibar"]}),
            (r".*io_obuf$", {"kind": "tripad", "buffer": "output", "pads": ["o"]}),
            (r"altsyncram$", {"kind": "ram"}),
            (r".", {"kind": "block"}),
        ],
        "wire_loads": FPGA_WIRE_LOADS,
        "speeds": [("6", 0.87), ("7", 1.0), ("8", 1.15)],
    })
