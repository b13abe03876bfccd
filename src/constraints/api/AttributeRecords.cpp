/*
 * Reads and edits one object's attribute records inside a constraint table. A writer gets the list
 * from AttributeRecordList and passes it to WriteAttributeRecord, while reading looks the list up
 * without creating one.
 */
#include "constraints/api/AttributeRecords.h"

#include "engine/api/constraint_types.h"

// The table owns its lists and records.
cstr_list& AttributeRecordList(cstr_table& table, const QByteArray& key) {
    // A reference to the table's own slot, so the list assigned below is entered in the table at
    // once.
    cstr_list*& list = table.m_map[key.constData()];
    if (list == nullptr)
        list = new cstr_list;
    return *list;
}

bool ReadAttributeRecords(const cstr_table& table, const QString& key,
                          const std::function<void(const QString& name, const QString& value)>& take) {
    cstr_list* list = nullptr;
    if (!table.Lookup(key.toUtf8().constData(), list) || list == nullptr)
        return false;
    for (auto* node = list->GetHeadNode(); node != nullptr; node = node->next) {
        auto* attribute = dynamic_cast<cstr*>(node->value);
        if (attribute == nullptr || attribute->get_type() != 0 || attribute->IsDeleted())
            continue;
        take(QString::fromUtf8(attribute->GetAttributeName().c_str()),
             QString::fromUtf8(attribute->GetValue().c_str()));
    }
    // True means that a list exists, even if every record in it was passed over and take was never
    // called.
    return true;
}

void WriteAttributeRecord(cstr_list& list, const QByteArray& key, const char* attribute, const QString& value,
                          const char* objectSwitch) {
    cstr* existing = cstr_table::FindRecord(&list, attribute);
    const QByteArray text = value.toUtf8();
    if (value.isEmpty()) {
        if (existing != nullptr)
            existing->SetDeleted(true);
    } else if (existing != nullptr) {
        // A record deleted earlier is still found by name, so it must be revived or its new value
        // would stay hidden from ReadAttributeRecords.
        existing->SetDeleted(false);
        existing->SetValue(text.constData());
    } else {
        list.AddTail(new cstr(key.constData(), attribute, text.constData(), objectSwitch));
    }
}
