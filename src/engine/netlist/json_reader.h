#pragma once

// A small JSON reader that keeps the order of object members (the order of
// ports and cells in Yosys' output is the order of the source) and points
// into the text instead of copying it. The text must outlive the values.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace zorovure::netlist {

struct JsonMember;

struct JsonValue {
    enum Kind { kNull, kBool, kNumber, kString, kArray, kObject };
    Kind kind = kNull;
    std::string_view text; // strings (unescaped) and numbers (as written)
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;

    const JsonValue* Member(std::string_view name) const;
    bool IsNumber() const { return kind == kNumber; }
    long Integer() const; // 0 unless a whole integer
    // False unless a number whose whole text is an integer that fits a long.
    bool ToInteger(long& value) const;
};

// A member of an object. Declared before JsonValue is complete, which a
// vector allows of its element type (std::pair would need it complete).
struct JsonMember {
    std::string_view name;
    JsonValue value;
};

class JsonDocument {
public:
    // False with a message (and byte offset) on malformed text.
    bool Parse(std::string_view text, std::string& error);
    const JsonValue& Root() const { return root_; }

private:
    bool Value(JsonValue& out);
    bool Element(JsonValue& out);
    bool String(std::string_view& out);
    void Space();
    // Steps over c when it is the next character.
    bool Take(char c);
    bool Fail(const char* what);

    std::string_view text_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::string error_;
    JsonValue root_;
    std::deque<std::string> unescaped_;
};

} // namespace zorovure::netlist
