#include "SymlibTestSupport.h"

#include "app/gui_util/PathUtil.h"
#include "engine/api/zorovure.h"

#include <QDir>
#include <QFile>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

QString& Printed() {
    static QString text;
    return text;
}

int Capture(FILE*, int character, const char* text, const char* format, va_list args) {
    if (character != 0) {
        Printed() += QLatin1Char(static_cast<char>(character));
    } else if (text) {
        Printed() += QString::fromUtf8(text);
    } else if (format) {
        char* formatted = nullptr;
        if (vasprintf(&formatted, format, args) >= 0)
            Printed() += QString::fromUtf8(formatted);
        std::free(formatted);
    }
    return 1;
}

} // namespace

TranscriptCapture::TranscriptCapture() {
    Printed().clear();
    util_set_IO_handler(&Capture);
}

TranscriptCapture::~TranscriptCapture() {
    vorta_reset_IO_handler();
}

QStringList TranscriptCapture::Lines() const {
    return Printed().split(u'\n', Qt::SkipEmptyParts);
}

void TranscriptCapture::Clear() {
    Printed().clear();
}

bool TestSymbolLibraryEnvironment::FileExists(const QString& path) const {
    asked << path;
    workingFolders << QDir::currentPath();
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
