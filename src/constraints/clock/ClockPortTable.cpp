/*
 * Moves a clock record between memory and the port table, one attribute at a time. Reading walks
 * the live attribute records of the port and sorts each into its field; writing takes the pairs
 * from ClockAttributeValues and puts each into the port's list. The record's name is the key both
 * ways, so it has to be set before either call.
 */
#include "constraints/clock/ClockPortTable.h"

#include "app/gui_util/ValueText.h"
#include "constraints/api/TCnsClockInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/api/TableAttributes.h"
#include "constraints/clock/ClockAttributes.h"

namespace {

double NumberOf(const QString& text) {
    double value = 0.0;
    // Text that is no number reads as 0, which a later WriteClock files as no constraint.
    return TextToDouble(text, value) ? value : 0.0;
}

// The record's field for an attribute of that name (any case); other
// attributes of the port are not the clock's.
void ReadAttribute(TCnsClockInfo& record, const QString& name, const QString& value) {
    const auto is = [&name](const char* attribute) { return IsAttribute(name, attribute); };
    if (is("CLOCK_CYCLE"))
        record.m_dPeriod = NumberOf(value);
    else if (is("PULSE_WIDTH"))
        record.m_dPulseWidth = NumberOf(value);
    else if (is("CLOCK_OFFSET"))
        record.m_dOffset = NumberOf(value);
    else if (is("BUFFER_SIG"))
        record.m_strBufferSig = value;
    else if (is("PAD"))
        record.m_strPad = value;
    else if (is("PIN_NUMBER"))
        record.m_strPinNumber = value;
}

} // namespace

bool ReadClock(TConsApi& api, TCnsClockInfo& record) {
    cstr_table* table = api.GetPortTable();
    if (table == nullptr || record.GetName().isEmpty())
        return false;
    const auto take = [&record](const QString& name, const QString& value) {
        ReadAttribute(record, name, value);
    };
    // The global values are read only when the table holds no list under the key; a list whose
    // records are all deleted still counts as the port's own.
    return ReadAttributeRecords(*table, record.GetName(), take) || api.ReadGlobals(record);
}

bool WriteClock(TConsApi& api, const TCnsClockInfo& record) {
    cstr_table* table = api.GetPortTable();
    if (table == nullptr || record.GetName().isEmpty())
        return false;
    const QByteArray key = record.GetName().toUtf8();
    // Makes the list when there is none, even if all the values turn out empty.
    cstr_list& list = ObjectRecords(*table, key);
    const TClockAttributes attributes =
        ClockAttributeValues(record.m_dPeriod, record.m_dPulseWidth, record.m_dOffset, record.m_strPinNumber,
                             record.m_strBufferSig, record.m_strPad);
    for (const TClockAttribute& attribute : attributes)
        PutPortAttribute(list, key, attribute.name, attribute.value, true);
    return true;
}
