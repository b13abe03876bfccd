/*
 * Keeps one shared configuration object per registered language, so every caller asking for a name
 * gets the same pointer. Names must be registered before they are asked for; the file is read at
 * the first GetConfig. Reading prefers the user's copy over the installed file, while writing goes
 * only to the user's copy. Reloading changes the existing objects in place, so pointers already
 * handed out stay valid.
 */
#include "app/textviews/TLanguageManager.h"

#include "app/gui_util/TMessageReporter.h"
#include "app/registry/registry.h"
#include "app/textviews/LanguageFile.h"
#include "app/textviews/TSECEditLangConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

TLanguageManager& TLanguageManager::Instance() {
    static TLanguageManager manager;
    return manager;
}

void TLanguageManager::Register(const QString& name, const QString& fileName) {
    // Registering a name again changes its file but keeps a configuration already made, which
    // reads the new file only at the next reload.
    Entry& entry = m_entries[name];
    entry.fileName = fileName;
}

bool TLanguageManager::IsRegistered(const QString& name) const {
    return Find(name) != nullptr;
}

QStringList TLanguageManager::GetNames() const {
    QStringList names;
    for (const auto& [name, entry] : m_entries)
        names << name;
    return names;
}

const TLanguageManager::Entry* TLanguageManager::Find(const QString& name) const {
    const auto found = m_entries.find(name);
    return found == m_entries.end() ? nullptr : &found->second;
}

TSECEditLangConfig* TLanguageManager::GetConfig(const QString& name) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end())
        return nullptr;
    Entry& entry = found->second;
    if (!entry.config) {
        entry.config = std::make_unique<TSECEditLangConfig>(name);
        // The result of the read is not looked at: the entry keeps its object either way, and
        // later calls do not read the file again.
        ReadLanguageFile(GetReadPath(name), *entry.config);
    }
    return entry.config.get();
}

void TLanguageManager::ReloadAll() {
    for (auto& [name, entry] : m_entries) {
        // Languages not yet used are skipped, since their first use reads the current file anyway.
        if (!entry.config)
            continue;
        ReadLanguageFile(GetReadPath(name), *entry.config);
        entry.config->NotifyChanged();
    }
}

// Only a configuration already made can be written; for any other name this returns FALSE without
// a message.
bool TLanguageManager::WriteConfig(const QString& name) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end() || !found->second.config)
        return false;
    const QString path = GetUserPath(name);
    QString error;
    // The folder may not exist before the first save. GetReadPath is taken before writing, so the
    // first save is given the installed file as its source and later ones the user's copy.
    const bool written = QDir().mkpath(QFileInfo(path).absolutePath()) &&
                         WriteLanguageFile(path, GetReadPath(name), *found->second.config, error);
    if (!written)
        TMessageReporter::Error(QStringLiteral("Error: Problems writing file: %1").arg(path));
    return written;
}

QString TLanguageManager::GetReadPath(const QString& name) const {
    const QString user = GetUserPath(name);
    return !user.isEmpty() && QFile::exists(user) ? user : GetInstallPath(name);
}

QString TLanguageManager::GetInstallPath(const QString& name) const {
    const Entry* entry = Find(name);
    if (!entry)
        return QString();
    // An empty result means an unregistered name; a folder set by the caller replaces the install
    // root's.
    return m_dataFolder.isEmpty() ? GetDataFilePath(entry->fileName) : m_dataFolder + u'/' + entry->fileName;
}

QString TLanguageManager::GetUserPath(const QString& name) const {
    const Entry* entry = Find(name);
    return entry ? GetUserDataFolder() + u'/' + entry->fileName : QString();
}

TSECEditLangConfig* GetLanguageConfig(const QString& name) {
    return TLanguageManager::Instance().GetConfig(name);
}

void RegisterEditorLanguages() {
    static const std::pair<const char*, const char*> kLanguages[] = {
        {"default.ini", "Default"}, {"edif.ini", "EDIF Files"},       {"xnf.ini", "XNF Files"},
        {"vhdl.ini", "VHDL Files"}, {"verilog.ini", "Verilog Files"}, {"report.ini", "Report Files"},
        {"tcl.ini", "TCL Files"},
    };
    // The table lists the file first, while Register takes the name first.
    for (const auto& [file, name] : kLanguages)
        TLanguageManager::Instance().Register(QLatin1String(name), QLatin1String(file));
}

QString GetDataFilePath(const QString& name) {
    QString root = GetQuasmirRootVariable();
    // Either kind of slash at the end of the root counts, so a Windows path does not get a second
    // separator.
    if (!root.endsWith(u'/') && !root.endsWith(u'\\'))
        root += u'/';
    return root + QStringLiteral("data/") + name;
}

QString GetUserDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Dravenor/Halvaro/data");
}
