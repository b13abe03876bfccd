#pragma once

#include "options/TIntOption.h"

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
