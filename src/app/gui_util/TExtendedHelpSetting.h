#pragma once

#include "app/gui_util/TInstalledService.h"

// The user's choice to show help texts above pages (the System option
// "ExtendedHelpText"). The frame's option bridge installs it; without one
// no help texts show.
class TExtendedHelpSetting : public TInstalledService<TExtendedHelpSetting> {
public:
    virtual ~TExtendedHelpSetting() = default;
    virtual bool GetExtendedHelpText() const = 0;
    // The Help menu's switch; a setting that cannot change keeps its value.
    virtual void SetExtendedHelpText(bool on) { (void)on; }
};
