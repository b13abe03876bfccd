#pragma once

#include "constraints/api/TCnsInfoBase.h"

#include <memory>

// The constraints of a port, or of an instance's pin, that the Input and
// Output pages edit. Every value is the text as typed; an empty text is no
// constraint. The name is the port key under which the port table files the
// port (a pin shares the key of the port it instantiates).
class TCnsPortInfo : public TCnsInfoBase {
public:
    // A direction that cannot be read (the design is busy, a pin without port).
    static constexpr int kUnknownDirection = -1;

    TCnsPortInfo(TDalContentBase* owner, const QString& key) : TCnsPortInfo(owner, key, kPort) {}
    TCnsPortInfo(TDalContentBase* owner, const QString& key, int kind) : TCnsInfoBase(owner, key, kind) {}

    // The engine's direction of the port: 0 input, 1 output, 2 bidirectional.
    virtual int GetDirection() const;

    QString m_strArrivalTime;
    QString m_strRequiredTime;
    QString m_strInputDrive;
    QString m_strInputMaxLoad;
    QString m_strOutputLoad;
    QString m_strOutputFanout;
    QString m_strInputMaxFanout;
    QString m_strMaxTransRise;
    QString m_strMaxTransFall;
    // "Infinite Drive": the port has no INPUT_DRIVE; the drive value is kept
    // for "Input Drive".
    bool m_bInfiniteDrive = true;
    QString m_strPad;
    QString m_strBufferSig;
    QString m_strPinNumber;
};

class TCnsPinInfo : public TCnsPortInfo {
public:
    TCnsPinInfo(TDalContentBase* owner, const QString& key) : TCnsPortInfo(owner, key, kPin) {}

    // The direction of the port the pin instantiates.
    int GetDirection() const override;
};

// A port record for a port, a pin record for a pin; NULL for other content.
std::unique_ptr<TCnsPortInfo> CreatePortInfo(TDalContentBase* content, const QString& key);
