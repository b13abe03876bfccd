#pragma once

#include "app/registry/registry.h"

#include <QString>
#include <functional>

class THalCmdLineInfo;

// What the start-up does after the command line acted: go on, or end the
// program with this exit status.
struct TCommandLineVerdict {
    bool goOn = true;
    int exitCode = 0;
};

// Acts on the switches that are handled before any window opens: refused
// switches (help, exit or continue), help, clearing and resetting the stored
// settings, the device-file switches. Status 0 after -help or a registry
// action; 1 after a refused switch, when the user declines, or when the
// action fails.
TCommandLineVerdict ActOnCommandLine(THalCmdLineInfo& info);

// The technology catalogue's device-file services, which a higher layer
// installs: dump TRUE exports the catalogue, FALSE converts an old device
// file; the answer is the exit status. Without one the switches say that the
// catalogue is missing.
using TDeviceFileService = std::function<int(bool dump)>;
void InstallDeviceFileService(TDeviceFileService service);

// Removes the install-root store's key with deleteTree (the store's own by
// default). The user's settings are cleared even when the machine-wide ones
// cannot be (that is reported); TRUE when the user's are gone.
using TDeleteStoreTree = std::function<bool(const QString& keyPath, TStoreRoot root)>;
bool ClearInstallRootKeys(const TDeleteStoreTree& deleteTree = &DeleteRegistryTree);
// Clears the store, derives and stores the install root again and writes
// every user-wide setting with its initial value.
bool ResetRegistry();
