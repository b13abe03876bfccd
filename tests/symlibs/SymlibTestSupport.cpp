/*
 * Gives the symbol library tests their scaffolding: captured transcript output, an environment
 * that records what it is asked, file helpers, and a reader for the technology cell lists. Cell
 * data goes from a .syn file through TechnologyCells to DrawnCells, and each cell can then write
 * its ports as clauses for a "load symbol" command. The transcript buffer is shared, so two
 * captures alive at the same time would see the same text.
 */
#include "SymlibTestSupport.h"

#include "app/gui_util/PathUtil.h"
#include "common/transcript_capture.h"
#include "engine/api/zorovure.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>
#include <optional>

TranscriptCapture::TranscriptCapture() {
    halvaro_test::CapturedTranscript().clear();
    util_set_IO_handler(&halvaro_test::CaptureTranscript);
}

TranscriptCapture::~TranscriptCapture() {
    vorta_reset_IO_handler();
}

QStringList TranscriptCapture::Lines() const {
    return halvaro_test::CapturedTranscript().split(u'\n', Qt::SkipEmptyParts);
}

void TranscriptCapture::Clear() {
    halvaro_test::CapturedTranscript().clear();
}

bool TestSymbolLibraryEnvironment::FileExists(const QString& path) const {
    // Grows in step with workingFolders, so the same index in both describes one call.
    asked << path;
    workingFolders << QDir::currentPath();
    // The leading :: calls the free function; without it this method would call itself without
    // end.
    return ::FileExists(path);
}

bool TestSymbolLibraryEnvironment::IsDirectoryWritable(const QString& folder) const {
    return writable(folder);
}

void WriteFile(const QString& path, const QByteArray& text, std::chrono::seconds offset) {
    QDir().mkpath(GetDirectoryPart(path));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    // Closing writes out buffered data first; a later flush would replace the time set below with
    // the current one.
    file.close();
    std::filesystem::last_write_time(QFile::encodeName(path).toStdString(),
                                     std::filesystem::file_time_type::clock::now() + offset);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::filesystem::file_time_type FileTime(const QString& path) {
    return std::filesystem::last_write_time(QFile::encodeName(path).toStdString());
}

const QStringList kSymbolLibraries = {"generic",     "ice40", "ecp5",       "machxo2",    "xc7",
                                      "coolrunner2", "gowin", "cycloneive", "cyclone10lp"};

QString ShippedSymFile(const QString& library) {
    return QStringLiteral(HALVARO_INSTALL_ROOT "/data/symlibs/") + library + QStringLiteral(".sym");
}

QStringList CellPort::Bits() const {
    // A port D of width 3 gives D[0], D[1], D[2], lowest bit first; width 1 gives the bare name,
    // not D[0].
    if (width == 1)
        return {name};
    QStringList bits;
    for (int i = 0; i < width; ++i)
        bits << QStringLiteral("%1[%2]").arg(name).arg(i);
    return bits;
}

QString TechnologyCell::Clauses() const {
    QString clauses;
    // One bit gives " port A input", a bus " portBus D input 2 D[0] D[1]". The leading space lets
    // the result follow EXT directly.
    for (const CellPort& port : ports)
        clauses += port.width == 1 ? QStringLiteral(" port %1 %2").arg(port.name, port.direction)
                                   : QStringLiteral(" portBus %1 %2 %3 %4")
                                         .arg(port.name, port.direction)
                                         .arg(port.width)
                                         .arg(port.Bits().join(u' '));
    return clauses;
}

QList<TechnologyCell> TechnologyCells(const QString& library) {
    QFile file(QStringLiteral(HALVARO_INSTALL_ROOT "/lib/") + library + QStringLiteral(".syn"));
    // EXPECT is used because ASSERT can't appear in a function that returns a value; an unreadable
    // file fails the test and yields an empty list.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << library.toStdString();
    QList<TechnologyCell> cells;
    std::optional<TechnologyCell> cell;
    QTextStream text(&file);
    while (!text.atEnd()) {
        const QStringList words = text.readLine().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        if (words[0] == QLatin1String("cell")) {
            // Opens a cell, which the following lines fill until "end". The function stays 21
            // unless a function line replaces it, and a cell whose "end" never comes is not
            // returned.
            cell = TechnologyCell{words[1], {}, 21, {}};
        } else if (!cell) {
            continue;
        } else if (words[0] == QLatin1String("end")) {
            cells << *cell;
            cell.reset();
        } else if (words[0] == QLatin1String("view")) {
            cell->view = words[1];
        } else if (words[0] == QLatin1String("function")) {
            cell->function = words[1].toInt();
        } else if (words[0] == QLatin1String("pin")) {
            cell->ports << CellPort{words[1], words[2], words[3].toInt()};
        }
    }
    return cells;
}

QList<TechnologyCell> DrawnCells(const QString& library) {
    QList<TechnologyCell> cells = TechnologyCells(library);
    cells.removeIf([](const TechnologyCell& cell) { return cell.function == 0 || cell.function == 1; });
    return cells;
}
