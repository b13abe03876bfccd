#pragma once

#include <optional>

class QString;

// The engine's ways into the schematic viewer: show an object, highlight the
// current timing path, run a widget command in the last schematic, and read
// or set the maximum zoom. Registered once at start-up, with the notice that
// design views are about to change.
void RegisterSchematicEngineCallbacks();

void OnEngineShowSchematic(void* object, int type, int browserFlag, const char* symbolLibrary,
                           const char* outputFile, int replace);
void OnEngineHighlightPath(void* view);
int OnEngineSchematicCommand(int argc, char** argv);
int OnEngineMaxZoom(int argc, char** argv);
// Every open schematic becomes invalid.
void NotifyDesignViewsChanging();
