#pragma once

#include <QString>

// A field of the executable's own version table (the engine library's keys),
// set at build time from the same place as the library's, so the start-up
// check can compare them; null for another key.
QString GetExecutableVersionField(const QString& key);
