#pragma once

#include "options/TIntOption.h"

#include <QStringList>

// Index of the first text equal to the given one without case; -1 when none
// or when the text is empty.
short FindTextIndex(const QStringList& texts, const QString& text);

// An index into its own list of names; the engine text is the name.
class TEnumOption : public TIntOption {
public:
    TEnumOption(const QString& name, const QStringList& names);
    void SetIndex(int index) { SetValue(index); }
    int GetIndex() const { return m_value; }
    const QStringList& GetNames() const { return m_names; }

    void GetText(QString& out) const override;
    using TOptionBase::GetText;
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;
    bool IsAssignedByValue() const override { return true; }

private:
    QStringList m_names;
};
