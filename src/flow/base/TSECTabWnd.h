#pragma once

#include "widgets/T3DTabWnd.h"

class TFlowBar;

// The tab window of one flow tab. While the bar's "Flow Tabs" setting is off
// its tab strip takes no room, so the page fills the window (the bar's tree
// takes the part of the strip).
class TSECTabWnd : public T3DTabWnd {
    Q_OBJECT
public:
    explicit TSECTabWnd(TFlowBar* owner);
    TFlowBar* GetOwner() const { return m_owner; }

private:
    TFlowBar* m_owner;
};
