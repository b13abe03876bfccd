/*
 * Parses the words of a symbol definition into a Symbol. ParseSymbolClauses starts a ClauseReader
 * at the first clause and calls ReadClause until no words are left; the keyword selects a function
 * that takes the clause's own words. They share one read position, so a clause that takes a word
 * too many or too few shifts whatever follows. The first failure stops the parse with a message,
 * and clauses read before it stay in the symbol.
 */
#include "widgets/schematic/model/SymbolClauses.h"

#include <cmath>

namespace schematic {

namespace {

// The table is built on first use and is case-sensitive. Operator has no entry because its word
// carries the operator text, which ParseSymbolType takes apart before it looks here.
const QHash<QString, SymbolType>& TypeWords() {
    static const QHash<QString, SymbolType> words = {
        {QStringLiteral("BOX"), SymbolType::Box},
        {QStringLiteral("HIERBOX"), SymbolType::HierBox},
        {QStringLiteral("EXT"), SymbolType::Ext},
        {QStringLiteral("INV"), SymbolType::Inv},
        {QStringLiteral("BUF"), SymbolType::Buf},
        {QStringLiteral("AND"), SymbolType::And},
        {QStringLiteral("OR"), SymbolType::Or},
        {QStringLiteral("XOR"), SymbolType::Xor},
        {QStringLiteral("NAND"), SymbolType::Nand},
        {QStringLiteral("NOR"), SymbolType::Nor},
        {QStringLiteral("XNOR"), SymbolType::Xnor},
        {QStringLiteral("MUX"), SymbolType::Mux},
        {QStringLiteral("BUFIF1"), SymbolType::Bufif1},
        {QStringLiteral("PULLUP"), SymbolType::Pullup},
        {QStringLiteral("PULLDOWN"), SymbolType::Pulldown},
        {QStringLiteral("DEF"), SymbolType::Def},
    };
    return words;
}

// Gives nullopt for a word that is no anchor, which ReadText uses to find where an unquoted text
// ends.
std::optional<TextAnchor> ParseAnchor(const QString& word) {
    static const QHash<QString, TextAnchor> anchors = {
        {QStringLiteral("-ll"), TextAnchor::LowerLeft},  {QStringLiteral("-lc"), TextAnchor::LowerCenter},
        {QStringLiteral("-lr"), TextAnchor::LowerRight}, {QStringLiteral("-cl"), TextAnchor::CenterLeft},
        {QStringLiteral("-cc"), TextAnchor::Center},     {QStringLiteral("-cr"), TextAnchor::CenterRight},
        {QStringLiteral("-ul"), TextAnchor::UpperLeft},  {QStringLiteral("-uc"), TextAnchor::UpperCenter},
        {QStringLiteral("-ur"), TextAnchor::UpperRight},
    };
    const auto found = anchors.find(word);
    if (found == anchors.end())
        return std::nullopt;
    return *found;
}

std::optional<int> ParseCoordinate(const QString& word) {
    bool ok = false;
    const double value = word.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e6)
        return std::nullopt;
    // Rounds to the nearest whole number, with halves away from zero: 2.5 gives 3 and -2.5 gives
    // -3.
    return static_cast<int>(std::lround(value));
}

// Reads words of one symbol clause after another.
class ClauseReader {
public:
    ClauseReader(const QStringList& words, int first) : words_(words), at_(first) {}

    bool AtEnd() const { return at_ >= words_.size(); }
    // Needs a word to be left; callers test AtEnd first.
    const QString& Peek() const { return words_[at_]; }
    // Past the end this gives an empty string and does not move, so a missing word surfaces as an
    // empty name or a failed number.
    QString Next() { return AtEnd() ? QString() : words_[at_++]; }
    bool PeekIsNumber() const { return !AtEnd() && ParseCoordinate(Peek()).has_value(); }

    bool Point(QPoint& point, QString& error) {
        // Separate statements fix the order in which x and y are taken. Both words are consumed
        // even if the first is bad, and point is left alone on failure.
        const std::optional<int> x = ParseCoordinate(Next());
        const std::optional<int> y = ParseCoordinate(Next());
        if (!x || !y) {
            error = QStringLiteral("a coordinate is missing or not a number");
            return false;
        }
        point = QPoint(*x, *y);
        return true;
    }

    // "<size>" or "<size>i" (invisible).
    bool Size(int& size, bool& invisible, QString& error) {
        QString word = Next();
        invisible = word.endsWith(u'i');
        if (invisible)
            word.chop(1);
        // "12i" has become "12" by now. A lone "i" has become an empty word, which fails here.
        const std::optional<int> value = ParseCoordinate(word);
        if (!value || *value < 0 || *value > 1000) {
            error = QStringLiteral("bad text size");
            return false;
        }
        size = *value;
        return true;
    }

    bool Placed(TextAnchor& anchor, QPoint& pos, int& size, bool& invisible, QString& error) {
        // Takes five things in a fixed order with four words after the anchor at most: "-ll 10 20
        // 12i" is the lower left anchor at (10, 20) with an invisible text of size 12.
        const std::optional<TextAnchor> parsed = ParseAnchor(Next());
        if (!parsed) {
            error = QStringLiteral("bad text anchor");
            return false;
        }
        anchor = *parsed;
        return Point(pos, error) && Size(size, invisible, error);
    }

private:
    const QStringList& words_;
    int at_;
};

// The clause part is optional, so its absence counts as success. When present it needs four
// numbers, the connection point and then the body point, and the pin gets both or neither.
bool ReadLoc(ClauseReader& reader, SymbolPin& pin, QString& error) {
    if (reader.AtEnd() || reader.Peek() != QLatin1String("-loc"))
        return true;
    reader.Next();
    QPoint end, attach;
    if (!reader.Point(end, error) || !reader.Point(attach, error))
        return false;
    pin.end = end;
    pin.attach = attach;
    return true;
}

// The side word is optional too. It is consumed only if it parses; in "port A port B" the second
// "port" is no side word and stays for ReadClause.
void ReadSide(ClauseReader& reader, SymbolPin& pin) {
    if (reader.AtEnd())
        return;
    if (const std::optional<SideWord> side = ParseSideWord(reader.Peek())) {
        reader.Next();
        pin.direction = side->direction;
        pin.side = side->side;
        pin.clock = side->clock;
    }
}

// The name is taken before the side word is looked for, so a pin may itself be called "in" or
// "top". The pin is added only once the whole clause has been read.
bool ReadPort(ClauseReader& reader, Symbol& symbol, QString& error) {
    SymbolPin pin;
    pin.name = reader.Next();
    if (pin.name.isEmpty()) {
        error = QStringLiteral("port without a name");
        return false;
    }
    ReadSide(reader, pin);
    if (!ReadLoc(reader, pin, error))
        return false;
    symbol.pins << pin;
    return true;
}

bool ReadPortBus(ClauseReader& reader, Symbol& symbol, QString& error) {
    SymbolPin pin;
    pin.bus = true;
    pin.name = reader.Next();
    if (pin.name.isEmpty()) {
        error = QStringLiteral("portBus without a name");
        return false;
    }
    ReadSide(reader, pin);
    // The count may be left out, which gives a bus without members. "portBus D in 2 D[0] D[1]"
    // gives two.
    if (reader.PeekIsNumber()) {
        const int count = *ParseCoordinate(reader.Next());
        if (count < 0) {
            error = QStringLiteral("portBus %1: negative member count").arg(pin.name);
            return false;
        }
        // Exactly count words are taken, whatever they spell. A count of 3 before two names would
        // take the next clause's keyword as the third member.
        for (int i = 0; i < count; ++i) {
            if (reader.AtEnd()) {
                error = QStringLiteral("portBus %1: %2 members expected").arg(pin.name).arg(count);
                return false;
            }
            pin.members << reader.Next();
        }
    }
    // Filled after the last member is read so that both lists have the same length, as
    // PinIndex::Build requires.
    pin.memberIndex = MemberIndexes(pin.members);
    if (!ReadLoc(reader, pin, error))
        return false;
    symbol.pins << pin;
    return true;
}

bool ReadPath(ClauseReader& reader, Symbol& symbol, QString& error) {
    QVector<QPoint> path;
    // A path has no count and ends at the first word that is not a number. An odd number of
    // coordinates fails in Point, which then finds no valid y.
    while (reader.PeekIsNumber()) {
        QPoint point;
        if (!reader.Point(point, error))
            return false;
        path << point;
    }
    if (path.size() < 2) {
        error = QStringLiteral("path needs two points");
        return false;
    }
    symbol.paths << path;
    return true;
}

bool ReadArc(ClauseReader& reader, Symbol& symbol, QString& error) {
    SymbolArc arc;
    // The words come in the order end, mid, start, and the short-circuit keeps that order.
    if (!reader.Point(arc.end, error) || !reader.Point(arc.mid, error) || !reader.Point(arc.start, error))
        return false;
    symbol.arcs << arc;
    return true;
}

bool ReadText(ClauseReader& reader, Symbol& symbol, QString& error) {
    SymbolText text;
    if (reader.AtEnd()) {
        error = QStringLiteral("text without a text");
        return false;
    }
    // Symbol libraries write texts unquoted: words up to the anchor.
    text.text = reader.Next();
    // "text Hello World -ll 0 0 10" gives "Hello World", joined by single spaces. The first word
    // is taken untested, so a text can itself look like an anchor. Without an anchor the loop runs
    // to the end of the words and Placed then fails.
    while (!reader.AtEnd() && !ParseAnchor(reader.Peek()))
        text.text += u' ' + reader.Next();
    if (!reader.Placed(text.anchor, text.pos, text.size, text.invisible, error))
        return false;
    symbol.texts << text;
    return true;
}

// Shared by attrdsp and pinattrdsp, which differ only in where the result is stored. A missing
// name is empty and fails the @ test as well.
bool ReadAttrDisplay(ClauseReader& reader, AttrDisplay& display, QString& error) {
    display.key = reader.Next();
    if (!display.key.startsWith(u'@')) {
        error = QStringLiteral("attribute name must begin with @");
        return false;
    }
    return reader.Placed(display.anchor, display.pos, display.size, display.invisible, error);
}

bool ReadClause(ClauseReader& reader, Symbol& symbol, QString& error) {
    const QString keyword = reader.Next();
    if (keyword == QLatin1String("port"))
        return ReadPort(reader, symbol, error);
    if (keyword == QLatin1String("portBus"))
        return ReadPortBus(reader, symbol, error);
    if (keyword == QLatin1String("path"))
        return ReadPath(reader, symbol, error);
    if (keyword == QLatin1String("arc"))
        return ReadArc(reader, symbol, error);
    if (keyword == QLatin1String("text"))
        return ReadText(reader, symbol, error);
    if (keyword == QLatin1String("attrdsp")) {
        AttrDisplay display;
        if (!ReadAttrDisplay(reader, display, error))
            return false;
        symbol.attrs << display;
        return true;
    }
    if (keyword == QLatin1String("pinattrdsp")) {
        AttrDisplay display;
        if (!ReadAttrDisplay(reader, display, error))
            return false;
        // Applies to the pin read last, so the clause has to follow its port or portBus. A second
        // one replaces the first, and one before any pin is parsed but has no effect.
        if (!symbol.pins.isEmpty())
            symbol.pins.back().nameDisplay = display;
        return true;
    }
    if (keyword == QLatin1String("place")) {
        const QString what = reader.Next();
        if (what == QLatin1String("io_buffer"))
            symbol.placeIoBuffer = true;
        else if (what == QLatin1String("latch"))
            symbol.placeLatch = true;
        else {
            error = QStringLiteral("unknown placement \"%1\"").arg(what);
            return false;
        }
        return true;
    }
    if (keyword == QLatin1String("boxcolor")) {
        const std::optional<int> color = ParseCoordinate(reader.Next());
        if (!color || *color < 0 || *color > 3) {
            error = QStringLiteral("boxcolor must be 0 to 3");
            return false;
        }
        symbol.boxColor = *color;
        return true;
    }
    // The length of an unknown clause cannot be told, so there is no point from which reading
    // could go on.
    error = QStringLiteral("unknown clause \"%1\"").arg(keyword);
    return false;
}

} // namespace

std::optional<SymbolType> ParseSymbolType(const QString& word, QString* op) {
    // "RTL(" and ")" make five characters, so the size test demands at least one between them.
    // "RTL(+)" has six and mid(4, 1) gives "+"; "RTL()" goes on to the table and is not found
    // there.
    if (word.startsWith(QLatin1String("RTL(")) && word.endsWith(u')') && word.size() > 5) {
        // op may be null when the caller wants only the type.
        if (op)
            *op = word.mid(4, word.size() - 5);
        return SymbolType::Operator;
    }
    const auto found = TypeWords().find(word);
    if (found == TypeWords().end())
        return std::nullopt;
    return *found;
}

// Splits the word at its first dot into a base, which sets direction and default side, and a
// suffix, which refines them. Bases such as "left" or "top" name a side only and leave the
// direction unknown.
std::optional<SideWord> ParseSideWord(const QString& word) {
    const qsizetype dot = word.indexOf(u'.');
    const QString base = dot < 0 ? word : word.left(dot);
    const QString suffix = dot < 0 ? QString() : word.mid(dot + 1);
    SideWord side;
    if (base == QLatin1String("input") || base == QLatin1String("in")) {
        side.direction = PinDirection::Input;
        side.side = PinSide::Left;
    } else if (base == QLatin1String("output") || base == QLatin1String("out")) {
        side.direction = PinDirection::Output;
        side.side = PinSide::Right;
    } else if (base == QLatin1String("inout")) {
        side.direction = PinDirection::Inout;
        side.side = PinSide::Right;
    } else if (base == QLatin1String("left")) {
        side.side = PinSide::Left;
    } else if (base == QLatin1String("right")) {
        side.side = PinSide::Right;
    } else if (base == QLatin1String("top")) {
        side.side = PinSide::Top;
    } else if (base == QLatin1String("bottom")) {
        side.side = PinSide::Bottom;
    } else if (base == QLatin1String("unknown")) {
        side.side = PinSide::Unknown;
    } else {
        return std::nullopt;
    }
    // The suffix is applied after the base so that it can override the side: "input.top" is an
    // input at the top, while "input.clk" stays on the left and is marked as a clock. Any other
    // non-empty suffix rejects the whole word.
    if (suffix == QLatin1String("top"))
        side.side = PinSide::Top;
    else if (suffix == QLatin1String("bot") || suffix == QLatin1String("bottom"))
        side.side = PinSide::Bottom;
    else if (suffix == QLatin1String("clk"))
        side.clock = true;
    else if (!suffix.isEmpty())
        return std::nullopt;
    return side;
}

bool ParseSymbolClauses(const QStringList& words, int first, Symbol& symbol, QString& error) {
    ClauseReader reader(words, first);
    // ReadClause takes at least the keyword, so each round moves on and the loop ends. Results are
    // added to what the symbol already holds.
    while (!reader.AtEnd())
        if (!ReadClause(reader, symbol, error))
            return false;
    return true;
}

// Members without a bracketed number get their position: "a[7]" and "x" give 7 and 1. The indexes
// need not be unique, since "x" and "a[0]" both give 0.
QVector<int> MemberIndexes(const QStringList& members) {
    QVector<int> indexes;
    indexes.reserve(members.size());
    for (int i = 0; i < members.size(); ++i)
        indexes << MemberBitIndex(members[i]).value_or(i);
    return indexes;
}

} // namespace schematic
