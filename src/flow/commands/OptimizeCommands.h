#pragma once

#include <QString>

class TPreOptOptions;
class TRuntimeOptions;

// "pre_optimize" with the design path (none for the whole design) and the
// switches of the first line (common logic, unused logic, boundary, wide
// xors) or of the second (extraction); each word followed by a blank.
QString BuildPreOptimizeCommand(const TPreOptOptions& options, const QString& path, bool wholeDesign,
                                bool first);

// "optimize <path> [-target <lib> ]-chip |-macro " and the run-time arguments.
QString BuildOptimizeCommand(const QString& path, const QString& target, bool chip,
                             const TRuntimeOptions& runtime);
// "optimize_timing <path> [-force ][-single_level ]".
QString BuildOptimizeTimingCommand(const QString& path, const TRuntimeOptions& runtime);
