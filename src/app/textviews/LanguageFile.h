#pragma once

#include <QString>

class TPrivateProfile;
class TSECEditLangConfig;

// The language configuration files (data/*.ini), read and written through the
// private-profile layer: sections ColorGroups (and one per group), Parser
// (and Tag1 .. TagN), Font, Keywords and Editor. Values longer than the
// format allows are cut (4095 characters for the parser and tags, 1023 for
// colour groups, 31 for the face name, 32760 bytes for the whole keyword
// section); counts claim no more sections than the file holds.

// Resets the configuration to its defaults, then reads the file's groups,
// parser and tags, font, keywords and editor options. FALSE when the file
// cannot be read (the configuration keeps its defaults).
bool ReadLanguageFile(const QString& path, TSECEditLangConfig& config);
void ReadLanguageProfile(const TPrivateProfile& profile, TSECEditLangConfig& config);

// Writes every section the reader reads into the profile, in the same order
// and forms (numbers "%d", colours "%d,%d,%d"); other lines stay.
void WriteLanguageProfile(TPrivateProfile& profile, const TSECEditLangConfig& config);
// The file at base (the lines to keep; may be missing) with the
// configuration written into it, saved whole at path or not at all.
bool WriteLanguageFile(const QString& path, const QString& base, const TSECEditLangConfig& config,
                       QString& error);
