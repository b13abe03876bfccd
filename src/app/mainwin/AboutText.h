#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// A module's version field by key; empty when the module has no such key.
using TVersionFieldLookup = std::function<QString(const QString& key)>;

// What the About box reports.
struct TAboutFacts {
    // The engine's two version texts; the long one begins with the short one.
    QString shortVersion;
    QString longVersion;
    QString installRoot;
    // Where the install root is kept.
    QString storeLocation;
    TVersionFieldLookup engineField;
    TVersionFieldLookup executableField;
};

// The version keys the About box shows for each module, in order.
const QStringList& AboutVersionKeys();

// "Dll Version Information: " and "Executable Version Information: ", each
// followed by a line "\t<key>: <value>" per key.
QString BuildVersionInfoText(const TVersionFieldLookup& engineField,
                             const TVersionFieldLookup& executableField);

// The information text, lines ended with "\r\n".
QString BuildAboutText(const TAboutFacts& facts);

// The facts of the running program: the engine's versions, the install root
// and its store, the engine library's and the executable's version tables.
TAboutFacts CollectAboutFacts();
