#pragma once

#include <QStringList>

class TFlowBar;

// The lines of the running frame's transcript.
QStringList TranscriptLines();
// The titles of the bar's outer tabs, in order.
QStringList OuterTabLabels(const TFlowBar& bar);
