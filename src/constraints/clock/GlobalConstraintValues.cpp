/*
 * Carries the global clock and delays between the option texts and the numeric record. Texts
 * become numbers with a fallback for what cannot be parsed, and numbers from kUnconstrained up
 * become empty texts. Loading ends with a step that works on the values just set, so its order
 * matters.
 */
#include "constraints/clock/GlobalConstraintValues.h"

#include "app/gui_util/ValueText.h"
#include "constraints/api/TCnsClockInfo.h"
#include "constraints/clock/TClockFields.h"
#include "options/TGlobalConOptions.h"

namespace {

// "Which Group": what the user gave.
enum { kGaveFrequency = 0, kGaveDelays = 2 };

double NumberOr(const TStringOption& option, double fallback) {
    double value = 0.0;
    return TextToDouble(option.GetValue(), value) ? value : fallback;
}

void Show(TDoubleAsStringOption& option, double value) {
    // A number at or above the limit gives an empty text, which NumberOr turns back into the
    // caller's fallback.
    if (value < TCnsClockInfo::kUnconstrained)
        option = value;
    else
        option.SetValue(QString());
}

} // namespace

void StoreGlobalOptions(const TGlobalConOptions& options, TCnsClockInfo& record) {
    // The fallbacks differ because 0 means no clock for the period, while a delay of 0 would be a
    // real, very strict limit.
    record.m_dPeriod = NumberOr(options.m_clockPeriod, 0.0);
    record.m_dInputToRegister = NumberOr(options.m_input2Register, TCnsClockInfo::kUnconstrained);
    record.m_dRegisterToRegister = NumberOr(options.m_register2Register, TCnsClockInfo::kUnconstrained);
    record.m_dRegisterToOutput = NumberOr(options.m_register2Output, TCnsClockInfo::kUnconstrained);
    record.m_dInputToOutput = NumberOr(options.m_input2Output, TCnsClockInfo::kUnconstrained);
    record.m_bCustomDelays = options.m_whichGroup.GetValue() == kGaveDelays;
}

void LoadGlobalOptions(const TCnsClockInfo& record, TGlobalConOptions& options) {
    Show(options.m_clockPeriod, record.m_dPeriod);
    Show(options.m_input2Register, record.m_dInputToRegister);
    Show(options.m_register2Register, record.m_dRegisterToRegister);
    Show(options.m_register2Output, record.m_dRegisterToOutput);
    Show(options.m_input2Output, record.m_dInputToOutput);
    // The frequency of the period read: made to agree from the frequency, the
    // period must not come from the one the options held before.
    Show(options.m_clockFreq, record.m_dPeriod < TCnsClockInfo::kUnconstrained
                                  ? TClockFields::Reciprocal(record.m_dPeriod)
                                  : TCnsClockInfo::kUnconstrained);
    options.m_whichGroup = record.m_bCustomDelays ? kGaveDelays : kGaveFrequency;
    // Comes last, when period, frequency and choice already belong together: a period of 10 ns has
    // set the frequency to 100 MHz.
    options.UpdateClockValues();
}
