#pragma once

#include <QString>

// Converts a slib source into a symlib file with the converter of the
// program itself, without changing the working folder. The settings are
// those of slibconv.conf in configFolder (the converter's defaults when it
// has none). The result is written beside target under a temporary name and
// replaces target only when the converter accepted the source. The
// converter's diagnostics go to the transcript, numbered ones as
// "<source>", line <n>: Warning: <text>. True when target was replaced.
bool ConvertSlibSymbolLibrary(const QString& source, const QString& target, const QString& configFolder);
