/*
 * Converts a slib source in memory and writes files only after the converter has accepted it. The
 * settings are loaded first, then the source is read whole; the main result goes to the target's
 * folder and the converter's other files to the configuration folder. Each step adds its
 * complaints to one stream, which is printed at the end whether the conversion worked or not.
 */
#include "schematic/symlib/SlibSymbolConversion.h"

#include "app/gui_util/PathUtil.h"
#include "engine/api/zorovure.h"
#include "slibconv/FileText.h"
#include "slibconv/OutputFolder.h"
#include "slibconv/SlibConvert.h"
#include "slibconv/SlibSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace {

std::filesystem::path ToPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString FolderOf(const QString& path) {
    // A bare file name has no folder part; "." then stands for the working folder, where an empty
    // path would name nothing.
    const QString folder = GetDirectoryPart(path);
    return folder.isEmpty() ? QStringLiteral(".") : folder;
}

// The converter's diagnostics, line by line; a line that begins with the
// number of a source line names the source so that it can be opened.
void PrintDiagnostics(const QString& source, const std::string& text) {
    static const QRegularExpression numbered(QStringLiteral("^(\\d+): (.*)$"));
    const QStringList lines = QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = numbered.match(line);
        const QString printed = match.hasMatch() ? QStringLiteral("\"%1\", line %2: Warning: %3")
                                                       .arg(source, match.captured(1), match.captured(2))
                                                 : line;
        // The text is an argument and not the format, so a percent sign in a diagnostic is printed
        // literally.
        util_printf("%s\n", printed.toUtf8().constData());
    }
}

slibconv::SlibSettings Settings(const QString& configFolder, std::ostream& err) {
    // Without a slibconv.conf the defaults hold, as they are meant to.
    if (!FileExists(configFolder + QStringLiteral("/slibconv.conf")))
        return slibconv::SlibSettings();
    return slibconv::LoadConfiguration(ToPath(configFolder), err);
}

// Writes one converted file through a temporary file beside it.
bool WriteFile(const std::filesystem::path& folder, const std::string& name, const std::string& text,
               std::ostream& err) {
    std::string error;
    slibconv::DiskFolder disk(folder);
    // A null file and a failed Commit both fall through to the message below, with the reason in
    // error.
    std::unique_ptr<slibconv::OutputFile> file = disk.Create(name, error);
    if (file) {
        file->text() = text;
        if (file->Commit(error))
            return true;
    }
    err << (folder / name).native() << ": " << error << "\n";
    return false;
}

bool Convert(const QString& source, const QString& target, const QString& configFolder, std::ostream& err) {
    const slibconv::SlibSettings settings = Settings(configFolder, err);
    std::string input;
    // A result other than zero is treated as an errno value, which strerror turns into words.
    if (const int error = slibconv::ReadFileText(ToPath(source), input); error != 0) {
        err << QFile::encodeName(source).toStdString() << ": " << std::strerror(error) << "\n";
        return false;
    }
    slibconv::MemoryFolder converted;
    std::ostringstream progress;
    if (slibconv::ConvertSlib(input, settings, converted, progress, err) != 0)
        return false;
    // The main result is looked up by this fixed name. A run that reports success without it
    // counts as failed, and nothing is written.
    const auto sym = converted.files().find("output.sym");
    if (sym == converted.files().end())
        return false;

    const std::filesystem::path targetPath = ToPath(target);
    // With an error code the call does not throw, and a folder that already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(ToPath(FolderOf(target)), error);
    // Starts the combined result. In the loop below WriteFile stands before the &&, so one failed
    // file does not keep the rest from being written, yet the answer becomes false.
    bool written = WriteFile(ToPath(FolderOf(target)), targetPath.filename().native(), sym->second, err);
    // The converter's other files stay beside the configuration.
    for (const auto& [name, text] : converted.files())
        if (name != "output.sym")
            written = WriteFile(ToPath(configFolder), name, text, err) && written;
    return written;
}

} // namespace

bool ConvertSlibSymbolLibrary(const QString& source, const QString& target, const QString& configFolder) {
    std::ostringstream diagnostics;
    const bool converted = Convert(source, target, configFolder, diagnostics);
    PrintDiagnostics(source, diagnostics.str());
    return converted;
}
