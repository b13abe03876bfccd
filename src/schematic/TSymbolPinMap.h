#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Pin name to location text of one symbol, in the order the pins were first
// entered: the order in which a generated shape declares them.
class TSymbolPinMap {
public:
    // Enters the pin, or replaces its location where it stands.
    void Set(const QString& pin, const QString& location);
    bool Lookup(const QString& pin, QString& location) const;
    bool IsEmpty() const { return m_entries.empty(); }
    const std::vector<std::pair<QString, QString>>& Entries() const { return m_entries; }

private:
    std::vector<std::pair<QString, QString>> m_entries;
};
