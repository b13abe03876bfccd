/*
 * Holds what a language's colouring needs: font, options, character classes, colour groups, tags
 * and keywords. Tags and keywords refer to groups by name, so a group has to be set before
 * anything that uses it. Changing the content sends no signal from here.
 */
#include "app/textviews/TSECEditLangConfig.h"

namespace {

TColorGroup StandardGroup(const QString& name, bool configurable) {
    TColorGroup group;
    group.name = name;
    group.displayName = name;
    group.configurable = configurable;
    group.foreground = Qt::black;
    group.background = Qt::white;
    return group;
}

} // namespace

TSECEditLangConfig::TSECEditLangConfig(const QString& name, QObject* parent) : QObject(parent), m_name(name) {
    ResetToDefaults();
}

// On Linux no code page is multi-byte, so the font is always the single-byte one.
void TSECEditLangConfig::ResetToDefaults() {
    font = Font{QStringLiteral("Courier"), 10, false, false};
    options = EditorOptions{};
    // One bit for each code from 0 to kMaxCharCode, all clear.
    for (QBitArray& bits : m_classes)
        bits = QBitArray(kMaxCharCode + 1);
    TColorGroup selection = StandardGroup(kSelectionGroup, true);
    // Turns the standard black on white into white on black for selected text.
    std::swap(selection.foreground, selection.background);
    m_groups = {StandardGroup(kTextGroup, true), selection, StandardGroup(kNumberGroup, false),
                StandardGroup(kOperatorGroup, false)};
    // A group's number is its place in the list; SetGroup keeps it so.
    for (int i = 0; i < m_groups.size(); ++i)
        m_groups[i].number = static_cast<quint16>(i);
    m_tags.clear();
    m_keywords.clear();
}

bool TSECEditLangConfig::IsInClass(uint c, CharClassId id) const {
    return c <= static_cast<uint>(kMaxCharCode) && m_classes[id].testBit(static_cast<qsizetype>(c));
}

void TSECEditLangConfig::AddToClass(uint c, CharClassId id) {
    if (c <= static_cast<uint>(kMaxCharCode))
        m_classes[id].setBit(static_cast<qsizetype>(c));
}

QString TSECEditLangConfig::ClassText(CharClassId id) const {
    QString text;
    // Starts at 1, so code 0 is left out even when its bit is set. The text comes in code order: a
    // class set from "ba" reads back as "ab".
    for (qsizetype c = 1; c <= kMaxCharCode; ++c)
        if (m_classes[id].testBit(c))
            text += QChar(static_cast<char16_t>(c));
    return text;
}

void TSECEditLangConfig::SetClassText(CharClassId id, const QString& text) {
    m_classes[id].fill(false);
    for (QChar c : text)
        AddToClass(c.unicode(), id);
}

int TSECEditLangConfig::FindGroup(const QString& name) const {
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].name == name)
            return i;
    return -1;
}

const TColorGroup* TSECEditLangConfig::GetGroup(const QString& name) const {
    const int index = FindGroup(name);
    // Points into the list, so it must not be kept across a call that adds or resets groups.
    return index < 0 ? nullptr : &m_groups[index];
}

void TSECEditLangConfig::SetGroup(const TColorGroup& group) {
    const int index = FindGroup(group.name);
    if (index >= 0) {
        // The caller's number is ignored: a replaced group keeps its place, and a fifth group
        // added to the four standard ones gets 4.
        const quint16 number = m_groups[index].number;
        m_groups[index] = group;
        m_groups[index].number = number;
        return;
    }
    m_groups.append(group);
    m_groups.last().number = static_cast<quint16>(m_groups.size() - 1);
}

void TSECEditLangConfig::AddTag(TLanguageTag tag) {
    if (FindGroup(tag.colorGroup) < 0)
        tag.colorGroup = kTextGroup;
    // Drops earlier tags whose begin tag is a prefix of the new one or equal to it: adding "--x"
    // removes "--", but adding "-" leaves "--" in place. It runs before the append, or the new tag
    // would match itself.
    m_tags.removeIf(
        [&tag](const TLanguageTag& earlier) { return tag.beginTag.startsWith(earlier.beginTag); });
    m_tags.append(tag);
}

bool TSECEditLangConfig::AddKeyword(const QString& keyword, const QString& group) {
    // An unknown group is refused here, whereas AddTag falls back on the text group. Repeated
    // keywords are not filtered.
    if (keyword.isEmpty() || group.isEmpty() || FindGroup(group) < 0)
        return false;
    m_keywords.append({keyword, group});
    return true;
}

bool TSECEditLangConfig::SameContent(const TSECEditLangConfig& other) const {
    // The name is left out of the comparison. CopyContentFrom covers the same six members, so a
    // new one belongs in both.
    return font == other.font && options == other.options && m_classes == other.m_classes &&
           m_groups == other.m_groups && m_tags == other.m_tags && m_keywords == other.m_keywords;
}

void TSECEditLangConfig::CopyContentFrom(const TSECEditLangConfig& other) {
    font = other.font;
    options = other.options;
    m_classes = other.m_classes;
    m_groups = other.m_groups;
    m_tags = other.m_tags;
    m_keywords = other.m_keywords;
}
