#include "options/TOptionEnvironment.h"

#include "engine/api/zorovure.h"
#include "options/TMainWinOptionEnvironment.h"

namespace {

TOptionEnvironment* installed = nullptr;

} // namespace

void TOptionEnvironment::PrintLine(const QString& line) {
    util_printf("%s\n", line.toUtf8().constData());
}

TOptionEnvironment& TOptionEnvironment::Current() {
    static TMainWinOptionEnvironment mainWindow;
    return installed ? *installed : mainWindow;
}

TOptionEnvironment* TOptionEnvironment::Install(TOptionEnvironment* environment) {
    TOptionEnvironment* previous = installed;
    installed = environment;
    return previous;
}
