#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What the command line asks for: start-up scripts and a project, services
// that end the program before any window opens (help, clearing or resetting
// the stored settings, the device-file dump and conversion), and the warnings
// about switches nobody knows. Engine global variables named as switches are
// set while the line is walked.
class THalCmdLineInfo {
public:
    // One word of the command line without its prefix; value is the text
    // after "=" or the next word (null: none). consumedNext tells the walk
    // that the value was taken.
    void ParseSwitch(const QString& word, const QString& value, bool hadPrefix, bool& consumedNext);

    int GetScriptCount() const { return static_cast<int>(m_scripts.size()); }
    // The Tcl commands of the start-up: "restore_project_script" and the
    // project unless it is a project file (GetProjectFile), then "source"
    // and each script in command-line order. Each name is one Tcl word.
    int GetStartupCommands(QStringList& out) const;
    // The project when it names a project file (".hvp"), else empty.
    QString GetProjectFile() const;
    const QString& GetMessageText() const { return m_messageText; }
    // Sets the engine variables named on the command line again, in their
    // order: they win over the stored settings pushed at start-up.
    void ApplyEngineVariables() const;

    // Shows the usage when help was asked; TRUE when no switch was refused.
    bool Validate() const;
    void ShowUsage() const;
    static QString GetUsageText();
    // "Are you sure you want to <verb> your registry?" unless forced: TRUE for
    // Yes (or forced); cancelled is TRUE exactly for Cancel.
    bool ConfirmRegistryAction(bool& cancelled, const QString& verb) const;

    bool help = false;
    bool resetRequested = false;
    bool clearRequested = false;
    bool force = false;
    bool dumpDeviceFile = false;
    bool convertDeviceFile = false;

private:
    void SetEngineVariable(const QString& name, const QString& value, bool& consumedNext);

    QList<QPair<QString, QString>> m_variables;
    QStringList m_scripts;
    QString m_project;
    QString m_messageText;
};

// Walks the words after the program name. "-" or "--" marks a switch; a word
// that begins with "/" is a path, never a switch. A switch word holding "="
// takes the text after it as its value, any other word the next word, which
// is then skipped when the switch took it.
void WalkCommandLine(const QStringList& arguments, THalCmdLineInfo& info);
