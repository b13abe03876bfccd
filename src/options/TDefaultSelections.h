#pragma once

#include <QString>

// One automatic selection of a technology's ini file: the part, speed grade,
// wire load, package, condition class (CIM) and operating case (BTW) to take
// together. Written "part,speed,wireload,package,CIM,BTW".
class TDefaultSelections {
public:
    // Cut at every ","; each piece trimmed and freed of one leading and one
    // trailing double quote. One to six pieces fill the texts in order; none
    // or more than six leave all six empty.
    static TDefaultSelections Parse(const QString& value);
    // "Part: p Speed: s Wireload: w Package: k CIM: c BTW: b", an empty text
    // shown as two double quotes.
    QString Format() const;
    bool operator==(const TDefaultSelections& other) const = default;

    QString part;
    QString wireload;
    QString speed;
    QString package;
    QString cim;
    QString btw;
};
