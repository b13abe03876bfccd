#pragma once

// The constraint commands as text: what the tables transcribe, what a
// constraint file holds. Every key, name and value is a list element, so
// the line runs as it reads whatever the texts hold.

#include "engine/db/constraint_store.h"

#include <optional>
#include <string>
#include <vector>

namespace zorovure::constraints {

const char* KindSwitch(db::ConstraintKind kind);
// "%.7g" in the C locale.
std::string NumberText(double value);
// A number in the C locale (blanks around allowed); nullopt otherwise.
std::optional<double> ParseNumber(const std::string& text);

std::string SetAttributeLine(const char* kindSwitch, const std::string& key, const std::string& attribute,
                             const std::string& value);
std::string RemoveAttributeLine(const char* kindSwitch, const std::string& key, const std::string& attribute);
std::string ClearPathsLine(const std::string& viewKey);
std::string PathLine(const std::string& viewKey, const db::ConstraintPath& path);
std::string ClockLine(const std::string& viewKey, const db::ConstraintClock& clock);

// Flags that "0" and "FALSE" (any case) clear: such a value is no constraint.
bool IsFlagAttribute(const std::string& attribute);
bool IsClearFlag(const std::string& attribute, const std::string& value);

// The attributes of one kind as tables, report and file show them: the
// store's, with the NOOPT and DONT_TOUCH marks of the live views (and, with
// `engineAttributes`, HIERARCHY "TRUE" where the hierarchy is kept).
db::ConstraintStore::Objects EffectiveAttributes(db::ConstraintKind kind, bool engineAttributes);

// The whole constraint file: the four path delays, the clocks, the sorted
// attributes and the paths, by full key.
std::string ConstraintFileText();
// Writes it whole or not at all; false with "Error: ..." naming the file.
bool WriteConstraintFile(const std::string& path, std::string& error);

} // namespace zorovure::constraints
