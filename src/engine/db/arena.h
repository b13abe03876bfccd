#pragma once

// One generation of design objects: everything one load of the design made.
// Objects refer to each other by index inside the arena and by handle across
// arenas (instances of technology cells, pins of their ports).

#include "engine/db/handle.h"
#include "engine/db/port_role.h"

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

namespace zorovure::db {

constexpr int32_t kNone = -1;

// Name → index of a list of named objects, built on first look-up and
// dropped again when a name changes.
struct NameIndex {
    std::unordered_map<std::string, uint32_t> map;
    bool built = false;
    void Reset() {
        map.clear();
        built = false;
    }
};

struct Node {
    std::string name;
    std::vector<uint32_t> atts;
};

struct Library : Node {
    bool technology = false;
    std::vector<uint32_t> cells;
    NameIndex cellIndex;
};

struct Cell : Node {
    uint32_t owner = 0;
    std::vector<uint32_t> views;
};

// View kinds beyond the user's own modules.
struct ViewFlags {
    bool rtl = false;
    bool prim = false;
    bool tech = false;
    bool blackBox = false;
    bool user = false;
    bool noopt = false;
    bool dontTouch = false;
    bool inputBuffer = false;
    bool outputBuffer = false;
    bool bidirBuffer = false;
    bool clockBuffer = false;
    bool bufferSignal = false; // a buffer of a signal (global buffer), not a pad
};

struct View : Node {
    uint32_t owner = 0;
    std::vector<uint32_t> insts, nets, ports, rels;
    std::vector<void*> whereUsed;
    ViewFlags flags;
    uint8_t fcn = 20;
    std::string op;
    std::string toolName; // the module's name in the tool
    NameIndex instIndex, netIndex, portIndex;
};

struct Inst : Node {
    uint32_t owner = 0;
    void* def = nullptr;
    std::vector<uint32_t> pins;
    std::string toolName;
    bool noopt = false;
    bool dontTouch = false;
};

struct Net : Node {
    uint32_t owner = 0;
    std::vector<uint32_t> ports, pins, rels;
    int32_t driver = kNone;
};

struct Port : Node {
    uint32_t owner = 0;
    uint8_t dir = 0;
    PortRole role = PortRole::kNone;
    int32_t net = kNone;
    std::vector<uint32_t> rels;
};

struct Pin {
    uint32_t owner = 0;
    void* port = nullptr;
    int32_t net = kNone;
};

struct Attribute {
    std::string name, value;
};

struct Desc {
    void* object = nullptr;
};

struct Relation : Node {
    uint32_t owner = 0;
    int left = 0, right = 0, inc = 1;
    uint8_t elemType = kNet;
    std::vector<uint32_t> descs;
};

struct Arena {
    explicit Arena(uint32_t id_) : id(id_) {}

    uint32_t id;
    std::vector<Library> libs;
    std::vector<Cell> cells;
    std::vector<View> views;
    std::vector<Inst> insts;
    std::vector<Net> nets;
    std::vector<Port> ports;
    std::vector<Pin> pins;
    // A deque: adding attributes (engine commands, constraint records) must not
    // move the texts of the others, which the front end may still hold.
    std::deque<Attribute> atts;
    std::vector<Desc> descs;
    std::vector<Relation> rels;
    // Instances of this arena whose defining view lives in another arena.
    std::unordered_map<void*, std::vector<uint32_t>> foreignUses;

    void* H(ObjType type, uint32_t index) const { return MakeHandle(id, type, index); }

    uint32_t AddAtt(std::vector<uint32_t>& list, std::string name, std::string value) {
        atts.push_back({std::move(name), std::move(value)});
        list.push_back(static_cast<uint32_t>(atts.size() - 1));
        return list.back();
    }
    // How many objects of the type the arena holds: every index of one is below.
    size_t Count(ObjType type) const {
        switch (type) {
        case kLibrary:
            return libs.size();
        case kCell:
            return cells.size();
        case kView:
            return views.size();
        case kInst:
            return insts.size();
        case kNet:
            return nets.size();
        case kPort:
            return ports.size();
        case kPin:
            return pins.size();
        case kAtt:
            return atts.size();
        case kDesc:
            return descs.size();
        case kRel:
            return rels.size();
        default:
            return 0;
        }
    }
    size_t ObjectCount() const {
        return libs.size() + cells.size() + views.size() + insts.size() + nets.size() + ports.size() +
               pins.size() + atts.size() + descs.size() + rels.size();
    }
};

} // namespace zorovure::db
