#pragma once

// A technology library file (lib/<LIB>.syn): the Yosys synthesis script of a
// family and the mapping of the engine's switches onto it, the cells the
// mapper can produce, and the delay data (wire loads, speed grades, pin-to-pin
// arcs). The format is described in src/engine/README.md.

#include "engine/db/port_role.h"

#include <map>
#include <string>
#include <vector>

namespace zorovure::tech {

using Words = std::vector<std::string>;

using PinRole = db::PortRole;
enum class BufferClass { kNone, kInput, kOutput, kBidir, kClock };

struct TechPin {
    std::string name;
    int direction = 0; // 0 input, 1 output, 2 inout
    int width = 1;
    PinRole role = PinRole::kNone;
    bool pad = false;
};

// Pin-to-pin timing (ps): a delay from an input to an output, or from an
// edge of a clock input to an output, or a setup or hold check of a data pin
// against an edge of its clock. A pin is named whole (every bit) or by one
// bit ("RDATA[3]").
struct TimingArc {
    enum Kind { kDelay, kSetup, kHold } kind = kDelay;
    enum Edge { kLevel, kRising, kFalling } edge = kLevel;
    std::string from, to;
    double rise = 0, fall = 0;
};

// Other delay figures for some parts of the family (iCE40 LP and UP beside
// the HX figures): the glob of the parts they hold for and the text of the
// reports.
struct DelayVariant {
    std::string name, parts, text;
};

struct TechCell {
    std::string name, view;
    int function = 21;
    int op = 34;
    double area = 0;
    BufferClass buffer = BufferClass::kNone;
    bool bufferSignal = false; // a buffer of a signal (global buffer), not a pad
    std::string lutParameter;  // a look-up table: its truth-table parameter
    Words lutInputs;           // and its inputs from bit 0 of the index up
    std::vector<TechPin> pins;
    Words parameters; // every parameter the cell library declares
    std::vector<TimingArc> arcs;
    // The arcs of the cell under a delay variant of the library (the cell's
    // own arcs hold where a variant gives none).
    std::map<std::string, std::vector<TimingArc>> variantArcs;

    // The arcs that hold under a variant (NULL: the library's own figures).
    const std::vector<TimingArc>& Arcs(const DelayVariant* variant) const;
};

struct WireLoad {
    std::string name;
    double slope = 0;                          // ps per fanout beyond the table
    std::vector<std::pair<int, double>> table; // fanout -> ps
};

// The switches of optimize that a library maps to words of its script.
inline const Words& SwitchNames() {
    static const Words names{"flatten", "preserve", "delay", "standard", "noram",
                             "nodffe",  "noshare",  "chip",  "macro"};
    return names;
}

struct TechnologyFile {
    std::string path;
    int version = 0;
    std::string library, title, kind, areaUnit;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Words> script, prewrite;
    std::map<std::string, Words> switches;                     // a switch absent here has no effect
    std::vector<std::pair<std::string, std::string>> excludes; // (winner, loser)
    std::vector<std::pair<std::string, Words>> parts;          // (glob of part names, words)
    // Where the cell delays come from: "specify" (the cell library's own
    // figures) or "estimated" (nominal delays by function), and a text for
    // the reports.
    std::string delaySource = "estimated", delayText;
    std::vector<DelayVariant> delayVariants;
    std::vector<WireLoad> wireLoads;
    std::string defaultWireLoad;
    std::vector<std::pair<std::string, double>> speeds; // grade -> delay factor
    std::vector<TechCell> cells;

    const TechCell* FindCell(const std::string& name) const;
    // The delay variant for a part; NULL for the library's own figures.
    const DelayVariant* VariantForPart(const std::string& part) const;
};

// Reads and checks a technology file. On failure `error` is "Error: <reason>
// (<file>, line <n>)" and `out` must not be used.
bool ReadTechnologyFile(const std::string& path, TechnologyFile& out, std::string& error);
bool ParseTechnologyText(const std::string& text, const std::string& path, TechnologyFile& out,
                         std::string& error);

} // namespace zorovure::tech
