#pragma once

// The store of highlight-path records that the static timing fills and the
// front end reads through api/hilight_path.h. Records are never freed during
// the process: design contents keep their record handles.

#include "engine/api/hilight_path.h"

#include <string>

namespace zorovure::timing {

// A new record for an object of the path.
hilightPathRec* NewHilightPathRecord(void* object, int type);
void SetHilightPathTimes(hilightPathRec* record, double rise, double fall, double arrival);
// Appends a delay text for the record seen as an instance (4), net (5) or port (6).
void AddHilightPathDelayInfo(hilightPathRec* record, int code, const std::string& text);

} // namespace zorovure::timing
