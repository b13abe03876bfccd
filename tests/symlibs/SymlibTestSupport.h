#pragma once

#include "schematic/symlib/SymbolLibraryEnvironment.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <functional>

// The transcript as printed since the last Clear, line by line.
class TranscriptCapture {
public:
    TranscriptCapture();
    ~TranscriptCapture();
    QStringList Lines() const;
    void Clear();
};

// A machine with a chosen install root and cache, folders writable as the
// test says, and a record of every file asked for.
class TestSymbolLibraryEnvironment final : public SymbolLibraryEnvironment {
public:
    QString InstallRoot() const override { return root; }
    bool FileExists(const QString& path) const override;
    bool IsDirectoryWritable(const QString& folder) const override;
    QString CacheFolder() const override { return cache; }

    QString root;
    QString cache;
    std::function<bool(const QString&)> writable = [](const QString&) { return true; };
    // Every path asked with the working folder of that moment.
    mutable QStringList asked;
    mutable QStringList workingFolders;
};

// Writes a file, its time moved by offset from now.
void WriteFile(const QString& path, const QByteArray& text,
               std::chrono::seconds offset = std::chrono::seconds(0));
QByteArray ReadFile(const QString& path);
std::filesystem::file_time_type FileTime(const QString& path);

// The technology libraries, each with its symbol library <name>.slib.
extern const QStringList kSymbolLibraries;
QString ShippedSymFile(const QString& library); // the converted .sym

// A port of a technology cell as its cell list gives it.
struct CellPort {
    QString name;
    QString direction;
    int width = 1;
    // The port's bits as the engine names them.
    QStringList Bits() const;
};

struct TechnologyCell {
    QString name;
    QString view;
    int function = 21;
    QList<CellPort> ports;
    // The pin clauses the schematic sends with the cell's symbol (buses not
    // expanded).
    QString Clauses() const;
};

// The cells of a technology library, in cell-list order.
QList<TechnologyCell> TechnologyCells(const QString& library);
// Those the schematic draws: all but the constant ones.
QList<TechnologyCell> DrawnCells(const QString& library);
