#pragma once

#include "options/ProfileStore.h"
#include "options/TOptionBase.h"

#include <QList>

// An option whose value is a list, stored as a count entry (key + "Count")
// and one entry per element (key + index).
template <typename T> class TArrayOption : public TOptionBase {
public:
    explicit TArrayOption(const QString& name = QString()) : TOptionBase(name) {}

    const QList<T>& GetValue() const { return m_value; }
    // Direct access for the list's owner; changes here raise no flag.
    QList<T>& GetArray() { return m_value; }
    void SetValue(const QList<T>& value) { m_value = value; }
    qsizetype GetSize() const { return m_value.size(); }

    void GetSetCommand(QString& out, bool force) const override {
        if (GetText().isEmpty())
            out.clear();
        else
            TOptionBase::GetSetCommand(out, force);
    }
    using TOptionBase::GetSetCommand;
    void Apply(bool force) override {
        if (!GetText().isEmpty())
            TOptionBase::Apply(force);
    }
    void ResetToDefault() override {
        m_value = m_default;
        m_modified = false;
    }
    void TakeAsDefault() override { m_default = m_value; }
    // The other's list replaces this one; no flag changes.
    void AssignValue(const TOptionBase& other) override {
        m_value = static_cast<const TArrayOption&>(other).m_value;
    }
    void AssignWhole(const TOptionBase& other) override {
        const auto& source = static_cast<const TArrayOption&>(other);
        CopyFlags(source);
        m_value = source.m_value;
        m_default = source.m_default;
    }

    bool WriteProfile(const QString& section, const QString& key, const QString& file) override {
        bool written =
            WriteProfileText(section, key + QLatin1String("Count"), QString::number(m_value.size()), file);
        for (qsizetype i = 0; i < m_value.size(); ++i)
            written =
                WriteProfileText(section, key + QString::number(i), ElementText(m_value[i]), file) && written;
        m_modified = false;
        return written;
    }
    // A count larger than the section's entries, a missing element and one
    // that holds no element are reported and read past.
    void ReadProfile(const QString& section, const QString& key, const QString& file) override {
        m_value.clear();
        const QString countKey = key + QLatin1String("Count");
        const QString countText = ReadProfileText(section, countKey, QString(), file);
        int count = 0;
        if (!ParseCount(countText, count)) {
            if (!countText.isEmpty())
                profilestore::NoteUnreadable(section, countKey, countText);
            count = 0;
        }
        const int held = profilestore::KeyCount(section, file);
        if (count > held) {
            profilestore::NoteCountBounded(section, countKey, countText, held);
            count = held;
        }
        for (int i = 0; i < count; ++i) {
            const QString elementKey = key + QString::number(i);
            const QString text = ReadProfileText(section, elementKey, QString(), file);
            T element{};
            if (ParseElement(text, element))
                m_value.append(element);
            else
                profilestore::NoteElementSkipped(section, elementKey, text);
        }
        m_modified = false;
    }

protected:
    virtual QString ElementText(const T& element) const = 0;
    // False when the entry's text holds no element.
    virtual bool ParseElement(const QString& text, T& element) const = 0;
    static bool ParseCount(const QString& text, int& count);

    QList<T> m_value;
    QList<T> m_default;
};

bool ParseArrayCount(const QString& text, int& count);

template <typename T> bool TArrayOption<T>::ParseCount(const QString& text, int& count) {
    return ParseArrayCount(text, count);
}
