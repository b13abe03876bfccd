// Function covers (sum of products) of gate-like primitives and look-up
// tables, for the function equations the front end shows.

#include "engine/api/hier.h"
#include "engine/db/database.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace zorovure::db;

// Bounds the truth tables built here: 8 inputs already mean 2^8 = 256 rows, and both table
// look-ups and gates walk every row. Wider functions get no cover.
constexpr int kMaxInputs = 8;

// One cube: literal per input, 0 absent, 1 complemented, 2 true.
using Cube = std::vector<int>;

// The cover owns its words and family.data points into them, so words must not be resized once
// Pack has set that pointer.
struct Cover {
    hier_sfamily family{};
    std::vector<unsigned int> words;
};

// Turns each true row into one full cube, with no merging of neighbouring rows. A two-input XOR is
// true in rows 1 and 2, which gives the cubes {2, 1} and {1, 2}. A table that is false throughout
// gives no cubes.
std::vector<Cube> Minterms(int inputs, const std::vector<bool>& truth) {
    std::vector<Cube> cubes;
    for (int m = 0; m < (1 << inputs); ++m) {
        if (m >= static_cast<int>(truth.size()) || !truth[static_cast<size_t>(m)])
            continue;
        Cube cube(static_cast<size_t>(inputs));
        for (int i = 0; i < inputs; ++i)
            cube[static_cast<size_t>(i)] = (m >> i) & 1 ? 2 : 1;
        cubes.push_back(cube);
    }
    return cubes;
}

// Row m holds the function's value when input i equals bit i of m. All codes but 10 depend just on
// how many inputs are 1, so the count of ones decides them. An unlisted code leaves its rows
// false, so the caller filters codes first.
std::vector<bool> TruthTable(int fcn, int inputs) {
    std::vector<bool> truth(static_cast<size_t>(1) << inputs);
    for (int m = 0; m < static_cast<int>(truth.size()); ++m) {
        const int ones = __builtin_popcount(static_cast<unsigned>(m));
        const bool all = ones == inputs;
        const bool any = ones > 0;
        const bool odd = ones % 2 == 1;
        bool value = false;
        switch (fcn) {
        case 2:
            value = !any;
            break;
        case 3:
            value = any;
            break;
        case 4:
            value = all;
            break;
        case 5:
            value = any;
            break;
        case 6:
            value = odd;
            break;
        case 7:
            value = !all;
            break;
        case 8:
            value = !any;
            break;
        case 9:
            value = !odd;
            break;
        case 10: // inputs A, B, S: S ? B : A
            // Bit 2 selects: row 6 (S=1, B=1, A=0) yields B and is true, while row 5 (S=1, B=0,
            // A=1) is false.
            value = (m & 4) ? (m & 2) : (m & 1);
            break;
        default:
            break;
        }
        truth[static_cast<size_t>(m)] = value;
    }
    return truth;
}

// Lays the cubes out one after another, each with a leading word that stays 0 and then two bits
// per input, input 0 lowest.
std::unique_ptr<Cover> Pack(int inputs, const std::vector<Cube>& cubes) {
    auto cover = std::make_unique<Cover>();
    // The division rounds up: 0 inputs need 1 word, 8 need 2 and 17 need 3.
    const int words = 1 + (2 * inputs + 31) / 32;
    cover->words.assign(static_cast<size_t>(words) * cubes.size(), 0u);
    for (size_t c = 0; c < cubes.size(); ++c)
        for (int i = 0; i < inputs; ++i) {
            // Since 32 is even, a two-bit literal never straddles two words; input 16 starts the
            // next word at shift 0.
            const size_t word = c * static_cast<size_t>(words) + 1 + static_cast<size_t>(2 * i / 32);
            cover->words[word] |= static_cast<unsigned>(cubes[c][static_cast<size_t>(i)]) << ((2 * i) % 32);
        }
    cover->family.words = words;
    cover->family.cubes = static_cast<int>(cubes.size());
    cover->family.data = cover->words.data();
    return cover;
}

// A look-up table of a technology library: its view carries "_lut" = the
// truth-table parameter and the input pins from bit 0 of the index up. Cubes
// have a literal per input port of the view (others absent).
bool LutCubes(void* inst, const View& def, const Arena& defArena, std::vector<Cube>& cubes, int& inputs) {
    const std::string* lut = nullptr;
    for (uint32_t att : def.atts)
        if (defArena.atts[att].name == "_lut")
            lut = &defArena.atts[att].value;
    if (!lut)
        return false;
    std::istringstream words(*lut);
    std::string parameter, pin;
    words >> parameter;
    // Maps index bit j to the slot of its pin among the input ports. With ports B, A and pins A, B
    // it is {1, 0}, so row 1 sets A true and B complemented.
    std::vector<size_t> position;
    std::vector<std::string> inputNames;
    for (uint32_t port : def.ports)
        if (defArena.ports[port].dir == 0)
            inputNames.push_back(defArena.ports[port].name);
    while (words >> pin)
        for (size_t i = 0; i < inputNames.size(); ++i)
            if (inputNames[i] == pin)
                position.push_back(i);
    // The instance holds the table under the parameter's name with a "$" in front.
    void* value = hier_object_find_att_by_name(inst, ("$" + parameter).c_str());
    const int k = static_cast<int>(position.size());
    if (!value || k == 0 || k > kMaxInputs)
        return false;
    const unsigned long long bits = std::strtoull(hier_att_get_value(value), nullptr, 10);
    inputs = static_cast<int>(inputNames.size());
    for (int m = 0; m < (1 << k); ++m) {
        // Shifting a 64-bit value by 64 or more is undefined, so the row number is tested before
        // the shift.
        if (m >= 64 || !((bits >> m) & 1))
            continue;
        Cube cube(inputNames.size());
        for (int j = 0; j < k; ++j)
            cube[position[static_cast<size_t>(j)]] = (m >> j) & 1 ? 2 : 1;
        cubes.push_back(cube);
    }
    return true;
}

// Cache keyed by instance handle. Each cover sits on the heap behind its own pointer, so a family
// handed out earlier stays put while the map grows.
std::map<void*, std::unique_ptr<Cover>>& Covers() {
    static std::map<void*, std::unique_ptr<Cover>> covers;
    return covers;
}

} // namespace

// Tries the cache, then constants, library tables, and last "$lut" or a gate code. A NULL result
// is not cached, so it is worked out again on the next call.
extern "C" hier_sfamily* hier_inst_get_sfamily(void* inst) {
    Arena* arena = nullptr;
    const Inst* object = Get<Inst>(inst, &arena);
    Arena* defArena = nullptr;
    const View* def = object ? Get<View>(object->def, &defArena) : nullptr;
    if (!def)
        return nullptr;
    auto& covers = Covers();
    auto found = covers.find(inst);
    if (found != covers.end())
        return &found->second->family;
    // A constant source: one cube without literals for 1, none for 0.
    if (def->fcn == 0 || def->fcn == 1) {
        // With no inputs a cube is just its leading word, so the two constants differ only in the
        // cube count, 1 or 0.
        auto& cover = covers[inst] = Pack(0, def->fcn == 1 ? std::vector<Cube>{Cube{}} : std::vector<Cube>{});
        return &cover->family;
    }
    std::vector<Cube> lutCubes;
    int lutInputs = 0;
    if (def->flags.tech && LutCubes(inst, *def, *defArena, lutCubes, lutInputs)) {
        auto& cover = covers[inst] = Pack(lutInputs, lutCubes);
        return &cover->family;
    }
    int inputs = 0;
    for (uint32_t port : def->ports)
        inputs += defArena->ports[port].dir == 0;
    if (inputs == 0 || inputs > kMaxInputs)
        return nullptr;
    std::vector<bool> truth;
    if (def->toolName == "$lut") {
        void* lut = hier_object_find_att_by_name(inst, "$LUT");
        if (!lut)
            return nullptr;
        // Bit m of the decimal value is row m. With two inputs the value 8 sets row 3 alone: one
        // cube, both literals true.
        const unsigned long long bits = std::strtoull(hier_att_get_value(lut), nullptr, 10);
        for (int m = 0; m < (1 << inputs); ++m)
            truth.push_back(m < 64 && ((bits >> m) & 1));
    } else if ((def->fcn >= 2 && def->fcn <= 9) || (def->fcn == 10 && inputs == 3)) {
        // Code 10 gets here with three inputs only, because its table reads bit 2 as the select.
        truth = TruthTable(def->fcn, inputs);
    } else {
        return nullptr;
    }
    auto& cover = covers[inst] = Pack(inputs, Minterms(inputs, truth));
    return &cover->family;
}
