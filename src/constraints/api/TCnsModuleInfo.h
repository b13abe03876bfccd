#pragma once

#include "constraints/api/TCnsInfoBase.h"

// One module's constraints while the Module page edits them, filed under the
// module key of its view (".work.fifo.rtl"): every instance of the view and
// the view itself share it. An empty text is no constraint.
class TCnsModuleInfo : public TCnsInfoBase {
public:
    TCnsModuleInfo(TDalContentBase* owner, const QString& key) : TCnsInfoBase(owner, key, kModule) {}

    bool m_bDontTouch = false;
    bool m_bNoOpt = false;
    // The engine's HIERARCHY: read, never written.
    bool m_bPreserveHierarchy = false;
    // "area", "delay" or empty.
    QString m_strOptimize;
    // "quick", "standard" or empty.
    QString m_strEffort;
    bool m_bImplementInPterm = false;
    // No control shows it; it is carried between the table and the page.
    bool m_bClique = false;
    // The region as typed.
    QString m_strLogicLock;
};
