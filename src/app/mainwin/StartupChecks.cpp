/*
 * Decides whether the program may start: first the Qt runtime's version, then the version fields
 * of engine and executable, then the install root. A version mismatch puts a question to the user,
 * and only OK lets start-up go on; the root step cannot stop it. The engine check gets its fields
 * through a reader function, which the mismatch text uses too. The root lives in a store that
 * CheckInstallRoot fills and ReportInstallRoot reads, so the report belongs after the check.
 */
#include "app/mainwin/StartupChecks.h"

#include "app/gui_util/AppInitialized.h"
#include "app/gui_util/FileVersion.h"
#include "app/gui_util/TMessageReporter.h"
#include "app/registry/registry.h"
#include "engine/api/zorovure.h"

#include <QCoreApplication>
#include <QFile>
#include <QVersionNumber>
#include <cstdio>

namespace {

// Entry i pairs with entry i of kVersionLineFormats, and the loop in FormatVersionMismatch counts
// to 4, so a new key needs its own format and a larger bound.
const char* const kVersionKeys[] = {"FileVersion", "ProductVersion", "SpecialBuild", "Comments"};
// One line per field: engine value, then executable value.
const char* const kVersionLineFormats[] = {
    "       FileVersion->\t%36s\t\t=>\t%s\n",
    "ProductVersion->\t%34s\t\t=>\t%s\n",
    "     SpecialBuild->\t%34s\t\t=>\t%s\n",
    "        Comments->\t%24s\t\t=>\t%s\n",
};

// Measures first, with a null buffer of size 0, then formats into an array of that length, so long
// fields are not cut. A result of 60 bytes gets an array of 61, the last for the terminator, which
// chop(1) drops again.
QString FormatVersionLine(const char* format, const QString& engine, const QString& executable) {
    const QByteArray first = engine.toUtf8();
    const QByteArray second = executable.toUtf8();
    const int size = std::snprintf(nullptr, 0, format, first.constData(), second.constData());
    QByteArray line(size + 1, '\0');
    std::snprintf(line.data(), line.size(), format, first.constData(), second.constData());
    line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace

bool CheckStartupRequirements() {
    // The || stops at the first refusal: Cancel on the Qt question asks no second one and leaves
    // the root and the initialised flag untouched.
    if (!CheckCommonControlsVersion(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR)) ||
        !CheckEngineVersion(DefaultVersionFieldReader()))
        return false;
    CheckInstallRoot();
    SetAppInitialized(true);
    return true;
}

bool CheckCommonControlsVersion(const QString& runtime, const QString& built) {
    const QVersionNumber have = QVersionNumber::fromString(runtime);
    const QVersionNumber need = QVersionNumber::fromString(built);
    // Compared number by number, so 5.15.2 counts as newer than 5.9.0, which a text comparison
    // would reverse.
    if (have.isNull() || need.isNull() || have >= need)
        return true;
    const QString text =
        QStringLiteral("Your version of the Qt libraries (") + runtime + QStringLiteral(") ") +
        QStringLiteral("is outdated. Refer to\nthe Halvaro release notes for instructions\non "
                       "obtaining an updated version of these libraries.") +
        QStringLiteral("\n\nPress OK to continue (not recommended), or Cancel to exit");
    return TMessageReporter::Ask(TMessageReporter::Kind::Error, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel, nullptr, QStringLiteral("Error!")) == QMessageBox::Ok;
}

VersionFieldReader DefaultVersionFieldReader() {
    return [](bool engine, const QString& key) {
        return GetFileVersionString(
            engine ? QStringLiteral("zorovure_d") : QCoreApplication::applicationFilePath(), key);
    };
}

QString FormatVersionMismatch(const VersionFieldReader& reader) {
    QString text =
        QStringLiteral("Warning: The Vorta Core DLL's version is not equal to Halvaro's version.\n\n");
    text += QStringLiteral(
        "                           VORTA Core Shared Library Version  \t=>  Halvaro Executable "
        "Version\n");
    text += QString(27, QLatin1Char(' ')) + QString(68, QLatin1Char('=')) + QLatin1Char('\n');
    for (int i = 0; i < 4; ++i) {
        const QString key = QString::fromLatin1(kVersionKeys[i]);
        text += FormatVersionLine(kVersionLineFormats[i], reader(true, key), reader(false, key));
    }
    return text + QStringLiteral("\n\nPress OK to continue (not recommended), or Cancel to exit");
}

bool CheckEngineVersion(const VersionFieldReader& reader) {
    bool equal = true;
    // After the first difference && no longer calls the reader; FormatVersionMismatch reads all
    // four fields anew for its text.
    for (const char* key : kVersionKeys)
        equal = equal && reader(true, QString::fromLatin1(key)) == reader(false, QString::fromLatin1(key));
    if (equal)
        return true;
    const auto answer = TMessageReporter::Ask(TMessageReporter::Kind::Error, FormatVersionMismatch(reader),
                                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
                                              nullptr, QStringLiteral("Error!"));
    return answer == QMessageBox::Ok;
}

void CheckInstallRoot(const QString& executablePath) {
    // Only a null root starts detection. One that is empty but not null stays, and the isEmpty
    // test below then leaves the environment as it was.
    if (GetQuasmirRootVariable().isNull()) {
        const QString root = DetectInstallRoot(executablePath);
        const QByteArray line =
            QStringLiteral(
                "Warning: QUASMIR variable was not set or has been corrupted.  Setting to \"%1\"\n")
                .arg(root)
                .toUtf8();
        util_printf("%s", line.constData());
        SetQuasmirRootVariable(root);
    }
    // The engine library and the tools it starts take the root from the
    // process environment; give them the one the store holds.
    const QString root = GetQuasmirRootVariable();
    if (!root.isEmpty())
        qputenv("QUASMIR", QFile::encodeName(root));
}

void ReportInstallRoot() {
    QString root = GetQuasmirRootVariable();
    // Changes this local copy only: a stored C:\hv is reported as C:/hv.
    root.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (root.isEmpty())
        util_printf("%s", "WARNING, system variable QUASMIR not set\r\n");
    else
        util_printf("Info: system variable QUASMIR set to \"%s\"\r\n", root.toUtf8().constData());
}
