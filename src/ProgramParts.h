#pragma once

// Installs the factories and tools through which the lower layers reach the
// higher ones (the frame's settings, the design contents and tools, the
// constraint, find and schematic windows, the flow bar and its dialogs), in
// the order the start-up needs them. Call once, before the application's
// InitInstance.
void InstallProgramParts();
