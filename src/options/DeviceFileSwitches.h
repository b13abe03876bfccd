#pragma once

// The command line's device-file services, run before any window opens:
// dump TRUE (-dumpdevicefile) writes the install root's technology catalogue
// to an ini file the user names (every technology, installed or not); FALSE
// (-convertdevicefile) converts an old-form device file the user names in
// place, keeping the old one as <file>.old. The program's exit code: 0 when
// the file was written, 1 when the user cancelled or a step failed. The
// main frame's command line calls it through the service it installs.
int RunDeviceFileService(bool dump);
