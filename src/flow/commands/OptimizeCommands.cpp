/*
 * Turns the pre-optimization and run-time options into the lines that start with pre_optimize,
 * optimize and optimize_timing. Paths and targets pass through TclValueText, and the words added
 * here end in a blank, so switches can be joined without checking what came before.
 */
#include "flow/commands/OptimizeCommands.h"

#include "options/TPreOptOptions.h"
#include "options/TRuntimeOptions.h"
#include "app/gui_util/TclValueText.h"

namespace {

QString PathWord(const QString& path) {
    return TclValueText(path) + QLatin1Char(' ');
}

} // namespace

QString BuildPreOptimizeCommand(const TPreOptOptions& options, const QString& path, bool wholeDesign,
                                bool first) {
    QString line = QStringLiteral("pre_optimize ");
    if (!wholeDesign && !path.isEmpty())
        line += PathWord(path);
    // The two lines share no switch but -single_level. With first set, m_extract is ignored;
    // without it, the four logic switches are. Common logic and boundary on give "pre_optimize
    // -common_logic -boundary " for the whole design.
    if (first) {
        if (options.m_shareCommon.GetBool())
            line += QStringLiteral("-common_logic ");
        if (options.m_removeUnused.GetBool())
            line += QStringLiteral("-unused_logic ");
        if (options.m_boundary.GetBool())
            line += QStringLiteral("-boundary ");
        if (options.m_wideOpt.GetBool())
            line += QStringLiteral("-xor_comparator_optimize ");
    } else if (options.m_extract.GetBool()) {
        line += QStringLiteral("-extract ");
    }
    if (options.m_singleLevel.GetBool())
        line += QStringLiteral("-single_level ");
    return line;
}

QString BuildOptimizeCommand(const QString& path, const QString& target, bool chip,
                             const TRuntimeOptions& runtime) {
    QString line = QStringLiteral("optimize ") + PathWord(path);
    if (!target.isEmpty())
        line += QStringLiteral("-target ") + TclValueText(target) + QLatin1Char(' ');
    line += chip ? QStringLiteral("-chip ") : QStringLiteral("-macro ");
    // The run-time arguments join directly, since -chip or -macro has just left a blank.
    return line + runtime.BuildOptimizeArgs();
}

QString BuildOptimizeTimingCommand(const QString& path, const TRuntimeOptions& runtime) {
    QString line = QStringLiteral("optimize_timing ") + PathWord(path);
    if (runtime.m_otForce->GetBool())
        line += QStringLiteral("-force ");
    if (runtime.m_otSingleLevel->GetBool())
        line += QStringLiteral("-single_level ");
    return line;
}
