#pragma once

#include "options/TArrayOption.h"

#include <QStringList>

// A set of indices into a list of names that the option does not own (none
// allowed), kept in descending order; its text is "{ " + each name + " " + "}".
class TMapOption : public TArrayOption<short> {
public:
    explicit TMapOption(const QString& name = QString());

    // Copies the indices, raises modified, and takes them as the default when
    // there is none yet.
    TMapOption& operator=(const QList<short>& indices);
    void SetList(const QStringList* list) { m_list = list; }
    const QStringList* GetList() const { return m_list; }

    void GetText(QString& out) const override;
    using TOptionBase::GetText;
    bool SetText(const QString& text) override;
    bool IsSameText(const QString& a, const QString& b) const override;
    // Takes the other's indices through the assignment above when they differ.
    void AssignValue(const TOptionBase& other) override;

protected:
    QString ElementText(const short& element) const override;
    bool ParseElement(const QString& text, short& element) const override;

private:
    bool Parse(const QString& text, QList<short>& indices) const;

    const QStringList* m_list = nullptr;
};
