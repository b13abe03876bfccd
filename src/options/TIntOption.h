#pragma once

#include "options/TOptionBase.h"

#include <QStringList>

// A 32-bit integer, shown and sent as value times scale (scale 0: none) and
// stored as "0x%08X" of that product. Copy assignment copies the option whole.
class TIntOption : public TOptionBase {
public:
    explicit TIntOption(const QString& name = QString());
    TIntOption(const QString& name, int initialValue);

    TIntOption& operator=(int value);
    void SetValue(int value);
    int GetValue() const { return m_value; }
    operator int() const { return m_value; }
    void SetScale(int scale) { m_scale = scale; }
    int GetScale() const { return m_scale; }
    int GetDefault() const { return m_default; }

    void GetText(QString& out) const override;
    using TOptionBase::GetText;
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;
    void ResetToDefault() override;
    void TakeAsDefault() override;
    bool WriteProfile(const QString& section, const QString& key, const QString& file) override;
    void ReadProfile(const QString& section, const QString& key, const QString& file) override;

protected:
    int Scaled(int value) const { return m_scale ? value * m_scale : value; }

    int m_value = 0;
    int m_scale = 0;
    int m_default = 0;
};

// A switch. Plain: "TRUE"/"FALSE" (swapped when inverted). With a name and
// both texts: the texts stand for TRUE and FALSE. As a variable pair (no name,
// both texts naming engine variables that hold complementary "TRUE"/"FALSE").
class TBOOLOption : public TIntOption {
public:
    explicit TBOOLOption(const QString& name = QString());

    TBOOLOption& operator=(int value);
    void Toggle();
    bool GetBool() const { return m_value != 0; }
    void SetTexts(const QString& onText, const QString& offText);
    // The texts name two engine variables that the option sets as a pair.
    void SetVariablePair(const QString& onVariable, const QString& offVariable);
    void SetInverted(bool inverted) { m_inverted = inverted; }

    void GetText(QString& out) const override;
    using TOptionBase::GetText;
    bool SetText(const QString& text) override;
    void GetSetCommand(QString& out, bool force) const override;
    using TOptionBase::GetSetCommand;
    bool IsSameText(const QString& a, const QString& b) const override;
    bool ReadFromEngine() override;
    bool SkipWhenEmpty() const override { return true; }

private:
    bool HasTexts() const { return !m_name.isEmpty() && !m_onText.isEmpty() && !m_offText.isEmpty(); }
    bool Parse(const QString& text) const;

    QString m_onText;
    QString m_offText;
    bool m_inverted = false;
    bool m_variablePair = false;
};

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

private:
    QStringList m_names;
};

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
