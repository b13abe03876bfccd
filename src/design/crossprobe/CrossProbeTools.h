#pragma once

class TDalManager;

// The cross-probe tools at start-up: "API Crossprobe", the factories "HDL
// Text", "CrossProbe Interface" and "Corbel Interface", and the outside
// tools' tools of the library set.
void RegisterCrossProbeTools(TDalManager& manager);
// Has start-up register them (once, however often it is called).
void InstallCrossProbeTools();
