#pragma once

// The text of report_delay: what the delays rest on, the clock frequency
// each clock reaches, and the paths, worst first, in full (every pin with its
// delay and arrival, the required time and the slack) or short (a line per
// path). Times in ns in the format of report_delay_format_style.

#include "engine/tech/technology_file.h"
#include "engine/timing/timing_analysis.h"

#include <optional>
#include <string>
#include <vector>

namespace zorovure::timing {

struct DelayReportOptions {
    size_t paths = 1;
    bool longest = false; // sorted by arrival instead of slack
    bool full = true;
    bool noInternalTerminals = false; // no path starting or ending at a register
    bool noIoTerminals = false;       // no path starting or ending at a port
    bool showNets = false;
    bool showInputPins = false;
    bool clockFrequency = false;
    std::optional<double> slackThreshold;   // ns: constrained paths with more slack are left out
    std::optional<double> arrivalThreshold; // ns: paths arriving earlier are left out
    std::string format = "%.2f";
};

// The paths the report shows, in its order.
struct PathSelection {
    std::vector<PathEnd> paths;
    size_t aboveSlack = 0;     // constrained end points left out by the slack threshold
    size_t belowArrival = 0;   // end points left out by the arrival threshold
    size_t otherTerminals = 0; // end points left out by the terminal switches
};
PathSelection SelectPaths(const Analysis& analysis, const DelayReportOptions& options);

// The messages of an analysis: loops, cells without delay data, settings
// and constraints that name nothing. "Warning: ..." and "Info: ..." lines.
std::vector<std::string> AnalysisMessages(const Analysis& analysis);

// What the delays rest on, for report headers: technology, speed grade,
// where cell delays come from, wire delay.
std::string DelayBasisText(const TimingGraph& graph, const tech::TechnologyFile* library);

std::string DelayReportText(const Analysis& analysis, const DelayReportOptions& options,
                            const PathSelection& selection, const std::string& design,
                            const tech::TechnologyFile* library);

// The timing lines of the run summary: the worst path and the frequency
// each clock reaches.
std::string TimingSummaryText(const Analysis& analysis, const std::string& format);

// A time in ps as ns text in the format (a single floating conversion).
std::string Ns(double ps, const std::string& format);
// The kind of a path as the reports say it ("register to register").
std::string PathKindText(PathKind kind);
// A clock edge as the reports say it ("the rising edge of clk").
std::string EdgeText(const TimingGraph& graph, int32_t clock, bool falling);

} // namespace zorovure::timing
