#pragma once

#include "app/toolframe/TDalGuiTool.h"

// The "CrossProbe Interface" tool: hands source lines and design objects to
// the outside probe tool over the engine's link. It has no window.
class TQuilletTool : public TDalGuiTool {
public:
    explicit TQuilletTool(TDalContentBase* content);

    bool Show(bool show, int a, int b) override;
    // 204: each text location's source-line command; 205: each object's
    // path; both 0. Other kinds: the base handling.
    int HandleMessage(TDalMessage& message) override;
};
