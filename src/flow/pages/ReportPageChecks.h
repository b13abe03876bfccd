#pragma once

#include <QString>

// What both report pages ask before they run.

// The engine's present design is a view: only a view can be reported.
bool IsPresentDesignAView();
// TRUE when the report may be written: no such file yet, or the user lets
// the report replace it.
bool ConfirmReportOverwrite(const QString& file);
