"""Delay data of the technology library files: pin-to-pin arcs taken from the
specify blocks of Yosys' cell libraries where they have them, nominal delays
by the kind of cell elsewhere.

Records written into a cell (times in ps):
  delay FROM TO RISE FALL [posedge|negedge]   a delay from an input to an
      output; with an edge, the delay from that edge of a clock input
  setup DATA CLOCK PS [posedge|negedge]       setup of a data input before
      that edge of its clock
  hold DATA CLOCK PS [posedge|negedge]        hold after it
A pin is named whole (every bit) or by one bit, "RDATA[3]".
"""

import json
import os
import re
import subprocess
import tempfile
from collections import defaultdict

# Nominal delays (ps) by cell kind, for cells without specify data:
# "comb" from every input to every output; "clock" clock to output, "setup"
# and "hold" of the other inputs. The FPGA figures are in the range of small
# FPGAs without routing; the ASIC ones of a generic standard-cell process.
FPGA_NOMINAL = {
    "inv": {"comb": (150, 150)},
    "buf": {"comb": (100, 100)},
    "and": {"comb": (200, 200)},
    "or": {"comb": (200, 200)},
    "xor": {"comb": (250, 250)},
    "nand": {"comb": (200, 200)},
    "nor": {"comb": (200, 200)},
    "xnor": {"comb": (250, 250)},
    "mux": {"comb": (200, 200)},
    "lut": {"comb": (400, 400)},
    "carry": {"comb": (150, 150)},
    "logic": {"comb": (450, 450)},
    "dff": {"clock": (500, 500), "setup": 100, "hold": 0},
    "dffe": {"clock": (500, 500), "setup": 100, "hold": 0},
    "latch": {"clock": (500, 500), "setup": 100, "hold": 0},
    "tri": {"comb": (300, 300)},
    "pad": {"comb": (1000, 1000)},
    "tripad": {"comb": (1000, 1000)},
    "clock": {"comb": (300, 300)},
}
ASIC_NOMINAL = {
    "INV": {"comb": (25, 20)},
    "BUF": {"comb": (45, 45)},
    "NAND2": {"comb": (35, 30)},
    "NOR2": {"comb": (45, 35)},
    "AND2": {"comb": (60, 55)},
    "OR2": {"comb": (70, 60)},
    "XOR2": {"comb": (90, 90)},
    "XNOR2": {"comb": (90, 90)},
    "NAND3": {"comb": (50, 40)},
    "NOR3": {"comb": (65, 50)},
    "AND3": {"comb": (75, 70)},
    "OR3": {"comb": (85, 75)},
    "AOI21": {"comb": (60, 50)},
    "OAI21": {"comb": (60, 50)},
    "MUX2": {"comb": (90, 90)},
    "DFF": {"clock": (120, 120), "setup": 60, "hold": 20},
    "DFFN": {"clock": (120, 120), "setup": 60, "hold": 20},
    "DFFR": {"clock": (130, 130), "setup": 60, "hold": 20, "async": (110, 110)},
    "DFFS": {"clock": (130, 130), "setup": 60, "hold": 20, "async": (110, 110)},
    "LATCH": {"clock": (100, 100), "setup": 50, "hold": 20},
    "LATCHN": {"clock": (100, 100), "setup": 50, "hold": 20},
    "TBUF": {"comb": (70, 70)},
    "CLKBUF": {"comb": (60, 60)},
    "IBUF": {"comb": (150, 150)},
    "OBUF": {"comb": (250, 250)},
    "OBUFT": {"comb": (250, 250)},
    "IOBUF": {"comb": (250, 250)},
}


def _number(bits):
    """A Yosys parameter value (a binary string, two's complement) as an int;
    undefined bits count as 0, as Yosys' own timing does."""
    if isinstance(bits, int):
        return bits
    value = int(bits.replace("x", "0").replace("z", "0"), 2)
    if len(bits) == 32 and bits[0] == "1":
        value -= 1 << 32
    return value


def _edge(enabled, polarity):
    if str(enabled) != "1":
        return ""
    return "posedge" if str(polarity) == "1" else "negedge"


def read_specify(yosys, sources, define, share):
    """The specify cells of the sources: module -> (ports, cells), ports as
    bit id -> (port, bit index, width)."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "specify.json")
        commands = []
        for source, includes in sources:
            flags = " ".join("-I %s" % i.replace("+/", share + "/") for i in includes)
            defines = ("-D%s" % define) if define else ""
            commands.append("read_verilog -lib -specify %s %s %s" % (defines, flags, source))
        # Processes are of no use here and the JSON writer refuses them.
        commands.append("delete =*/p:*")
        commands.append("write_json %s" % path)
        subprocess.run([yosys, "-q", "-p", "; ".join(commands)], check=True)
        modules = json.load(open(path))["modules"]
    out = {}
    for name, module in modules.items():
        bits = {}
        for port, data in module["ports"].items():
            for index, bit in enumerate(data["bits"]):
                bits[bit] = (port, index, len(data["bits"]))
        cells = [c for c in module["cells"].values() if c["type"] in ("$specify2", "$specify3", "$specrule")]
        if cells:
            out[name] = (bits, cells)
    return out


class ArcSet:
    """Arcs of one cell by bit, the larger value kept where Yosys gives several."""

    def __init__(self):
        self.delays = {}  # (from bit, to bit, edge) -> [rise, fall]
        self.checks = {}  # (kind, data bit, clock bit, edge) -> ps

    def delay(self, source, target, edge, rise, fall):
        rise, fall = max(rise, 0), max(fall, 0)
        old = self.delays.setdefault((source, target, edge), [rise, fall])
        old[0], old[1] = max(old[0], rise), max(old[1], fall)

    def check(self, kind, data, clock, edge, limit):
        key = (kind, data, clock, edge)
        self.checks[key] = max(self.checks.get(key, 0), max(limit, 0))


def specify_arcs(bits, cells):
    """ArcSet of a cell's specify cells, bits as (port, index, width)."""
    arcs = ArcSet()

    def pins(signal):
        return [bits[b] for b in signal if isinstance(b, int) and b in bits]

    for cell in cells:
        p, c = cell["parameters"], cell["connections"]
        if cell["type"] == "$specify2":
            if c["EN"] in (["0"], [0]):
                continue
            source, target = pins(c["SRC"]), pins(c["DST"])
            pairs = [(s, t) for s in source for t in target] if p["FULL"] == "1" else list(zip(source, target))
            for s, t in pairs:
                arcs.delay(s, t, "", _number(p["T_RISE_MAX"]), _number(p["T_FALL_MAX"]))
        elif cell["type"] == "$specify3":
            edge = _edge(p["EDGE_EN"], p["EDGE_POL"]) or "posedge"
            for s in pins(c["SRC"]):
                for t in pins(c["DST"]):
                    arcs.delay(s, t, edge, _number(p["T_RISE_MAX"]), _number(p["T_FALL_MAX"]))
        else:
            kind = p["TYPE"]
            if kind == "$setup":
                data, clock, edge = c["SRC"], c["DST"], _edge(p["DST_PEN"], p["DST_POL"])
            elif kind in ("$setuphold", "$hold"):
                data, clock, edge = c["DST"], c["SRC"], _edge(p["SRC_PEN"], p["SRC_POL"])
            else:
                continue
            for clk in pins(clock):
                for d in pins(data):
                    if kind != "$hold":
                        arcs.check("setup", d, clk, edge, _number(p["T_LIMIT_MAX"]))
                    if kind == "$hold":
                        arcs.check("hold", d, clk, edge, _number(p["T_LIMIT_MAX"]))
                    elif kind == "$setuphold":
                        arcs.check("hold", d, clk, edge, _number(p["T_LIMIT2_MAX"]))
    return arcs


def _bit_name(bit):
    port, index, width = bit
    return port if width == 1 else "%s[%d]" % (port, index)


def _grouped(entries):
    """Records of per-bit arcs, whole pins where a value covers every bit of
    both pins. entries: (kind, a bit, b bit, edge, values) in order."""
    groups = defaultdict(list)
    order = []
    for kind, a, b, edge, values in entries:
        key = (kind, a[0], b[0], edge, values)
        if key not in groups:
            order.append(key)
        groups[key].append((a, b))
    lines = []
    for key in order:
        kind, a_pin, b_pin, edge, values = key
        members = groups[key]
        a_width, b_width = members[0][0][2], members[0][1][2]
        whole = len(set(members)) == a_width * b_width
        pairs = [(a_pin, b_pin)] if whole else [(_bit_name(a), _bit_name(b)) for a, b in members]
        for a, b in pairs:
            words = [kind, a, b] + ["%d" % v for v in values] + ([edge] if edge else [])
            lines.append("  " + " ".join(words))
    return lines


def arc_lines(arcs):
    """The delay, setup and hold records of an ArcSet."""
    entries = [("delay", s, t, edge, tuple(v)) for (s, t, edge), v in sorted(arcs.delays.items())]
    entries += [(kind, d, c, edge, (v,)) for (kind, d, c, edge), v in sorted(arcs.checks.items())]
    return _grouped(entries)


def nominal_lines(ports, kind, role_of, delays, negedge=False):
    """Nominal records of a cell: ports [(name, direction, width)], kind as in
    families.KINDS, role_of(port, direction) its role word, delays the
    cell's entry of a nominal table (None: no timing data)."""
    if not delays:
        return []
    edge = "negedge" if negedge else "posedge"
    # A latch holds its data from the closing edge of its enable on.
    check_edge = {"posedge": "negedge", "negedge": "posedge"}[edge] if kind == "latch" else edge
    inputs = [(p, w) for p, d, w in ports if d == "input"]
    outputs = [(p, w) for p, d, w in ports if d != "input"]
    lines = []
    if "comb" in delays:
        rise, fall = delays["comb"]
        for p, _ in inputs:
            for q, _ in outputs:
                lines.append("  delay %s %s %d %d" % (p, q, rise, fall))
        return lines
    clocks = [p for p, d, w in ports if d == "input" and role_of(p, d) == "clock"]
    if not clocks:
        return []
    clock = clocks[0]
    rise, fall = delays["clock"]
    for q, _ in outputs:
        lines.append("  delay %s %s %d %d %s" % (clock, q, rise, fall, edge))
    for p, _ in inputs:
        if p == clock:
            continue
        role = role_of(p, "input")
        if role in ("set", "reset") and "async" in delays:
            for q, _ in outputs:
                lines.append("  delay %s %s %d %d" % ((p, q) + delays["async"]))
            continue
        lines.append("  setup %s %s %d %s" % (p, clock, delays["setup"], check_edge))
        lines.append("  hold %s %s %d %s" % (p, clock, delays["hold"], check_edge))
    return lines


def is_negedge(name):
    """Flip-flops and latches of the generic library that take the falling edge."""
    return bool(re.search(r"DFFN|LATCHN", name))
