/*
 * Finds, reads and changes the attribute records filed under one key of a constraint table, for
 * ports, modules and signals alike. Deleting only marks a record: readers skip it, but it stays in
 * the list and a later put revives it.
 */
#include "constraints/api/TableAttributes.h"

namespace {

// The attribute's record in whatever case it is stored, as the pages read it,
// so that a value read can also be changed and cleared.
cstr* FindAttribute(cstr_list& list, const char* name) {
    // Deleted records match too, which lets PutPortAttribute revive one instead of adding a second
    // under the same name.
    for (auto* node = list.GetHeadNode(); node != nullptr; node = node->next)
        if (node->value != nullptr && node->value->get_type() == 0) {
            auto* record = static_cast<cstr*>(node->value);
            if (qstricmp(record->GetAttributeName().c_str(), name) == 0)
                return record;
        }
    return nullptr;
}

} // namespace

cstr_list& ObjectRecords(cstr_table& table, const QByteArray& key) {
    cstr_list*& list = table.m_map[key.constData()];
    // The reference is to the map's slot, so the new list is stored in the table for later
    // callers.
    if (list == nullptr)
        list = new cstr_list;
    return *list;
}

void PutPortAttribute(cstr_list& list, const QByteArray& key, const char* name, const QString& value,
                      bool clear) {
    cstr* existing = FindAttribute(list, name);
    if (value.isEmpty()) {
        if (existing != nullptr && clear)
            existing->SetDeleted(true);
        return;
    }
    const QByteArray text = value.toUtf8();
    if (existing != nullptr) {
        // The mark must be lifted along with the change of value, or ReadAttributeRecords would go
        // on skipping the record.
        existing->SetDeleted(false);
        existing->SetValue(text.constData());
    } else {
        list.AddTail(new cstr(key.constData(), name, text.constData(), "-port"));
    }
}

bool IsAttribute(const QString& name, const char* attribute) {
    return name.compare(QLatin1String(attribute), Qt::CaseInsensitive) == 0;
}

bool ReadAttributeRecords(const cstr_table& table, const QString& key,
                          const std::function<void(const QString& name, const QString& value)>& take) {
    cstr_list* list = nullptr;
    // A key whose records are all marked deleted still returns TRUE, though take is not called.
    if (!table.Lookup(key.toUtf8().constData(), list) || list == nullptr)
        return false;
    for (auto* node = list->GetHeadNode(); node != nullptr; node = node->next) {
        auto* attribute = dynamic_cast<cstr*>(node->value);
        if (attribute == nullptr || attribute->get_type() != 0 || attribute->IsDeleted())
            continue;
        take(QString::fromUtf8(attribute->GetAttributeName().c_str()),
             QString::fromUtf8(attribute->GetValue().c_str()));
    }
    return true;
}
