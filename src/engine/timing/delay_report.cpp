/*
 * Picks path ends from a finished Analysis and writes them as report text, together with the
 * clocks and messages. SelectPaths filters, orders and cuts the ends and counts those the filters
 * drop; DelayReportText prints that selection, as one short table or as a header and a PathRows
 * table per path. Both must get the same options. Times stay in ps until Ns prints them, while the
 * thresholds in the options are in ns and are scaled on use. The Analysis is only read.
 */
#include "engine/timing/delay_report.h"

#include "engine/core/delay_format_check.h"
#include "engine/timing/text_table.h"
#include "engine/timing/time_units.h"

#include <algorithm>
#include <cstdio>

namespace zorovure::timing {

namespace {

constexpr size_t kLoopPinsShown = 10;

// The format goes to snprintf as it is, so it must take exactly one double. Text beyond 63
// characters is cut.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A period of 4000 ps gives 250.00 MHz. The period must not be zero; callers test minPeriod first.
std::string Mhz(double periodPs) {
    return Format("%.2f MHz", 1e6 / periodPs);
}

std::string PinList(const TimingGraph& g, const std::vector<uint32_t>& nodes) {
    std::string text;
    for (size_t i = 0; i < nodes.size() && i < kLoopPinsShown; ++i)
        text += (i ? ", " : "") + g.NodeName(nodes[i]);
    // The count is of all pins, not of those left out: a loop of 12 shows ten names and then "(12
    // pins)".
    if (nodes.size() > kLoopPinsShown)
        text += ", ... (" + std::to_string(nodes.size()) + " pins)";
    return text;
}

std::string LoopMessage(const TimingGraph& g, const Loop& loop) {
    // A negative brokenEdge marks a loop left whole; otherwise it indexes g.edges and names the
    // place of the cut.
    if (loop.brokenEdge < 0)
        return "Warning: combinational loop through " + PinList(g, loop.nodes) +
               ": paths through it are not timed (set delay_break_loops TRUE to break it)";
    const Edge& edge = g.edges[static_cast<size_t>(loop.brokenEdge)];
    return "Info: combinational loop through " + PinList(g, loop.nodes) + " broken between " +
           g.NodeName(edge.from) + " and " + g.NodeName(edge.to) + " (delay_break_loops)";
}

std::string CellOf(const TimingGraph& g, uint32_t node) {
    const Node& n = g.nodes[node];
    // A port node belongs to no cell, so its cell index must not be used.
    return n.IsPort() ? "" : g.cells[static_cast<size_t>(n.cell)].timing->name;
}

// Names the transition that arrives later; a tie reads as "r".
std::string EdgeLetter(const PathPoint& point) {
    return point.rise >= point.fall ? "r" : "f";
}

// The rows of one path in full: start, every pin shown, end.
class PathRows {
public:
    // Keeps references to its arguments, which must outlive it.
    PathRows(const Analysis& analysis, const DelayReportOptions& options, const PathEnd& end)
        : a_(analysis), g_(analysis.graph), o_(options), end_(end),
          table_({"Point", "Cell", "Fanout", "Incr", "Arrival", "Edge"},
                 {TextTable::kLeft, TextTable::kLeft, TextTable::kRight, TextTable::kRight, TextTable::kRight,
                  TextTable::kLeft},
                 4) {}

    // Call once per object, since the table and shown_ carry on from row to row. The path must
    // have at least one point, as the first is read without a test.
    std::string Text() {
        const std::vector<PathPoint> points = a_.Path(end_);
        Start(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            Point(points[i], i + 1 == points.size());
        Required();
        return table_.Text();
    }

private:
    // Incr is the step from the previous row, so rows must be added in path order. With shown_ at
    // 1200 ps, an arrival of 1500 prints Incr 0.30 and Arrival 1.50.
    void Row(const std::string& point, const std::string& cell, const std::string& fanout, double arrival,
             const std::string& edge) {
        table_.Add({point, cell, fanout, Ns(arrival - shown_, o_.format), Ns(arrival, o_.format), edge});
        shown_ = arrival;
    }

    void Start(const PathPoint& start) {
        // A path launched by a clock opens with the clock edge, then the latency if there is any,
        // then the launching pin. Starting from 0 makes the Incr of the first row the launch time
        // itself, and the pin's Incr is what remains after edge and latency.
        if (start.launch >= 0) {
            const Launch& launch = g_.launches[static_cast<size_t>(start.launch)];
            shown_ = 0;
            Row("clock " + g_.clocks[static_cast<size_t>(end_.launchClock)].name + " " +
                    (end_.launchFalling ? "falling" : "rising") + " edge",
                "", "", end_.launchTime, "");
            if (const double latency = a_.Latency(launch.clockPin); latency > 0)
                Row("clock latency", "", "", end_.launchTime + latency, "");
            Row(g_.NodeName(start.node), CellOf(g_, start.node), Fanout(start.node), start.Worst(),
                EdgeLetter(start));
            return;
        }
        // Without a launch the path starts at an input port or at a cell without delay data, and
        // the whole arrival there shows as the first Incr.
        const bool port = g_.nodes[start.node].IsPort();
        Row(g_.NodeName(start.node) + (port ? " (input)" : " (no delay data)"), CellOf(g_, start.node),
            Fanout(start.node), start.Worst(), EdgeLetter(start));
    }

    // The fanout of the net a driving pin drives.
    std::string Fanout(uint32_t node) const {
        return std::to_string(g_.nets[g_.nodes[node].net].loads.size());
    }

    void Point(const PathPoint& point, bool last) {
        const Edge& edge = g_.edges[static_cast<size_t>(point.edge)];
        const Node& node = g_.nodes[point.node];
        // An edge inside a cell ends on a driving pin, so it gets a fanout and its row is never
        // hidden. Other edges are nets and end on a load.
        if (edge.cell >= 0) {
            Row(g_.NodeName(point.node), CellOf(g_, point.node), Fanout(point.node), point.Worst(),
                EdgeLetter(point));
            return;
        }
        // With net rows on, the wire delay shows here and the pin row after it has Incr 0. With
        // nets and input pins both hidden, shown_ stays put and the wire delay falls into the next
        // cell's Incr: 100 ps of wire and 250 ps of cell print as 0.35.
        if (o_.showNets)
            Row(g_.NetName(node.net) + " (net)", "", "", point.Worst(), "");
        // The last point is shown even when input pins are hidden, so the rows reach the end
        // point.
        if (last || o_.showInputPins)
            Row(g_.NodeName(point.node) + (node.IsPort() ? " (output)" : ""), CellOf(g_, point.node), "",
                point.Worst(), EdgeLetter(point));
    }

    void Required() {
        table_.Add({});
        table_.Add({"data arrival time", "", "", "", Ns(end_.arrival, o_.format), ""});
        // An unconstrained end has no required time or slack to print, so the table stops here.
        if (!end_.constrained)
            return table_.Add({"unconstrained path", "", "", "", "", ""});
        // The required time is counted up from the capture edge. For a capture at 10.00, latency
        // 0.50 and required time 10.30, the Incr column reads 10.00, 0.50 and -0.20.
        if (end_.byEdge) {
            const Check& check = g_.checks[static_cast<size_t>(end_.check)];
            // shown_ still holds a data arrival; without the reset the capture row would show its
            // distance from that.
            shown_ = 0;
            Row(EdgeText(g_, end_.captureClock, end_.captureFalling) + " (capture)", "", "", end_.captureTime,
                "");
            if (const double latency = a_.Latency(check.clockPin); latency > 0)
                Row("clock latency", "", "", end_.captureTime + latency, "");
            Row("setup of " + CellOf(g_, check.data), "", "", end_.required, "");
        } else if (end_.check >= 0) {
            // The limit came from a constraint, not a clock edge, and the end has a check. Adding
            // the setup back gives the limit before it was taken off: required 4.80 and setup 0.20
            // print 5.00, and the setup row then shows -0.20.
            shown_ = end_.required + end_.setup;
            table_.Add(
                {std::string("required by ") + end_.requiredBy, "", "", "", Ns(shown_, o_.format), ""});
            Row("setup of " + CellOf(g_, end_.node), "", "", end_.required, "");
        } else {
            // With no check at the end there is no setup to show, and the limit is the required
            // time itself.
            table_.Add({std::string("required by ") + end_.requiredBy, "", "", "",
                        Ns(end_.required, o_.format), ""});
        }
        table_.Add({"data required time", "", "", "", Ns(end_.required, o_.format), ""});
        // The verdict uses the unrounded slack, so -1 ps prints as -0.00 with two decimals and
        // still reads VIOLATED. A slack of exactly 0 is met.
        table_.Add({"slack", "", "", "", Ns(end_.slack, o_.format), end_.slack < 0 ? "VIOLATED" : "met"});
    }

    const Analysis& a_;
    const TimingGraph& g_;
    const DelayReportOptions& o_;
    const PathEnd& end_;
    TextTable table_;
    double shown_ = 0;
};

std::string StartName(const Analysis& a, const PathEnd& end) {
    const PathPoint start = a.Path(end).front();
    return a.graph.NodeName(start.node);
}

std::string ClockTable(const Analysis& a, const DelayReportOptions& o) {
    const TimingGraph& g = a.graph;
    if (g.clocks.empty())
        return "No clock in the design: no clock frequency to report.\n";
    TextTable table(
        {"Clock", "Period", "Required period", "Frequency reached", "Worst slack"},
        {TextTable::kLeft, TextTable::kRight, TextTable::kRight, TextTable::kRight, TextTable::kRight});
    for (size_t c = 0; c < g.clocks.size(); ++c) {
        // a.clocks runs parallel to g.clocks, with one summary per clock at the same index.
        const ClockSummary& clock = a.clocks[c];
        // A minPeriod of 0 means no path set a limit. Period and frequency then show "-", which
        // also keeps Mhz from dividing by zero.
        const bool paths = clock.minPeriod > 0;
        table.Add({g.clocks[c].name, clock.waveform ? Ns(clock.waveform->period, o.format) : "-",
                   paths ? Ns(clock.minPeriod, o.format) : "-", paths ? Mhz(clock.minPeriod) : "-",
                   clock.hasSlack ? Ns(clock.worstSlack, o.format) : "-"});
    }
    return table.Text();
}

std::string ShortTable(const Analysis& a, const DelayReportOptions& o, const std::vector<PathEnd>& paths) {
    TextTable table({"#", "Slack", "Arrival", "Required", "Kind", "From", "To"},
                    {TextTable::kRight, TextTable::kRight, TextTable::kRight, TextTable::kRight,
                     TextTable::kLeft, TextTable::kLeft, TextTable::kLeft});
    for (size_t i = 0; i < paths.size(); ++i) {
        const PathEnd& end = paths[i];
        table.Add({std::to_string(i + 1), end.constrained ? Ns(end.slack, o.format) : "unconstrained",
                   Ns(end.arrival, o.format), end.constrained ? Ns(end.required, o.format) : "-",
                   PathKindText(end.kind), StartName(a, end), a.graph.NodeName(end.node)});
    }
    return table.Text();
}

// `number` counts from 1. The clause on the launch appears for clock-launched paths, the one on
// the check for ends that have a check, and the multicycle line above one period.
std::string PathHeader(const Analysis& a, const DelayReportOptions& o, const PathEnd& end, size_t number) {
    const TimingGraph& g = a.graph;
    const PathPoint start = a.Path(end).front();
    std::string text = "Path " + std::to_string(number) + ": " + PathKindText(end.kind) + ", ";
    text += end.constrained ? "slack " + Ns(end.slack, o.format) + (end.slack < 0 ? " (VIOLATED)" : " (met)")
                            : std::string("unconstrained");
    text += "\n  From: " + g.NodeName(start.node);
    if (start.launch >= 0)
        text += " (" + CellOf(g, start.node) + "), launched by " +
                EdgeText(g, end.launchClock, end.launchFalling);
    text += "\n  To:   " + g.NodeName(end.node);
    if (end.check >= 0)
        text +=
            " (" + CellOf(g, end.node) + "), checked at " + EdgeText(g, end.captureClock, end.captureFalling);
    if (end.cycles > 1)
        text += "\n  Multicycle path: " + std::to_string(end.cycles) + " clock periods";
    return text + "\n\n";
}

} // namespace

// A caller's format is used only if IsDelayFormat accepts it, because a conversion that does not
// fit a double is undefined behavior in snprintf; otherwise two decimals apply, so 1234 ps prints
// as 1.23.
std::string Ns(double ps, const std::string& format) {
    return Format(IsDelayFormat(format) ? format.c_str() : "%.2f", ps / kPsPerNs);
}

std::string PathKindText(PathKind kind) {
    switch (kind) {
    case PathKind::kRegisterToRegister:
        return "register to register";
    case PathKind::kInputToRegister:
        return "input to register";
    case PathKind::kRegisterToOutput:
        return "register to output";
    case PathKind::kInputToOutput:
        return "input to output";
    }
    return "";
}

// A negative index means no clock and must not reach g.clocks.
std::string EdgeText(const TimingGraph& g, int32_t clock, bool falling) {
    if (clock < 0)
        return "an unclocked pin";
    return std::string("the ") + (falling ? "falling" : "rising") + " edge of " +
           g.clocks[static_cast<size_t>(clock)].name;
}

PathSelection SelectPaths(const Analysis& analysis, const DelayReportOptions& options) {
    PathSelection out;
    for (const PathEnd& end : analysis.ends) {
        const bool fromInput = end.kind == PathKind::kInputToRegister || end.kind == PathKind::kInputToOutput;
        const bool toOutput = end.kind == PathKind::kRegisterToOutput || end.kind == PathKind::kInputToOutput;
        const bool io = fromInput || toOutput;
        // False just for input to output. Input to register and register to output are both io and
        // internal, so either option drops them, and with both options set no path is left.
        const bool internal = !fromInput || !toOutput;
        // The order of the tests decides the counter: an end is counted once, under the first
        // filter it fails. A slack threshold of 0.5 is compared as 500 ps; a slack equal to it
        // stays, and unconstrained ends pass that test.
        if ((options.noIoTerminals && io) || (options.noInternalTerminals && internal)) {
            ++out.otherTerminals;
        } else if (options.slackThreshold && end.constrained &&
                   end.slack > *options.slackThreshold * kPsPerNs) {
            ++out.aboveSlack;
        } else if (options.arrivalThreshold && end.arrival < *options.arrivalThreshold * kPsPerNs) {
            ++out.belowArrival;
        } else {
            out.paths.push_back(end);
        }
    }
    // The stable sort leaves ends with equal arrival in the order the analysis gave them.
    if (options.longest)
        std::stable_sort(out.paths.begin(), out.paths.end(),
                         [](const PathEnd& a, const PathEnd& b) { return a.arrival > b.arrival; });
    // Cutting must come after the sort, or the longest paths could be lost. Ends cut here enter
    // none of the counters.
    if (out.paths.size() > options.paths)
        out.paths.resize(options.paths);
    return out;
}

std::vector<std::string> AnalysisMessages(const Analysis& analysis) {
    const TimingGraph& g = analysis.graph;
    // A copy, so the messages added below do not end up in the graph's settings.
    std::vector<std::string> messages = g.settings.warnings;
    for (const Loop& loop : g.loops)
        messages.push_back(LoopMessage(g, loop));
    if (!g.noDataCells.empty()) {
        std::string names;
        for (const auto& name : g.noDataCells)
            names += (names.empty() ? "" : " ") + name;
        messages.push_back(
            "Info: cells without delay data (paths start at their outputs; paths into them are not timed): " +
            names);
    }
    messages.insert(messages.end(), analysis.constraints.warnings.begin(),
                    analysis.constraints.warnings.end());
    return messages;
}

std::string DelayBasisText(const TimingGraph& g, const tech::TechnologyFile* library) {
    std::string text;
    // Without a library the text ends early: speed grade, derating and wire load are described for
    // mapped designs only.
    if (!library) {
        text += "Delays:      estimated, nominal delays of the primitives";
        return text + (g.rtl ? " (RTL view)" : "") + ", no wire delay\n";
    }
    text += "Technology:  " + library->title + " (library " + library->library + "), speed grade " +
            (g.settings.speedGrade.empty() ? std::string("none") : g.settings.speedGrade) +
            Format(" (delay factor %.2f)", g.settings.derate) + "\n";
    // The text of a chosen variant replaces the library's own; if the one taken is empty, the
    // plain word "library" stands in.
    const std::string& source = g.settings.variant ? g.settings.variant->text : library->delayText;
    text += "Delays:      estimated, no routing: cell delays from the " +
            (source.empty() ? std::string("library") : source) + "; ";
    text += g.settings.wireLoad ? "wire delay by fanout from wire-load table " + g.settings.wireLoad->name
                                : std::string("no wire delay");
    return text + "\n";
}

std::string TimingSummaryText(const Analysis& a, const std::string& format) {
    const TimingGraph& g = a.graph;
    std::string text = "Timing (estimated, no routing; ns)\n";
    if (a.ends.empty()) {
        text += "  Worst path:   none (no timed path)\n";
    } else {
        // Takes the first end as the worst, so it relies on the order of analysis.ends; the
        // filters and sorting of SelectPaths play no part here.
        const PathEnd& worst = a.ends.front();
        text += "  Worst path:   " + PathKindText(worst.kind) + " from " + StartName(a, worst) + " to " +
                g.NodeName(worst.node) + ", arrival " + Ns(worst.arrival, format) +
                (worst.constrained
                     ? ", slack " + Ns(worst.slack, format) + (worst.slack < 0 ? " (VIOLATED)" : " (met)")
                     : std::string(", unconstrained")) +
                "\n";
    }
    if (g.clocks.empty())
        text += "  Clocks:       none\n";
    for (size_t c = 0; c < g.clocks.size(); ++c) {
        const ClockSummary& clock = a.clocks[c];
        text += "  Clock " + g.clocks[c].name + ": ";
        text += clock.minPeriod > 0
                    ? Mhz(clock.minPeriod) + " reached (period " + Ns(clock.minPeriod, format) + ")"
                    : std::string("no register-to-register path");
        if (clock.waveform)
            text += ", constrained to " + Ns(clock.waveform->period, format);
        text += "\n";
    }
    return text;
}

std::string DelayReportText(const Analysis& a, const DelayReportOptions& o, const PathSelection& selection,
                            const std::string& design, const tech::TechnologyFile* library) {
    std::string text = "Timing report of " + design + "\n";
    text += DelayBasisText(a.graph, library);
    text += "Times:       ns, from the launching clock edge (inputs arrive at 0 unless constrained)\n";
    for (const std::string& message : AnalysisMessages(a))
        text += message + "\n";
    if (o.clockFrequency)
        text += "\nClock frequency\n" + ClockTable(a, o);
    // The second number counts all end points before filtering: "5 of 120" covers those dropped by
    // a filter as well as those cut by the path limit.
    text += std::string("\n") +
            (o.longest ? "Longest paths, longest first" : "Critical paths, worst slack first") + " (" +
            std::to_string(selection.paths.size()) + " of " + std::to_string(a.ends.size()) +
            " end points)\n";
    if (selection.paths.empty())
        text += "  No path to report.\n";
    else if (!o.full)
        text += ShortTable(a, o, selection.paths);
    // The test of o.full sits in the loop condition, so the short report skips the loop.
    for (size_t i = 0; o.full && i < selection.paths.size(); ++i)
        text +=
            "\n" + PathHeader(a, o, selection.paths[i], i + 1) + PathRows(a, o, selection.paths[i]).Text();
    // A count above zero implies the threshold was set, which is why the optional is read without
    // a test; this holds if the selection was made with these same options. The threshold is
    // scaled to ps because Ns divides it back.
    if (selection.aboveSlack)
        text += "\nNot shown: " + std::to_string(selection.aboveSlack) +
                std::string(selection.aboveSlack == 1 ? " end point" : " end points") + " with slack above " +
                Ns(*o.slackThreshold * kPsPerNs, o.format) + " ns (report_delay_slack_threshold)\n";
    if (selection.belowArrival)
        text += "\nNot shown: " + std::to_string(selection.belowArrival) +
                std::string(selection.belowArrival == 1 ? " end point" : " end points") +
                " arriving before " + Ns(*o.arrivalThreshold * kPsPerNs, o.format) +
                " ns (report_delay_arrival_threshold)\n";
    return text;
}

} // namespace zorovure::timing
