/*
 * Lets the tab strip follow its owner's setting through a callback; starts hidden.
 */
#include "flow/base/TSECTabWnd.h"

#include "flow/base/TFlowBar.h"

TSECTabWnd::TSECTabWnd(TFlowBar* owner) : T3DTabWnd(owner), m_owner(owner) {
    SetTabStripShown([owner] { return owner->IsTabStripShown(); });
    hide();
}
