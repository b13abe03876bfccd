#pragma once

#include <QList>
#include <QString>

// A report file a vendor's place and route left beside the netlist.
struct TPnrReportFile {
    QString fileName;
    QString description;
    QString path;
};

// The report files of the manufacturer's tools that exist beside the
// netlist, the last one found first; none for other manufacturers or without
// a netlist. A suffix beginning with "." replaces the netlist's extension,
// any other follows its base name.
QList<TPnrReportFile> FindPnrReports(const QString& netlist, const QString& manufacturer);
