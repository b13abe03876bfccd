#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable Qt texts in GoogleTest failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (const QString& text : list)
        *os << "\n  \"" << text.toStdString() << '"';
    *os << (list.isEmpty() ? "}" : "\n}");
}
