#pragma once

#include "engine/api/constraint_types.h"

#include <QByteArray>
#include <QString>

// The record list a constraint table keeps for an object, made (and owned by
// the table) when it has none.
cstr_list& ObjectRecords(cstr_table& table, const QByteArray& key);
// One attribute of an object of the port table (its record found in any
// case): a value revives the attribute's record or adds one; no value marks an existing record deleted
// when `clear` allows it, and adds nothing.
void PutPortAttribute(cstr_list& list, const QByteArray& key, const char* name, const QString& value,
                      bool clear);
