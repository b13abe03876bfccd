// The Tcl commands report_delay and report_area: the timing and the area of
// the present design, to the transcript or a file.

#include "engine/api/zorovure.h"
#include "engine/core/callback_slots.h"
#include "engine/core/command_installer.h"
#include "engine/core/globals.h"
#include "engine/db/design_paths.h"
#include "engine/flow/atomic_file.h"
#include "engine/flow/info_once.h"
#include "engine/flow/tcl_words.h"
#include "engine/flow/view_path.h"
#include "engine/timing/area_report.h"
#include "engine/timing/delay_report.h"
#include "engine/timing/highlight_path.h"
#include "engine/timing/timing_session.h"

#include <algorithm>
#include <charconv>

namespace zorovure::flow {

namespace {

// Accepts text that is a decimal number from its first to its last character: "12" passes, while
// "3x", " 3", "+3" and the empty string fail. A number too large for long is refused through ec.
// `out` is written only on success.
bool Count(const std::string& text, size_t lowest, size_t& out) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < static_cast<long>(lowest))
        return false;
    out = static_cast<size_t>(value);
    return true;
}

// Prints a report, or writes it to `file` and says so; a file's report
// still has its warnings said in the transcript.
bool Deliver(const std::string& command, const std::string& file, const std::string& text,
             const std::vector<std::string>& messages, std::string& error) {
    if (file.empty()) {
        util_printf("%s", text.c_str());
        return true;
    }
    // A failed write ends here, so neither the warnings nor the closing line claim a report that
    // does not exist.
    if (!WriteWholeFile(file, text, error))
        return false;
    for (const std::string& message : messages)
        util_printf("%s\n", message.c_str());
    util_printf("Info: %s: the report is in %s\n", command.c_str(), file.c_str());
    return true;
}

struct DelayRequest {
    timing::DelayReportOptions options;
    // Number of paths to show in the schematic; 0 shows none.
    size_t highlight = 0;
    std::string file;
    // Holds an entry only for options that were given, with their names still unresolved.
    std::map<std::string, std::vector<std::string>> points; // -from, -to, -through, -not_through
};

// Checks the words and fills `out` from options first and engine variables second. On false, `out`
// may be partly filled and must not be used.
bool ReadDelayRequest(Tcl_Interp* interp, const CommandWords& words, DelayRequest& out, std::string& error) {
    if (words.rest.size() > 1) {
        error = "Error: report_delay: one report file at most";
        return false;
    }
    out.file = words.rest.empty() ? "" : words.rest.front();
    if (words.Has("-longest_path") && words.Has("-critical_paths")) {
        error = "Error: report_delay: give -longest_path or -critical_paths, not both";
        return false;
    }
    // The option wins over the variable num_crit_paths, and 1 is the last resort. Whichever is
    // used goes through Count, so a bad value in the variable fails the command just as a bad
    // option does.
    const std::string paths =
        words.Has("-num_paths") ? words.Get("-num_paths") : GlobalText("num_crit_paths").value_or("1");
    if (!Count(paths, 1, out.options.paths)) {
        error = "Error: report_delay: the number of paths must be a whole number of at least 1, not " + paths;
        return false;
    }
    // The lowest value is 0 here, unlike the path count, so a script can pass 0 to switch the
    // display off.
    if (words.Has("-show_schematic") && !Count(words.Get("-show_schematic"), 0, out.highlight)) {
        error = "Error: report_delay: -show_schematic takes a number of paths, not " +
                words.Get("-show_schematic");
        return false;
    }
    timing::DelayReportOptions& o = out.options;
    // -critical_paths sets nothing: it is what happens when `longest` is false, and the word
    // matters only for the conflict check above.
    o.longest = words.Has("-longest_path");
    // Anything but "short" means the full report, an unset variable included.
    o.full = GlobalText("report_delay_detail").value_or("full") != "short";
    o.noInternalTerminals = words.Has("-no_internal_terminals");
    o.noIoTerminals = words.Has("-no_io_terminals");
    o.showNets = words.Has("-show_nets");
    o.showInputPins = words.Has("-show_input_pins");
    o.clockFrequency = words.Has("-clock_frequency");
    o.slackThreshold = GlobalReal("report_delay_slack_threshold");
    o.arrivalThreshold = GlobalReal("report_delay_arrival_threshold");
    o.format = GlobalText("report_delay_format_style").value_or("%.2f");
    for (const char* option : {"-from", "-to", "-through", "-not_through"})
        if (words.Has(option))
            out.points[option] = ListWords(interp, words.Get(option));
    return true;
}

// The nodes the names of an option stand for; every name must stand for one.
bool Resolve(const timing::PointNames& names, const std::string& option, const std::vector<std::string>& list,
             const std::string& design, std::vector<uint32_t>& out, std::string& error) {
    for (const std::string& name : list) {
        // The option decides which lookup is used; -through and -not_through share the last one.
        // One name may stand for several nodes.
        const std::vector<uint32_t> nodes = option == "-from" ? names.Starts(name)
                                            : option == "-to" ? names.Ends(name)
                                                              : names.Passes(name);
        if (nodes.empty()) {
            const char* kind = option == "-from" ? "input port or register"
                               : option == "-to" ? "output port or register"
                                                 : "port, net or instance";
            error = "Error: report_delay: " + option + ": " + design + " has no " + kind + " named " + name;
            return false;
        }
        out.insert(out.end(), nodes.begin(), nodes.end());
    }
    // Sorting comes first because unique drops only equal neighbours: 7, 3, 7 becomes 3, 7, 7 and
    // then 3, 7.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

bool MakeFilter(const DelayRequest& request, const std::string& design, timing::PathFilter& filter,
                std::string& error) {
    // With no point options the filter keeps its initial state and the names are not needed.
    if (request.points.empty())
        return true;
    // The names come from the shared timing session, so the caller must have passed the view to
    // Graph before this.
    const timing::PointNames& names = timing::TimingSession::Get().Names();
    // Pairs each option with the filter list it fills, which lets one loop serve all four.
    const std::pair<const char*, std::vector<uint32_t>*> targets[] = {{"-from", &filter.from},
                                                                      {"-to", &filter.to},
                                                                      {"-through", &filter.through},
                                                                      {"-not_through", &filter.notThrough}};
    for (const auto& [option, nodes] : targets) {
        auto found = request.points.find(option);
        if (found != request.points.end() && !Resolve(names, option, found->second, design, *nodes, error))
            return false;
    }
    return true;
}

int ReportDelayCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    CommandWords words;
    if (!ParseWords(interp, objc, objv,
                    {"-num_paths", "-show_schematic", "-from", "-to", "-through", "-not_through"},
                    {"-longest_path", "-critical_paths", "-no_internal_terminals", "-no_io_terminals",
                     "-show_nets", "-show_input_pins", "-clock_frequency"},
                    words))
        return TCL_ERROR;
    DelayRequest request;
    std::string error;
    void* view = PresentView("report_delay", error);
    // The view is tested first: without one, the options are not read and `error` keeps the
    // message from PresentView.
    if (!view || !ReadDelayRequest(interp, words, request, error))
        return Fail(interp, error);
    const std::string design = db::DesignName(view);
    timing::TimingSession& session = timing::TimingSession::Get();
    // Must come before MakeFilter, which looks up point names in this same session.
    session.Graph(view);
    timing::PathFilter filter;
    if (!MakeFilter(request, design, filter, error))
        return Fail(interp, error);
    if (const std::string tree = GlobalText("wire_tree").value_or("minimum"); tree != "minimum")
        InfoOnce("Info: report_delay: wire_tree " + tree +
                 " has no effect; wire delays come from the wire-load table by fanout");
    // From here to the "end" notice there is no early return. A failed delivery is kept in
    // `delivered` and reported after it, so the front end gets both notices.
    NotifyGui(interp, {"report_delay", "start"});
    const auto analysis = session.Analyze(filter);
    // The selection is made once and used for both the report text and the schematic, so the two
    // show the same paths.
    const timing::PathSelection selection = timing::SelectPaths(*analysis, request.options);
    const std::string text = timing::DelayReportText(*analysis, request.options, selection, design,
                                                     timing::TechnologyOfDesign(view));
    const bool delivered =
        Deliver("report_delay", request.file, text, timing::AnalysisMessages(*analysis), error);
    // Nothing is shown when the report could not be delivered.
    if (delivered && request.highlight > 0 && selection.paths.empty()) {
        util_printf("Info: report_delay: no path to show in the schematic\n");
    } else if (delivered && request.highlight > 0) {
        std::vector<timing::PathEnd> shown = selection.paths;
        // Limited by both numbers: with 3 paths selected, a request for 10 shows 3 and a request
        // for 2 shows the first 2. Since the selection follows the path count, raising
        // -show_schematic alone does not add paths.
        shown.resize(std::min(shown.size(), request.highlight));
        // The paths are handed over before the callback runs, because the callback itself receives
        // only the view.
        timing::SetHighlightPath(*analysis, shown, request.options.format);
        // A missing viewer is only an information line; the report has been delivered and the
        // command still succeeds.
        if (Callbacks().highlight_path)
            Callbacks().highlight_path(view);
        else
            util_printf("Info: report_delay: no schematic viewer is registered to show the path\n");
    }
    NotifyGui(interp, {"report_delay", "end"});
    if (!delivered)
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

int ReportAreaCommand(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    CommandWords words;
    if (!ParseWords(interp, objc, objv, {}, {"-cell_usage", "-hierarchy", "-all_leafs"}, words))
        return TCL_ERROR;
    std::string error;
    void* view = PresentView("report_area", error);
    if (!view)
        return Fail(interp, error);
    // Checked before the report text is built, so a surplus file name costs no work and writes
    // nothing.
    if (words.rest.size() > 1)
        return Fail(interp, "Error: report_area: one report file at most");
    const std::string text = timing::AreaReportText(view, words.Has("-cell_usage"), words.Has("-hierarchy"),
                                                    words.Has("-all_leafs"), db::DesignName(view));
    // With no file name the text goes to the transcript. The message list is empty, so a report
    // written to a file adds only the line saying where it is.
    if (!Deliver("report_area", words.rest.empty() ? "" : words.rest.front(), text, {}, error))
        return Fail(interp, error);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

void InstallReportCommands(Tcl_Interp* interp) {
    // Both commands get null client data: they find the present design and the timing session
    // afresh on each call and keep nothing per interpreter.
    Tcl_CreateObjCommand(interp, "report_delay", ReportDelayCommand, nullptr, nullptr);
    Tcl_CreateObjCommand(interp, "report_area", ReportAreaCommand, nullptr, nullptr);
}

ZOROVURE_COMMAND_INSTALLER(InstallReportCommands);

} // namespace

} // namespace zorovure::flow
