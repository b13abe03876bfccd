#pragma once

// Operator codes of operator views and their texts.

#include <string_view>

namespace zorovure::db {

constexpr int kNoOperator = 34;

// Text of an operator code ("" for none or an unknown code).
std::string_view OperatorText(int code);
// Code of an operator text (kNoOperator for "" or an unknown text).
int OperatorCode(std::string_view text);

} // namespace zorovure::db
