// The Yosys-JSON loader on any text: it answers, allocates no more than the
// document can describe, and a design it accepts holds together: every index
// in range, every object's owner the one that lists it, every connection
// known from both ends.

#include "engine/db/arena.h"
#include "engine/netlist/json_loader.h"
#include "fuzz/common/fuzz_check.h"

#include <algorithm>

namespace {

using namespace zorovure::db;

// Linear search, used for the far end of a link: one side names an index or handle, and this
// confirms that the other side lists it.
template <class List> bool Holds(const List& list, typename List::value_type value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The index of a handle of this arena of the given type, else -1.
int64_t IndexOf(const Arena& arena, const void* handle, ObjType type, size_t count) {
    Ref ref;
    // Decode has to come first, since ref means something only when it succeeds. The count test
    // lets callers index with any result that is not negative.
    if (!Decode(handle, ref) || ref.arena != arena.id || ref.type != type || ref.index >= count)
        return -1;
    return ref.index;
}

// Takes the Node base, so views, instances, nets and ports all go through the same range test.
void CheckAttributes(const Arena& a, const Node& node) {
    for (uint32_t att : node.atts)
        FUZZ_CHECK(att < a.atts.size(), node.name);
}

// Walks from libraries down to what views hold. Each object has a single owner field, so one
// listed by two parents fails at one of them. The range test stands first in each condition
// because the owner is read through the same index.
void CheckHierarchy(const Arena& a) {
    for (uint32_t l = 0; l < a.libs.size(); ++l)
        for (uint32_t c : a.libs[l].cells)
            FUZZ_CHECK(c < a.cells.size() && a.cells[c].owner == l, a.libs[l].name);
    for (uint32_t c = 0; c < a.cells.size(); ++c)
        for (uint32_t v : a.cells[c].views)
            FUZZ_CHECK(v < a.views.size() && a.views[v].owner == c, a.cells[c].name);
    for (uint32_t v = 0; v < a.views.size(); ++v) {
        const View& view = a.views[v];
        CheckAttributes(a, view);
        for (uint32_t i : view.insts)
            FUZZ_CHECK(i < a.insts.size() && a.insts[i].owner == v, view.name);
        for (uint32_t n : view.nets)
            FUZZ_CHECK(n < a.nets.size() && a.nets[n].owner == v, view.name);
        for (uint32_t p : view.ports)
            FUZZ_CHECK(p < a.ports.size() && a.ports[p].owner == v, view.name);
        for (uint32_t r : view.rels)
            FUZZ_CHECK(r < a.rels.size() && a.rels[r].owner == v, view.name);
        // Users are kept as handles, not indexes, so each is decoded first; the instance found
        // must in turn be defined by this very view.
        for (const void* use : view.whereUsed) {
            const int64_t i = IndexOf(a, use, kInst, a.insts.size());
            FUZZ_CHECK(i >= 0 && a.insts[static_cast<size_t>(i)].def == a.H(kView, v), view.name);
        }
    }
}

void CheckConnections(const Arena& a) {
    for (uint32_t i = 0; i < a.insts.size(); ++i) {
        const Inst& inst = a.insts[i];
        CheckAttributes(a, inst);
        // An instance without a view in this arena gives -1 and fails; there is no allowance for
        // an unresolved definition.
        const int64_t def = IndexOf(a, inst.def, kView, a.views.size());
        FUZZ_CHECK(def >= 0 && Holds(a.views[static_cast<size_t>(def)].whereUsed, a.H(kInst, i)), inst.name);
        for (uint32_t p : inst.pins) {
            FUZZ_CHECK(p < a.pins.size() && a.pins[p].owner == i, inst.name);
            // Indexing here relies on the check above not returning when it fails.
            const Pin& pin = a.pins[p];
            const int64_t port = IndexOf(a, pin.port, kPort, a.ports.size());
            // The port must belong to the view being instantiated, not to the view the instance
            // sits in.
            FUZZ_CHECK(port >= 0 && a.ports[static_cast<size_t>(port)].owner == def, inst.name);
            // An unconnected pin is valid and has no far end to check.
            if (pin.net == kNone)
                continue;
            // A negative value other than kNone turns into a huge size_t here and fails the range
            // test below.
            const auto net = static_cast<size_t>(pin.net);
            FUZZ_CHECK(net < a.nets.size() && a.nets[net].owner == inst.owner && Holds(a.nets[net].pins, p),
                       inst.name);
        }
    }
    // The same links from the net's side: without this pass, a net could list a pin that names
    // another net.
    for (uint32_t n = 0; n < a.nets.size(); ++n) {
        const Net& net = a.nets[n];
        CheckAttributes(a, net);
        for (uint32_t p : net.pins)
            FUZZ_CHECK(p < a.pins.size() && a.pins[p].net == static_cast<int32_t>(n), net.name);
        for (uint32_t p : net.ports)
            FUZZ_CHECK(p < a.ports.size() && a.ports[p].net == static_cast<int32_t>(n) &&
                           a.ports[p].owner == net.owner,
                       net.name);
        // The driver is an instance index, not a pin, and may be absent.
        FUZZ_CHECK(net.driver == kNone || (static_cast<size_t>(net.driver) < a.insts.size() &&
                                           a.insts[static_cast<size_t>(net.driver)].owner == net.owner),
                   net.name);
    }
    for (uint32_t p = 0; p < a.ports.size(); ++p) {
        const Port& port = a.ports[p];
        CheckAttributes(a, port);
        FUZZ_CHECK(port.net == kNone || (static_cast<size_t>(port.net) < a.nets.size() &&
                                         Holds(a.nets[static_cast<size_t>(port.net)].ports, p)),
                   port.name);
    }
}

void CheckBuses(const Arena& a) {
    for (uint32_t r = 0; r < a.rels.size(); ++r) {
        const Relation& rel = a.rels[r];
        // Widened before subtracting so that extreme bounds cannot overflow. For left 7 and right
        // 0 the span is 7, which needs 8 descs and inc -1; for 0 and 3 it is -3, which needs 4
        // descs and inc 1. Equal bounds need one desc and inc -1.
        const long long span = static_cast<long long>(rel.left) - rel.right;
        FUZZ_CHECK(!rel.descs.empty() &&
                       (span < 0 ? -span : span) + 1 == static_cast<long long>(rel.descs.size()) &&
                       rel.inc == (rel.left >= rel.right ? -1 : 1),
                   rel.name);
        for (uint32_t d : rel.descs) {
            FUZZ_CHECK(d < a.descs.size(), rel.name);
            const ObjType type = static_cast<ObjType>(rel.elemType);
            // The element type picks both the handle type to expect and the array that bounds it,
            // so a bus of ports cannot hold a net.
            const int64_t member =
                IndexOf(a, a.descs[d].object, type, type == kPort ? a.ports.size() : a.nets.size());
            FUZZ_CHECK(member >= 0, rel.name);
            const auto index = static_cast<size_t>(member);
            FUZZ_CHECK(Holds(type == kPort ? a.ports[index].rels : a.nets[index].rels, r), rel.name);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Arena arena(1);
    std::string error;
    if (!zorovure::netlist::LoadYosysJson(halvaro_fuzz::Text(data, size), {}, arena, error)) {
        FUZZ_CHECK(!error.empty(), "a refused document gives a reason");
        return 0;
    }
    CheckHierarchy(arena);
    CheckConnections(arena);
    CheckBuses(arena);
    return 0;
}
