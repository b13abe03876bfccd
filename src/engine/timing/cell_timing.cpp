/*
 * Turns a view's technology arcs, or the nominal delays of a primitive, into a model with numbered
 * pins. CellTimingLibrary::Of keeps one model per view and has Build make it: Build maps the
 * ports, adds the arcs, and for technology cells then judges from those arcs where the delays come
 * from. LocalPort later uses the port map to turn a port handle into the pin number the arcs use.
 */
#include "engine/timing/cell_timing.h"

#include "engine/db/database.h"
#include "engine/tech/technology_library.h"
#include "engine/timing/nominal_delays.h"

#include <algorithm>
#include <map>

namespace zorovure::timing {

namespace {

using namespace db;

// Local numbers of a view's ports by name: a whole pin ("RDATA": every bit)
// or one bit ("RDATA[3]").
class PortNames {
public:
    PortNames(const Arena& arena, const View& view) {
        for (uint32_t local = 0; local < view.ports.size(); ++local) {
            const std::string& name = arena.ports[view.ports[local]].name;
            // A port "RDATA[3]" is filed under its full name here and under "RDATA" below.
            exact_[name].push_back(local);
            const size_t open = name.find('[');
            if (open != std::string::npos)
                whole_[name.substr(0, open)].push_back(local);
        }
    }
    // An exact name wins over a whole pin. An unknown name gives an empty list, so an arc that
    // mentions it is dropped without a message.
    const std::vector<uint32_t>& Find(const std::string& name) const {
        static const std::vector<uint32_t> none;
        if (auto found = exact_.find(name); found != exact_.end())
            return found->second;
        auto found = whole_.find(name);
        return found == whole_.end() ? none : found->second;
    }

private:
    std::map<std::string, std::vector<uint32_t>> exact_, whole_;
};

void AddLibraryArcs(const std::vector<tech::TimingArc>& arcs, const PortNames& names, double derate,
                    CellTiming& out) {
    // Setup and hold come as separate arcs; this map merges those with the same data pin, clock
    // pin and edge into one CheckArc. It holds indexes because push_back may move the elements.
    std::map<std::tuple<uint32_t, uint32_t, bool>, size_t> checks;
    for (const tech::TimingArc& arc : arcs)
        for (uint32_t from : names.Find(arc.from))
            for (uint32_t to : names.Find(arc.to)) {
                const bool falling = arc.edge == tech::TimingArc::kFalling;
                if (arc.kind == tech::TimingArc::kDelay && arc.edge == tech::TimingArc::kLevel) {
                    // Whole pins expand to every pair of bits: 2 bits to 8 bits makes 16 arcs.
                    out.comb.push_back({from, to, arc.rise * derate, arc.fall * derate});
                } else if (arc.kind == tech::TimingArc::kDelay) {
                    out.launch.push_back({from, to, arc.rise * derate, arc.fall * derate, falling});
                } else {
                    // The size before push_back is the index the new check will get.
                    auto [slot, added] = checks.try_emplace({from, to, falling}, out.checks.size());
                    if (added)
                        out.checks.push_back({from, to, 0, 0, falling});
                    CheckArc& check = out.checks[slot->second];
                    if (arc.kind == tech::TimingArc::kSetup) {
                        check.setup = arc.rise * derate;
                        check.hasSetup = true;
                    } else {
                        check.hold = arc.rise * derate;
                        check.hasHold = true;
                    }
                }
            }
}

void MapPorts(const View& view, CellTiming& out) {
    if (view.ports.empty())
        return;
    // The table spans the lowest to the highest arena index, and gaps stay -1. Ports 12, 10, 13
    // give firstPort 10 and the table 1, -1, 0, 2.
    const auto [low, high] = std::minmax_element(view.ports.begin(), view.ports.end());
    out.firstPort = *low;
    out.localOfPort.assign(*high - *low + 1, -1);
    for (uint32_t local = 0; local < view.ports.size(); ++local)
        out.localOfPort[view.ports[local] - *low] = static_cast<int32_t>(local);
}

std::unique_ptr<CellTiming> Build(void* handle, double derate, const tech::DelayVariant* variant) {
    auto out = std::make_unique<CellTiming>();
    Arena* arena = nullptr;
    const View* view = Get<View>(handle, &arena);
    // An unknown handle yields an empty model, which Of caches like any other.
    if (!view)
        return out;
    out->name = arena->cells[view->owner].name;
    MapPorts(*view, *out);
    out->constant = view->fcn == 0 || view->fcn == 1;
    out->inverting = view->fcn == 2;
    if (view->flags.tech) {
        const tech::TechCell* cell = tech::CellOfView(handle);
        const tech::TechnologyFile* file = tech::TechnologyOfView(handle);
        if (cell)
            AddLibraryArcs(cell->Arcs(variant), PortNames(*arena, *view), derate, *out);
        // Must follow AddLibraryArcs, as a cell counts as timed by the arcs it ended up with.
        const bool timed = !out->comb.empty() || out->IsRegister();
        out->source = !timed                                   ? DelaySource::kNone
                      : file && file->delaySource == "specify" ? DelaySource::kLibrary
                                                               : DelaySource::kEstimated;
    } else if (view->flags.prim) {
        AddNominalArcs(*arena, *view, *out);
    }
    return out;
}

} // namespace

int32_t CellTiming::LocalPort(const void* port) const {
    Ref ref;
    // The lower bound is tested first because the unsigned subtraction would wrap.
    if (!Decode(port, ref) || ref.index < firstPort || ref.index - firstPort >= localOfPort.size())
        return -1;
    return localOfPort[ref.index - firstPort];
}

const CellTiming& CellTimingLibrary::Of(void* view) {
    // The model sits behind a unique_ptr, so the returned reference stays valid as more views are
    // added.
    std::unique_ptr<CellTiming>& slot = cells_[view];
    if (!slot)
        slot = Build(view, derate_, variant_);
    return *slot;
}

} // namespace zorovure::timing
