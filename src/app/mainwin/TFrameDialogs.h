#pragma once

#include "app/gui_util/TInstalledService.h"

class TDocument;
class THVRMainWin;

// The frame's dialogs that edit its options: the synthesis wizard and the
// Options sheet. They live in a higher layer, which installs them at start-up;
// without them the two commands stay disabled.
class TFrameDialogs : public TInstalledService<TFrameDialogs> {
public:
    virtual ~TFrameDialogs() = default;
    // The wizard over a copy of the frame's options; Finish takes the copy
    // and starts a run of the flow.
    virtual void RunSynthesisWizard(THVRMainWin& frame) = 0;
    // The Options sheet over a copy of the frame's options; OK commits it.
    virtual void RunSettings(THVRMainWin& frame, TDocument* activeDocument) = 0;
};
