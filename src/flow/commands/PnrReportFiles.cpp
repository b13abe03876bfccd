/*
 * Finds the place-and-route reports beside a netlist by trying a fixed table of suffixes for its
 * manufacturer. FindPnrReports picks the table, Collect tests each candidate path on disk, and
 * ReportPath makes that path from the netlist's name. Nothing is opened or parsed.
 */
#include "flow/commands/PnrReportFiles.h"

#include "app/gui_util/PathUtil.h"

#include <QFileInfo>

namespace {

struct TReportKind {
    const char* description;
    const char* suffix;
};

// A description appears twice where a report may carry either of two names; if both files exist,
// both are listed. Table order matters, because Collect reverses it.
const TReportKind kAlteraReports[] = {{"HTML Summary Report", ".csf.htm"},
                                      {"HTML Summary Report", ".csf.html"},
                                      {"Area and Delay Summary Report", "_v.sum"},
                                      {"Area and Delay Summary Report", "_vhd.sum"},
                                      {"Compilation Report", ".rpt"},
                                      {"Pin Assignment Report", ".pin"}};

const TReportKind kXilinxReports[] = {
    {"Mapping Report", ".mrp"},         {"Mapping Report", "_out.mrp"},
    {"Place and Route Report", ".par"}, {"Place and Route Report", "_out.par"},
    {"Pad Description", ".pad"},        {"Pad Description", "_out.pad"},
    {"Trace Timing Report", ".twr"},    {"Trace Timing Report", "_out.twr"}};

// The engine's iCE40 run: nextpnr's report, the placed and routed design
// and the timing report made from nextpnr's figures.
const TReportKind kLatticeReports[] = {
    {"Place and Route Report", ".par"}, {"Placed and Routed Design", ".asc"}, {"Timing Report", ".twr"}};

// For "/p/top.edf", ".rpt" gives "/p/top.rpt" and "_v.sum" gives "/p/top_v.sum".
QString ReportPath(const QString& netlist, const QString& suffix) {
    if (suffix.startsWith(QLatin1Char('.')))
        return ChangeExtension(netlist, suffix);
    return GetDirectoryPart(netlist, u'/', false) + QLatin1Char('/') + GetFileBaseName(netlist) + suffix;
}

// The table's size is deduced from the argument, so a row can be added without changing a count.
template <size_t N>
void Collect(const QString& netlist, const TReportKind (&kinds)[N], QList<TPnrReportFile>& out) {
    for (const TReportKind& kind : kinds) {
        const QString path = ReportPath(netlist, QLatin1String(kind.suffix));
        // A directory of that name does not count. Prepending puts later rows first: with top.rpt
        // and top.pin present, top.pin leads the list.
        if (QFileInfo(path).isFile())
            out.prepend({GetFileNamePart(path), QLatin1String(kind.description), path});
    }
}

bool Is(const QString& manufacturer, const char* name) {
    return manufacturer.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

QList<TPnrReportFile> FindPnrReports(const QString& netlist, const QString& manufacturer) {
    QList<TPnrReportFile> reports;
    if (netlist.isEmpty())
        return reports;
    if (Is(manufacturer, "altera"))
        Collect(netlist, kAlteraReports, reports);
    else if (Is(manufacturer, "xilinx"))
        Collect(netlist, kXilinxReports, reports);
    else if (Is(manufacturer, "lattice"))
        Collect(netlist, kLatticeReports, reports);
    return reports;
}
