/*
 * Refreshes the transcript and runs waiting events, with a static timer limiting how often.
 */
#include "app/gui_util/UpdatePump.h"

#include "app/gui_util/TCommandHost.h"
#include "app/gui_util/TTranscriptSink.h"

#include <QCoreApplication>
#include <QElapsedTimer>

int UpdatePump() {
    static QElapsedTimer sinceLastPump;
    if (sinceLastPump.isValid() && sinceLastPump.elapsed() < kUpdatePumpIntervalMs)
        return 0;
    if (TCommandHost* host = GetCommandHost())
        if (TTranscriptSink* transcript = host->GetTranscript(true))
            transcript->UpdateViews();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Started after the events ran, so the interval counts from the pump's end.
    sinceLastPump.start();
    return 0;
}
