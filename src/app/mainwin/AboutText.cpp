/*
 * Puts together the About box text from facts that are gathered separately. CollectAboutFacts
 * fills in the texts and two lookup functions; the version tables are read only when
 * BuildAboutText, through BuildVersionInfoText and VersionLines, calls those functions key by key.
 * The builders use nothing but their arguments and the fixed strings and keys here.
 */
#include "app/mainwin/AboutText.h"

#include "app/gui_util/FileVersion.h"
#include "app/registry/registry.h"

#include <QCoreApplication>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
// The engine library, found among the loaded modules by its plain name.
const QString kEngineModule = QStringLiteral("zorovure_d");

// An unset lookup gives empty values, because calling an empty std::function would throw; the line
// for each key still appears.
QString VersionLines(const TVersionFieldLookup& field) {
    QString lines;
    for (const QString& key : AboutVersionKeys())
        lines +=
            QStringLiteral("\t") + key + QStringLiteral(": ") + (field ? field(key) : QString()) + kLineEnd;
    return lines;
}

} // namespace

const QStringList& AboutVersionKeys() {
    static const QStringList keys = {"CompanyName",    "FileDescription",  "FileVersion", "InternalName",
                                     "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"};
    return keys;
}

QString BuildVersionInfoText(const TVersionFieldLookup& engineField,
                             const TVersionFieldLookup& executableField) {
    return QStringLiteral("Dll Version Information: ") + kLineEnd + VersionLines(engineField) + kLineEnd +
           kLineEnd + QStringLiteral("Executable Version Information: ") + kLineEnd +
           VersionLines(executableField);
}

QString BuildAboutText(const TAboutFacts& facts) {
    // The second line drops the part it shares with the short text: "2.1" and "2.1 build 7" leave
    // " build 7" after the indent. mid cuts by length and does not compare the texts.
    QString text = QStringLiteral("Version: ") + facts.shortVersion + kLineEnd + QStringLiteral("    ") +
                   facts.longVersion.mid(facts.shortVersion.size());
    text += kLineEnd + kLineEnd;
    text += QStringLiteral("Quasmir Variable:") + kLineEnd + QStringLiteral("    ") + facts.installRoot +
            kLineEnd + kLineEnd;
    text += QStringLiteral("Registry Location:") + kLineEnd + QStringLiteral("    ") + facts.storeLocation +
            kLineEnd + kLineEnd;
    text += kLineEnd + BuildVersionInfoText(facts.engineField, facts.executableField);
    return text;
}

TAboutFacts CollectAboutFacts() {
    TAboutFacts facts;
    facts.shortVersion = GetEngineVersionText(0);
    facts.longVersion = GetEngineVersionText(1);
    facts.installRoot = GetQuasmirRootVariable();
    facts.storeLocation = GetStoreLocationText();
    facts.engineField = [](const QString& key) { return GetFileVersionString(kEngineModule, key); };
    // The path is asked for when the lookup runs, so a QCoreApplication must exist by then.
    facts.executableField = [](const QString& key) {
        return GetFileVersionString(QCoreApplication::applicationFilePath(), key);
    };
    return facts;
}
