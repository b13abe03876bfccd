/*
 * Builds the report_area line and the commands for a delay report. The area report is a single
 * line returned to the caller, while the delay report appends several commands to a list, with
 * report_delay last. Name lists typed as text are split and then rebuilt as one braced Tcl word.
 */
#include "flow/commands/ReportCommands.h"

#include "app/gui_util/StringLists.h"
#include "app/gui_util/TclValueText.h"
#include "options/TReportAreaOptions.h"
#include "options/TReportOptions.h"

namespace {

// The text "a b" becomes the single word "{a b}", so a whole list can follow one switch.
QString NameList(const QString& text) {
    QStringList names;
    SplitString(text, names, QLatin1Char(' '), true, false, true);
    return TclBracedList(names);
}

// An empty command means the option has nothing to send; skipping it keeps blank entries out of
// the script.
void AppendSetCommand(const TOptionBase& option, QStringList& out) {
    const QString command = option.GetSetCommand(false);
    if (!command.isEmpty())
        out.append(command);
}

} // namespace

QString BuildReportAreaCommand(const TReportAreaOptions& options) {
    QString line = QStringLiteral("report_area ");
    if (!options.m_filename.IsEmpty())
        line += TclPathText(options.m_filename.GetValue()) + QLatin1Char(' ');
    if (options.m_cellUsage.GetBool())
        line += QStringLiteral("-cell_usage ");
    if (options.m_hierarchy.GetBool())
        line += QStringLiteral("-hierarchy ");
    if (options.m_leafs.GetBool())
        line += QStringLiteral("-all_leafs ");
    return line;
}

void BuildReportDelayCommands(const TReportOptions& options, QStringList& out) {
    // These settings must stand ahead of the report_delay line, which reads them when it runs.
    AppendSetCommand(options.m_maxSlack, out);
    AppendSetCommand(options.m_maxArrival, out);
    AppendSetCommand(*options.m_pathDetail, out);
    AppendSetCommand(options.m_clockDelayInInputDelay, out);
    // This blank serves the file name, which must come first. All later words bring their own
    // leading blank.
    QString line = QStringLiteral("report_delay ");
    if (!options.m_reportFile.IsEmpty())
        line += TclPathText(options.m_reportFile.GetValue());
    // The schematic switch counts only when a number of paths is given, and it repeats that
    // number: 5 gives " -num_paths 5 -show_schematic 5".
    if (!options.m_pathNumbers.IsEmpty()) {
        const QString paths = TclValueText(options.m_pathNumbers.GetValue());
        line += QStringLiteral(" -num_paths ") + paths;
        if (options.m_showSchematic.GetBool())
            line += QStringLiteral(" -show_schematic ") + paths;
    }
    line += options.m_sortByDelay.GetBool() ? QStringLiteral(" -longest_path")
                                            : QStringLiteral(" -critical_paths");
    // The rows hold references into options, so the table must not outlive the call. Row order is
    // the order of the words on the line.
    const struct {
        const TBOOLOption& option;
        const char* word;
    } switches[] = {{options.m_noInternTerminal, " -no_internal_terminals"},
                    {options.m_noIoTerminal, " -no_io_terminals"},
                    {options.m_reportNet, " -show_nets"},
                    {options.m_reportInput, " -show_input_pins"},
                    {options.m_showClock, " -clock_frequency"}};
    for (const auto& entry : switches)
        if (entry.option.GetBool())
            line += QLatin1String(entry.word);
    const struct {
        const TStringOption& option;
        const char* word;
    } lists[] = {{options.m_throughPaths, " -through "},
                 {options.m_notThroughPaths, " -not_through "},
                 {options.m_fromPaths, " -from "},
                 {options.m_toPaths, " -to "}};
    // Empty lists are left out, so no switch is sent without its names. m_fromPaths "a b" adds "
    // -from {a b}".
    for (const auto& entry : lists)
        if (!entry.option.IsEmpty())
            line += QLatin1String(entry.word) + NameList(entry.option.GetValue());
    out.append(line);
}
