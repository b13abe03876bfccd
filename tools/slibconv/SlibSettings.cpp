/*
 * Turns the text of slibconv.conf into settings. The text is cut into lines, each line into a key
 * and a value, and a table leads from the key to the setter that checks and stores the value.
 * Settings start from their defaults and change only through an accepted value, so an unknown key,
 * a bad value or a missing file costs a message and nothing else. When a key is repeated, the last
 * accepted value stands.
 */
#include "slibconv/SlibSettings.h"

#include "slibconv/FileText.h"
#include "slibconv/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <vector>

namespace slibconv {

namespace {

// fgets with a buffer of 1024 bytes: a longer line comes in pieces.
constexpr std::size_t kLinePiece = 1023;

bool IsConfBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The first two blank-separated words of a line; a NUL ends the line.
std::vector<std::string_view> FirstWords(std::string_view line) {
    line = line.substr(0, line.find('\0'));
    std::vector<std::string_view> words;
    std::size_t at = 0;
    // Two words are enough, so anything after the value is ignored and can serve as a remark. The
    // views point into the line and are valid only as long as its text.
    while (words.size() < 2) {
        while (at < line.size() && IsConfBlank(line[at]))
            ++at;
        if (at == line.size())
            break;
        const std::size_t start = at;
        while (at < line.size() && !IsConfBlank(line[at]))
            ++at;
        words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Reads like atol: an optional sign and digits, anything else ends the
// number; too many digits give the nearest long.
long LeadingLong(std::string_view text) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    long value = 0;
    constexpr long kMax = std::numeric_limits<long>::max();
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const int digit = text[at] - '0';
        // Tested before multiplying, because signed overflow is undefined. With a largest value of
        // 2147483647 and 214748364 read so far, a 7 still fits, while for an 8 the limit is
        // 214748363 and the nearest long is returned.
        if (value > (kMax - digit) / 10)
            return negative ? std::numeric_limits<long>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// Reads like atoi, without the undefined result of an overlong number.
int LeadingInt(std::string_view text) {
    // Going through long and clamping avoids a narrowing that could turn a huge number into a
    // small or negative one.
    const long value = LeadingLong(text);
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Reads like atof in the "C" locale, whatever the process's locale.
double LeadingReal(std::string_view text) {
    // Made once, on the first call, and kept for the life of the process.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    // strtod_l reads up to a NUL, which a view does not promise, hence the copy.
    const std::string word(text);
    return strtod_l(word.c_str(), nullptr, c_locale);
}

// Each setter takes the value word and answers whether the key can take it;
// a value it cannot take leaves the setting as it was.
using Setter = bool (*)(std::string_view value, SlibSettings& settings);

template <int SlibSettings::*Field> bool SetSize(std::string_view value, SlibSettings& settings) {
    // Negative numbers are refused. A word that starts with no digits reads as 0 and is accepted.
    const int number = LeadingInt(value);
    if (number < 0)
        return false;
    settings.*Field = number;
    return true;
}

bool SetDelta(std::string_view value, SlibSettings& settings) {
    const double number = LeadingReal(value);
    // strtod also reads words such as "inf" and "nan" and gives infinity for an overflow. None of
    // these would work as a tolerance, and is_near needs delta to be at least 0.
    if (!std::isfinite(number) || number < 0)
        return false;
    settings.delta = number;
    return true;
}

// The scale is read as an integer (2.5 scales by 2) and used as a real.
bool SetScale(std::string_view value, SlibSettings& settings) {
    const long number = LeadingLong(value);
    // Lengths are divided by the scale, so 0 must not get in. A value such as 0.5 reads as 0 and
    // is refused here.
    if (number <= 0)
        return false;
    settings.scale = static_cast<double>(number);
    return true;
}

template <bool SlibSettings::*Field> bool SetYesNo(std::string_view value, SlibSettings& settings) {
    // Only these two spellings count; "Yes" or "1" is a bad value.
    if (value != "yes" && value != "no")
        return false;
    settings.*Field = value == "yes";
    return true;
}

struct ConfKey {
    std::string_view name;
    Setter set;
};

// The spelling here is what a configuration file has to use, since FindKey compares names exactly.
// A new setting needs an entry here to be read at all.
constexpr ConfKey kKeys[] = {
    {"font_size", &SetSize<&SlibSettings::font_size>},
    {"delta", &SetDelta},
    {"scale", &SetScale},
    {"default_pin_length", &SetSize<&SlibSettings::default_pin_length>},
    {"delete_zero_length_lines", &SetYesNo<&SlibSettings::delete_zero_length_lines>},
    {"delete_duplicate_lines", &SetYesNo<&SlibSettings::delete_duplicate_lines>},
    {"divide_lines", &SetYesNo<&SlibSettings::divide_lines>},
    {"convert_pins", &SetYesNo<&SlibSettings::convert_pins>},
    {"continous_pins", &SetYesNo<&SlibSettings::continous_pins>},
    {"unknown_pin_direction", &SetYesNo<&SlibSettings::unknown_pin_direction>},
    {"display_cell_name", &SetYesNo<&SlibSettings::display_cell_name>},
    {"display_pin_name", &SetYesNo<&SlibSettings::display_pin_name>},
    {"display_instance_name", &SetYesNo<&SlibSettings::display_instance_name>},
    {"ignore_templates", &SetYesNo<&SlibSettings::ignore_templates>},
    {"slib_file", &SetYesNo<&SlibSettings::slib_file>},
};

const ConfKey* FindKey(std::string_view name) {
    for (const ConfKey& key : kKeys)
        if (key.name == name)
            return &key;
    return nullptr;
}

void ReadLine(std::string_view line, SlibSettings& settings, std::ostream& err) {
    const std::vector<std::string_view> words = FirstWords(line);
    // The hash must stand alone as the first word: "# scale 2" is skipped, but "#scale 2" is
    // reported as an unknown parameter.
    if (words.empty() || words[0] == "#")
        return;
    // Empty when the line has a key alone, so that both messages below can print it. Such a line
    // is then reported without calling the setter.
    const std::string_view value = words.size() > 1 ? words[1] : std::string_view();
    const ConfKey* key = FindKey(words[0]);
    if (!key)
        Print(err, "unknown parameter in slibconv.conf : ", words[0], " ", value, "\n");
    else if (words.size() < 2 || !key->set(value, settings))
        Print(err, "bad value in slibconv.conf : ", words[0], " ", value, "\n");
}

} // namespace

void read_slibconv_conf(std::string_view text, SlibSettings& settings, std::ostream& err) {
    while (!text.empty()) {
        std::size_t length = std::min(text.size(), kLinePiece);
        const std::size_t end = text.substr(0, length).find('\n');
        // The line end is part of the piece, so even an empty line has length 1 and the loop moves
        // on. A line of 1500 bytes is read as 1023 and then 477, the second piece being taken as a
        // line of its own.
        if (end != std::string_view::npos)
            length = end + 1;
        ReadLine(text.substr(0, length), settings, err);
        text.remove_prefix(length);
    }
}

SlibSettings LoadConfiguration(const std::filesystem::path& folder, std::ostream& err) {
    SlibSettings settings;
    std::string text;
    // A file that cannot be read is no failure: the defaults are returned and the conversion can
    // proceed. An empty file gives the same settings without the message.
    if (ReadFileText(folder / "slibconv.conf", text) != 0) {
        Print(err, "missing slibconv.conf: reverting to defaults\n");
        return settings;
    }
    read_slibconv_conf(text, settings, err);
    return settings;
}

} // namespace slibconv
