#pragma once

#include <QStringList>

// The Tcl console as the command executor sees it: the lines of a command run
// elsewhere are recorded above its input line. The console view implements it.
class TConsoleRecorder {
public:
    virtual ~TConsoleRecorder() = default;

    virtual void RecordConsoleCommand(const QStringList& lines) = 0;
};
