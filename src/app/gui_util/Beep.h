#pragma once

#include "app/gui_util/TInstalledService.h"

// The program's warning sounds go through one place, so that a test can hear
// them: with a sink installed the sink takes them, else the desktop beeps.
class TBeepSink : public TInstalledService<TBeepSink> {
public:
    virtual ~TBeepSink() = default;
    virtual void OnBeep(int sound) = 0;
};

// The sound of a refused action: 0 the default beep, 16 the error sound.
constexpr int kErrorBeep = 16;
void Beep(int sound = 0);
