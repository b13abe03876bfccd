#include "options/TStringOption.h"

#include "app/gui_util/PathUtil.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/ValueText.h"
#include "options/OptionText.h"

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
    if (side.size() > 2) {
        if (side.startsWith(QLatin1Char('{')))
            side.remove(0, 1);
        if (side.endsWith(QLatin1Char('}')))
            side.chop(1);
    }
    return side.trimmed();
}

} // namespace

void ReportInvalidNumber() {
    TMessageReporter::Warning(QStringLiteral("Please enter a valid number"));
}

TStringOption::TStringOption(const QString& name) : TOptionBase(name) {}

TStringOption& TStringOption::operator=(const QString& text) {
    SetValue(text);
    return *this;
}

TStringOption& TStringOption::operator=(const char* text) {
    SetValue(text ? QString::fromUtf8(text) : QString());
    return *this;
}

TStringOption& TStringOption::operator=(const TStringOption& other) {
    SetValue(other.m_value);
    return *this;
}

void TStringOption::SetValue(const QString& text) {
    if (text == m_value)
        return;
    m_value = text;
    if (TakeFirstAsDefault())
        m_default = text;
}

void TStringOption::CopyWhole(const TStringOption& other) {
    TOptionBase::operator=(other);
    m_value = other.m_value;
    m_default = other.m_default;
    m_isPath = other.m_isPath;
    m_skipWhenEmpty = other.m_skipWhenEmpty;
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
        if (end == i + 1 || value.isEmpty()) {
            result.clear();
            break;
        }
        result += value;
        if (c == QLatin1Char('%') && end < text.size() && text[end] == QLatin1Char('%'))
            ++end;
        i = end - 1;
    }
    SetValue(ConvertPathSeparators(result, QLatin1Char('\\'), QLatin1Char('/'), true));
}

void TStringOption::GetText(QString& out) const {
    out = m_isPath ? ConvertPathSeparators(m_value, QLatin1Char('\\'), QLatin1Char('/'), true) : m_value;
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
    m_modified = false;
}

void TStringOption::TakeAsDefault() {
    m_default = m_value;
}

bool TStringOption::WriteProfile(const QString& section, const QString& key, const QString& file) {
    return WriteProfileText(section, key, m_value, file);
}

void TStringOption::ReadProfile(const QString& section, const QString& key, const QString& file) {
    SetValue(ReadProfileText(section, key, m_value, file));
    m_modified = false;
}

TIntAsStringOption::TIntAsStringOption(const QString& name) : TStringOption(name) {}

TIntAsStringOption& TIntAsStringOption::operator=(int value) {
    SetText(QString::number(value));
    return *this;
}

TIntAsStringOption& TIntAsStringOption::operator=(const char* text) {
    SetText(text ? QString::fromUtf8(text) : QString());
    return *this;
}

TIntAsStringOption& TIntAsStringOption::operator=(const QString& text) {
    SetText(text);
    return *this;
}

bool TIntAsStringOption::SetText(const QString& text) {
    SetValue(text);
    return Validate();
}

bool TIntAsStringOption::Validate() const {
    int number = 0;
    if (m_value.isEmpty() || optiontext::TextToInt(m_value, number))
        return true;
    ReportInvalidNumber();
    return false;
}

bool TIntAsStringOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    int left = 0;
    int right = 0;
    return optiontext::TextToInt(a, left) && optiontext::TextToInt(b, right) && left == right;
}

TDoubleAsStringOption::TDoubleAsStringOption(const QString& name) : TStringOption(name) {}

TDoubleAsStringOption& TDoubleAsStringOption::operator=(double value) {
    SetText(DoubleToString(value));
    return *this;
}

TDoubleAsStringOption& TDoubleAsStringOption::operator=(const char* text) {
    SetText(text ? QString::fromUtf8(text) : QString());
    return *this;
}

TDoubleAsStringOption& TDoubleAsStringOption::operator=(const QString& text) {
    SetText(text);
    return *this;
}

bool TDoubleAsStringOption::SetText(const QString& text) {
    SetValue(text);
    return Validate();
}

bool TDoubleAsStringOption::Validate() const {
    double number = 0.0;
    if (m_value.isEmpty() || TextToDouble(m_value, number))
        return true;
    ReportInvalidNumber();
    return false;
}

double TDoubleAsStringOption::GetDouble() const {
    double number = 0.0;
    TextToDouble(m_value, number);
    return number;
}

bool TDoubleAsStringOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    const QString noLimit = QStringLiteral("2147483647");
    const QString left = m_emptyIsNoLimit && a.isEmpty() ? noLimit : a;
    const QString right = m_emptyIsNoLimit && b.isEmpty() ? noLimit : b;
    double x = 0.0;
    double y = 0.0;
    return TextToDouble(left, x) && TextToDouble(right, y) && x == y;
}

QString TDoubleAsStringOption::GetEmptyText() const {
    return m_emptyIsNoLimit ? QStringLiteral("2147483647") : TOptionBase::GetEmptyText();
}
