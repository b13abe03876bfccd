/*
 * Refreshes the report views and runs pending Qt events, at most once per kUpdatePumpIntervalMs,
 * measured from the end of the previous pump; the first call always pumps.
 */
#include "app/mainwin/UpdatePump.h"

#include "app/mainwin/THVRMainWin.h"
#include "app/textviews/THVRReportDoc.h"

#include <QCoreApplication>
#include <QElapsedTimer>

int UpdatePump() {
    static QElapsedTimer sinceLastPump;
    if (sinceLastPump.isValid() && sinceLastPump.elapsed() < kUpdatePumpIntervalMs)
        return 0;
    if (THVRMainWin* mainWin = GetMainWin())
        if (THVRReportDoc* doc = mainWin->GetReportDoc(true))
            doc->UpdateAllViews();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    sinceLastPump.start();
    return 0;
}
