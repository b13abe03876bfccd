/*
 * Keeps pins in a vector searched from the front by exact, case-sensitive name, so entry order
 * survives and each name occurs once.
 */
#include "schematic/TSymbolPinMap.h"

#include <algorithm>

void TSymbolPinMap::Set(const QString& pin, const QString& location) {
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [&pin](const auto& entry) { return entry.first == pin; });
    // Entering A, B, then A again still lists A first.
    if (found != m_entries.end())
        found->second = location;
    else
        m_entries.emplace_back(pin, location);
}

bool TSymbolPinMap::Lookup(const QString& pin, QString& location) const {
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [&pin](const auto& entry) { return entry.first == pin; });
    // A miss leaves location untouched.
    if (found == m_entries.end())
        return false;
    location = found->second;
    return true;
}
