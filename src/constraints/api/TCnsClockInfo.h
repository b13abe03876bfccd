#pragma once

#include "constraints/api/TCnsInfoBase.h"

// The clock and the four global path delays of a design, or the clock of one
// clock port. Delays in ns; 2147483647.0 means unconstrained.
class TCnsClockInfo : public TCnsInfoBase {
public:
    static constexpr double kUnconstrained = 2147483647.0;

    TCnsClockInfo(TDalContentBase* owner, const QString& name) : TCnsInfoBase(owner, name, kClock) {}

    // The delay lines above 0, in the order input to register, register to
    // register, register to output, input to output.
    void WriteReport(QString& out) const override;
    // "  <label> delay: <value>\r\n"; "Unconstrained" for exactly 2147483647.0.
    static QString FormatDelayLine(const QString& label, double value);
    // Custom when input-to-register and register-to-output are both set
    // (neither 0 nor unconstrained), or when input-to-register differs from
    // any of the other three delays.
    void UpdateCustomFlag();

    double m_dPeriod = 0;
    double m_dOffset = 0;
    double m_dPulseWidth = 0;
    QString m_strPad;
    QString m_strBufferSig;
    QString m_strPinNumber;
    double m_dInputToRegister = 0;
    double m_dRegisterToRegister = 0;
    double m_dRegisterToOutput = 0;
    double m_dInputToOutput = 0;
    bool m_bCustomDelays = false;
};
