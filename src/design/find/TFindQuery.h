#pragma once

#include <QList>
#include <QString>

class TDalContentBase;

// What the find window asks the engine's find_objects: the text, the kinds
// of objects and the way of matching.
struct TFindQuery {
    QString text;
    bool findAll = true;
    bool libraries = true;
    bool cells = true;
    bool views = true;
    bool instances = true;
    bool pins = true;
    bool ports = true;
    bool nets = true;
    bool throughHierarchy = true;
    bool showScope = false;
    bool caseSensitive = false;
    bool regularExpression = false;
    bool wholeWord = false;

    // The seven kind flags in the engine's order (libraries, cells, views,
    // instances, pins, ports, nets); all TRUE while "Find all objects" is on.
    QList<bool> KindFlags() const;
};

// One object found: its content and the four column texts.
struct TFindHit {
    TDalContentBase* content = nullptr;
    QString name;
    QString fullName;
    QString typeName;
    // For an instance: view.cell.library of what it instantiates.
    QString description;
};

// Whether a search may start from the content: a library set, library, cell,
// view or instance.
bool IsFindScope(const TDalContentBase* scope);
// The objects below the scope that match, sorted by name without case;
// empty when the engine's search fails.
QList<TFindHit> FindObjects(const TFindQuery& query, const TDalContentBase& scope);
// Sorts hits by one column (0 to 3), ascending, without case; column 3
// keeps the order.
void SortHits(QList<TFindHit>& hits, int column);
