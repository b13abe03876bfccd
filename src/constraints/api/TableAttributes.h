#pragma once

#include "engine/api/constraint_types.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The record list a constraint table keeps for an object, made (and owned by
// the table) when it has none.
cstr_list& ObjectRecords(cstr_table& table, const QByteArray& key);
// One attribute of an object of the port table (its record found in any
// case): a value revives the attribute's record or adds one; no value marks an existing record deleted
// when `clear` allows it, and adds nothing.
void PutPortAttribute(cstr_list& list, const QByteArray& key, const char* name, const QString& value,
                      bool clear);
// The attribute's name, in any case.
bool IsAttribute(const QString& name, const char* attribute);
// Every live attribute record of an object (paths and deleted records passed
// over), in the list's order; FALSE when the table holds no list under the key.
bool ReadAttributeRecords(const cstr_table& table, const QString& key,
                          const std::function<void(const QString& name, const QString& value)>& take);
