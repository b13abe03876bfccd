#pragma once

#include "constraints/api/TCnsInfoBase.h"

// One net's constraints while the Signal page edits them, filed under the
// signal key: the module key of the view that holds the net and the net's
// name (".work.fifo.rtl.rd_ptr[0]"), so every instance of a view shares them.
class TCnsSignalInfo : public TCnsInfoBase {
public:
    TCnsSignalInfo(TDalContentBase* owner, const QString& key) : TCnsInfoBase(owner, key, kSignal) {}

    bool m_bLowSkew = false;
    bool m_bPreserveSignal = false;
    // The text as typed; empty is no constraint.
    QString m_strMaxFanout;
};
