/*
 * Carries module constraints to and from the instance table, and signal constraints to and from
 * the net table. Module attributes are described by one list that reading and writing both walk,
 * while the three signal attributes are spelled out in each direction. Reading hands a callback to
 * ReadAttributeRecords; writing gets the key's list from ObjectRecords and changes it with
 * PutPortAttribute. Writing alters table records only, and TConsApi::Apply later turns them into
 * commands.
 */
#include "app/gui_util/ValueText.h"
#include "constraints/api/TCnsModuleInfo.h"
#include "constraints/api/TCnsSignalInfo.h"
#include "constraints/api/TConsApi.h"
#include "constraints/api/TableAttributes.h"

namespace {

// A module attribute is a flag ("1", or no record) or a text (empty: no record).
struct TModuleAttribute {
    const char* name;
    // Each row sets exactly one of the two member pointers. Code tests flag first and dereferences
    // text when flag is null, so a row with neither would break it.
    bool TCnsModuleInfo::*flag;
    QString TCnsModuleInfo::*text;
};

// In the order they are written; HIERARCHY is the engine's and only read.
const TModuleAttribute kModuleAttributes[] = {
    {"NOOPT", &TCnsModuleInfo::m_bNoOpt, nullptr},
    {"DONT_TOUCH", &TCnsModuleInfo::m_bDontTouch, nullptr},
    {"implement_in_pterm", &TCnsModuleInfo::m_bImplementInPterm, nullptr},
    {"CLIQUE", &TCnsModuleInfo::m_bClique, nullptr},
    {"LOGICLOCK", nullptr, &TCnsModuleInfo::m_strLogicLock},
    {"_OPT_AREA_DELAY", nullptr, &TCnsModuleInfo::m_strOptimize},
    {"_EFFORT", nullptr, &TCnsModuleInfo::m_strEffort},
};
// Kept apart from the list so that WriteModule, which loops over the list, cannot write it;
// ReadModuleAttribute tests for it separately.
const TModuleAttribute kHierarchy = {"HIERARCHY", &TCnsModuleInfo::m_bPreserveHierarchy, nullptr};

// "0" and "FALSE" in any case clear every flag, as the engine reads them.
bool FlagOf(const QString& value) {
    // Any other text sets the flag, even an empty one: "1" gives true, "False" gives false.
    return value != QLatin1String("0") && value.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0;
}

void ReadModuleAttribute(TCnsModuleInfo& record, const QString& name, const QString& value) {
    for (const TModuleAttribute& attribute : kModuleAttributes)
        if (IsAttribute(name, attribute.name)) {
            if (attribute.flag != nullptr)
                record.*attribute.flag = FlagOf(value);
            else
                record.*attribute.text = value;
            return;
        }
    // Reached only when no listed attribute matched; a name unknown here as well is ignored.
    if (IsAttribute(name, kHierarchy.name))
        record.*kHierarchy.flag = FlagOf(value);
}

// A flag the text does not give as a number keeps its value.
void ReadSignalFlag(bool& flag, const QString& value) {
    int number = 0;
    // Any nonzero number sets the flag, so "2" has the same effect as "1".
    if (TextToInt(value, number))
        flag = number != 0;
}

void ReadSignalAttribute(TCnsSignalInfo& record, const QString& name, const QString& value) {
    if (IsAttribute(name, "PRESERVE_SIGNAL"))
        ReadSignalFlag(record.m_bPreserveSignal, value);
    else if (IsAttribute(name, "USELOWSKEWLINES"))
        ReadSignalFlag(record.m_bLowSkew, value);
    else if (IsAttribute(name, "LUT_MAX_FANOUT"))
        record.m_strMaxFanout = value;
}

} // namespace

bool TConsApi::ReadModule(TCnsModuleInfo& record) {
    if (!m_pInstTable || record.GetName().isEmpty())
        return false;
    // Only attributes with a live record reach the callback, and the other fields keep their
    // values. A key holding just NOOPT changes m_bNoOpt and nothing else.
    return ReadAttributeRecords(
        *m_pInstTable, record.GetName(),
        [&record](const QString& name, const QString& value) { ReadModuleAttribute(record, name, value); });
}

bool TConsApi::WriteModule(const TCnsModuleInfo& record) {
    if (!m_pInstTable || record.GetName().isEmpty())
        return false;
    const QByteArray key = record.GetName().toUtf8();
    // A key new to the table gets an empty list here, even if no attribute is added to it
    // afterwards.
    cstr_list& list = ObjectRecords(*m_pInstTable, key);
    for (const TModuleAttribute& attribute : kModuleAttributes) {
        // A clear flag becomes empty text, not "0". With m_bNoOpt false, a stored NOOPT record is
        // marked deleted, and if there is none, nothing is added.
        const QString value = attribute.flag != nullptr
                                  ? (record.*attribute.flag ? IntToString(1) : QString())
                                  : record.*attribute.text;
        PutPortAttribute(list, key, attribute.name, value, true);
    }
    return true;
}

bool TConsApi::ReadSignal(TCnsSignalInfo& record) {
    if (!m_pNetTable || record.GetName().isEmpty())
        return false;
    // Records arrive in list order, so of two for the same attribute the later one stands.
    return ReadAttributeRecords(
        *m_pNetTable, record.GetName(),
        [&record](const QString& name, const QString& value) { ReadSignalAttribute(record, name, value); });
}

// The two flags are always written, a clear one as "0".
bool TConsApi::WriteSignal(const TCnsSignalInfo& record) {
    if (!m_pNetTable || record.GetName().isEmpty())
        return false;
    const QByteArray key = record.GetName().toUtf8();
    cstr_list& list = ObjectRecords(*m_pNetTable, key);
    // The clear argument matters only for an empty value, so of these three puts just
    // LUT_MAX_FANOUT can delete its record.
    PutPortAttribute(list, key, "PRESERVE_SIGNAL", IntToString(record.m_bPreserveSignal ? 1 : 0), true);
    PutPortAttribute(list, key, "USELOWSKEWLINES", IntToString(record.m_bLowSkew ? 1 : 0), true);
    PutPortAttribute(list, key, "LUT_MAX_FANOUT", record.m_strMaxFanout, true);
    return true;
}
