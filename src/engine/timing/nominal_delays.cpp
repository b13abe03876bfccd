#include "engine/timing/nominal_delays.h"

#include "engine/db/operators.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace zorovure::timing {

namespace {

using namespace db;

constexpr double kGate = 100; // ps of one gate level

// The ports of a view grouped by name, each group's local numbers by bit.
struct PortGroup {
    std::string name;
    bool output = false;
    std::vector<uint32_t> bits;
};

std::vector<PortGroup> Groups(const Arena& arena, const View& view) {
    std::map<std::string, size_t> index;
    std::vector<PortGroup> groups;
    for (uint32_t local = 0; local < view.ports.size(); ++local) {
        const Port& port = arena.ports[view.ports[local]];
        const size_t open = port.name.find('[');
        const std::string base = port.name.substr(0, open);
        auto [slot, added] = index.try_emplace(base, groups.size());
        if (added)
            groups.push_back({base, port.dir != 0, {}});
        // Bits come in order from bit 0 up (the loader makes them so).
        groups[slot->second].bits.push_back(local);
    }
    return groups;
}

double Levels(size_t inputs) {
    return std::max(1.0, std::ceil(std::log2(static_cast<double>(std::max<size_t>(inputs, 1)))));
}

class NominalBuilder {
public:
    NominalBuilder(const Arena& arena, const View& view, CellTiming& out)
        : view_(view), out_(out), groups_(Groups(arena, view)) {}

    void Build() {
        if (view_.fcn >= 11 && view_.fcn <= 13)
            return Sequential();
        if (view_.fcn >= 2 && view_.fcn <= 10)
            return Bitwise(GateDelay(view_.fcn));
        if (view_.fcn == 15)
            return Bitwise(kGate);
        if (view_.fcn == 20)
            Operator(OperatorCode(view_.op));
        if (view_.fcn == 21 && CombinationalBox(view_.toolName))
            Full(kGate * (1 + Levels(InputWidth())));
    }

private:
    // Yosys cells drawn as boxes that are logic all the same (case
    // statements, look-up tables); memories stay without delays.
    static bool CombinationalBox(std::string_view type) {
        for (std::string_view known : {"$pmux", "$bmux", "$demux", "$bwmux", "$lut", "$sop"})
            if (type == known)
                return true;
        return false;
    }

    static double GateDelay(int fcn) {
        switch (fcn) {
        case 2:
        case 3:
            return kGate / 2;
        case 6:
        case 9:
        case 10:
            return kGate * 1.5;
        default:
            return kGate;
        }
    }

    std::vector<const PortGroup*> Side(bool output) const {
        std::vector<const PortGroup*> side;
        for (const PortGroup& group : groups_)
            if (group.output == output)
                side.push_back(&group);
        return side;
    }

    size_t InputWidth() const {
        size_t width = 1;
        for (const PortGroup* group : Side(false))
            width = std::max(width, group->bits.size());
        return width;
    }

    void Arc(uint32_t from, uint32_t to, double delay) { out_.comb.push_back({from, to, delay, delay}); }

    // Bit i of an output from bit i of inputs as wide as it; one-bit inputs
    // (selects, enables) and outputs of one bit from every input bit.
    void Bitwise(double delay) {
        for (const PortGroup* output : Side(true)) {
            const bool reduce = output->bits.size() == 1;
            size_t fanin = 0;
            for (const PortGroup* input : Side(false))
                fanin += reduce ? input->bits.size() : 1;
            const double levels = reduce ? Levels(fanin) : 1;
            for (size_t i = 0; i < output->bits.size(); ++i)
                for (const PortGroup* input : Side(false)) {
                    if (input->bits.size() == output->bits.size() && !reduce)
                        Arc(input->bits[i], output->bits[i], delay);
                    else
                        for (uint32_t bit : input->bits)
                            Arc(bit, output->bits[i], delay * levels);
                }
        }
    }

    // Every input bit to every output bit.
    void Full(double delay) {
        for (const PortGroup* output : Side(true))
            for (uint32_t to : output->bits)
                for (const PortGroup* input : Side(false))
                    for (uint32_t from : input->bits)
                        Arc(from, to, delay);
    }

    // A carry chain: output bit i from input bits j <= i, slower the longer
    // the chain; one-bit inputs (carry in) from bit 0.
    void Chain(double base, double perBit) {
        for (const PortGroup* output : Side(true))
            for (size_t i = 0; i < output->bits.size(); ++i)
                for (const PortGroup* input : Side(false))
                    for (size_t j = 0; j < input->bits.size() && j <= i; ++j)
                        Arc(input->bits[j], output->bits[i], base + perBit * static_cast<double>(i - j));
    }

    void Operator(int code) {
        const auto width = static_cast<double>(InputWidth());
        switch (code) {
        case 0: // + - negation +1 -1 +/- +1/-1
        case 1:
        case 2:
        case 3:
        case 4:
        case 32:
        case 33:
            return Chain(2 * kGate, kGate / 2);
        case 5: // *
            return Chain(3 * kGate + width * kGate / 2, kGate);
        case 6: // / rem % **
        case 20:
        case 21:
        case 22:
            return Full(2 * kGate * width);
        case 7: // = !=
        case 8:
            return Full(kGate * (1 + Levels(InputWidth())));
        case 9: // < > <= >= |x|
        case 10:
        case 11:
        case 12:
        case 23:
            return Full(2 * kGate + width * kGate / 2);
        case 24: // bitwise logic
        case 25:
        case 26:
        case 27:
        case 28:
        case 29:
            return Bitwise(code == 26 || code == 29 ? kGate * 1.5 : kGate);
        default: // shifts, rotations, boxes
            return Full(kGate * (1 + Levels(InputWidth())));
        }
    }

    // Flip-flops and latches (ports in/out/clk/ce/set/reset): the clock
    // launches every output; data and enable are checked against it; an
    // asynchronous set or reset reaches the outputs directly.
    void Sequential() {
        const PortGroup* clock = nullptr;
        for (const PortGroup& group : groups_)
            if (group.name == "clk")
                clock = &group;
        if (!clock || clock->bits.empty())
            return;
        const std::string_view type = view_.toolName;
        const bool latch = view_.fcn == 13;
        const bool falling = FallingFromType(type);
        const bool synchronous = type.rfind("$sdff", 0) == 0 || type.rfind("$_SDFF", 0) == 0;
        if (type.rfind("$_", 0) != 0)
            out_.polarityAttribute = latch ? "$EN_POLARITY" : "$CLK_POLARITY";
        const uint32_t clk = clock->bits.front();
        for (const PortGroup* output : Side(true))
            for (uint32_t to : output->bits)
                out_.launch.push_back({clk, to, 1.5 * kGate, 1.5 * kGate, falling});
        // A latch holds from the closing edge of its enable on.
        const bool checkFalling = latch ? !falling : falling;
        for (const PortGroup* input : Side(false)) {
            if (input == clock)
                continue;
            const bool async = !synchronous && (input->name == "set" || input->name == "reset");
            for (uint32_t bit : input->bits) {
                if (async)
                    for (const PortGroup* output : Side(true))
                        for (uint32_t to : output->bits)
                            Arc(bit, to, 1.5 * kGate);
                else
                    out_.checks.push_back({bit, clk, kGate / 2, 0, checkFalling, true, false});
            }
        }
    }

    // Gate-level cells name their clock polarity: $_DFF_N_, $_DLATCH_N_, ...
    static bool FallingFromType(std::string_view type) {
        if (type.rfind("$_", 0) != 0)
            return false;
        const size_t underscore = type.find('_', 2);
        return underscore != std::string_view::npos && underscore + 1 < type.size() &&
               type[underscore + 1] == 'N';
    }

    const View& view_;
    CellTiming& out_;
    std::vector<PortGroup> groups_;
};

} // namespace

void AddNominalArcs(const Arena& arena, const View& view, CellTiming& out) {
    NominalBuilder(arena, view, out).Build();
    out.source = out.comb.empty() && !out.IsRegister() ? DelaySource::kNone : DelaySource::kEstimated;
}

} // namespace zorovure::timing
