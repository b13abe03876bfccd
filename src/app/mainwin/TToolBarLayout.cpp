/*
 * Resolves a bar's buttons from two layers: a fixed table of default bars, and a hash with lists
 * for the bars that were edited or loaded. An edit copies the current list, changes the copy and
 * stores it through SetButtons, which filters it, so the first edit gives a bar its own list. Load
 * and Save turn the lists into comma-separated profile texts and back.
 */
#include "app/mainwin/TToolBarLayout.h"

#include "app/registry/AppProfile.h"

#include <QSet>

namespace {

QString ButtonsEntry(int barId) {
    return QStringLiteral("Bar%1").arg(barId);
}

const QString kToolTipsEntry = QStringLiteral("ToolTips");

} // namespace

const QList<TToolBarLayout::Bar>& TToolBarLayout::DefaultBars() {
    static const QList<Bar> bars = {
        {59392, "Logo", {40045}, true},
        {59396,
         "Synthesis",
         {40059, 9043, 41034, 0, 29043, 0, 40157, 31526, 0, 9001, 40138, 29142, 0, 40077, 0, 40074},
         true},
        {59397, "File Toolbar", {57600, 57601, 57603, 57607}, true},
        {59398, "Standard Edit", {57635, 57634, 57637, 0, 57643, 57644}, true},
        {59399, "Standard Schematic Viewer", {31535, 31001, 0, 31018, 0, 31012, 0, 31015}, true},
        {59400, "Help", {1406}, true},
        {59401, "Advanced Edit", {45267, 45300, 45333, 45366, 0, 40203}, false},
        {59402, "Find", {57636, 45041}, false},
        {59403, "Advanced Schematic Viewer", {31009, 0, 31021, 31022, 31023, 31024, 0, 31010, 31011}, false},
        {59404, "Schematic Viewer Strokes", {31003, 31004, 31005, 0, 31014, 31013}, false},
    };
    return bars;
}

// The pointer leads into the static table, so it stays valid and is not the caller's to delete. An
// unknown id gives null.
const TToolBarLayout::Bar* TToolBarLayout::FindDefaultBar(int id) {
    for (const Bar& bar : DefaultBars())
        if (bar.id == id)
            return &bar;
    return nullptr;
}

const QList<TToolBarLayout::Group>& TToolBarLayout::CommandGroups() {
    static const QList<Group> groups = {
        {"Logo", 59392},
        {"Synthesis", 59396},
        {"File Toolbar", 59397},
        {"Standard Edit", 59398},
        {"Advanced Edit", 59401},
        {"Standard Schematic Viewer", 59399},
        {"Advanced Schematic Viewer", 59403},
        {"Schematic Viewer Stroks", 59404},
        {"Find", 59402},
        {"Help", 59400},
    };
    return groups;
}

// The set is built once, on the first call, from the default bars, so a button added to that table
// is accepted here as well.
bool TToolBarLayout::IsKnownButton(int id) {
    static const QSet<int> known = [] {
        QSet<int> ids;
        for (const Bar& bar : DefaultBars())
            for (int button : bar.buttons)
                ids.insert(button);
        return ids;
    }();
    return known.contains(id);
}

// The reference may lead into m_buttons, so don't keep it across an edit, a reset or a load. An
// own list wins even when it is empty, which tells a bar without buttons from one on its defaults.
const QList<int>& TToolBarLayout::GetButtons(int barId) const {
    static const QList<int> none;
    const auto own = m_buttons.constFind(barId);
    if (own != m_buttons.constEnd())
        return *own;
    const Bar* bar = FindDefaultBar(barId);
    return bar ? bar->buttons : none;
}

void TToolBarLayout::SetButtons(int barId, const QList<int>& buttons) {
    QList<int> kept;
    for (int button : buttons)
        if (IsKnownButton(button))
            kept.append(button);
    // Stored even when nothing was kept: the bar is then empty and does not fall back to its
    // defaults.
    m_buttons.insert(barId, kept);
}

void TToolBarLayout::InsertButton(int barId, int index, int button) {
    // A copy, not a reference, because SetButtons replaces the hash entry that GetButtons may
    // refer to.
    QList<int> buttons = GetButtons(barId);
    if (index < -1 || index > buttons.size())
        return;
    buttons.insert(index < 0 ? buttons.size() : index, button);
    SetButtons(barId, buttons);
}

void TToolBarLayout::RemoveButton(int barId, int index) {
    QList<int> buttons = GetButtons(barId);
    if (index < 0 || index >= buttons.size())
        return;
    buttons.removeAt(index);
    SetButtons(barId, buttons);
}

void TToolBarLayout::MoveButton(int barId, int index, int step) {
    QList<int> buttons = GetButtons(barId);
    const int target = index + step;
    if (index < 0 || index >= buttons.size() || target < 0 || target >= buttons.size())
        return;
    // Index 1 with step 1 turns 57600, 57601, 57603, 57607 into 57600, 57603, 57601, 57607.
    buttons.move(index, target);
    SetButtons(barId, buttons);
}

void TToolBarLayout::ResetBar(int barId) {
    // Without an own list GetButtons falls back to the default table. The profile keeps its old
    // text until Save.
    m_buttons.remove(barId);
}

void TToolBarLayout::Load(const QString& key) {
    m_buttons.clear();
    const QStringList entries = GetProfileEntries(key);
    for (const Bar& bar : DefaultBars()) {
        QList<int> buttons;
        const QString entry = ButtonsEntry(bar.id);
        // Presence is tested apart from the text, because an empty text is a valid bar without
        // buttons while a missing entry means the defaults. A text that fails to parse may leave
        // some ids in the local list, which is then dropped.
        if (entries.contains(entry) && ParseButtons(GetProfileString(key, entry), buttons))
            m_buttons.insert(bar.id, buttons);
    }
    m_showToolTips = GetProfileInt(key, kToolTipsEntry, 1) != 0;
}

void TToolBarLayout::Save(const QString& key) const {
    // An empty (not null) text keeps a bar without buttons as one.
    for (const Bar& bar : DefaultBars())
        WriteProfileString(key, ButtonsEntry(bar.id), QLatin1String("") + FormatButtons(GetButtons(bar.id)));
    WriteProfileInt(key, kToolTipsEntry, m_showToolTips ? 1 : 0);
}

QString TToolBarLayout::FormatButtons(const QList<int>& buttons) {
    QStringList words;
    for (int button : buttons)
        words.append(QString::number(button));
    return words.join(QLatin1Char(','));
}

bool TToolBarLayout::ParseButtons(const QString& text, QList<int>& buttons) {
    buttons.clear();
    if (text.isEmpty())
        return true;
    for (const QString& word : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int id = word.trimmed().toInt(&ok);
        // One bad word rejects the whole text: "57600,5" fails at 5 with 57600 already in the
        // list, so callers may use the list only on TRUE. An empty word, as in "57600,,57601",
        // fails the conversion too.
        if (!ok || !IsKnownButton(id))
            return false;
        buttons.append(id);
    }
    return true;
}
