#pragma once

#include <QString>
#include <functional>

// What the program checks before it builds its frame: the engine library and
// the executable carry the same version fields, and the install root is known.

// One of the four version fields of the engine library (engine TRUE) or of
// the executable.
using VersionFieldReader = std::function<QString(bool engine, const QString& key)>;

// The checks in order; FALSE when the program is to end. Afterwards the
// application counts as initialised (IsAppInitialized).
bool CheckStartupRequirements();
// The Qt runtime must not be older than the Qt the program was built with;
// an older one asks whether to go on. A version text that does not read as
// a version passes.
bool CheckCommonControlsVersion(const QString& runtime, const QString& built);
// Passes silently when the engine library and the executable carry the same
// four version fields; else asks whether to go on.
bool CheckEngineVersion(const VersionFieldReader& reader);
VersionFieldReader DefaultVersionFieldReader();
// The text that shows the differing version fields.
QString FormatVersionMismatch(const VersionFieldReader& reader);
// Finds and stores the install root when none is known; always passes. The
// process environment gets the root the store holds.
void CheckInstallRoot(const QString& executablePath = QString());
// The install root as the transcript's first lines report it.
void ReportInstallRoot();
