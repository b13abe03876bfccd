#!/usr/bin/env python3
"""Writes the schematic symbol libraries install/data/symlibs/<lib>.slib from
the cell lists of the technology libraries, install/lib/<lib>.syn.

Every cell but the constant ones (function codes 0 and 1, never drawn) gets a
symbol whose pins are exactly the cell's ports, a bus as one pin per bit named
as the engine names bits ("DI[3]"). Inputs are on the left, outputs and
inouts on the right; the shape follows the cell's class: gates, multiplexers,
flip-flops and latches with the clock wedge, carry cells with the carry-in
below and the carry-out above, pads, global and tristate buffers, look-up
tables, and blocks (RAM, DSP, PLL, ...) with the bits of each bus together.
generic.slib also holds the symbol LIBRARY that the library-set schematic
draws. The output depends on the cell lists only. Run it after the cell lists
change and commit what it writes, then rebuild: the build converts each
source to its .sym.

    tools/symlibs/make_symbol_libraries.py [--lib install/lib] [--out install/data/symlibs]
"""

import argparse
import math
import os

LIBRARIES = ["generic", "ice40", "ecp5", "machxo2", "xc7", "coolrunner2", "gowin", "cycloneive", "cyclone10lp"]

PITCH = 1.5     # between pins, in slib units (10 symlib units each)
STUB = 1.0      # length of a pin's line
CHAR = 0.65     # width of a pin-name character
CONSTANT_FUNCTIONS = (0, 1)
CARRY_IN = ("CI", "CIN", "CYINIT", "CARRYIN")
CARRY_OUT = ("CO", "COUT", "CARRYOUT")


class Pin:
    def __init__(self, name, direction, width, role, pad):
        self.name, self.direction, self.width, self.role, self.pad = name, direction, width, role, pad

    def bits(self):
        """The pin's bits as the engine names them."""
        if self.width == 1:
            return [self.name]
        return ["%s[%d]" % (self.name, i) for i in range(self.width)]


class Cell:
    def __init__(self, name):
        self.name, self.view, self.function, self.pins = name, "", 21, []


def read_cells(path):
    """The cells of a technology library file, in file order."""
    cells, cell = [], None
    with open(path) as text:
        for line in text:
            words = line.split()
            if not words:
                continue
            if words[0] == "cell":
                cell = Cell(words[1])
            elif cell is None:
                continue
            elif words[0] == "end":
                cells.append(cell)
                cell = None
            elif words[0] == "view":
                cell.view = words[1]
            elif words[0] == "function":
                cell.function = int(words[1])
            elif words[0] == "pin":
                cell.pins.append(Pin(words[1], words[2], int(words[3]), words[4], "pad" in words[5:]))
    return cells


def number(value):
    text = ("%.3f" % value).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def quoted(text):
    return '"%s"' % text


class Symbol:
    """The elements of one symbol in slib coordinates (y grows upward)."""

    def __init__(self, name):
        self.name, self.items = name, []

    def line(self, x1, y1, x2, y2):
        self.items.append("LINE(%s, %s, %s, %s)" % tuple(number(v) for v in (x1, y1, x2, y2)))

    def polyline(self, *points):
        for (x1, y1), (x2, y2) in zip(points, points[1:]):
            self.line(x1, y1, x2, y2)

    def arc(self, start, end, centre):
        self.items.append("ARC(%s)" % ", ".join(number(v) for v in start + end + centre))

    def circle(self, x, y, r):
        self.items.append("CIRCLE(%s, %s, %s)" % (number(x), number(y), number(r)))

    def text(self, text, x, y):
        self.items.append("TEXT(%s, %s, %s, label)" % (quoted(text), number(x), number(y)))

    def pin(self, name, x, y, direction, body):
        """A pin at (x, y) with its line to the body point."""
        self.items.append("PIN(%s, %s, %s, %s)" % (quoted(name), number(x), number(y), direction))
        self.line(x, y, *body)

    def left(self, name, y, x=0.0):
        self.pin(name, x - STUB, y, "LEFT", (x, y))

    def right(self, name, y, x):
        self.pin(name, x + STUB, y, "RIGHT", (x, y))

    def top(self, name, x, y):
        self.pin(name, x, y + STUB, "UP", (x, y))

    def bottom(self, name, x, y):
        self.pin(name, x, y - STUB, "DOWN", (x, y))

    def slib(self):
        return "    SYMBOL(%s) {\n%s    }\n" % (quoted(self.name), "".join("        %s\n" % i for i in self.items))


def is_input(pin):
    return pin.direction == "input"


def slots(pins):
    """Positions of the pins' bits down a side: a bus keeps its bits
    together with a free place before and after it."""
    placed, row = [], 0
    for index, pin in enumerate(pins):
        if pin.width > 1 and index > 0 and pins[index - 1].width == 1:
            row += 1
        for bit in pin.bits():
            placed.append((bit, pin, row))
            row += 1
        if pin.width > 1 and index + 1 < len(pins):
            row += 1
    return placed, row


def longest(pins):
    return max([len(b) for p in pins for b in p.bits()] or [0])


def box(cell, left, right, top=(), bottom=(), label=None, pad=False):
    """A box with the pins on its sides; clock inputs get the wedge."""
    symbol = Symbol(cell.name)
    left_slots, left_rows = slots(left)
    right_slots, right_rows = slots(right)
    top_bits = [b for p in top for b in p.bits()]
    bottom_bits = [b for p in bottom for b in p.bits()]
    width = max(4.0, math.ceil((longest(left) + longest(right)) * CHAR + 2.0),
                (max(len(top_bits), len(bottom_bits)) + 1) * PITCH * 2)
    if label:
        width = max(width, math.ceil((longest(left) + longest(right) + len(label)) * CHAR + 3.0))
    height = (max(left_rows, right_rows, 1) + 1) * PITCH
    symbol.polyline((0, 0), (width, 0), (width, -height), (0, -height), (0, 0))
    for bit, pin, row in left_slots:
        y = -(row + 1) * PITCH
        symbol.left(bit, y)
        if pin.role == "clock" and cell.function in (11, 12, 13):
            symbol.polyline((0, y + 0.5), (0.7, y), (0, y - 0.5))
        if pad and pin.pad:
            symbol.polyline((0.3, y + 0.3), (0.9, y + 0.3), (0.9, y - 0.3), (0.3, y - 0.3), (0.3, y + 0.3))
    for bit, pin, row in right_slots:
        y = -(row + 1) * PITCH
        symbol.right(bit, y, width)
        if pad and pin.pad:
            symbol.polyline((width - 0.3, y + 0.3), (width - 0.9, y + 0.3), (width - 0.9, y - 0.3),
                            (width - 0.3, y - 0.3), (width - 0.3, y + 0.3))
    for index, bit in enumerate(top_bits):
        symbol.top(bit, width * (index + 1) / (len(top_bits) + 1), 0)
    for index, bit in enumerate(bottom_bits):
        symbol.bottom(bit, width * (index + 1) / (len(bottom_bits) + 1), -height)
    if label:
        symbol.text(label, width / 2 - len(label) * CHAR / 2, -height / 2)
    return symbol


def sides(pins):
    return [p for p in pins if is_input(p)], [p for p in pins if not is_input(p)]


def inputs_rows(symbol, bits, height, x_at):
    for index, bit in enumerate(bits):
        y = -height * (index + 1) / (len(bits) + 1)
        symbol.left(bit, y, x_at(y))


def output_pin(symbol, cell, tip_x, y, bubble):
    outputs = [b for p in cell.pins if not is_input(p) for b in p.bits()]
    if bubble:
        symbol.circle(tip_x + 0.3, y, 0.3)
        tip_x += 0.6
    symbol.right(outputs[0], y, tip_x)


def gate(cell):
    """AND, OR, XOR and their inverted forms, buffers and inverters."""
    inputs = [b for p in cell.pins if is_input(p) for b in p.bits()]
    outputs = [b for p in cell.pins if not is_input(p) for b in p.bits()]
    if len(outputs) != 1 or not inputs:
        return None
    function = cell.function
    height = max(2, len(inputs)) * PITCH
    middle = -height / 2
    symbol = Symbol(cell.name)
    if function in (2, 3):
        tip = height * 0.87
        symbol.polyline((0, 0), (tip, middle), (0, -height), (0, 0))
        inputs_rows(symbol, inputs, height, lambda y: 0)
        output_pin(symbol, cell, tip, middle, function == 2)
    elif function in (4, 7):
        straight, radius = height * 0.4, height / 2
        symbol.polyline((straight, 0), (0, 0), (0, -height), (straight, -height))
        symbol.arc((straight, 0), (straight + radius, middle), (straight, middle))
        symbol.arc((straight + radius, middle), (straight, -height), (straight, middle))
        inputs_rows(symbol, inputs, height, lambda y: 0)
        output_pin(symbol, cell, straight + radius, middle, function == 7)
    else:
        tip = height
        front = (tip * tip + height * height / 4) / height
        symbol.arc((0, 0), (tip, middle), (0, -front))
        symbol.arc((tip, middle), (0, -height), (0, front - height))
        back_x, back_r = -height * 0.8, math.hypot(height * 0.8, height / 2)
        symbol.arc((0, 0), (0, -height), (back_x, middle))
        shift = 0.0
        if function in (6, 9):
            shift = 0.4
            symbol.arc((-shift, 0), (-shift, -height), (back_x - shift, middle))
        inputs_rows(symbol, inputs, height,
                    lambda y: back_x - shift + math.sqrt(max(back_r * back_r - (y - middle) ** 2, 0)))
        output_pin(symbol, cell, tip, middle, function in (8, 9))
    return symbol


def mux(cell):
    """A trapezoid: data inputs left, select inputs below."""
    selects = [b for p in cell.pins if p.role == "select" for b in p.bits()]
    data = [b for p in cell.pins if is_input(p) and p.role != "select" for b in p.bits()]
    outputs = [b for p in cell.pins if not is_input(p) for b in p.bits()]
    if len(outputs) != 1:
        return None
    width, slant = 3.0, 0.75
    height = (max(2, len(data)) + 1) * PITCH
    symbol = Symbol(cell.name)
    symbol.polyline((0, 0), (width, -slant), (width, -height + slant), (0, -height), (0, 0))
    inputs_rows(symbol, data, height, lambda y: 0)
    for index, bit in enumerate(selects):
        x = width * (index + 1) / (len(selects) + 1)
        y = -height + slant * x / width
        symbol.pin(bit, x, -height - STUB, "DOWN", (x, y))
    symbol.right(outputs[0], -height / 2, width)
    return symbol


def buffer(cell):
    """A triangle; a tristate buffer's enable from above."""
    enables = [b for p in cell.pins if p.role == "enable" for b in p.bits()] if cell.function == 15 else []
    inputs = [b for p in cell.pins if is_input(p) for b in p.bits() if b not in enables]
    outputs = [b for p in cell.pins if not is_input(p) for b in p.bits()]
    if len(outputs) != 1 or not 1 <= len(inputs) <= 2 or len(enables) > 1:
        return None
    height = max(2, len(inputs)) * PITCH
    tip = height * 0.87
    symbol = Symbol(cell.name)
    symbol.polyline((0, 0), (tip, -height / 2), (0, -height), (0, 0))
    inputs_rows(symbol, inputs, height, lambda y: 0)
    for bit in enables:
        x = tip / 2
        symbol.pin(bit, x, STUB, "UP", (x, -height / 4))
    symbol.right(outputs[0], -height / 2, tip)
    return symbol


def carry(cell):
    ins = [p for p in cell.pins if is_input(p) and p.name.upper() in CARRY_IN]
    outs = [p for p in cell.pins if not is_input(p) and p.name.upper() in CARRY_OUT]
    rest = [p for p in cell.pins if p not in ins and p not in outs]
    left, right = sides(rest)
    return box(cell, left, right, top=outs, bottom=ins)


def sequential(cell):
    sets = [p for p in cell.pins if p.role == "set" and p.width == 1]
    resets = [p for p in cell.pins if p.role == "reset" and p.width == 1]
    rest = [p for p in cell.pins if p not in sets and p not in resets]
    left, right = sides(rest)
    clocks = [p for p in left if p.role == "clock"]
    left = [p for p in left if p.role != "clock"] + clocks
    return box(cell, left, right, top=sets, bottom=resets)


LABELS = {"lut": "LUT", "ram": "RAM", "dsp": "DSP"}


def block_label(cell):
    if "PLL" in cell.name.upper():
        return "PLL"
    return LABELS.get(cell.view)


def cell_symbol(cell):
    if cell.view == "gate" and 2 <= cell.function <= 9:
        symbol = gate(cell)
    elif cell.function == 10:
        symbol = mux(cell)
    elif cell.view in ("clock", "tri"):
        symbol = buffer(cell)
    elif cell.view == "carry":
        return carry(cell)
    elif cell.function in (11, 12, 13):
        return sequential(cell)
    else:
        symbol = None
    if symbol is not None:
        return symbol
    left, right = sides(cell.pins)
    return box(cell, left, right, label=block_label(cell), pad=cell.view in ("pad", "tripad"))


def library_symbol():
    """The library box of the library-set schematic: a book."""
    symbol = Symbol("LIBRARY")
    symbol.polyline((0, 0), (8, 0), (8, -5), (0, -5), (0, 0))
    symbol.line(1, 0, 1, -5)
    symbol.text("LIBRARY", 2, -2.5)
    return symbol


def library_text(name, cells):
    symbols = [library_symbol()] if name == "generic" else []
    symbols += [cell_symbol(c) for c in cells if c.function not in CONSTANT_FUNCTIONS]
    header = ("/* Schematic symbols of the technology library %s, written by\n"
              "   tools/symlibs/make_symbol_libraries.py from install/lib/%s.syn. */\n" % (name, name))
    return header + "LIBRARY(%s) {\n%s}\n" % (name, "".join(s.slib() for s in symbols))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lib", default=os.path.join(root, "install", "lib"))
    parser.add_argument("--out", default=os.path.join(root, "install", "data", "symlibs"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in LIBRARIES:
        cells = read_cells(os.path.join(args.lib, name + ".syn"))
        path = os.path.join(args.out, name + ".slib")
        with open(path, "w", newline="\n") as out:
            out.write(library_text(name, cells))
        print("wrote", path)


if __name__ == "__main__":
    main()
