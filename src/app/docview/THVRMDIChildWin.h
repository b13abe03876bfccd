#pragma once

#include "app/docview/TMdiChildFrame.h"

// The frame of the program's document windows. Its caption is the document
// title, ":n" for the n-th of several windows, the frame's suffix and, while
// the document is modified, the modified text: "top.vhd:2 (Modified)".
class THVRMDIChildWin : public TMdiChildFrame {
public:
    THVRMDIChildWin();

    void OnUpdateFrameTitle(bool addToTitle) override;
    // "(Modified)" for TRUE, empty for FALSE; derived frames give their own.
    virtual QString GetModifiedText(bool modified) const;
    // Empty; a derived frame adds a text of its own after the title.
    virtual QString GetTitleSuffix(bool addToTitle) const;

protected:
    // The background of the frame is white.
    void paintEvent(QPaintEvent* event) override;
};
