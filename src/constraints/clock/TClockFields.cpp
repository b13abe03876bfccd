#include "constraints/clock/TClockFields.h"

#include "app/gui_util/ValueText.h"
#include "constraints/clock/TWaveView.h"

#include <algorithm>
#include <cmath>

namespace {

// Values closer to 0 than this count as none.
constexpr double kTiny = 0.0001;
// From here on a period is no clock (the unconstrained 2147483647 too).
constexpr double kNoClockPeriod = 1e9;
// Up to here a period without pulse width shows half of it.
constexpr double kLongestHalvedPeriod = 9999.9999;
constexpr double kFullDuty = 100.0;
constexpr double kHalfDuty = 50.0;
// More decimals than a double holds would only show noise.
constexpr int kMostDecimals = 15;

QString Fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

// The duty cycle in percent, at most 100; a half duty without a period.
double DutyOf(double pulseWidth, double period) {
    if (std::fabs(period) <= kTiny)
        return kHalfDuty;
    return std::min(pulseWidth * 100.0 / period, kFullDuty);
}

// The value with as many decimals as the text the user typed: none, a
// trailing point, or the digits after it.
QString WithTypedDecimals(double value, const QString& typed) {
    const qsizetype point = typed.indexOf(QLatin1Char('.'));
    if (point < 0)
        return Fixed(std::trunc(value) + 0.0, 0);
    const qsizetype decimals = typed.size() - point - 1;
    if (decimals == 0)
        return Fixed(value, 0) + QLatin1Char('.');
    return Fixed(value, static_cast<int>(std::min<qsizetype>(decimals, kMostDecimals)));
}

} // namespace

TClockFields::TClockFields() {
    ReadValues();
}

double TClockFields::ParseNumber(const QString& text) {
    double value = 0.0;
    return TextToDouble(text, value) ? value : 0.0;
}

double TClockFields::Reciprocal(double value) {
    if (value == 0.0)
        return 0.0;
    const double result = 1.0 / (value * 1e6) * 1e9;
    return std::isfinite(result) ? result : 0.0;
}

double TClockFields::GetPeriod() const {
    if (m_texts.periodChoice == TClockTexts::kPeriod)
        return ParseNumber(m_texts.period);
    return Reciprocal(ParseNumber(m_texts.frequency));
}

double TClockFields::GetPulseWidth() const {
    if (m_texts.pulseChoice == TClockTexts::kPulseWidth && std::fabs(m_pulseWidth) > kTiny)
        return ParseNumber(m_texts.pulseWidth);
    return ParseNumber(m_texts.dutyCycle) * GetPeriod() * 0.01;
}

double TClockFields::GetOffset() const {
    return ParseNumber(m_texts.offset);
}

void TClockFields::ReadValues() {
    m_offset = GetOffset();
    m_period = GetPeriod();
    m_pulseWidth = GetPulseWidth();
}

void TClockFields::SyncFrequencyAndPeriod() {
    if (m_texts.periodChoice == TClockTexts::kFrequency)
        m_texts.period = Fixed(Reciprocal(ParseNumber(m_texts.frequency)), 6);
    else
        m_texts.frequency = Fixed(Reciprocal(ParseNumber(m_texts.period)), 6);
}

void TClockFields::SyncPulseWidthAndDutyCycle() {
    const double period = GetPeriod();
    double duty = kHalfDuty;
    if (!m_pulseEdited) {
        m_pulseWidth = period * 0.5;
    } else if (m_texts.pulseChoice == TClockTexts::kPulseWidth) {
        m_pulseWidth = ParseNumber(m_texts.pulseWidth);
        duty = DutyOf(m_pulseWidth, period);
    } else {
        duty = std::min(ParseNumber(m_texts.dutyCycle), kFullDuty);
        m_pulseWidth = duty * period * 0.01;
    }
    // Until the user types a pulse width or duty cycle neither text is his:
    // both show the computed values in full.
    const bool keepPulseText = m_pulseEdited && m_texts.pulseChoice == TClockTexts::kPulseWidth;
    const bool keepDutyText = m_pulseEdited && m_texts.pulseChoice == TClockTexts::kDutyCycle;
    m_texts.pulseWidth =
        keepPulseText ? WithTypedDecimals(m_pulseWidth, m_texts.pulseWidth) : Fixed(m_pulseWidth, 6);
    m_texts.dutyCycle = keepDutyText ? WithTypedDecimals(duty, m_texts.dutyCycle) : Fixed(duty, 2);
}

void TClockFields::ShowValues() {
    const bool clock = m_period > kTiny && m_period < kNoClockPeriod;
    // Half the period, whatever the offset: a pulse never outlasts its period.
    if (std::fabs(m_pulseWidth) < kTiny && std::fabs(m_period) > kTiny && m_period < kLongestHalvedPeriod)
        m_pulseWidth = m_period * 0.5;
    const double duty = std::fabs(m_pulseWidth) > kTiny ? DutyOf(m_pulseWidth, m_period) : kHalfDuty;
    m_texts.frequency = Fixed(clock ? Reciprocal(m_period) : 0.0, 6);
    m_texts.period = m_period > 0.0 && m_period < kNoClockPeriod ? Fixed(m_period, 6) : QString();
    m_texts.pulseWidth = Fixed(m_pulseWidth, 6);
    m_texts.dutyCycle = Fixed(duty, 2);
    m_texts.offset = Fixed(m_offset, 2);
    m_texts.pulseChoice = TClockTexts::kPulseWidth;
    UpdateWave();
}

void TClockFields::ClearFields() {
    const QString zero = QStringLiteral("0");
    m_texts.frequency = zero;
    m_texts.period = zero;
    m_texts.pulseWidth = zero;
    m_texts.offset = zero;
    m_texts.dutyCycle = QStringLiteral("50");
    m_texts.pinLocation.clear();
    m_texts.padType = QStringLiteral("None");
    m_period = 0.0;
}

void TClockFields::ShowClock(double period, double pulseWidth, double offset, const QString& pinLocation,
                             const QString& padType) {
    m_period = period;
    m_offset = offset;
    m_pulseWidth = pulseWidth;
    if (std::fabs(m_pulseWidth) < kTiny)
        m_pulseWidth = GetPulseWidth();
    m_texts.pinLocation = pinLocation;
    m_texts.padType = padType;
    ShowValues();
}

void TClockFields::OnFieldChanged() {
    SyncFrequencyAndPeriod();
    SyncPulseWidthAndDutyCycle();
    ReadValues();
    UpdateWave();
}

void TClockFields::OnPulseChanged() {
    m_pulseEdited = true;
    OnFieldChanged();
}

void TClockFields::UpdateWave() {
    m_wavePeriod = TWaveView::ToWaveInt(m_period);
    m_waveHighTime = TWaveView::ToWaveInt(m_pulseWidth);
    m_waveOffset = TWaveView::ToWaveInt(m_offset);
}
