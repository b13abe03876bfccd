#pragma once

#include "app/gui_util/TInstalledService.h"
#include "app/gui_util/WindowMessages.h"

#include <QString>

struct Tcl_Interp;
class TConsoleRecorder;
class TFileMessageIndex;
class TTranscriptSink;

// What the command executor, the Tcl channels, the transcript and the console
// need of the main frame. The frame implements it and installs itself when it
// is made; it takes itself away when it closes, and then nothing runs.
class TCommandHost : public TInstalledService<TCommandHost> {
public:
    virtual ~TCommandHost() = default;

    // The interpreter every command runs in; NULL when the product did not start.
    virtual Tcl_Interp* GetInterp() const = 0;
    // The transcript that echoes commands and shows output; opened when none
    // is, unless noCreate.
    virtual TTranscriptSink* GetTranscript(bool noCreate) = 0;
    // The console that records commands run elsewhere, NULL when none.
    virtual TConsoleRecorder* GetConsole() = 0;
    // Output on the road of the engine's own output (Tcl's standard channels
    // write through it).
    virtual void WriteTranscript(const QString& text) = 0;
    // One of the frame's private messages (busy, notices, options read back);
    // the handler's answer.
    virtual LRESULT SendFrameMessage(unsigned message, WPARAM wParam, LPARAM lParam) = 0;

    // The first status-bar pane.
    virtual void SetStatusText(const QString& text) = 0;
    virtual QString GetStatusText() const = 0;
    // Every open text document's views show what it holds.
    virtual void UpdateTextViews() = 0;
    // The same by the end of this turn of the event loop: the commands of one
    // turn share one update. A host without an event loop updates at once.
    virtual void UpdateTextViewsLater() { UpdateTextViews(); }

    // The per-file messages of the transcript's file lines.
    virtual void AddFileMessage(const QString& path, int line, const QString& message) = 0;
    virtual void RemoveFileMessages(const QString& path) = 0;
    // The recorded reports that the text windows mark and show; NULL when none are kept.
    virtual TFileMessageIndex* GetFileMessageIndex() { return nullptr; }

    // What the engine's scripts tell the front end ("notify_gui", "exit").
    virtual void AddInputFile(const QString& files, const QString& library, bool quiet) = 0;
    virtual void SetTechnologyFromLibrary(const QString& library) = 0;
    // A forced close skips the questions; the frame goes once the running
    // command has returned.
    virtual void CloseFrame(bool force) = 0;
    // TRUE once a close was accepted and the frame is going.
    virtual bool IsClosing() const { return false; }
};

// The installed host, NULL when there is none or off the GUI thread.
TCommandHost* GetCommandHost();
// Message 0x2EEC to the host's frame: wParam 1 opens a busy period, 0 closes
// one; nothing without a host.
void SendBusy(bool on);
