/*
 * Graph must run before Names and Analyze, since both dereference the graph it leaves behind. Each
 * call to it drops the point names, and a changed key also drops the unrestricted analysis.
 * Analyze then rereads the constraints and decides whether that analysis still holds.
 */
#include "engine/timing/timing_session.h"

#include "engine/core/globals.h"
#include "engine/db/database.h"
#include "engine/tech/technology_library.h"

#include <functional>

namespace zorovure::timing {

namespace {

using namespace db;

const tech::TechnologyFile* FirstTechnology(void* view, int depth) {
    Arena* arena = nullptr;
    const View* object = Get<View>(view, &arena);
    // The top view is depth 0, so views down to depth 64 are searched; a deeper one counts as
    // having no technology.
    if (!object || depth > 64)
        return nullptr;
    for (uint32_t inst : object->insts) {
        void* def = arena->insts[inst].def;
        if (const tech::TechnologyFile* file = tech::TechnologyOfView(def))
            return file;
        const View* child = Get<View>(def);
        if (child && child->flags.user)
            if (const tech::TechnologyFile* file = FirstTechnology(def, depth + 1))
                return file;
    }
    return nullptr;
}

} // namespace

const tech::TechnologyFile* TechnologyOfDesign(void* view) {
    return FirstTechnology(view, 0);
}

TimingSession& TimingSession::Get() {
    static TimingSession session;
    return session;
}

const TimingGraph& TimingSession::Graph(void* view) {
    const DelaySettings settings = ReadDelaySettings(TechnologyOfDesign(view));
    const Key key{
        Database::Get().Generation(),      view, settings.derate, settings.wireLoad, settings.variant,
        GlobalBoolean("delay_break_loops")};
    // Names are read anew for every report: renames keep the graph.
    names_.reset();
    if (!graph_ || !(key == key_)) {
        // This result came from the old graph; left in place, Analyze would return it for the new
        // one whenever the constraints match.
        full_.reset();
        graph_ = BuildTimingGraph(view, settings, key.breakLoops);
        key_ = key;
        ++builds_;
    }
    // Warnings of the variables are said at every report.
    graph_->settings.warnings = settings.warnings;
    // The reference holds until a call with another key replaces the graph.
    return *graph_;
}

const PointNames& TimingSession::Names() {
    if (!names_)
        names_ = std::make_unique<PointNames>(*graph_);
    return *names_;
}

std::shared_ptr<const Analysis> TimingSession::Analyze(const PathFilter& filter) {
    // The names go in as a callback, so they are built only if the reader asks for them.
    const ConstraintTimes constraints =
        ReadConstraintTimes(*graph_, Constraints(), [this]() -> const PointNames& { return Names(); });
    const bool propagate = GlobalBoolean("propagate_clock_delay");
    const bool reuse =
        filter.Empty() && full_ && full_->constraints == constraints && full_->propagateClocks == propagate;
    if (reuse)
        return full_;
    auto analysis = std::make_shared<const Analysis>(*graph_, constraints, filter, propagate);
    ++analyses_;
    // A filtered result is not kept and leaves the unrestricted one in place.
    if (filter.Empty())
        full_ = analysis;
    return analysis;
}

} // namespace zorovure::timing
