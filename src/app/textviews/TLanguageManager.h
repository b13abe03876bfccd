#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class TSECEditLangConfig;

// The process's language configurations by name. Each registered name is
// bound to a file of the install root's data folder; its configuration is
// made and read on first use and then shared by every text model of that
// language. The user's changes go to a copy of the file in the user's
// configuration folder, which is read before the install's from then on, so
// a read-only install keeps working.
class TLanguageManager {
public:
    static TLanguageManager& Instance();

    void Register(const QString& name, const QString& fileName);
    bool IsRegistered(const QString& name) const;
    QStringList GetNames() const;

    // The configuration of the name, read on first use; NULL for a name never
    // registered.
    TSECEditLangConfig* GetConfig(const QString& name);
    // Reads every configuration made so far again, in place, and tells its windows.
    void ReloadAll();

    // Writes the configuration of the name to the user's copy. On failure the
    // user reads "Error: Problems writing file: <path>" and the change stays
    // for this run; FALSE.
    bool WriteConfig(const QString& name);

    // The file the name reads: the user's copy when there is one, else the install's.
    QString GetReadPath(const QString& name) const;
    QString GetInstallPath(const QString& name) const;
    QString GetUserPath(const QString& name) const;
    // The folder of the install's files; empty means the install root's "data".
    void SetDataFolder(const QString& folder) { m_dataFolder = folder; }

private:
    struct Entry {
        QString fileName;
        std::unique_ptr<TSECEditLangConfig> config;
    };
    const Entry* Find(const QString& name) const;

    std::map<QString, Entry> m_entries;
    QString m_dataFolder;
};

// The configuration of the name (TLanguageManager::GetConfig).
TSECEditLangConfig* GetLanguageConfig(const QString& name);
// Registers the seven configurations the program ships: "Default",
// "EDIF Files", "XNF Files", "VHDL Files", "Verilog Files", "Report Files"
// and "TCL Files".
void RegisterEditorLanguages();
// A file of the install root's data folder: the root, "/" unless it ends in
// one, "data/" and the name.
QString GetDataFilePath(const QString& name);
// The folder of the user's own copies of data files.
QString GetUserDataFolder();
