#pragma once

// The analysis the reports, the summary, the SDF writer and the highlight
// records share. The graph of a view is kept while the design, the view and
// the settings that shape it (delay variant, speed grade, wire-load table,
// loop breaking) stay the same; the unrestricted analysis is kept as well
// while the constraints and clock propagation stay the same. So a second
// report_delay on an unchanged design only formats.

#include "engine/tech/technology_file.h"
#include "engine/timing/point_names.h"
#include "engine/timing/timing_analysis.h"

#include <memory>

namespace zorovure::timing {

class TimingSession {
public:
    static TimingSession& Get();

    // The graph of the view, built or kept.
    const TimingGraph& Graph(void* view);
    // The point names of the graph last given by Graph (as the design names
    // its objects at that call).
    const PointNames& Names();
    // The analysis of that graph under the current constraints.
    std::shared_ptr<const Analysis> Analyze(const PathFilter& filter);

    size_t GraphBuilds() const { return builds_; }
    size_t Analyses() const { return analyses_; }

private:
    TimingSession() = default;

    struct Key {
        uint64_t generation = 0;
        void* view = nullptr;
        double derate = 0;
        const tech::WireLoad* wireLoad = nullptr;
        const tech::DelayVariant* variant = nullptr;
        bool breakLoops = false;
        bool operator==(const Key&) const = default;
    };

    Key key_;
    std::unique_ptr<TimingGraph> graph_;
    std::unique_ptr<PointNames> names_;
    std::shared_ptr<const Analysis> full_;
    size_t builds_ = 0, analyses_ = 0;
};

// The technology library whose cells a view uses (the first one met below
// it); NULL for a view without technology cells (an RTL view).
const tech::TechnologyFile* TechnologyOfDesign(void* view);

} // namespace zorovure::timing
