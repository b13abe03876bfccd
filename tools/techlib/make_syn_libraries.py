#!/usr/bin/env python3
"""Writes the technology library files of the engine, install/lib/<name>.syn,
from Yosys' own cell libraries (+/<family>/cells_sim.v and friends), and the
generic gate library's Liberty file and simulation models.

The cells and their ports come from Yosys; what each cell is (function code,
area, buffer class, pads, look-up table) comes from the rules in families.py.
The format is described in src/engine/README.md. Run it after a Yosys update
or a change of the tables, and commit the files it writes:

    tools/techlib/make_syn_libraries.py [--yosys yosys] [--out install/lib]
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import families  # noqa: E402
import generic  # noqa: E402
import timing  # noqa: E402

FORMAT_VERSION = 3


def quote(text):
    """A word of the file: as it is when plain, else in double quotes."""
    if text and re.fullmatch(r"[A-Za-z0-9_.:/+*$=\-{}\[\]<>!@%,]+", text):
        return text
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def read_cells(yosys, sources):
    """Cells of the sources: name -> ([(port, direction, width)] in port order, [parameter])."""
    with tempfile.TemporaryDirectory() as scratch:
        rtlil = os.path.join(scratch, "cells.il")
        commands = []
        for source, includes in sources:
            flags = " ".join("-I %s" % i.replace("+/", share_dir(yosys) + "/") for i in includes)
            commands.append("read_verilog -lib %s %s" % (flags, source))
        commands.append("write_rtlil %s" % rtlil)
        subprocess.run([yosys, "-q", "-p", "; ".join(commands)], check=True)
        return parse_rtlil_ports(open(rtlil).read())


def share_dir(yosys):
    """Yosys' data folder (what "+/" names in its scripts)."""
    return os.path.normpath(os.path.join(os.path.dirname(which(yosys)), "..", "share", "yosys"))


def which(program):
    for folder in os.environ.get("PATH", "").split(os.pathsep):
        path = os.path.join(folder, program)
        if os.access(path, os.X_OK):
            return path
    return program


def parse_rtlil_ports(text):
    cells = {}
    module = None
    ports = []
    parameters = []
    wire = re.compile(r"\s*wire(?: width (\d+))?(?: upto)?(?: offset -?\d+)? (input|output|inout) (\d+)(?: signed)? \\?(\S+)")
    for line in text.splitlines():
        if line.startswith("module "):
            module = line.split()[1].lstrip("\\")
            ports = []
            parameters = []
        elif line == "end" and module is not None:
            cells[module] = ([(name, direction, width) for _, name, direction, width in sorted(ports)], parameters)
            module = None
        elif module is not None and line.startswith("  parameter "):
            parameters.append(line.split()[1].lstrip("\\"))
        elif module is not None:
            match = wire.match(line)
            if match:
                width, direction, position, name = match.groups()
                ports.append((int(position), name, direction, int(width or 1)))
    return cells


def classify(name, rules):
    for pattern, properties in rules:
        if re.match(pattern, name):
            return properties
    return {"kind": "block"}


def cell_lines(name, ports, properties, arcs=(), wide_lut_inputs=None, parameters=()):
    kind = properties["kind"]
    function, view, area = families.KINDS[kind]
    area = properties.get("area", area)
    lines = ["cell %s" % quote(name), "  view %s" % view, "  function %d" % function, "  area %g" % area]
    if "buffer" in properties:
        lines.append("  buffer %s%s" % (properties["buffer"], " signal" if properties.get("signal") else ""))
    if "lut" in properties:
        parameter, inputs = properties["lut"]
        if inputs is None:
            inputs = wide_lut_inputs or [p for p, d, w in ports if d == "input"]
        lines.append("  lut %s %s" % (quote(parameter), " ".join(quote(i) for i in inputs)))
    pads = set(properties.get("pads", []))
    for port, direction, width in ports:
        role = families.port_role(kind, port, direction)
        lines.append("  pin %s %s %d %s%s" % (quote(port), direction, width, role, " pad" if port in pads else ""))
    lines += ["  param %s" % quote(parameter) for parameter in parameters]
    lines += arcs
    lines.append("end")
    return lines


def header_lines(name, title, kind, area_unit):
    return [
        "# Technology library %s for the Halvaro engine. Written by tools/techlib/make_syn_libraries.py" % name,
        "# from Yosys' cell libraries; the format is described in src/engine/README.md.",
        "halvaro_technology %d" % FORMAT_VERSION,
        "library %s" % name,
        "title %s" % quote(title),
        "kind %s" % kind,
        "area_unit %s" % quote(area_unit),
    ]


def synthesis_lines(script, switches, excludes=(), parts=(), prewrite=()):
    lines = ["", "# Synthesis: Yosys commands; {name} words are filled in by the engine."]
    lines += ["script %s" % line for line in script]
    for switch, words in switches.items():
        lines.append(("switch %s %s" % (switch, words)).rstrip())
    for winner, loser in excludes:
        lines.append("excludes %s %s" % (winner, loser))
    for glob, words in parts:
        lines.append("part %s %s" % (quote(glob), words))
    lines += ["prewrite %s" % line for line in prewrite]
    return lines


def timing_lines(wire_loads, speeds, source, text, variants=()):
    lines = ["", "# Delay estimates: where cell delays come from, wire delay by fanout (ps),",
             "# delay factor by speed grade."]
    lines.append("delay_data %s %s" % (source, quote(text)))
    lines += ["delay_variant %s %s %s" % (name, quote(glob), quote(text)) for name, glob, _, text in variants]
    for name, (table, slope) in wire_loads.items():
        lines.append("wire_load %s %g" % (quote(name), slope))
        lines += ["  fanout %d %g" % (fanout, delay) for fanout, delay in table]
        lines.append("end")
    lines.append("default_wire_load %s" % quote(next(iter(wire_loads))))
    lines += ["speed %s %g" % (quote(grade), factor) for grade, factor in speeds]
    return lines


def symbol_library_line(name):
    """The schematic symbols of a library: install/data/symlibs/<name>.slib."""
    return "attribute symbol_lib_file %s" % quote(name + ".slib")


def family_library(yosys, family):
    cells = read_cells(yosys, family["sources"])
    lines = header_lines(family["name"], family["title"], family["kind"], "logic elements")
    if family.get("global_buffers"):
        lines.append("attribute global_buffer_names %s" % quote(family["global_buffers"]))
    lines.append(symbol_library_line(family["name"]))
    lines += synthesis_lines(family["script"], family["switches"], family.get("excludes", ()),
                             family.get("parts", ()), families.COMMON_PREWRITE)
    define, text = family.get("specify", (None, None))
    specify = {}
    if text:
        specify = timing.read_specify(yosys, family["sources"], define, share_dir(yosys))
    variants = family.get("delay_variants", [])
    variant_specify = [(name, timing.read_specify(yosys, family["sources"], variant_define, share_dir(yosys)))
                       for name, _, variant_define, _ in variants]
    lines += timing_lines(family["wire_loads"], family["speeds"], "specify" if text else "estimated",
                          text or "nominal delays by cell function", variants)
    lines.append("")
    lines.append("# Cells")
    for name in sorted(cells):
        properties = classify(name, family["rules"])
        if properties.get("skip"):
            continue
        ports, parameters = cells[name]
        arcs = family_timing(name, ports, properties, specify)
        arcs += variant_timing(name, arcs, variant_specify)
        lines += cell_lines(name, ports, properties, arcs, parameters=parameters)
    return "\n".join(lines) + "\n"


def variant_timing(name, arcs, variant_specify):
    """The variant records of a cell: those of the variants whose specify data
    differs from the cell's own arcs."""
    lines = []
    for variant, specify in variant_specify:
        if name in specify:
            variant_arcs = timing.arc_lines(timing.specify_arcs(*specify[name]))
            if variant_arcs and variant_arcs != arcs:
                lines += ["  variant %s" % variant] + variant_arcs
    return lines


def family_timing(name, ports, properties, specify):
    """Arc records of a family's cell: its specify data, else nominal delays."""
    if name in specify:
        lines = timing.arc_lines(timing.specify_arcs(*specify[name]))
        if lines:
            return lines
    kind = properties["kind"]
    return timing.nominal_lines(ports, kind, lambda p, d: families.port_role(kind, p, d),
                                timing.FPGA_NOMINAL.get(kind), properties.get("negedge", False))


def generic_library():
    lines = header_lines("generic", "Generic gate library (ASIC)", "ASIC", "NAND2 equivalents")
    lines.append("attribute global_buffer_names CLKBUF")
    lines.append(symbol_library_line("generic"))
    lines += synthesis_lines(generic.SCRIPT, generic.SWITCHES, prewrite=generic.PREWRITE)
    lines += timing_lines(families.ASIC_WIRE_LOADS, [("default", 1.0), ("slow", 1.3), ("fast", 0.8)],
                          "estimated", "nominal delays of a generic standard-cell process")
    lines.append("")
    lines.append("# Cells")
    for name, kind, area, pins, _function, _body in generic.GATES + generic.SEQUENTIAL:
        ports = [(p, d, 1) for p, d in generic.pins_with_directions(pins)]
        lines += cell_lines(name, ports, {"kind": kind, "area": area}, generic_timing(name, kind, ports))
    for name, kind, area, pins, buffer, pads, signal, _body in generic.OTHERS:
        properties = {"kind": kind, "area": area, "pads": pads, "signal": signal}
        if buffer:
            properties["buffer"] = buffer
        ports = [(p, d, 1) for p, d in pins]
        lines += cell_lines(name, ports, properties, generic_timing(name, kind, ports))
    return "\n".join(lines) + "\n"


def generic_timing(name, kind, ports):
    return timing.nominal_lines(ports, kind, lambda p, d: families.port_role(kind, p, d),
                                timing.ASIC_NOMINAL.get(name), timing.is_negedge(name))


def write(path, text):
    with open(path, "w") as out:
        out.write(text)
    print("wrote", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--yosys", default="yosys")
    parser.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "install", "lib")))
    args = parser.parse_args()
    for family in families.FAMILIES:
        write(os.path.join(args.out, family["name"] + ".syn"), family_library(args.yosys, family))
    write(os.path.join(args.out, "generic.syn"), generic_library())
    write(os.path.join(args.out, "generic.lib"), generic.liberty())
    write(os.path.join(args.out, "generic_cells.v"), generic.verilog_models())


if __name__ == "__main__":
    main()
