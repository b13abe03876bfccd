#pragma once

#include <functional>

class TSettings;

// Runs Tools > Options in the started frame; `edit` works on the sheet before
// it is closed with OK (ok) or Cancel.
void RunOptionsSheet(bool ok, const std::function<void(TSettings&)>& edit);
