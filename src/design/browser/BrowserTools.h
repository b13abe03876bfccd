#pragma once

class TDalManager;

// The design browser's tools at start-up: the factories "Browser Control"
// (item definitions, filters, "API Database") and "Browser", and the
// "Browser Control" tool of the library set.
void RegisterBrowserTools(TDalManager& manager);
// Has start-up register them (once, however often it is called).
void InstallBrowserTools();
