/*
 * Resolves object ids, a keyword followed by words separated by blanks, into contents the caller
 * owns. CreateContentsFromObjectId rewrites the id for its context, splits it and chooses a kind
 * by the keyword; the kind's SetFromObjectId then does the resolving. Buses, bundles and wire
 * segments also compose ids for their parts and resolve them one by one. Results are appended, so
 * what the caller already holds stays.
 */
#include "design/content/ObjectIds.h"

#include "design/content/TDalContentLibrary.h"
#include "design/content/TDalContentNetBus.h"
#include "design/content/TDalContentPinBus.h"
#include "design/content/TDalContentPortBus.h"

namespace {

// Positions of the first member name in each kind of id, with the keyword counted as 0.
constexpr int kFirstPortBusMember = 4;
constexpr int kFirstPinBusMember = 5;
constexpr int kFirstBundleMember = 3;

bool Is(const QString& word, const char* keyword) {
    return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

// The id as the context reads it: a library set shows libraries as "inst",
// a library or cell shows views as "inst" and ports where an instance would
// show pins and nets.
QString RewriteForContext(const TDalContentBase* context, const QString& id) {
    if (context == nullptr) {
        return id;
    }
    if (context->IsLibset()) {
        // Only the four letters of the keyword are exchanged: "inst abc" becomes "library abc".
        return id.startsWith(QLatin1String("inst")) ? QStringLiteral("library") + id.mid(4) : id;
    }
    if (!context->IsLibrary() && !context->IsCell()) {
        return id;
    }
    if (id.startsWith(QLatin1String("inst"))) {
        return QStringLiteral("view") + id.mid(4);
    }
    QStringList words = id.split(QLatin1Char(' '));
    if (id.startsWith(QLatin1String("pin"))) {
        // What follows "pin" is kept, so "pin" becomes "port" and "pinBus" becomes "portBus". The
        // instance word goes, since a port belongs to no instance: "pin u1 A" turns into "port A".
        words[0] = QStringLiteral("port") + words[0].mid(3);
        if (words.size() > 1) {
            words.removeAt(1);
        }
    } else if (id.startsWith(QLatin1String("net"))) {
        words[0] =
            words[0].contains(QLatin1String("Bundle")) ? QStringLiteral("portBus") : QStringLiteral("port");
    }
    return words.join(QLatin1Char(' '));
}

// A new content of the kind made from the id; NULL when it does not resolve.
template <class Kind> std::unique_ptr<Kind> Resolved(const TDalContentBase* context, const QString& id) {
    auto content = std::make_unique<Kind>();
    // A content that does not resolve is destroyed here, so callers never see one half set.
    return content->SetFromObjectId(context, id) ? std::move(content) : nullptr;
}

// Appends the content of the id when it resolves; whether it did.
template <class Kind>
bool AppendResolved(const TDalContentBase* context, TDalOwnedContents& results, const QString& id) {
    std::unique_ptr<Kind> content = Resolved<Kind>(context, id);
    // Noted before the move, which leaves the pointer empty.
    const bool resolved = content != nullptr;
    if (resolved) {
        results.push_back(std::move(content));
    }
    return resolved;
}

bool AppendPortBus(const TDalContentBase* context, TDalOwnedContents& results, const QString& id,
                   const QStringList& words) {
    if (!AppendResolved<TDalContentPortBus>(context, results, id)) {
        return false;
    }
    // The bus itself must resolve, but a member that does not is passed over. "portBus w1 w2 w3 D0
    // D1" asks for "port D0 w2" and "port D1 w2".
    for (qsizetype i = kFirstPortBusMember; i < words.size(); ++i) {
        AppendResolved<TDalContentPort>(context, results,
                                        QStringLiteral("port ") + words[i] + QLatin1Char(' ') + words[2]);
    }
    return true;
}

bool AppendPinBus(const TDalContentBase* context, TDalOwnedContents& results, const QString& id,
                  const QStringList& words) {
    std::unique_ptr<TDalContentPinBus> bus = Resolved<TDalContentPinBus>(context, id);
    if (bus == nullptr) {
        return false;
    }
    const QString instance = StripBraces(words[1]);
    // value() gives an empty string when the id has no fourth word, where an index would be out of
    // range.
    const QString field = words.value(3);
    TDalContentArray<TDalContentPin> members;
    bool resolved = true;
    // Unlike a port bus, a pin bus stops at the first member that does not resolve, and its
    // members are then not set at all.
    for (qsizetype i = kFirstPinBusMember; i < words.size() && resolved; ++i) {
        const std::unique_ptr<TDalContentPin> pin =
            Resolved<TDalContentPin>(context, QStringLiteral("pin ") + instance + QLatin1Char(' ') +
                                                  words[i] + QLatin1Char(' ') + field);
        resolved = pin != nullptr;
        if (resolved) {
            // The pin resolved from the id is temporary and dies with this turn of the loop. The
            // bus gets the pin content that FindOrCreate returns for the same engine object and
            // owner instead.
            members.Add(TDalContentPin::FindOrCreate(pin->GetEngineObject(), pin->GetOwner()));
        }
    }
    if (resolved) {
        bus->SetMembers(members);
        const std::unique_ptr<TDalContentInstance> owner =
            Resolved<TDalContentInstance>(context, QStringLiteral("inst ") + instance);
        resolved = owner != nullptr;
        if (resolved) {
            bus->SetOwningInstance(owner.get());
        }
    }
    // The bus is handed over even when a member or the instance did not resolve; only the return
    // value tells the caller so.
    results.push_back(std::move(bus));
    return resolved;
}

bool AppendNetBundle(const TDalContentBase* context, TDalOwnedContents& results, const QString& id,
                     const QStringList& words) {
    if (!AppendResolved<TDalContentNetBus>(context, results, id)) {
        return false;
    }
    // The bundle has to resolve, while its members are optional. Their names may stand in braces,
    // which have to go before an id is composed from them.
    for (qsizetype i = kFirstBundleMember; i < words.size(); ++i) {
        AppendResolved<TDalContentNet>(context, results, QStringLiteral("net ") + StripBraces(words[i]));
    }
    return true;
}

// A wire segment: its net and the pins or ports at its ends, each appended
// when it resolves; always TRUE when the id has its words.
bool AppendSegment(const TDalContentBase* context, TDalOwnedContents& results, QStringList words) {
    const QString keyword = words[0];
    // Counts the keyword, the net and the ends, where a pin takes two words and a port one: 1 + 1
    // + 4 = 6 for two pins, 5 for a port and a pin, 4 for two ports.
    const qsizetype needed = Is(keyword, "segm") ? 6 : (Is(keyword, "segm1io") ? 5 : 4);
    if (words.size() < needed) {
        return false;
    }
    for (QString& word : words) {
        // Changed in place, which is why the words are taken by value: the caller's list is const.
        word = StripBraces(word);
    }
    AppendResolved<TDalContentNet>(context, results, QStringLiteral("net ") + words[1]);
    const auto pin = [&](int at) {
        AppendResolved<TDalContentPin>(context, results,
                                       QStringLiteral("pin ") + words[at] + QLatin1Char(' ') + words[at + 1]);
    };
    const auto port = [&](int at) {
        AppendResolved<TDalContentPort>(context, results, QStringLiteral("port ") + words[at]);
    };
    if (Is(keyword, "segm")) {
        // The second pin starts at 4 because the first uses words 2 and 3, its instance and its
        // name.
        pin(2);
        pin(4);
    } else if (Is(keyword, "segm1io")) {
        port(2);
        pin(3);
    } else {
        port(2);
        port(3);
    }
    return true;
}

} // namespace

QString StripBraces(const QString& text) {
    // Trims before and after, so that braces are found behind outer blanks and blanks inside them
    // go as well: " { u1 } " gives "u1". One brace goes from each end, independently, so "{{a}}"
    // gives "{a}".
    QString stripped = text.trimmed();
    if (stripped.startsWith(QLatin1Char('{'))) {
        stripped.remove(0, 1);
    }
    if (stripped.endsWith(QLatin1Char('}'))) {
        stripped.chop(1);
    }
    return stripped.trimmed();
}

QStringList SplitObjectId(const QString& id) {
    // Empty parts are kept, so two blanks in a row make an empty word and shift the positions of
    // those after it.
    QStringList words = id.split(QLatin1Char(' '));
    for (QString& word : words) {
        word = word.trimmed();
    }
    return words;
}

bool CreateContentsFromObjectId(const TDalContentBase* context, TDalOwnedContents& results,
                                const QString& id) {
    if (id.isEmpty()) {
        return false;
    }
    // The rewritten text is used for both the words and the resolving, so the keyword that picks
    // the kind is the one its SetFromObjectId reads.
    const QString text = RewriteForContext(context, id);
    const QStringList words = SplitObjectId(text);
    // A keyword alone is refused here, which lets the handlers below read the second word without
    // a test.
    if (words.size() < 2) {
        return false;
    }
    const QString& keyword = words[0];
    if (Is(keyword, "library")) {
        return AppendResolved<TDalContentLibrary>(context, results, text);
    }
    if (Is(keyword, "view")) {
        return AppendResolved<TDalContentView>(context, results, text);
    }
    if (Is(keyword, "inst")) {
        return AppendResolved<TDalContentInstance>(context, results, text);
    }
    if (Is(keyword, "net")) {
        return AppendResolved<TDalContentNet>(context, results, text);
    }
    if (Is(keyword, "port")) {
        return AppendResolved<TDalContentPort>(context, results, text);
    }
    // A plain pin needs an instance and a name, so "pin A" matches no branch and returns FALSE,
    // whereas "hierPin" is accepted with a single word after it.
    if ((Is(keyword, "pin") && words.size() >= 3) || Is(keyword, "hierPin")) {
        return AppendResolved<TDalContentPin>(context, results, text);
    }
    if (Is(keyword, "portBus")) {
        return AppendPortBus(context, results, text, words);
    }
    if (Is(keyword, "pinBus") || Is(keyword, "hierPinBus")) {
        return AppendPinBus(context, results, text, words);
    }
    if (Is(keyword, "netBundle")) {
        return AppendNetBundle(context, results, text, words);
    }
    if (Is(keyword, "segm") || Is(keyword, "segm1io") || Is(keyword, "segm0io")) {
        return AppendSegment(context, results, words);
    }
    return false;
}
