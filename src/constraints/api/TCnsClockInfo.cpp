/*
 * Formats the four path delays for the report and decides whether they count as custom. Both uses
 * share one bitwise test for the unconstrained value.
 */
#include "constraints/api/TCnsClockInfo.h"

#include <cstring>

namespace {

// Exactly the unconstrained value, bit for bit.
bool IsUnconstrained(double value) {
    const double unconstrained = TCnsClockInfo::kUnconstrained;
    return std::memcmp(&value, &unconstrained, sizeof value) == 0;
}

bool IsSet(double value) {
    return value != 0 && !IsUnconstrained(value);
}

} // namespace

void TCnsClockInfo::WriteReport(QString& out) const {
    const std::pair<const char*, double> delays[] = {{"Input to register", m_dInputToRegister},
                                                     {"Register to register", m_dRegisterToRegister},
                                                     {"Register to output", m_dRegisterToOutput},
                                                     {"Input to Output", m_dInputToOutput}};
    for (const auto& [label, value] : delays)
        if (value > 0)
            out += FormatDelayLine(QLatin1String(label), value);
}

QString TCnsClockInfo::FormatDelayLine(const QString& label, double value) {
    const QString text =
        IsUnconstrained(value) ? QStringLiteral("Unconstrained") : QString::asprintf("%0.6g ns", value);
    return QStringLiteral("  ") + label + QStringLiteral(" delay: ") + text + QStringLiteral("\r\n");
}

void TCnsClockInfo::UpdateCustomFlag() {
    if (IsSet(m_dInputToRegister) && IsSet(m_dRegisterToOutput)) {
        m_bCustomDelays = true;
        return;
    }
    // Reached when at least one of the two is 0 or unconstrained. Four equal values, all 0 or all
    // unconstrained, are not custom, but 0, 3, 0, 0 is.
    m_bCustomDelays = m_dInputToRegister != m_dRegisterToRegister ||
                      m_dInputToRegister != m_dRegisterToOutput || m_dInputToRegister != m_dInputToOutput;
}
