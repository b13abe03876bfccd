#pragma once

// Timing data the front end asks for after report_delay -show_schematic: the
// current highlight path (the records of api/hilight_path.h, in order along
// the worst paths), relative to the view the report timed.

#include "engine/api/zorovure.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Non-zero when the current highlight path can be shown in that view (the
   view the path was found in). */
int ConvertAndFindHierJumps(void* view);
/* The current highlight path: an ls list of hilightPathRec*; engine-owned,
   NULL before any. */
lsList dly_get_hilight_path(void);

#ifdef __cplusplus
}
#endif
