/*
 * Maps the text fields of a port or pin record to named attributes in the port table. One list
 * ties each attribute to its field and to the side of the port it belongs to, and ReadPort and
 * WritePort both work from it. A filled field is written whatever the direction, while an empty
 * one deletes a record only where MayClear agrees. The direction comes from the record's virtual
 * GetDirection, so ports and pins share this code.
 */
#include "constraints/api/TCnsPortInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/api/TableAttributes.h"
#include "engine/api/constraint_types.h"

namespace {

enum class TSide { kInput, kOutput, kAny };

struct TPortAttribute {
    const char* name;
    // Also serves as the attribute's identity: ValueOf and ReadPort compare it to single out
    // INPUT_DRIVE and BUFFER_SIG.
    QString TCnsPortInfo::*field;
    TSide side;
};

// In the order they are written.
constexpr TPortAttribute kPortAttributes[] = {
    {"INPUT_MAX_LOAD", &TCnsPortInfo::m_strInputMaxLoad, TSide::kInput},
    {"OUTPUT_LOAD", &TCnsPortInfo::m_strOutputLoad, TSide::kOutput},
    {"INPUT_DRIVE", &TCnsPortInfo::m_strInputDrive, TSide::kInput},
    {"INPUT_MAX_FANOUT", &TCnsPortInfo::m_strInputMaxFanout, TSide::kInput},
    {"OUTPUT_FANOUT", &TCnsPortInfo::m_strOutputFanout, TSide::kOutput},
    {"ARRIVAL_TIME", &TCnsPortInfo::m_strArrivalTime, TSide::kInput},
    {"REQUIRED_TIME", &TCnsPortInfo::m_strRequiredTime, TSide::kOutput},
    {"MAX_TRANS_RISE", &TCnsPortInfo::m_strMaxTransRise, TSide::kAny},
    {"MAX_TRANS_FALL", &TCnsPortInfo::m_strMaxTransFall, TSide::kAny},
    {"PIN_NUMBER", &TCnsPortInfo::m_strPinNumber, TSide::kAny},
    {"BUFFER_SIG", &TCnsPortInfo::m_strBufferSig, TSide::kAny},
    {"PAD", &TCnsPortInfo::m_strPad, TSide::kAny},
};

// These values must agree with what GetDirection returns; kUnknownDirection, -1, equals none of
// them.
constexpr int kInput = 0;
constexpr int kOutput = 1;
constexpr int kBidirectional = 2;

// An empty field clears the attributes of the port's side: a bidirectional
// port is on both, so it clears whatever it can set.
bool MayClear(TSide side, int direction) {
    // For an output port an empty OUTPUT_LOAD clears its record and an empty INPUT_DRIVE does not.
    // With an unknown direction only the kAny attributes can be cleared.
    switch (side) {
    case TSide::kInput:
        return direction == kInput || direction == kBidirectional;
    case TSide::kOutput:
        return direction == kOutput || direction == kBidirectional;
    case TSide::kAny:
        break;
    }
    return true;
}

// "Infinite Drive" is no INPUT_DRIVE, whatever drive value the page keeps.
QString ValueOf(const TCnsPortInfo& record, const TPortAttribute& attribute) {
    // With "5" in the drive field and the flag set, WritePort sees empty text and marks an input
    // port's INPUT_DRIVE deleted, while the record keeps its "5".
    if (attribute.field == &TCnsPortInfo::m_strInputDrive && record.m_bInfiniteDrive)
        return QString();
    return record.*attribute.field;
}

const TPortAttribute* FindAttribute(const QString& name) {
    for (const TPortAttribute& attribute : kPortAttributes)
        if (IsAttribute(name, attribute.name))
            return &attribute;
    return nullptr;
}

} // namespace

// A stored drive is a finite one: the record chooses "Input Drive".
bool TConsApi::ReadPort(TCnsPortInfo& record) {
    if (!m_pPortTable || record.GetName().isEmpty())
        return false;
    const auto take = [&record](const QString& name, const QString& value) {
        const TPortAttribute* attribute = FindAttribute(name);
        if (attribute == nullptr)
            return;
        // An unknown direction is not an input either, so the stored buffer is then skipped and
        // the field stays as it was.
        if (attribute->field == &TCnsPortInfo::m_strBufferSig && record.GetDirection() != kInput)
            return;
        record.*attribute->field = value;
    };
    if (!ReadAttributeRecords(*m_pPortTable, record.GetName(), take))
        return false;
    // The flag is only lowered here; without a drive text it keeps the value the record came with.
    if (!record.m_strInputDrive.isEmpty())
        record.m_bInfiniteDrive = false;
    return true;
}

bool TConsApi::WritePort(const TCnsPortInfo& record) {
    if (!m_pPortTable || record.GetName().isEmpty())
        return false;
    const QByteArray key = record.GetName().toUtf8();
    cstr_list& list = ObjectRecords(*m_pPortTable, key);
    for (const TPortAttribute& attribute : kPortAttributes) {
        const QString value = ValueOf(record, attribute);
        // An empty field on a side the port does not have leaves an existing record untouched.
        PutPortAttribute(list, key, attribute.name, value,
                         value.isEmpty() && MayClear(attribute.side, record.GetDirection()));
    }
    return true;
}
