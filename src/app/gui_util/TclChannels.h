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
bool NotifyGui(int argc, const char* argv[]);
bool NotifyGuiKey(const QString& key, const QString& rest);
