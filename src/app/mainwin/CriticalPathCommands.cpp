/*
 * Builds the list of Tcl commands as text only; running them in order is left to the caller.
 */
#include "app/mainwin/CriticalPathCommands.h"

#include "app/gui_util/TclValueText.h"
#include "app/gui_util/ValueText.h"

namespace {
const QString kThreshold = QStringLiteral("report_delay_slack_threshold");
constexpr double kWideThreshold = 1000.0;
} // namespace

QStringList CriticalPathCommands(const QString& threshold) {
    const QString report = QStringLiteral("report_delay -num_paths 1 -show_schematic 1 -critical_paths");
    double value = 0.0;
    // The comparison is numeric, so "1000" and "1000.0" both skip the change and need no restore.
    if (TextToDouble(threshold, value) && value == kWideThreshold)
        return {report};
    // An empty but not null text is set back as a value, not unset.
    const QString restore =
        threshold.isNull() ? QStringLiteral("unset ") + kThreshold
                           : QStringLiteral("set ") + kThreshold + QLatin1Char(' ') + TclValueText(threshold);
    return {QStringLiteral("set ") + kThreshold + QStringLiteral(" 1000.0"), report, restore};
}
