// Commands on loaded objects: search, attribute, unload, selection and
// highlight.

#include "widgets/schematic/model/CommandInterpreter.h"
#include "widgets/schematic/model/CommandWords.h"
#include "widgets/schematic/model/ObjectIds.h"

namespace schematic {

namespace {

// Valid colours run from 0 to one below this. The error text in Highlight spells out the range and
// has to change along with it.
constexpr int kHighlightColors = 20;

// The ids of "-itemized {id} {id} ..." (an empty word is the empty list).
bool ParseIdList(const Module& module, const QStringList& ids, QVector<ObjectKey>& keys, QString& error) {
    // Adds to whatever keys already holds and skips ids that are present, which lets Selection
    // pass in the current selection to extend it. On a bad id the keys found so far stay in the
    // list, so a caller must not use it after a failure.
    for (const QString& id : ids) {
        if (id.trimmed().isEmpty())
            continue;
        const std::optional<ObjectKey> key = ParseObjectId(module, id, error);
        if (!key)
            return false;
        if (!keys.contains(*key))
            keys << *key;
    }
    return true;
}

// The reference points into the module, so it should be used before objects are added. Pin
// attributes are filed under the pin's name, and asking for a pin that has none creates an empty
// entry.
Attributes& AttributesOf(Module& module, const ObjectKey& key) {
    switch (key.kind) {
    case ObjectKind::Port:
        return module.PortAt(key.index).attrs;
    case ObjectKind::PortBus:
        return module.PortBusAt(key.index).attrs;
    case ObjectKind::Net:
        return module.NetAt(key.index).attrs;
    case ObjectKind::NetBundle:
        return module.NetBundleAt(key.index).attrs;
    case ObjectKind::Pin:
    case ObjectKind::PinBus:
    case ObjectKind::HierPin:
    case ObjectKind::HierPinBus:
        return module.InstanceAt(key.index).pinAttrs[PinName(module, key)];
    case ObjectKind::Instance:
        break;
    }
    return module.InstanceAt(key.index).attrs;
}

} // namespace

CommandResult CommandInterpreter::Search(const QStringList& words) {
    Module* module = document_.Current();
    if (!module)
        return CommandResult::Fail(QStringLiteral("search: no current module"));
    int at = 1;
    // Leading words that start with a dash are skipped without being interpreted; the object id
    // begins at the first other word.
    while (at < words.size() && words[at].startsWith(u'-'))
        ++at;
    QString error;
    const std::optional<ObjectKey> key = ParseObjectIdWords(*module, words.mid(at), error);
    if (!key)
        return CommandResult::Fail(QStringLiteral("search: ") + error);
    // The answer is written from the object that was found, not copied from the words given.
    return CommandResult::Ok(FormatObjectId(*module, *key));
}

CommandResult CommandInterpreter::Attribute(const QStringList& words) {
    Module* module = document_.Current();
    if (!module)
        return CommandResult::Fail(QStringLiteral("attribute: no current module"));
    // After the command and the object come groups of three words, at least one group, so 5, 8 or
    // 11 words fit. With 7 words, 7 - 2 = 5 leaves a remainder and is refused.
    if (words.size() < 5 || (words.size() - 2) % 3 != 0)
        return CommandResult::Fail(QStringLiteral("attribute: expected {<object>} -attr @<name> <value>"));
    QString error;
    const std::optional<ObjectKey> key = ParseObjectId(*module, words[1], error);
    if (!key)
        return CommandResult::Fail(QStringLiteral("attribute: ") + error);
    // Values are collected first and applied only when every group is valid, so an error in a
    // later group leaves the object unchanged. A name given twice keeps its last value.
    Attributes values;
    for (int i = 2; i < words.size(); i += 3) {
        if (words[i] != QLatin1String("-attr") || !words[i + 1].startsWith(u'@'))
            return CommandResult::Fail(
                QStringLiteral("attribute: bad option \"%1 %2\"").arg(words[i], words[i + 1]));
        values.insert(words[i + 1], words[i + 2]);
    }
    Attributes& attrs = AttributesOf(*module, *key);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        attrs.insert(it.key(), it.value());
    // The attributes were written through a reference, which the module cannot notice, so the
    // revision has to be raised by hand.
    module->Touch();
    Changed(ModelChange::Labels);
    return CommandResult::Ok();
}

CommandResult CommandInterpreter::Unload(const QStringList& words) {
    Module* module = document_.Current();
    if (!module)
        return CommandResult::Fail(QStringLiteral("unload: no current module"));
    QString error;
    // With exactly two words the whole id is packed into one word; otherwise its parts are
    // separate words.
    const std::optional<ObjectKey> key = words.size() == 2 ? ParseObjectId(*module, words[1], error)
                                                           : ParseObjectIdWords(*module, words.mid(1), error);
    if (!key)
        return CommandResult::Fail(QStringLiteral("unload: ") + error);
    module->Remove(*key);
    Changed(ModelChange::Contents);
    return CommandResult::Ok();
}

CommandResult CommandInterpreter::Increment() {
    Module* module = document_.Current();
    if (!module)
        return CommandResult::Fail(QStringLiteral("increment: no current module"));
    // Sets a flag and reports no change, since the contents are the same. Module::Clear switches
    // it off again.
    module->SetIncremental(true);
    return CommandResult::Ok();
}

CommandResult CommandInterpreter::Selection(const QStringList& words) {
    Module* module = document_.Current();
    if (!module)
        return CommandResult::Fail(QStringLiteral("selection: no current module"));
    // Without arguments this is a query that returns the selected ids as one list. With only
    // "-itemized" it goes on below and, as no ids follow, empties the selection.
    if (words.size() == 1) {
        QStringList ids;
        for (const ObjectKey& key : module->Selection())
            ids << FormatObjectId(*module, key);
        return CommandResult::Ok(JoinList(ids));
    }
    bool append = false;
    QStringList ids;
    for (int i = 1; i < words.size(); ++i) {
        if (words[i] == QLatin1String("-itemized"))
            continue;
        if (words[i] == QLatin1String("-append"))
            append = true;
        else
            ids << words[i];
    }
    // Works on a copy, so an unknown id leaves the current selection as it was. Without "-append"
    // the new ids replace it.
    QVector<ObjectKey> keys = append ? module->Selection() : QVector<ObjectKey>();
    QString error;
    if (!ParseIdList(*module, ids, keys, error))
        return CommandResult::Fail(QStringLiteral("selection: ") + error);
    module->SetSelection(keys);
    Changed(ModelChange::Selection);
    return CommandResult::Ok();
}

CommandResult CommandInterpreter::Highlight(const QStringList& words) {
    Module* module = document_.Current();
    if (!module)
        return CommandResult::Fail(QStringLiteral("highlight: no current module"));
    bool update = false, noUpdate = false, append = false, itemized = false;
    int color = 0;
    QStringList ids;
    for (int i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        if (word == QLatin1String("-update"))
            update = true;
        else if (word == QLatin1String("-noupdate"))
            noUpdate = true;
        else if (word == QLatin1String("-append"))
            append = true;
        else if (word == QLatin1String("-itemized"))
            itemized = true;
        else if (word == QLatin1String("-color") && i + 1 < words.size()) {
            bool ok = false;
            color = words[++i].toInt(&ok);
            if (!ok || color < 0 || color >= kHighlightColors)
                return CommandResult::Fail(QStringLiteral("highlight: colour must be 0 to 19"));
        } else
            ids << word;
    }
    QVector<ObjectKey> keys;
    QString error;
    if (!ParseIdList(*module, ids, keys, error))
        return CommandResult::Fail(QStringLiteral("highlight: ") + error);
    // "-itemized" without ids still counts as a new, empty list and clears the highlight, whereas
    // "highlight -update" alone leaves the colours untouched.
    if (itemized || !ids.isEmpty()) {
        if (!append)
            module->ClearHighlight();
        // An object that is already highlighted takes the new colour, since the insert replaces
        // its entry.
        for (const ObjectKey& key : keys)
            module->AddHighlight(key, color);
        Changed(ModelChange::Highlight);
    }
    // Giving a list also requests the update unless "-noupdate" is present, which allows several
    // lists to be set before one closing "highlight -update". If both flags are given, "-update"
    // wins.
    if (update || (!noUpdate && (itemized || !ids.isEmpty())))
        Changed(ModelChange::HighlightUpdate);
    return CommandResult::Ok();
}

} // namespace schematic
