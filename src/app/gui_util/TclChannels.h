#pragma once

// What the front end adds to the Tcl interpreter: standard output and error
// into the transcript, "exit", "notify_gui", the variable gui_mode and the
// engine variable interactive_gui.

#include <QString>
#include <tcl.h>

int InitGuiTcl(Tcl_Interp* interp);
int MsgChannelOutput(ClientData instance, const char* bytes, int count, int* errorCode);
int TclExitCmd(ClientData clientData, Tcl_Interp* interp, int argc, const char* argv[]);
int TclNotifyGuiCmd(ClientData clientData, Tcl_Interp* interp, int argc, const char* argv[]);
void TclExit(bool force);
// The code "exit" gives once the frame is going: it passes through
// procedures, loops and "source", so no later line of the script runs; the
// executor takes it as success.
inline constexpr int kTclExitCode = 5;
// The status the program ends with: the one "exit" named, else 0.
int GetExitStatus();
// TRUE once "exit" closed the frame and its code unwinds the running
// command; reading it ends that state.
bool TakeExitUnwinding();
bool NotifyGui(int argc, const char* argv[]);
bool NotifyGuiKey(const QString& key, const QString& rest);
