/*
 * Turns JSON text into a tree of JsonValue nodes by recursive descent, and looks up members and
 * integers in that tree. Parse resets the cursor and the root, then Value and Element call each
 * other for nested content, all moving the shared position pos_. Names, strings and numbers are
 * held as views into the caller's text, or into unescaped_ where a string had escapes, so both
 * must outlive the tree. The first failure records its message in error_ and unwinds as false
 * through every caller.
 */
#include "engine/netlist/json_reader.h"

#include <charconv>

namespace zorovure::netlist {

// Linear search in document order, so the first of duplicate names wins. Null means no such
// member, which is also the result for a value without members.
const JsonValue* JsonValue::Member(std::string_view name) const {
    for (const auto& member : members)
        if (member.name == name)
            return &member.value;
    return nullptr;
}

// Zero stands for a failed conversion as well as a real 0; call ToInteger where the two must be
// told apart.
long JsonValue::Integer() const {
    long value = 0;
    return ToInteger(value) ? value : 0;
}

// The whole spelling must be consumed: for "1.5" from_chars stops at the dot, so the result is
// false although value already holds 1. A number too large for long fails too.
bool JsonValue::ToInteger(long& value) const {
    if (kind != kNumber)
        return false;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && stop == end;
}

bool JsonDocument::Parse(std::string_view text, std::string& error) {
    text_ = text;
    pos_ = 0;
    // A fresh root keeps a second Parse from appending to the members of the first.
    root_ = JsonValue();
    if (!Value(root_)) {
        error = error_;
        return false;
    }
    Space();
    if (pos_ != text_.size()) {
        Fail("text after the end");
        error = error_;
        return false;
    }
    return true;
}

void JsonDocument::Space() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
        ++pos_;
}

bool JsonDocument::Take(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c)
        return false;
    ++pos_;
    return true;
}

// Returns false so that callers can fail in one statement; the byte offset is wherever pos_ stands
// at that moment.
bool JsonDocument::Fail(const char* what) {
    error_ = std::string("malformed JSON (") + what + ") at byte " + std::to_string(pos_);
    return false;
}

namespace {

// Three bytes are enough because the caller passes at most four hex digits. For example, 0xE9
// takes the second branch and becomes C3 A9.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

} // namespace

// Expects pos_ on the opening quote and leaves it after the closing one.
bool JsonDocument::String(std::string_view& out) {
    ++pos_; // opening quote
    const size_t start = pos_;
    bool escaped = false;
    while (pos_ < text_.size() && text_[pos_] != '"') {
        if (text_[pos_] == '\\') {
            escaped = true;
            // Skipping the escaped character too keeps \" from ending the string. This step can
            // carry pos_ beyond the end, hence the >= test below.
            ++pos_;
        }
        ++pos_;
    }
    if (pos_ >= text_.size())
        return Fail("unterminated string");
    std::string_view raw = text_.substr(start, pos_ - start);
    ++pos_;
    if (!escaped) {
        out = raw;
        return true;
    }
    // Only strings with escapes need storage of their own; the others stay views of the input.
    std::string& text = unescaped_.emplace_back();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            text.push_back(raw[i]);
            continue;
        }
        // Always in range, since the scan above took each backslash together with its following
        // character.
        const char c = raw[++i];
        switch (c) {
        case 'n':
            text.push_back('\n');
            break;
        case 't':
            text.push_back('\t');
            break;
        case 'r':
            text.push_back('\r');
            break;
        case 'b':
            text.push_back('\b');
            break;
        case 'f':
            text.push_back('\f');
            break;
        case 'u': {
            unsigned code = 0;
            if (i + 4 >= raw.size())
                return Fail("bad escape");
            std::from_chars(raw.data() + i + 1, raw.data() + i + 5, code, 16);
            AppendUtf8(text, code);
            i += 4;
            break;
        }
        // Quote, backslash and slash stand for themselves.
        default:
            text.push_back(c);
            break;
        }
    }
    out = text;
    return true;
}

// Wraps Element to bound the recursion, and so the stack use. depth_ is lowered on failure as
// well, which keeps it balanced.
bool JsonDocument::Value(JsonValue& out) {
    // Yosys writes a few levels; a deeper text is not a netlist.
    constexpr int kMaxDepth = 64;
    if (depth_ >= kMaxDepth)
        return Fail("nested too deeply");
    ++depth_;
    const bool ok = Element(out);
    --depth_;
    return ok;
}

bool JsonDocument::Element(JsonValue& out) {
    Space();
    if (pos_ >= text_.size())
        return Fail("unexpected end");
    const char c = text_[pos_];
    if (c == '"') {
        out.kind = JsonValue::kString;
        return String(out.text);
    }
    if (c == '{') {
        out.kind = JsonValue::kObject;
        ++pos_;
        Space();
        if (Take('}'))
            return true;
        while (true) {
            Space();
            if (pos_ >= text_.size() || text_[pos_] != '"')
                return Fail("member name expected");
            auto& member = out.members.emplace_back();
            if (!String(member.name))
                return false;
            Space();
            if (!Take(':'))
                return Fail("':' expected");
            if (!Value(member.value))
                return false;
            Space();
            // A name must follow the comma, so {"a":1,} fails at the closing brace.
            if (Take(','))
                continue;
            if (Take('}'))
                return true;
            return Fail("',' or '}' expected");
        }
    }
    if (c == '[') {
        out.kind = JsonValue::kArray;
        ++pos_;
        Space();
        if (Take(']'))
            return true;
        while (true) {
            if (!Value(out.items.emplace_back()))
                return false;
            Space();
            if (Take(','))
                continue;
            if (Take(']'))
                return true;
            return Fail("',' or ']' expected");
        }
    }
    // A bare word runs to the next delimiter. It is empty when a delimiter comes first, as after
    // the comma in [1,], which is then rejected below.
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}' && text_[pos_] != ']' &&
           text_[pos_] != ' ' && text_[pos_] != '\n' && text_[pos_] != '\r' && text_[pos_] != '\t')
        ++pos_;
    const std::string_view word = text_.substr(start, pos_ - start);
    if (word == "true" || word == "false") {
        out.kind = JsonValue::kBool;
        out.text = word;
        return true;
    }
    if (word == "null") {
        out.kind = JsonValue::kNull;
        return true;
    }
    if (word.empty() || !(word[0] == '-' || (word[0] >= '0' && word[0] <= '9')))
        return Fail("value expected");
    // The spelling is kept and converted only on request, so 1.5 is a valid kNumber here even
    // though ToInteger refuses it.
    out.kind = JsonValue::kNumber;
    out.text = word;
    return true;
}

} // namespace zorovure::netlist
