/*
 * Colours text one line at a time by writing a style byte for each text byte. The constructor
 * turns a language configuration into quick lookups: class tables for ASCII, tags grouped by first
 * byte and a keyword map. ScanLine then tries, at each position, a tag, a keyword, a number and
 * last a single character. The only thing carried between lines is the state, which names a tag
 * still open, so lines must be scanned in order or restarted from a saved state. The scanner keeps
 * a reference to the configuration, which must outlive it.
 */
#include "app/textviews/TLanguageScanner.h"

#include "app/textviews/TSECEditLangConfig.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), AsciiLower);
    return folded;
}

// The code point at p and the bytes it takes; a malformed byte counts as one
// character of its own.
char32_t DecodeUtf8(const unsigned char* p, int length, int& width) {
    // The lead byte tells how many bytes follow, and its remaining bits start the code. For C3 A9
    // one byte follows: 3 shifted by 6, joined with 29 hex, gives E9 and a width of 2. A sequence
    // cut off by the length or broken by a wrong byte falls back to width 1, so the scan still
    // moves on.
    const unsigned char c = p[0];
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 0;
    if (extra == 0 || extra >= length) {
        width = 1;
        return c;
    }
    char32_t code = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            width = 1;
            return c;
        }
        code = (code << 6) | (p[i] & 0x3F);
    }
    width = extra + 1;
    return code;
}

// Letters, dots and quotes are included so that based literals stay whole: 8'hFF is one number. A
// sign is not, so 1e-3 is scanned as 1e, then the minus, then 3.
bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '.' || c == '\'';
}

} // namespace

TLanguageScanner::TLanguageScanner(const TSECEditLangConfig& config) : m_config(config) {
    // Classes are looked up for nearly every character, so the 128 ASCII answers are worked out
    // once. Later changes to the configuration do not reach these tables; a new scanner is needed.
    for (int cls = 0; cls < TSECEditLangConfig::CharClassCount; ++cls)
        for (uint c = 0; c < 128; ++c)
            m_ascii[cls][c] = config.IsInClass(c, static_cast<TSECEditLangConfig::CharClassId>(cls));
    m_matchCase = config.options.matchCase;
    m_text = static_cast<unsigned char>(
        StyleOfGroup(std::max(config.FindGroup(TSECEditLangConfig::kTextGroup), 0)));
    const int number = config.FindGroup(TSECEditLangConfig::kNumberGroup);
    const int op = config.FindGroup(TSECEditLangConfig::kOperatorGroup);
    // A language without a number or operator group shows those in the text style.
    m_number = number < 0 ? m_text : static_cast<unsigned char>(StyleOfGroup(number));
    m_operator = op < 0 ? m_text : static_cast<unsigned char>(StyleOfGroup(op));
    for (const TLanguageTag& source : config.GetTags()) {
        Tag tag;
        tag.begin = source.beginTag.toUtf8().toStdString();
        tag.end = source.endTag.toUtf8().toStdString();
        // -1 stands for no escape character. One beyond ASCII is treated as none, because
        // FindTagEnd compares single bytes.
        tag.escape = source.escapeChar.isNull() || source.escapeChar.unicode() > 127
                         ? -1
                         : static_cast<int>(source.escapeChar.unicode());
        tag.multiLine = source.multiLine;
        tag.style =
            static_cast<unsigned char>(StyleOfGroup(std::max(config.FindGroup(source.colorGroup), 0)));
        m_tags.push_back(tag);
    }
    for (int i = 0; i < static_cast<int>(m_tags.size()); ++i)
        m_tagsByFirstByte[static_cast<unsigned char>(m_tags[i].begin[0])].push_back(i);
    for (auto& candidates : m_tagsByFirstByte)
        std::stable_sort(candidates.begin(), candidates.end(),
                         [this](int a, int b) { return m_tags[a].begin.size() > m_tags[b].begin.size(); });
    for (const auto& [keyword, group] : config.GetKeywords()) {
        const std::string key = keyword.toUtf8().toStdString();
        // Without case matching the keys are folded here and the words in KeywordStyle, so both
        // sides must fold alike. Only ASCII letters are folded. If two keywords become the same
        // key, the first one stays.
        m_keywords.emplace(m_matchCase ? key : Folded(key),
                           static_cast<unsigned char>(StyleOfGroup(config.FindGroup(group))));
    }
}

int TLanguageScanner::StyleOfGroup(int group) {
    // Scintilla keeps styles 32 to 39 for itself, so groups from 32 on move up by 8: 31 stays 31
    // and 32 becomes 40. The cap at 255 keeps the value within a style byte.
    return std::min(group < 32 ? group : group + 8, 255);
}

bool TLanguageScanner::InClass(const unsigned char* p, int length, int cls, int& width) const {
    if (*p < 128) {
        width = 1;
        return m_ascii[cls][*p];
    }
    const char32_t code = DecodeUtf8(p, length, width);
    return m_config.IsInClass(static_cast<uint>(code), static_cast<TSECEditLangConfig::CharClassId>(cls));
}

int TLanguageScanner::MatchTag(const char* p, const char* lineEnd) const {
    for (int index : m_tagsByFirstByte[static_cast<unsigned char>(*p)]) {
        const std::string& begin = m_tags[index].begin;
        // The length is checked before comparing, so a tag cannot match across the end of the
        // line.
        if (static_cast<size_t>(lineEnd - p) >= begin.size() &&
            std::memcmp(p, begin.data(), begin.size()) == 0)
            return index;
    }
    return -1;
}

// Returns the place just after the closing tag, or null when it is not on this line.
const char* TLanguageScanner::FindTagEnd(const Tag& tag, const char* p, const char* lineEnd) const {
    const size_t size = tag.end.size();
    while (p < lineEnd) {
        if (tag.escape >= 0 && static_cast<unsigned char>(*p) == tag.escape) {
            // Skips the escape and the character after it, so with a backslash as escape an
            // escaped quote does not close a string. The limit keeps an escape at the very end
            // from stepping past the line.
            p = std::min(p + 2, lineEnd);
            continue;
        }
        if (static_cast<size_t>(lineEnd - p) >= size && std::memcmp(p, tag.end.data(), size) == 0)
            return p + size;
        ++p;
    }
    return nullptr;
}

unsigned char TLanguageScanner::KeywordStyle(const char* begin, const char* end) const {
    if (m_keywords.empty())
        return m_text;
    const std::string_view word(begin, static_cast<size_t>(end - begin));
    const auto found = m_matchCase ? m_keywords.find(word) : m_keywords.find(Folded(word));
    return found == m_keywords.end() ? m_text : found->second;
}

// Styles one line and returns the start of the next. State 0 means no open tag, and n + 1 means
// tag n is open. The styles array is parallel to the text starting at base, so p must not lie
// before base.
const char* TLanguageScanner::ScanLine(const char* p, const char* end, State& state, unsigned char* styles,
                                       const char* base) const {
    const char* feed = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* next = feed ? feed + 1 : end;
    const char* lineEnd = feed ? feed : end;
    const auto fill = [styles, base](const char* from, const char* to, unsigned char style) {
        std::memset(styles + (from - base), style, static_cast<size_t>(to - from));
    };
    if (state > 0) {
        const Tag& open = m_tags[static_cast<size_t>(state - 1)];
        const char* close = FindTagEnd(open, p, lineEnd);
        if (!close) {
            // The closing tag is not here, so the whole line including its line feed takes the
            // tag's style and the state stays set for the next line.
            fill(p, next, open.style);
            return next;
        }
        fill(p, close, open.style);
        p = close;
        state = 0;
    }
    while (p < lineEnd) {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        const int left = static_cast<int>(lineEnd - p);
        const int tagIndex = MatchTag(p, lineEnd);
        if (tagIndex >= 0) {
            const Tag& tag = m_tags[static_cast<size_t>(tagIndex)];
            const char* close = tag.end.empty() ? nullptr : FindTagEnd(tag, p + tag.begin.size(), lineEnd);
            if (close) {
                fill(p, close, tag.style);
                p = close;
                continue;
            }
            fill(p, next, tag.style);
            // An unclosed tag colours the rest of the line. It continues on the next only if it is
            // multi-line and has a closing tag, since one without could never end; tag 2 then
            // leaves state 3.
            state = tag.multiLine && !tag.end.empty() ? tagIndex + 1 : 0;
            return next;
        }
        int width = 1;
        // Keywords are tried before numbers, so a digit that the configuration allows as a keyword
        // start begins a word. Middle characters are taken as long as they last, then at most one
        // end character.
        if (InClass(u, left, TSECEditLangConfig::KeywordStart, width)) {
            const char* q = p + width;
            while (q < lineEnd &&
                   InClass(reinterpret_cast<const unsigned char*>(q), static_cast<int>(lineEnd - q),
                           TSECEditLangConfig::KeywordMiddle, width))
                q += width;
            if (q < lineEnd && InClass(reinterpret_cast<const unsigned char*>(q),
                                       static_cast<int>(lineEnd - q), TSECEditLangConfig::KeywordEnd, width))
                q += width;
            fill(p, q, KeywordStyle(p, q));
            p = q;
            continue;
        }
        if (*p >= '0' && *p <= '9') {
            const char* q = p + 1;
            while (q < lineEnd && IsNumberChar(*q))
                ++q;
            fill(p, q, m_number);
            p = q;
            continue;
        }
        const bool isOperator = InClass(u, left, TSECEditLangConfig::Operators, width);
        // Whatever is left advances by one whole character, so the bytes of a multi-byte character
        // share a style and the loop always moves on.
        fill(p, p + width, isOperator ? m_operator : m_text);
        p += width;
    }
    // The line feed was not part of the scan above and still needs a style byte.
    if (lineEnd < next)
        fill(lineEnd, next, m_text);
    return next;
}
