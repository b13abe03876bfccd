#pragma once

class TDalManager;

// The cross-probe tools at start-up: "API Crossprobe" and the factory "HDL Text".
void RegisterCrossProbeTools(TDalManager& manager);
// Has start-up register them (once, however often it is called).
void InstallCrossProbeTools();
