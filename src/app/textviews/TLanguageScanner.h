#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TSECEditLangConfig;

// Colours UTF-8 text by a language configuration: tagged regions (comments,
// strings; the longest begin text wins, an escape character makes the next
// character ordinary, a multi-line region runs on over line ends), keywords
// (a keyword start character, middle characters, at most one end character;
// without regard to case unless the configuration matches case), numbers
// (a digit that starts a token and what follows it) and operators. Every
// character gets the style of its colour group (StyleOfGroup).
class TLanguageScanner {
public:
    // The state at a line end: 0, or the open multi-line region's tag number + 1.
    using State = int;

    explicit TLanguageScanner(const TSECEditLangConfig& config);

    // Style numbers avoid the predefined styles 32 to 39.
    static int StyleOfGroup(int group);

    // Styles the bytes [text, text + length), which begin at a line start in
    // the given state; styles gets one byte per byte. lineEnd(offset, state)
    // is called after every line feed with the offset just past it. Returns
    // the state at the end.
    template <class LineEnd>
    State Scan(const char* text, int length, State state, unsigned char* styles, LineEnd lineEnd) const;

private:
    struct Tag {
        std::string begin;
        std::string end;
        int escape = -1;
        bool multiLine = false;
        unsigned char style = 0;
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    bool InClass(const unsigned char* p, int length, int cls, int& width) const;
    // The tag that opens at p, or -1.
    int MatchTag(const char* p, const char* lineEnd) const;
    // Past the tag's end text within [p, lineEnd), or NULL when it does not end there.
    const char* FindTagEnd(const Tag& tag, const char* p, const char* lineEnd) const;
    const char* ScanLine(const char* p, const char* end, State& state, unsigned char* styles,
                         const char* base) const;
    unsigned char KeywordStyle(const char* begin, const char* end) const;

    const TSECEditLangConfig& m_config;
    std::array<std::array<bool, 128>, 5> m_ascii{};
    bool m_matchCase = true;
    std::vector<Tag> m_tags;
    std::array<std::vector<int>, 256> m_tagsByFirstByte;
    std::unordered_map<std::string, unsigned char, StringHash, std::equal_to<>> m_keywords;
    unsigned char m_text = 0;
    unsigned char m_number = 0;
    unsigned char m_operator = 0;
};

template <class LineEnd>
TLanguageScanner::State TLanguageScanner::Scan(const char* text, int length, State state,
                                               unsigned char* styles, LineEnd lineEnd) const {
    const char* p = text;
    const char* end = text + length;
    while (p < end) {
        p = ScanLine(p, end, state, styles, text);
        if (p[-1] == '\n')
            lineEnd(static_cast<int>(p - text), state);
    }
    return state;
}
