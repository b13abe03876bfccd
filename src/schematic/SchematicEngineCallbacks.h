#pragma once

#include "engine/api/zorovure.h"

#include <optional>

class QString;

// The engine's ways into the schematic viewer: show an object, highlight the
// current timing path, run a widget command in the last schematic, and read
// or set the maximum zoom; and the design notifications, which tell the
// schematics their design changes. Registered once at start-up.
void RegisterSchematicEngineCallbacks();

void OnEngineShowSchematic(void* object, int type, int browserFlag, const char* symbolLibrary,
                           const char* outputFile, int replace);
void OnEngineHighlightPath(void* view);
int OnEngineSchematicCommand(int argc, char** argv);
int OnEngineMaxZoom(int argc, char** argv);
void OnEngineDesignNotify(vorta_notify_event event, void* object, int type, int subcode);
// Every open schematic becomes invalid.
void NotifyDesignViewsChanging();
