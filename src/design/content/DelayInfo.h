#pragma once

#include "engine/api/hilight_path.h"

#include <QString>
#include <QStringList>

// The delay lines of a content on a highlighted timing path.

// "value:arrival", each number printed with the engine's
// report_delay_format_style when that holds exactly one floating-point
// conversion, else with "%.2f".
QString FormatDelayLine(double value, double arrival, const QString& style);
// Appends the record's delay texts for the code (4 instance, 5 net, 6 port):
// each trimmed and cut at every backslash-n, a blank in front of the marker
// dropped.
void AppendDelayTexts(QStringList& lines, hilightPathRec* record, int code);
