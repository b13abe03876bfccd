/*
 * Keeps a selection from a borrowed list of names as indices and converts it to and from a braced
 * text. Parse is the shared way in: SetText stores its result and IsSameText compares two results.
 * Since Parse sorts the indices, the order of the names in a text does not matter.
 */
#include "options/TMapOption.h"

#include "app/gui_util/StringLists.h"
#include "options/OptionText.h"
#include "options/TEnumOption.h"

bool ParseArrayCount(const QString& text, int& count) {
    // Callers must check the result before using count: the text "-1" leaves count at -1 and
    // returns false.
    return optiontext::TextToInt(text, count) && count >= 0;
}

TMapOption::TMapOption(const QString& name) : TArrayOption<short>(name) {}

TMapOption& TMapOption::operator=(const QList<short>& indices) {
    m_value = indices;
    m_modified = true;
    // Only the first assignment sets the default; later ones change the value alone.
    if (!m_hasDefault) {
        m_default = indices;
        m_hasDefault = true;
    }
    return *this;
}

void TMapOption::GetText(QString& out) const {
    out.clear();
    if (!m_list || m_list->isEmpty())
        return;
    QString names;
    // Indices outside the current list are skipped, as the list can change independently of them.
    for (const short index : m_value)
        if (index >= 0 && index < m_list->size())
            names += m_list->at(index) + QLatin1Char(' ');
    // An empty selection gives an empty text, not a pair of braces.
    if (!names.isEmpty())
        out = QStringLiteral("{ ") + names + QLatin1Char('}');
}

bool TMapOption::Parse(const QString& text, QList<short>& indices) const {
    if (!m_list || m_list->isEmpty())
        return false;
    QString inner = text;
    const qsizetype open = inner.indexOf(QLatin1Char('{'));
    const qsizetype close = open < 0 ? -1 : inner.indexOf(QLatin1Char('}'), open);
    // Braces are optional, and what stands outside them is ignored: "x { a b } y" is read as "a
    // b".
    if (open >= 0 && close >= 0)
        inner = inner.mid(open + 1, close - open - 1);
    QStringList words;
    SplitString(inner, words, QLatin1Char(' '), true, true, true);
    indices.clear();
    for (const QString& word : words) {
        const short index = FindTextIndex(*m_list, word);
        // One unknown name rejects the whole text.
        if (index < 0)
            return false;
        // Finds the place that keeps descending order: 3, 7, 5 arriving in turn give 3, then 7 3,
        // then 7 5 3.
        qsizetype at = 0;
        while (at < indices.size() && indices[at] > index)
            ++at;
        indices.insert(at, index);
    }
    return true;
}

bool TMapOption::SetText(const QString& text) {
    // Parsed into a local list so that a rejected text leaves the value and flags untouched.
    QList<short> indices;
    if (!Parse(text, indices))
        return false;
    *this = indices;
    return true;
}

bool TMapOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    QList<short> left;
    QList<short> right;
    return Parse(a, left) && Parse(b, right) && left == right;
}

void TMapOption::AssignValue(const TOptionBase& other) {
    // The cast is unchecked, so the other option must be a TMapOption too.
    const QList<short>& indices = static_cast<const TMapOption&>(other).m_value;
    // Equal indices are not assigned, which keeps the modified flag from being raised for nothing.
    if (indices != m_value)
        *this = indices;
}

QString TMapOption::ElementText(const short& element) const {
    // A single element is written as its bare index, whereas GetText writes names.
    return QString::number(element);
}

bool TMapOption::ParseElement(const QString& text, short& element) const {
    return optiontext::TextToShort(text, element);
}
