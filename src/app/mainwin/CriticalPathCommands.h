#pragma once

#include <QString>
#include <QStringList>

// The commands that show the critical path in a schematic: the delay report
// runs with the slack threshold at 1000.0 and the threshold is put back
// afterwards as it was, given its text before (a null text when the
// variable did not exist, which is then unset again).
QStringList CriticalPathCommands(const QString& threshold);
