#pragma once

#include "engine/api/zorovure.h"

// The engine's commands read and set the front end's selection and open source
// files through these; they talk to the rest of the front end through the tool
// registry. All run on the GUI thread inside an engine command.

// Appends the engine object of every selected content of that kind (every
// kind for a negative code) to the list.
void OnEngineGetSelection(lsList* list, int kind);
// Selects the objects of the table (object to type code), one select message
// per design view, opening the browser, schematics, source and Corbel tool as
// the flags ask.
void OnEngineSelect(st_table* objects, int add, int showBrowser, int openSchematic, int hdlSource,
                    int corbel);
// Tells every tool that the selection is empty.
void OnEngineClearSelection();
// Opens each file in a text window, selecting the line unless it is -1;
// answers the number of names.
int OnEngineEditFiles(array_t* names, int line);

// Registers the four with the engine.
void RegisterEngineSelectionCallbacks();
