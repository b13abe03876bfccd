#include "engine/timing/highlight_path.h"

#include "engine/api/timing.h"
#include "engine/db/database.h"
#include "engine/timing/delay_report.h"
#include "engine/timing/hilight_path_records.h"
#include "engine/timing/time_units.h"

#include <deque>
#include <map>

namespace zorovure::timing {

namespace {

using namespace db;

// The records' delays are in fs (the front end shows them times 1e-6 as ns);
// their arrival times in ns.
constexpr double kFsPerPs = 1000;

struct CurrentPath {
    void* view = nullptr;
    lsList records = nullptr;
    std::map<void*, hilightPathRec*> instances;
};

CurrentPath& Current() {
    static CurrentPath path;
    return path;
}

// Lists handed out stay valid: the front end may still walk an older one.
// They go at exit; the records in them belong to the record store.
class HandedOutLists {
public:
    HandedOutLists() = default;
    HandedOutLists(const HandedOutLists&) = delete;
    HandedOutLists& operator=(const HandedOutLists&) = delete;
    ~HandedOutLists() {
        for (lsList list : lists_)
            lsDestroy(list, nullptr);
    }

    void Keep(lsList list) { lists_.push_back(list); }

private:
    std::deque<lsList> lists_;
};

HandedOutLists& Lists() {
    static HandedOutLists lists;
    return lists;
}

// Builds the records of one path, keeping the hierarchy the walk is in.
class RecordWalk {
public:
    RecordWalk(const Analysis& analysis, const std::string& format, CurrentPath& out)
        : a_(analysis), g_(analysis.graph), format_(format), out_(out) {}

    void Add(const PathEnd& end) {
        end_ = &end;
        const std::vector<PathPoint> points = a_.Path(end);
        for (size_t i = 0; i < points.size(); ++i) {
            const PathPoint& point = points[i];
            const PathPoint* next = i + 1 < points.size() ? &points[i + 1] : nullptr;
            if (i == 0)
                MoveTo(Occurrence(point.node), nullptr);
            else if (g_.edges[static_cast<size_t>(point.edge)].cell < 0)
                Wire(points[i - 1], point);
            NodeRecord(point, next, i == 0);
        }
        MoveTo(0, nullptr);
    }

private:
    int32_t Occurrence(uint32_t node) const {
        const Node& n = g_.nodes[node];
        return n.IsPort() ? 0 : g_.cells[static_cast<size_t>(n.cell)].occurrence;
    }

    hilightPathRec* Record(void* object, int type, double rise, double fall, double arrival) {
        hilightPathRec* record = NewHilightPathRecord(object, type);
        SetHilightPathTimes(record, rise * kFsPerPs, fall * kFsPerPs, arrival / kPsPerNs);
        lsNewEnd(out_.records, record, LS_NH);
        return record;
    }

    std::string Time(double ps) const { return Ns(ps, format_) + " ns"; }

    // The net a pin or port node is on in its own view.
    static void* NetOf(uint32_t node, const TimingGraph& g) {
        Arena* arena = nullptr;
        if (const Pin* pin = Get<Pin>(g.nodes[node].object, &arena))
            return pin->net >= 0 ? arena->H(kNet, static_cast<uint32_t>(pin->net)) : nullptr;
        if (const Port* port = Get<Port>(g.nodes[node].object, &arena))
            return port->net >= 0 ? arena->H(kNet, static_cast<uint32_t>(port->net)) : nullptr;
        return nullptr;
    }

    void NetRecord(void* net, const PathPoint& load, const Edge& wire) {
        if (!net)
            return;
        hilightPathRec* record = Record(net, HILIGHT_NET, wire.rise, wire.fall, load.Worst());
        AddHilightPathDelayInfo(record, 5,
                                "Wire delay " + Time(wire.rise) + " (fanout " +
                                    std::to_string(g_.nets[g_.nodes[load.node].net].loads.size()) +
                                    ")\\nArrival " + Time(load.Worst()));
    }

    // A wire from one point to the next: the net where the driver is, then
    // up and down the hierarchy to the load, with the net in each view.
    void Wire(const PathPoint& from, const PathPoint& to) {
        const Edge& wire = g_.edges[static_cast<size_t>(to.edge)];
        net_ = NetOf(from.node, g_);
        NetRecord(net_, to, wire);
        wire_ = &wire;
        MoveTo(Occurrence(to.node), &to);
        wire_ = nullptr;
    }

    // The hierarchy walk to `target`: leave records up to the common
    // ancestor, enter records down from it; on a wire each level adds the
    // net the path takes there.
    void MoveTo(int32_t target, const PathPoint* load) {
        std::vector<int32_t> down;
        for (int32_t o = target; o > 0 && !Inside(o); o = g_.occurrences[static_cast<size_t>(o)].parent)
            down.push_back(o);
        const int32_t ancestor =
            down.empty() ? target : g_.occurrences[static_cast<size_t>(down.back())].parent;
        while (!stack_.empty() && stack_.back() != ancestor)
            Leave(load);
        for (auto o = down.rbegin(); o != down.rend(); ++o)
            Enter(*o, load);
    }

    bool Inside(int32_t occurrence) const {
        for (int32_t o : stack_)
            if (o == occurrence)
                return true;
        return false;
    }

    // The pin of a hierarchical instance on `net` of the view around it (any
    // pin when no net is followed).
    static void* PinOn(void* inst, void* net, bool outside) {
        Arena* arena = nullptr;
        const Inst* object = Get<Inst>(inst, &arena);
        if (!object || object->pins.empty())
            return nullptr;
        for (uint32_t p : object->pins) {
            const Pin& pin = arena->pins[p];
            void* onNet = nullptr;
            if (outside) {
                onNet = pin.net >= 0 ? arena->H(kNet, static_cast<uint32_t>(pin.net)) : nullptr;
            } else {
                onNet = InnerNet(arena->H(kPin, p));
            }
            if (net && onNet == net)
                return arena->H(kPin, p);
        }
        return net ? nullptr : arena->H(kPin, object->pins.front());
    }

    // The net inside a hierarchical instance that its pin leads to.
    static void* InnerNet(void* pin) {
        const Pin* object = Get<Pin>(pin);
        Arena* inner = nullptr;
        const Port* port = object ? Get<Port>(object->port, &inner) : nullptr;
        return port && port->net >= 0 ? inner->H(kNet, static_cast<uint32_t>(port->net)) : nullptr;
    }

    static void* OuterNet(void* pin) {
        Arena* arena = nullptr;
        const Pin* object = Get<Pin>(pin, &arena);
        return object && object->net >= 0 ? arena->H(kNet, static_cast<uint32_t>(object->net)) : nullptr;
    }

    void Enter(int32_t occurrence, const PathPoint* load) {
        void* inst = g_.occurrences[static_cast<size_t>(occurrence)].inst;
        void* pin = wire_ ? PinOn(inst, net_, true) : nullptr;
        if (!pin)
            pin = PinOn(inst, nullptr, true);
        Record(pin, HILIGHT_ENTER_HIERARCHY, 0, 0, load ? load->Worst() : 0);
        stack_.push_back(occurrence);
        if (wire_ && load) {
            net_ = InnerNet(pin);
            NetRecord(net_, *load, *wire_);
        }
    }

    void Leave(const PathPoint* load) {
        void* inst = g_.occurrences[static_cast<size_t>(stack_.back())].inst;
        void* pin = wire_ ? PinOn(inst, net_, false) : nullptr;
        if (!pin)
            pin = PinOn(inst, nullptr, true);
        Record(pin, HILIGHT_LEAVE_HIERARCHY, 0, 0, load ? load->Worst() : end_->arrival);
        stack_.pop_back();
        if (wire_ && load) {
            net_ = OuterNet(pin);
            NetRecord(net_, *load, *wire_);
        }
    }

    // The cell arc a pin takes part in: the one it starts (an input with the
    // stage's output next) or ends; NULL for a path's end.
    const Edge* StageArc(const PathPoint& point, const PathPoint* next) const {
        if (next && g_.edges[static_cast<size_t>(next->edge)].cell >= 0)
            return &g_.edges[static_cast<size_t>(next->edge)];
        if (point.edge >= 0 && g_.edges[static_cast<size_t>(point.edge)].cell >= 0)
            return &g_.edges[static_cast<size_t>(point.edge)];
        return nullptr;
    }

    std::string ArcText(const std::string& cell, const std::string& from, const std::string& to, double rise,
                        double fall) const {
        return cell + " " + from + " -> " + to + ": rise " + Time(rise) + ", fall " + Time(fall);
    }

    // A port or pin: pins carry the delay of their cell's stage (an input
    // pin the arc it starts, an output the arc it ends) and the arrival at
    // the stage's output.
    void NodeRecord(const PathPoint& point, const PathPoint* next, bool start) {
        const Node& node = g_.nodes[point.node];
        if (node.IsPort()) {
            hilightPathRec* record = Record(node.object, HILIGHT_PORT, 0, 0, point.Worst());
            AddHilightPathDelayInfo(record, 6, PortText(point, start));
            return;
        }
        double rise = 0, fall = 0, arrival = point.Worst();
        std::string text;
        const LeafCell& cell = g_.cells[static_cast<size_t>(node.cell)];
        const std::string& name = cell.timing->name;
        if (start && point.launch >= 0) {
            const Launch& launch = g_.launches[static_cast<size_t>(point.launch)];
            rise = launch.rise;
            fall = launch.fall;
            text = ArcText(name, g_.PinPortName(launch.clockPin),
                           g_.PinPortName(point.node) + " at " +
                               EdgeText(g_, end_->launchClock, end_->launchFalling),
                           rise, fall);
        } else if (const Edge* arc = StageArc(point, next)) {
            rise = arc->rise;
            fall = arc->fall;
            if (arc->to != point.node)
                arrival = next->Worst();
            text = ArcText(name, g_.PinPortName(arc->from), g_.PinPortName(arc->to), rise, fall);
        } else {
            text = name + " " + g_.PinPortName(point.node) + EndText();
        }
        hilightPathRec* record = Record(node.object, HILIGHT_PIN, rise, fall, arrival);
        AddHilightPathDelayInfo(record, 4, text + "\\nArrival " + Time(arrival));
        // The front end keeps the first record of an instance: its input pin.
        out_.instances.emplace(cell.inst, record);
    }

    std::string EndText() const {
        if (end_->check < 0)
            return "";
        std::string text = ": setup " + Time(end_->setup);
        if (end_->constrained)
            text += "\\nRequired " + Time(end_->required) + ", slack " + Time(end_->slack);
        return text;
    }

    std::string PortText(const PathPoint& point, bool start) const {
        if (start)
            return "Input, arrival " + Time(point.Worst());
        std::string text = "Output, arrival " + Time(point.Worst());
        if (end_->constrained)
            text += "\\nRequired " + Time(end_->required) + ", slack " + Time(end_->slack);
        return text;
    }

    const Analysis& a_;
    const TimingGraph& g_;
    const std::string& format_;
    CurrentPath& out_;
    const PathEnd* end_ = nullptr;
    std::vector<int32_t> stack_; // entered occurrences, outermost first
    void* net_ = nullptr;        // the net the wire being walked is on
    const Edge* wire_ = nullptr;
};

} // namespace

void SetHighlightPath(const Analysis& analysis, const std::vector<PathEnd>& paths,
                      const std::string& format) {
    CurrentPath& current = Current();
    current = CurrentPath();
    current.view = analysis.graph.top;
    current.records = lsCreate();
    Lists().Keep(current.records);
    for (const PathEnd& end : paths)
        RecordWalk(analysis, format, current).Add(end);
}

hilightPathRec* InstanceDelayRecord(void* inst) {
    auto found = Current().instances.find(inst);
    return found == Current().instances.end() ? nullptr : found->second;
}

} // namespace zorovure::timing

extern "C" {

int ConvertAndFindHierJumps(void* view) {
    const auto& current = zorovure::timing::Current();
    return current.records && view && view == current.view ? 1 : 0;
}

lsList dly_get_hilight_path(void) {
    return zorovure::timing::Current().records;
}

} // extern "C"
