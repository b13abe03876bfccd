/*
 * Reads symbol library files into a table of entries keyed by cell name. Text is first joined into
 * logical lines, then split into words, and the clauses of each symbol line go through the same
 * ParseSymbolClauses that load symbol uses. Errors in the file's structure reject the whole
 * library, while an error inside one symbol's clauses is stored in its entry so that the others
 * stay usable. Loaded libraries are shared through a process-wide cache guarded by a mutex.
 */
#include "widgets/schematic/model/Symlib.h"

#include "widgets/schematic/model/CommandWords.h"
#include "widgets/schematic/model/SymbolClauses.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace schematic {

namespace {

// Larger files are not symbol libraries a schematic would use.
constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;

struct LogicalLine {
    QString text;
    int number = 0; // first physical line, from 1
};

// Physical lines joined where a line ends with a backslash.
QVector<LogicalLine> LogicalLines(const QString& text) {
    QVector<LogicalLine> lines;
    const QStringList physical = text.split(u'\n');
    LogicalLine current;
    bool continued = false;
    for (int i = 0; i < physical.size(); ++i) {
        QString line = physical[i];
        // Files with CRLF line ends keep the carriage return after splitting at the newline, so it
        // is taken off here.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!continued) {
            current = LogicalLine{QString(), i + 1};
        }
        const QString trimmedEnd = line.trimmed();
        // The test uses the trimmed line so that blanks after the backslash do not end the
        // continuation. The cut below goes by the last backslash and drops those blanks with it.
        continued = trimmedEnd.endsWith(u'\\');
        if (continued) {
            line = line.left(line.lastIndexOf(u'\\'));
        }
        // The added space keeps the last word of one physical line apart from the first word of
        // the next.
        current.text += line + u' ';
        if (!continued)
            lines << current;
    }
    // Text that ends in a continued line still yields what was collected so far.
    if (continued)
        lines << current;
    return lines;
}

} // namespace

// The pointer leads into the hash, so it is valid only while the library lives and its table is
// not changed.
const SymlibEntry* Symlib::Find(const QString& name) const {
    const auto found = symbols_.constFind(name);
    return found == symbols_.constEnd() ? nullptr : &*found;
}

std::shared_ptr<Symlib> Symlib::Parse(const QString& path, const QByteArray& text, QString& error) {
    auto library = std::make_shared<Symlib>();
    library->path_ = path;
    bool header = false;
    for (const LogicalLine& line : LogicalLines(QString::fromUtf8(text))) {
        const QString trimmed = line.text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const CommandWords words = SplitCommandWords(trimmed);
        if (!words.ok()) {
            error = QStringLiteral("%1:%2: %3").arg(path).arg(line.number).arg(words.error);
            return nullptr;
        }
        const QString& keyword = words.words[0];
        // The first line that is neither blank nor a comment must be the header. Everything after
        // the keyword on it is ignored.
        if (!header) {
            if (keyword != QLatin1String("symlib")) {
                error = QStringLiteral("%1: not a symbol library (no symlib header)").arg(path);
                return nullptr;
            }
            header = true;
            continue;
        }
        if (keyword == QLatin1String("symref"))
            continue;
        // The size test comes first in the chain so that words[3] exists when it is compared.
        if (keyword != QLatin1String("symbol") || words.words.size() < 4 ||
            words.words[3] != QLatin1String("DEF")) {
            error = QStringLiteral("%1:%2: expected \"symbol <name> * DEF\"").arg(path).arg(line.number);
            return nullptr;
        }
        SymlibEntry entry;
        entry.symbol.cell = words.words[1];
        entry.symbol.type = SymbolType::Def;
        entry.symbol.typeText = QStringLiteral("DEF");
        // The entry is inserted even when its clauses fail, so a lookup can tell a broken symbol
        // from an absent one.
        if (!ParseSymbolClauses(words.words, 4, entry.symbol, entry.error))
            entry.error = QStringLiteral("%1:%2: %3").arg(path).arg(line.number).arg(entry.error);
        // Inserting replaces an earlier entry, so the last definition of a name in the file
        // counts.
        library->symbols_.insert(entry.symbol.cell, entry);
    }
    if (!header) {
        error = QStringLiteral("%1: not a symbol library (empty)").arg(path);
        return nullptr;
    }
    return library;
}

std::shared_ptr<const Symlib> Symlib::Load(const QString& path, QString& error) {
    struct Cached {
        QDateTime modified;
        qint64 size = -1;
        std::shared_ptr<const Symlib> library;
    };
    static QMutex mutex;
    static QHash<QString, Cached> cache;

    const QFileInfo info(path);
    if (!info.isFile()) {
        error = QStringLiteral("cannot read symbol library \"%1\": no such file").arg(path);
        return nullptr;
    }
    if (info.size() > kMaxFileSize) {
        error = QStringLiteral("cannot read symbol library \"%1\": file too large").arg(path);
        return nullptr;
    }
    // The lock is held through reading and parsing, so a second caller for the same file waits and
    // then finds the finished library in the cache.
    QMutexLocker lock(&mutex);
    const QString key = info.absoluteFilePath();
    // The lookup creates an empty entry for a path seen for the first time. Its null library makes
    // the test below fail, and the file is read.
    const Cached& cached = cache[key];
    if (cached.library && cached.modified == info.lastModified() && cached.size == info.size())
        return cached.library;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read symbol library \"%1\": %2").arg(path, file.errorString());
        return nullptr;
    }
    std::shared_ptr<const Symlib> library = Parse(path, file.readAll(), error);
    // Only a successful parse is stored, so a file that failed is read again on the next call.
    if (library)
        cache[key] = Cached{info.lastModified(), info.size(), library};
    return library;
}

} // namespace schematic
