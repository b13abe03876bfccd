/*
 * Stores a text setting and turns it into the forms its users need: plain value, engine text, Tcl
 * word and profile entry. Apart from AssignWhole, every change of the value goes through SetValue,
 * which ignores an identical text and may adopt a new one as the default. Comparison is looser
 * than that test, since it works on normalised copies and leaves the stored text alone.
 */
#include "options/TStringOption.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TclValueText.h"

#include <QProcessEnvironment>

namespace {

bool IsNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Both sides of a comparison of text values: "" counts as empty, a side longer
// than two characters loses one leading "{" and one trailing "}".
QString ComparableText(const QString& text, bool isPath) {
    QString side = text == QLatin1String("\"\"") ? QString() : text;
    if (isPath)
        side.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Each brace is checked separately, so "{a b}" and "{a b" both give "a b". The two-character
    // text "{}" is too short and keeps its braces.
    if (side.size() > 2) {
        if (side.startsWith(QLatin1Char('{')))
            side.remove(0, 1);
        if (side.endsWith(QLatin1Char('}')))
            side.chop(1);
    }
    return side.trimmed();
}

} // namespace

TStringOption::TStringOption(const QString& name) : TOptionBase(name) {}

TStringOption& TStringOption::operator=(const QString& text) {
    SetValue(text);
    return *this;
}

TStringOption& TStringOption::operator=(const char* text) {
    SetValue(text ? QString::fromUtf8(text) : QString());
    return *this;
}

// Takes the value alone; the default and the path and skip settings stay, unlike with the copy
// constructor.
TStringOption& TStringOption::operator=(const TStringOption& other) {
    SetValue(other.m_value);
    return *this;
}

// An identical text returns before the default is considered, so assigning "" to a fresh option
// does not use up its first-value default.
void TStringOption::SetValue(const QString& text) {
    if (text == m_value)
        return;
    m_value = text;
    if (TakeFirstAsDefault())
        m_default = text;
}

void TStringOption::SetExpanded(const QString& text) {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('$') && c != QLatin1Char('%')) {
            result += c;
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && IsNameChar(text[end]))
            ++end;
        const QString value = environment.value(text.mid(i + 1, end - i - 1));
        // A lone "$" or "%" has no name after it and fails the same way as an unset variable.
        if (end == i + 1 || value.isEmpty()) {
            result.clear();
            break;
        }
        result += value;
        if (c == QLatin1Char('%') && end < text.size() && text[end] == QLatin1Char('%'))
            ++end;
        // Steps back one because the loop adds one. For "%TMP%/x" the name ends at 4, the closing
        // "%" moves end to 5, and copying resumes at the "/" in position 5.
        i = end - 1;
    }
    SetValue(ConvertPathSeparators(result, QLatin1Char('\\'), QLatin1Char('/'), false));
}

void TStringOption::GetText(QString& out) const {
    out = m_isPath ? ConvertPathSeparators(m_value, QLatin1Char('\\'), QLatin1Char('/'), true) : m_value;
}

// A path's word is made from the path itself: the quotes of its text (for a
// blank) are not part of the value.
QString TStringOption::GetValueWord(const QString& text) const {
    return m_isPath ? TclPathText(m_value) : TOptionBase::GetValueWord(text);
}

bool TStringOption::SetText(const QString& text) {
    SetValue(text);
    return true;
}

bool TStringOption::IsSameText(const QString& a, const QString& b) const {
    return ComparableText(a, m_isPath).compare(ComparableText(b, m_isPath), Qt::CaseInsensitive) == 0;
}

bool TStringOption::IsEqualTo(const QString& text) const {
    return IsSameText(m_value, text);
}

void TStringOption::ResetToDefault() {
    SetValue(m_default);
    // Cleared after SetValue, so that returning to the default does not count as a change.
    m_modified = false;
}

void TStringOption::TakeAsDefault() {
    m_default = m_value;
}

bool TStringOption::WriteProfile(const QString& section, const QString& key, const QString& file) {
    return WriteProfileText(section, key, m_value, file);
}

void TStringOption::AssignValue(const TOptionBase& other) {
    SetText(static_cast<const TStringOption&>(other).m_value);
}

// Sets the members directly, so the source's default is kept instead of one taken from the first
// value. m_isPath and m_skipWhenEmpty remain this object's own.
void TStringOption::AssignWhole(const TOptionBase& other) {
    const auto& source = static_cast<const TStringOption&>(other);
    CopyFlags(source);
    m_value = source.m_value;
    m_default = source.m_default;
}

void TStringOption::ReadProfile(const QString& section, const QString& key, const QString& file) {
    SetValue(ReadProfileText(section, key, m_value, file));
    // The value now comes from the profile, so it is not a pending change.
    m_modified = false;
}
