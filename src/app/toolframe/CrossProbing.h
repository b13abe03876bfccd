#pragma once

// Cross-probing is on when a registry exists and at least two of the
// factories "Browser", "Schematic Viewer" and "HDL Text" are registered.
bool IsCrossProbingEnabled();
