/*
 * Reads a technology file, a list of one-line records, into a TechnologyFile. ParseTechnologyText
 * splits the text into lines and words and feeds them to a Parser, where an open cell or wire_load
 * block takes a line before the top-level records do. A bad line throws Malformed from wherever it
 * is noticed; ParseTechnologyText catches it and adds path and line number. Checks that need the
 * whole file run at the end, and ReadTechnologyFile also requires the library name to match the
 * file name. After a failure the output may be partly filled.
 */
#include "engine/tech/technology_file.h"

#include "engine/core/file_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fnmatch.h>
#include <functional>
#include <set>
#include <sstream>

namespace zorovure::tech {

namespace {

// The highest version accepted. Lower ones go through the same handlers, with no branch on the
// version.
constexpr int kFormatVersion = 3;
constexpr int kMaxPinWidth = 4096;
// The error text in Number spells this limit out, so the two must change together.
constexpr double kMaxNumber = 1e12;

// A malformed line: the message names the reason; the caller adds file and line.
struct Malformed {
    std::string reason;
};

// Being noreturn lets functions that return a value, such as Direction, end in a call to it.
[[noreturn]] void Fail(std::string reason) {
    throw Malformed{std::move(reason)};
}

// Words of a line: blanks separate, "..." holds blanks (\" and \\ inside), "#"
// at the start of a word begins a comment.
Words Split(const std::string& line) {
    Words words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Only a # that begins a word starts a comment; a#b is an ordinary word.
        if (c == '#')
            break;
        std::string word;
        if (c == '"') {
            // The closing quote ends the word even when no blank follows, so "a"b gives two words,
            // and "" gives one empty word.
            for (++i;; ++i) {
                if (i >= line.size())
                    Fail("a quoted word has no closing quote");
                if (line[i] == '"')
                    break;
                // A backslash takes the next character as it stands, whichever it is, so \n inside
                // quotes is the letter n.
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                word.push_back(line[i]);
            }
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word.push_back(line[i++]);
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Reads a whole word as a number, independent of the locale. The end pointer must reach the end of
// the text, so "1.5ps" is refused where parsing stops. The finiteness test is needed for NaN,
// which would slip through both range comparisons.
double Number(const std::string& text, const char* what) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0 ||
        value > kMaxNumber)
        Fail(std::string(what) + " \"" + text + "\" is not a number from 0 to 1e12");
    return value;
}

// Both bounds are allowed values. As in Number, trailing characters make the word invalid.
int Integer(const std::string& text, const char* what, int low, int high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        Fail(std::string(what) + " \"" + text + "\" is not a whole number from " + std::to_string(low) +
             " to " + std::to_string(high));
    return value;
}

// low and high count the record word as well, while the message counts only the values after it:
// Arity(w, 3, 3) reports "takes 2 values". Handlers call this before they index into the words, so
// it has to stay ahead of those accesses.
void Arity(const Words& words, size_t low, size_t high) {
    if (words.size() < low || words.size() > high)
        Fail(words[0] + " takes " +
             (low == high ? std::to_string(low - 1)
                          : std::to_string(low - 1) + " to " + std::to_string(high - 1)) +
             " values");
}

// A pin without a role is written "-"; the word cannot be left out, because the role has a fixed
// place in the pin record.
PinRole Role(const std::string& word) {
    static const std::map<std::string, PinRole> roles{
        {"-", PinRole::kNone},      {"clock", PinRole::kClock},   {"set", PinRole::kSet},
        {"reset", PinRole::kReset}, {"enable", PinRole::kEnable}, {"data", PinRole::kData},
        {"data2", PinRole::kData2}, {"select", PinRole::kSelect}, {"output", PinRole::kOutput}};
    auto found = roles.find(word);
    if (found == roles.end())
        Fail("unknown pin role \"" + word + "\"");
    return found->second;
}

BufferClass Buffer(const std::string& word) {
    static const std::map<std::string, BufferClass> classes{{"input", BufferClass::kInput},
                                                            {"output", BufferClass::kOutput},
                                                            {"bidir", BufferClass::kBidir},
                                                            {"clock", BufferClass::kClock}};
    auto found = classes.find(word);
    if (found == classes.end())
        Fail("unknown buffer class \"" + word + "\"");
    return found->second;
}

int Direction(const std::string& word) {
    if (word == "input")
        return 0;
    if (word == "output")
        return 1;
    if (word == "inout")
        return 2;
    Fail("unknown pin direction \"" + word + "\"");
}

bool IsSwitch(const std::string& name) {
    const Words& names = SwitchNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Placeholders of a word list: a whole word "{name}" names a switch (where
// `switches`) or one of the engine's values in `allowed`; "{name}" inside a
// longer word only a value.
void CheckPlaceholders(const Words& words, const std::set<std::string>& allowed, bool switches) {
    for (const auto& word : words) {
        // "{name}" alone is whole; "x{name}" and "{a}{b}" are not, the latter because a second
        // brace opens after the first character.
        const bool whole = word.size() > 2 && word.front() == '{' && word.back() == '}' &&
                           word.find('{', 1) == std::string::npos;
        // Visits every opening brace of the word, so "{a}{b}" has both names checked.
        for (size_t open = word.find('{'); open != std::string::npos; open = word.find('{', open + 1)) {
            const size_t close = word.find('}', open);
            if (close == std::string::npos)
                Fail("unclosed placeholder in " + word);
            const std::string name = word.substr(open + 1, close - open - 1);
            if (!allowed.count(name) && !(whole && switches && IsSwitch(name)))
                Fail("unknown placeholder {" + name + "} in " + word);
        }
    }
}

// Fills the TechnologyFile it refers to, one line at a time. A non-null cell_ or wireLoad_ means
// that block is open, and at most one is, because an open block takes all lines up to its end
// record. Both point at elements inside out_; no further cell or wire load is added while the
// block is open, so the pointers stay good.
class Parser {
public:
    explicit Parser(TechnologyFile& out) : out_(out) {}

    // Expects at least one word; ParseTechnologyText skips blank and comment lines before calling.
    void Line(const Words& words) {
        // The version stays 0 until the header record has been read, which forces that record to
        // come first.
        if (out_.version == 0 && words[0] != "halvaro_technology")
            Fail("not a technology file: it must begin with halvaro_technology");
        if (cell_)
            return CellLine(words);
        if (wireLoad_)
            return WireLoadLine(words);
        // Records of one text.
        static const std::map<std::string, std::string TechnologyFile::*> texts{
            {"library", &TechnologyFile::library},
            {"title", &TechnologyFile::title},
            {"area_unit", &TechnologyFile::areaUnit},
            {"default_wire_load", &TechnologyFile::defaultWireLoad}};
        if (auto text = texts.find(words[0]); text != texts.end()) {
            Arity(words, 2, 2);
            // A repeated text record replaces the earlier one, whereas a second halvaro_technology
            // is an error.
            out_.*(text->second) = words[1];
            return;
        }
        using Handler = void (Parser::*)(const Words&);
        // A new top-level record needs an entry here and a handler that checks its own word count.
        static const std::map<std::string, Handler> handlers{
            {"halvaro_technology", &Parser::Version},
            {"kind", &Parser::Kind},
            {"attribute", &Parser::Attribute},
            {"script", &Parser::Script},
            {"switch", &Parser::Switch},
            {"excludes", &Parser::Excludes},
            {"part", &Parser::Part},
            {"prewrite", &Parser::Prewrite},
            {"wire_load", &Parser::BeginWireLoad},
            {"speed", &Parser::Speed},
            {"delay_data", &Parser::DelayData},
            {"delay_variant", &Parser::DeclareVariant},
            {"cell", &Parser::BeginCell},
        };
        auto handler = handlers.find(words[0]);
        if (handler == handlers.end())
            Fail("unknown record \"" + words[0] + "\"");
        (this->*handler->second)(words);
    }

    // Checks that need the whole file.
    void Finish() {
        if (cell_ || wireLoad_)
            Fail(std::string("the ") + (cell_ ? "cell" : "wire_load") + " block has no end");
        // Any other first record would already have failed in Line, so version 0 here means there
        // was no record at all.
        if (out_.version == 0)
            Fail("the file is empty");
        if (out_.library.empty() || out_.kind.empty() || out_.script.empty())
            Fail("the file lacks its library, kind or script record");
        // Checked at the end because default_wire_load may stand before the wire_load it names.
        if (!out_.defaultWireLoad.empty() &&
            std::none_of(out_.wireLoads.begin(), out_.wireLoads.end(),
                         [&](const WireLoad& w) { return w.name == out_.defaultWireLoad; }))
            Fail("default_wire_load names no wire_load: " + out_.defaultWireLoad);
        // The switch records may follow the script, so only now is it known which are missing. A
        // switch record without words is enough, since the test asks for the key and not for its
        // content.
        for (const auto& line : out_.script)
            for (const auto& word : line)
                if (word.size() > 2 && word.front() == '{' && IsSwitch(word.substr(1, word.size() - 2)) &&
                    !out_.switches.count(word.substr(1, word.size() - 2)))
                    Fail("the script uses " + word + " but no switch record gives its words");
    }

private:
    void Version(const Words& w) {
        Arity(w, 2, 2);
        if (out_.version != 0)
            Fail("halvaro_technology given twice");
        // The lower bound of 1 keeps 0 free to mean that no header was read. The upper bound is
        // wide on purpose: version 4 passes here and then gets the clearer message about a newer
        // format.
        out_.version = Integer(w[1], "the format version", 1, 1000000);
        if (out_.version > kFormatVersion)
            Fail("format version " + w[1] + " is newer than this engine reads (" +
                 std::to_string(kFormatVersion) + ")");
    }
    void Kind(const Words& w) {
        Arity(w, 2, 2);
        if (w[1] != "FPGA" && w[1] != "CPLD" && w[1] != "ASIC")
            Fail("kind must be FPGA, CPLD or ASIC, not " + w[1]);
        out_.kind = w[1];
    }
    void Attribute(const Words& w) {
        Arity(w, 3, 3);
        out_.attributes.emplace_back(w[1], w[2]);
    }
    void Script(const Words& w) {
        Arity(w, 2, 1000);
        Words line(w.begin() + 1, w.end());
        // Script lines are the one place where a whole word may stand for a switch, besides the
        // three values named here.
        CheckPlaceholders(line, {"top", "libdir", "part"}, true);
        out_.script.push_back(std::move(line));
    }
    void Switch(const Words& w) {
        Arity(w, 2, 1000);
        if (!IsSwitch(w[1]))
            Fail("unknown switch \"" + w[1] + "\"");
        Words words(w.begin() + 2, w.end());
        // A switch's words may not name another switch, so one switch never expands into another.
        CheckPlaceholders(words, {"period", "libdir"}, false);
        // A second record for the same switch replaces the words of the first.
        out_.switches[w[1]] = std::move(words);
    }
    void Excludes(const Words& w) {
        Arity(w, 3, 3);
        if (!IsSwitch(w[1]) || !IsSwitch(w[2]))
            Fail("excludes names an unknown switch");
        out_.excludes.emplace_back(w[1], w[2]);
    }
    void Part(const Words& w) {
        Arity(w, 3, 1000);
        out_.parts.emplace_back(w[1], Words(w.begin() + 2, w.end()));
    }
    void Prewrite(const Words& w) {
        Arity(w, 2, 1000);
        Words line(w.begin() + 1, w.end());
        CheckPlaceholders(line, {"libdir"}, false);
        out_.prewrite.push_back(std::move(line));
    }
    void BeginWireLoad(const Words& w) {
        Arity(w, 3, 3);
        WireLoad& load = out_.wireLoads.emplace_back();
        load.name = w[1];
        load.slope = Number(w[2], "the slope");
        // Opens the block: from here to its end record, lines go to WireLoadLine.
        wireLoad_ = &load;
    }
    void WireLoadLine(const Words& w) {
        if (w[0] == "end") {
            Arity(w, 1, 1);
            // A wire load must have at least one fanout entry by the time its block closes.
            if (wireLoad_->table.empty())
                Fail("wire_load " + wireLoad_->name + " has no fanout entry");
            wireLoad_ = nullptr;
            return;
        }
        if (w[0] != "fanout")
            Fail("a wire_load block holds fanout records, not \"" + w[0] + "\"");
        Arity(w, 3, 3);
        wireLoad_->table.emplace_back(Integer(w[1], "the fanout", 1, 1000000), Number(w[2], "the delay"));
    }
    void DelayData(const Words& w) {
        Arity(w, 3, 3);
        if (w[1] != "specify" && w[1] != "estimated")
            Fail("delay_data is specify or estimated, not " + w[1]);
        out_.delaySource = w[1];
        out_.delayText = w[2];
    }
    void DeclareVariant(const Words& w) {
        Arity(w, 4, 4);
        // Cells refer to variants by name alone, so a name may be declared only once.
        if (FindVariant(w[1]))
            Fail("delay_variant " + w[1] + " is given twice");
        out_.delayVariants.push_back({w[1], w[2], w[3]});
    }
    // Returns null for a name not declared so far; records further down the file are not known
    // yet.
    const DelayVariant* FindVariant(const std::string& name) const {
        for (const DelayVariant& variant : out_.delayVariants)
            if (variant.name == name)
                return &variant;
        return nullptr;
    }
    void Speed(const Words& w) {
        Arity(w, 3, 3);
        out_.speeds.emplace_back(w[1], Number(w[2], "the speed factor"));
    }
    void BeginCell(const Words& w) {
        Arity(w, 2, 2);
        // The insertion itself is the test: second is false when the name was already in the set.
        if (!cellNames_.insert(w[1]).second)
            Fail("cell " + w[1] + " is given twice");
        cell_ = &out_.cells.emplace_back();
        // Arc records go to the cell's own list until a variant record redirects them.
        arcs_ = &cell_->arcs;
        cell_->name = w[1];
        // The view a cell has unless a view record changes it.
        cell_->view = "cell";
    }
    void CellLine(const Words& w) {
        using Handler = void (Parser::*)(const Words&);
        // delay, setup and hold share one handler, which tells them apart by the record word.
        static const std::map<std::string, Handler> handlers{
            {"view", &Parser::CellView},         {"function", &Parser::CellFunction},
            {"operator", &Parser::CellOperator}, {"area", &Parser::CellArea},
            {"buffer", &Parser::CellBuffer},     {"lut", &Parser::CellLut},
            {"pin", &Parser::CellPin},           {"param", &Parser::CellParameter},
            {"delay", &Parser::CellArc},         {"setup", &Parser::CellArc},
            {"hold", &Parser::CellArc},          {"variant", &Parser::CellVariant},
            {"end", &Parser::EndCell},
        };
        auto handler = handlers.find(w[0]);
        if (handler == handlers.end())
            Fail("unknown record \"" + w[0] + "\" in cell " + cell_->name);
        (this->*handler->second)(w);
    }
    void CellView(const Words& w) {
        Arity(w, 2, 2);
        cell_->view = w[1];
    }
    void CellFunction(const Words& w) {
        Arity(w, 2, 2);
        cell_->function = Integer(w[1], "the function code", 0, 21);
    }
    void CellOperator(const Words& w) {
        Arity(w, 2, 2);
        cell_->op = Integer(w[1], "the operator code", 0, 34);
    }
    void CellArea(const Words& w) {
        Arity(w, 2, 2);
        cell_->area = Number(w[1], "the area");
    }
    void CellBuffer(const Words& w) {
        Arity(w, 2, 3);
        cell_->buffer = Buffer(w[1]);
        if (w.size() == 3 && w[2] != "signal")
            Fail("buffer takes a class and the word signal, not " + w[2]);
        cell_->bufferSignal = w.size() == 3;
    }
    void CellLut(const Words& w) {
        // Three to ten words: the record word, the parameter, and one to eight input pins. Whether
        // the pins exist is checked in EndCell, since pin records may come later.
        Arity(w, 3, 10);
        cell_->lutParameter = w[1];
        cell_->lutInputs.assign(w.begin() + 2, w.end());
    }
    void CellPin(const Words& w) {
        Arity(w, 5, 6);
        // Looks for the name before adding the pin, which would otherwise find itself.
        for (const TechPin& pin : cell_->pins)
            if (pin.name == w[1])
                Fail("pin " + w[1] + " of cell " + cell_->name + " is given twice");
        TechPin& pin = cell_->pins.emplace_back();
        pin.name = w[1];
        pin.direction = Direction(w[2]);
        pin.width = Integer(w[3], "the pin width", 1, kMaxPinWidth);
        pin.role = Role(w[4]);
        if (w.size() == 6 && w[5] != "pad")
            Fail("a pin record ends with the word pad or nothing, not " + w[5]);
        pin.pad = w.size() == 6;
    }
    void CellParameter(const Words& w) {
        Arity(w, 2, 2);
        cell_->parameters.push_back(w[1]);
    }
    // The arc records that follow belong to that delay variant.
    void CellVariant(const Words& w) {
        Arity(w, 2, 2);
        // The delay_variant record must stand before the cell that uses it.
        if (!FindVariant(w[1]))
            Fail("cell " + cell_->name + " names the undeclared delay_variant " + w[1]);
        // The lookup creates the list, so a variant record with no arcs after it still gives the
        // cell an empty list, which Arcs then returns in place of the default one. No record
        // switches back to the default list, so the default arcs must come before the first
        // variant.
        arcs_ = &cell_->variantArcs[w[1]];
    }
    // delay FROM TO RISE FALL [edge], setup|hold DATA CLOCK PS [edge]
    void CellArc(const Words& w) {
        TimingArc& arc = arcs_->emplace_back();
        arc.kind = w[0] == "delay"   ? TimingArc::kDelay
                   : w[0] == "setup" ? TimingArc::kSetup
                                     : TimingArc::kHold;
        // The word count without an edge, and so also the index of the edge word: w[5] for a delay
        // with its two numbers, w[4] for setup and hold with one.
        const size_t values = arc.kind == TimingArc::kDelay ? 5 : 4;
        Arity(w, values, values + 1);
        arc.from = w[1];
        arc.to = w[2];
        arc.rise = Number(w[3], "the delay");
        // setup and hold give a single number, which fills both rise and fall.
        arc.fall = arc.kind == TimingArc::kDelay ? Number(w[4], "the delay") : arc.rise;
        if (w.size() > values) {
            if (w[values] != "posedge" && w[values] != "negedge")
                Fail("a timing edge is posedge or negedge, not " + w[values]);
            arc.edge = w[values] == "posedge" ? TimingArc::kRising : TimingArc::kFalling;
        }
    }
    // Checks the names used inside the cell and closes the block. This waits for the end record
    // because pins may be listed after the lut and arcs that name them.
    void EndCell(const Words& w) {
        Arity(w, 1, 1);
        auto isPin = [&](const std::string& name) {
            return std::any_of(cell_->pins.begin(), cell_->pins.end(),
                               [&](const TechPin& pin) { return pin.name == name; });
        };
        // A lut input must be a whole pin, while the ends of a timing arc may also be single bits.
        for (const auto& input : cell_->lutInputs)
            if (!isPin(input))
                Fail("the lut of cell " + cell_->name + " names no pin " + input);
        auto check = [&](const std::vector<TimingArc>& arcs) {
            for (const TimingArc& arc : arcs)
                if (!IsPinOrBit(arc.from) || !IsPinOrBit(arc.to))
                    Fail("a timing arc of cell " + cell_->name + " names a pin it does not have");
        };
        check(cell_->arcs);
        for (const auto& [name, arcs] : cell_->variantArcs)
            check(arcs);
        // arcs_ is not cleared; BeginCell sets it again before another arc record can be read.
        cell_ = nullptr;
    }

    // A pin of the cell, or one bit of it ("RDATA[3]").
    bool IsPinOrBit(const std::string& name) const {
        const size_t open = name.find('[');
        const std::string base = name.substr(0, open);
        for (const TechPin& pin : cell_->pins) {
            if (pin.name != base)
                continue;
            if (open == std::string::npos)
                return true;
            // For "RDATA[3]" the bracket is at 5, first points at the 3 and last at the closing
            // bracket. The number must end exactly there, and bit 3 needs a pin at least 4 wide.
            int bit = -1;
            const char* first = name.data() + open + 1;
            const char* last = name.data() + name.size() - 1;
            const auto [end, ec] = std::from_chars(first, last, bit);
            return ec == std::errc() && end == last && *last == ']' && bit >= 0 && bit < pin.width;
        }
        return false;
    }

    TechnologyFile& out_;
    TechCell* cell_ = nullptr;
    std::vector<TimingArc>* arcs_ = nullptr; // where the cell's arc records go
    WireLoad* wireLoad_ = nullptr;
    std::set<std::string> cellNames_;
};

} // namespace

// The first variant whose pattern fits wins, so narrow patterns belong before wide ones: with
// "ab*" ahead of "*", part AB12 gets the former. An empty part has no variant, even where a
// pattern is "*".
const DelayVariant* TechnologyFile::VariantForPart(const std::string& part) const {
    for (const DelayVariant& variant : delayVariants)
        if (!part.empty() && fnmatch(variant.parts.c_str(), part.c_str(), FNM_CASEFOLD) == 0)
            return &variant;
    return nullptr;
}

// A variant's list replaces the default arcs as a whole and is not merged with them. Without a
// variant, or when the cell has no record for it, the default arcs apply. The reference points
// into this cell and lasts no longer than it does.
const std::vector<TimingArc>& TechCell::Arcs(const DelayVariant* variant) const {
    if (!variant)
        return arcs;
    auto found = variantArcs.find(variant->name);
    return found == variantArcs.end() ? arcs : found->second;
}

// The pointer refers to an element of cells, so it must not be kept across a change to that list.
// Null when no cell has the name; case counts.
const TechCell* TechnologyFile::FindCell(const std::string& name) const {
    for (const TechCell& cell : cells)
        if (cell.name == name)
            return &cell;
    return nullptr;
}

bool ParseTechnologyText(const std::string& text, const std::string& path, TechnologyFile& out,
                         std::string& error) {
    // Starts from an empty object, so nothing of an earlier read is left in out.
    out = TechnologyFile();
    out.path = path;
    Parser parser(out);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    try {
        while (std::getline(in, line)) {
            ++number;
            const Words words = Split(line);
            if (!words.empty())
                parser.Line(words);
        }
        parser.Finish();
    } catch (const Malformed& malformed) {
        error = "Error: " + malformed.reason + " (" + path + ", line " + std::to_string(number) + ")";
        return false;
    }
    return true;
}

bool ReadTechnologyFile(const std::string& path, TechnologyFile& out, std::string& error) {
    std::string text;
    if (!ReadFileText(path, text)) {
        error = "Error: Cannot read the technology file " + path;
        return false;
    }
    if (!ParseTechnologyText(text, path, out, error))
        return false;
    // The stem is the file name without its last extension: for a path ending in /x.y it is x, and
    // the library record must say exactly that.
    const std::string base = std::filesystem::path(path).stem().string();
    if (out.library != base) {
        error =
            "Error: The technology file names library " + out.library + ", not " + base + " (" + path + ")";
        return false;
    }
    return true;
}

} // namespace zorovure::tech
