#include "options/TInputFileListOption.h"

#include "app/gui_util/StringLists.h"

TInputFileListOption::TInputFileListOption(const QString& name) : TArrayOption<TInputFile>(name) {}

void TInputFileListOption::GetText(QString& out) const {
    out.clear();
    if (m_value.isEmpty())
        return;
    out = QStringLiteral("{");
    for (const TInputFile& record : m_value)
        out += record.ToText() + QLatin1Char(' ');
    out += QLatin1Char('}');
}

bool TInputFileListOption::SetText(const QString& text) {
    m_value.clear();
    QStringList parts;
    SplitString(text, parts, QLatin1Char(' '), true, true, true);
    for (const QString& part : parts) {
        TInputFile record;
        if (record.FromText(part))
            m_value.append(record);
    }
    return true;
}

bool TInputFileListOption::IsSameText(const QString& a, const QString& b) const {
    if (a.isEmpty() && b.isEmpty())
        return true;
    TInputFile left;
    TInputFile right;
    left.FromText(a);
    right.FromText(b);
    return left == right;
}
