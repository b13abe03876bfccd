#pragma once

#include <QString>

// Cross-probing is on when a registry exists and at least two of the
// factories "Browser", "Schematic Viewer" and "HDL Text" are registered.
bool IsCrossProbingEnabled();

// The outside cross-probe tool's name for menus: the engine variable
// cross_probe_tool_name.
QString GetCrossProbeToolName();
