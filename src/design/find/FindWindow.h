#pragma once

class TDocManager;

// The find window in its template (30003): TFindDoc shown by TFindView.
void UseFindWindow(TDocManager& manager);
// Has start-up do so (once, however often it is called).
void InstallFindWindow();
