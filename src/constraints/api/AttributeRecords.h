#pragma once

#include "engine/api/constraint_types.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The attribute records one object has in a constraint table, read and
// written as the pages keep them: a record is changed in place, revived when
// it was deleted, and marked deleted (never removed) when its value goes, so
// the next transcript of the table carries the removal.

// The object's record list; made and entered in the table when it has none.
cstr_list& AttributeRecordList(cstr_table& table, const QByteArray& key);

// Every live attribute record of the object (paths and deleted records
// passed over), in the list's order; FALSE when the table holds no list
// under the key.
bool ReadAttributeRecords(const cstr_table& table, const QString& key,
                          const std::function<void(const QString& name, const QString& value)>& take);

// The record of exactly that attribute name set to the value (an empty value
// marks it deleted and adds none); a new record goes at the list's end.
void WriteAttributeRecord(cstr_list& list, const QByteArray& key, const char* attribute, const QString& value,
                          const char* objectSwitch);
