#pragma once

#include <QStringList>
#include <optional>

// The command line's device-file services, run before any window opens:
// -dumpdevicefile writes the install root's technology catalogue to an ini
// file the user names (every technology, installed or not);
// -convertdevicefile converts an old-form device file the user names in
// place, keeping the old one as <file>.old. The answer is the program's exit
// code when one of them ran (dump first), none otherwise. The main frame's
// command-line walk calls this for those two switches.
std::optional<int> RunDeviceFileSwitches(const QStringList& arguments);
