#pragma once

#include <QString>
#include <QStringList>

class TReportAreaOptions;
class TReportOptions;

// "report_area [<file> ][-cell_usage ][-hierarchy ][-all_leafs ]".
QString BuildReportAreaCommand(const TReportAreaOptions& options);

// The set commands the delay report reads (slack and arrival thresholds, path
// detail, clock propagation; each when it is to be sent), then the
// "report_delay" line: the file right after "report_delay ", the number of
// paths, the sort, the switches and the through, not-through, start and end
// point lists as braced lists of names.
void BuildReportDelayCommands(const TReportOptions& options, QStringList& out);
