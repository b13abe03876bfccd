#pragma once

#include "options/TIntOption.h"

#include <QStringList>

// An index into a list of choices that the option does not own (none
// allowed). Its text drops a leading prefix character; a text that matches no
// choice selects the fallback choice when there is one.
class TLookUpOption : public TIntOption {
public:
    TLookUpOption(const QString& name, QChar prefix, const QString& noneText);
    void SetIndex(int index) { SetValue(index); }
    int GetIndex() const { return m_value; }
    void SetList(const QStringList* list) { m_list = list; }
    const QStringList* GetList() const { return m_list; }

    void GetText(QString& out) const override;
    using TOptionBase::GetText;
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;
    void GetSetCommand(QString& out, bool force) const override;
    using TOptionBase::GetSetCommand;
    void Apply(bool force) override;

private:
    int FindChoice(const QString& text) const;
    bool HasChoices() const { return m_list && !m_list->isEmpty(); }

    const QStringList* m_list = nullptr;
    QChar m_prefix;
    QString m_noneText;
};
