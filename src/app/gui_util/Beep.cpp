/*
 * Makes a warning sound; the sound number reaches only an installed sink.
 */
#include "app/gui_util/Beep.h"

#include <QApplication>

void Beep(int sound) {
    if (TBeepSink* sink = TBeepSink::Current()) {
        sink->OnBeep(sound);
        return;
    }
    QApplication::beep();
}
