#pragma once

#include "widgets/schematic/model/Symbol.h"

#include <QHash>
#include <memory>

namespace schematic {

// A symbol library file: "symlib 1.0 ..." header, "symref" index lines and
// one "symbol <name> * DEF \" block per symbol, continued with backslashes.
struct SymlibEntry {
    Symbol symbol;
    QString error; // the symbol's clauses could not be read
};

class Symlib {
public:
    const QString& Path() const { return path_; }
    const SymlibEntry* Find(const QString& name) const;
    int Size() const { return static_cast<int>(symbols_.size()); }

    // Reads a library from its text; false with a message naming the line.
    static std::shared_ptr<Symlib> Parse(const QString& path, const QByteArray& text, QString& error);
    // Reads a file, reusing an earlier reading while the file is unchanged.
    static std::shared_ptr<const Symlib> Load(const QString& path, QString& error);

private:
    QString path_;
    QHash<QString, SymlibEntry> symbols_;
};

} // namespace schematic
