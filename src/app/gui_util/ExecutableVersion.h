#pragma once

#include <QString>

// The executable's own four version fields, set at build time from the same
// place as the engine library's, so the start-up check can compare them.
QString GetExecutableVersionField(const QString& key);
