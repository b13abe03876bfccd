/*
 * Adds the clock attribute to ports by a depth-first walk over the views of one arena. MarkView
 * follows the net of each port to its pins; where a pin sits on a port of another view of the
 * arena, that view is marked first and its port's attribute then gives the answer. The state list
 * keeps a view from being worked through twice.
 */
#include "engine/db/clock_ports.h"

#include "engine/api/hier.h"
#include "engine/db/database.h"

#include <vector>

namespace zorovure::db {

namespace {

constexpr int kClockPortType = 7;
constexpr const char* kClockAttribute = "_CLOCK";

class ClockPortMarker {
public:
    // The state list is sized here, so the arena must not gain views while the marker is in use.
    explicit ClockPortMarker(Arena& arena) : a_(arena), state_(arena.views.size(), kUnseen) {}

    void MarkView(uint32_t view) {
        // A busy view also returns at once, which ends the recursion if views instantiate each
        // other in a circle.
        if (state_[view] != kUnseen)
            return;
        state_[view] = kBusy;
        for (uint32_t port : a_.views[view].ports) {
            const int32_t net = a_.ports[port].net;
            if (net != kNone && !HasClockAttribute(a_.ports[port]) &&
                ReachesClockPin(a_.nets[static_cast<size_t>(net)]))
                a_.AddAtt(a_.ports[port].atts, kClockAttribute, "1");
        }
        state_[view] = kDone;
    }

private:
    enum State : uint8_t { kUnseen, kBusy, kDone };

    bool ReachesClockPin(const Net& net) {
        for (uint32_t pin : net.pins)
            if (IsClockPin(a_.pins[pin]))
                return true;
        return false;
    }

    // A clock pin of a sequential primitive, or a pin on a clock port of a
    // view of this design. The arena is not installed yet: its own handles
    // are read here, those of technology arenas through the database.
    bool IsClockPin(const Pin& pin) {
        const View* def = Resolve<View>(a_.insts[pin.owner].def);
        const Port* port = Resolve<Port>(pin.port);
        if (def == nullptr || port == nullptr)
            return false;
        if (def->fcn >= 11 && def->fcn <= 13) {
            int valid = 0;
            // The left side of && runs first, so valid is read after the call had its chance to
            // set it.
            return GetPortType(valid, def->fcn, port->name.c_str()) == kClockPortType && valid;
        }
        if (!IsOwn(pin.port))
            return false;
        // The subtraction yields an index only if def lies in a_.views, so a port of this arena
        // must come with a defining view of this arena.
        MarkView(static_cast<uint32_t>(def - a_.views.data()));
        return HasClockAttribute(*port);
    }

    bool IsOwn(const void* handle) const {
        Ref ref;
        return Decode(handle, ref) && ref.arena == a_.id;
    }

    template <class T> const T* Resolve(const void* handle) const {
        Ref ref;
        if (!Decode(handle, ref) || ref.type != Slot<T>::type)
            return nullptr;
        if (ref.arena != a_.id)
            return Get<T>(handle);
        const auto& list = Slot<T>::Of(a_);
        return ref.index < list.size() ? &list[ref.index] : nullptr;
    }

    bool HasClockAttribute(const Port& port) const {
        for (uint32_t att : port.atts)
            if (a_.atts[att].name == kClockAttribute)
                return true;
        return false;
    }

    Arena& a_;
    std::vector<State> state_;
};

} // namespace

void MarkClockPorts(Arena& arena) {
    ClockPortMarker marker(arena);
    for (uint32_t view = 0; view < arena.views.size(); ++view)
        marker.MarkView(view);
}

} // namespace zorovure::db
