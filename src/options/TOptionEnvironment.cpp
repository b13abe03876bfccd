/*
 * Sends transcript lines through the engine's own printf and falls back to the main window's
 * environment when none is installed.
 */
#include "options/TOptionEnvironment.h"

#include "engine/api/zorovure.h"
#include "options/TMainWinOptionEnvironment.h"

void TOptionEnvironment::PrintLine(const QString& line) {
    util_printf("%s\n", line.toUtf8().constData());
}

TOptionEnvironment& TOptionEnvironment::Current() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // usable.
    static TMainWinOptionEnvironment mainWindow;
    TOptionEnvironment* installed = TInstalledService::Current();
    return installed ? *installed : mainWindow;
}
