#include "constraints/clock/ClockPortTable.h"

#include "app/gui_util/ValueText.h"
#include "constraints/api/TCnsClockInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/api/TableAttributes.h"
#include "constraints/clock/ClockAttributes.h"
#include "engine/api/constraint_types.h"

namespace {

double NumberOf(const xString& text) {
    double value = 0.0;
    return TextToDouble(QString::fromUtf8(text.c_str()), value) ? value : 0.0;
}

// The record's field for an attribute of that name (any case); other
// attributes of the port are not the clock's.
void ReadAttribute(TCnsClockInfo& record, const QString& name, const xString& value) {
    const auto is = [&name](const char* attribute) {
        return name.compare(QLatin1String(attribute), Qt::CaseInsensitive) == 0;
    };
    if (is("CLOCK_CYCLE"))
        record.m_dPeriod = NumberOf(value);
    else if (is("PULSE_WIDTH"))
        record.m_dPulseWidth = NumberOf(value);
    else if (is("CLOCK_OFFSET"))
        record.m_dOffset = NumberOf(value);
    else if (is("BUFFER_SIG"))
        record.m_strBufferSig = QString::fromUtf8(value.c_str());
    else if (is("PAD"))
        record.m_strPad = QString::fromUtf8(value.c_str());
    else if (is("PIN_NUMBER"))
        record.m_strPinNumber = QString::fromUtf8(value.c_str());
}

} // namespace

bool ReadClock(TConsApi& api, TCnsClockInfo& record) {
    cstr_table* table = api.GetPortTable();
    if (table == nullptr || record.GetName().isEmpty())
        return false;
    cstr_list* list = nullptr;
    if (!table->Lookup(record.GetName().toUtf8().constData(), list) || list == nullptr)
        return api.ReadGlobals(record);
    for (auto* node = list->GetHeadNode(); node != nullptr; node = node->next) {
        auto* attribute = dynamic_cast<cstr*>(node->value);
        if (attribute == nullptr || attribute->get_type() != 0 || attribute->IsDeleted())
            continue;
        ReadAttribute(record, QString::fromUtf8(attribute->GetAttributeName().c_str()),
                      attribute->GetValue());
    }
    return true;
}

bool WriteClock(TConsApi& api, const TCnsClockInfo& record) {
    cstr_table* table = api.GetPortTable();
    if (table == nullptr || record.GetName().isEmpty())
        return false;
    const QByteArray key = record.GetName().toUtf8();
    cstr_list& list = ObjectRecords(*table, key);
    const TClockAttributes attributes =
        ClockAttributeValues(record.m_dPeriod, record.m_dPulseWidth, record.m_dOffset, record.m_strPinNumber,
                             record.m_strBufferSig, record.m_strPad);
    for (const TClockAttribute& attribute : attributes)
        PutPortAttribute(list, key, attribute.name, attribute.value, true);
    return true;
}
