/*
 * Turns the words of the command line into scripts, a project, flags, engine variables and warning
 * text. WalkCommandLine offers each word a possible value, and ParseSwitch decides by the name
 * whether to take it and reports that through consumedNext. Engine variables are set during the
 * walk and also remembered, so that ApplyEngineVariables can set them again later. The walk has to
 * come first, since the start-up commands and Validate work from what it collected.
 */
#include "app/mainwin/THalCmdLineInfo.h"

#include "app/gui_util/TMessageReporter.h"
#include "app/gui_util/TclValueText.h"
#include "engine/api/zorovure.h"

#include <QDir>

namespace {

const char* const kUsageLines[] = {
    "usage: halvaro \n",
    "\t-script|file < file >\t\t--- The file will be sourced upon execution of Halvaro\n",
    "\t-regclear\t\t\t--- Clear out the registry. Default false\n",
    "\t-reginit\t\t\t--- Initialize the registry. Default false\n",
    "\t-force\t\t\t--- For -regclear and -reginit, do not ask questions; act in silent mode. Default false\n",
    "\t-help\t\t\t--- Bring up this dialog. Default false\n",
    "\t-dumpdevicefile\t--- Save the current device settings to an ini file\n",
    "\t-convertdevicefile\t--- Convert an old format device.ini file to the new format\n",
    "\t-<global_variable>=<value>\t--- Set any Halvaro <global variable> to <value>\n",
};

// The switch word and whether a prefix marked it: "-" or "--", never "/".
QString StripPrefix(const QString& word, bool& hadPrefix) {
    // "--" is tested before "-", because a word with two dashes begins with one as well.
    const qsizetype dashes = word.startsWith(QLatin1String("--")) ? 2
                             : word.startsWith(QLatin1Char('-'))  ? 1
                                                                  : 0;
    // A lone "-" or "--" has no name after it, so it comes back unchanged and counts as
    // unprefixed.
    hadPrefix = dashes > 0 && word.size() > dashes;
    return hadPrefix ? word.mid(dashes) : word;
}

// A path of the command line names a file of the folder the program was
// started in, whatever folder a project enters later.
QString FromStartFolder(const QString& path) {
    // The current folder is read during the walk, so the walk must run before anything changes it.
    // An empty path stays empty instead of being joined to the folder.
    return path.isEmpty() ? path : QDir::current().absoluteFilePath(path);
}

} // namespace

void WalkCommandLine(const QStringList& arguments, THalCmdLineInfo& info) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString word = arguments[i];
        QString value;
        // The first "=" splits the word: "-a=b=c" gives "-a" and the value "b=c".
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            value = word.mid(equals + 1);
            word.truncate(equals);
        } else if (i + 1 < arguments.size()) {
            value = arguments[i + 1];
        }
        bool hadPrefix = false;
        const QString name = StripPrefix(word, hadPrefix);
        bool consumedNext = false;
        info.ParseSwitch(name, value, hadPrefix, consumedNext);
        // A value after "=" came out of the word itself, so "-file=a.tcl -help" must not skip
        // "-help" although the switch took its value.
        if (consumedNext && equals < 0)
            ++i;
    }
}

void THalCmdLineInfo::ParseSwitch(const QString& word, const QString& value, bool hadPrefix,
                                  bool& consumedNext) {
    consumedNext = false;
    const QString name = word.toLower();
    // Tested ahead of the prefix check, so "script a.tcl" works without a dash too.
    if (name == QLatin1String("script") || name == QLatin1String("file")) {
        // A missing value still adds an entry, an empty one, which GetScriptCount counts.
        m_scripts.append(value.isNull() ? QString(QLatin1String("")) : FromStartFolder(value));
        consumedNext = true;
        return;
    }
    if (name == QLatin1String("project")) {
        // A later project replaces an earlier one, whereas scripts add up.
        m_project = FromStartFolder(value);
        consumedNext = true;
        return;
    }
    if (!hadPrefix)
        return;
    // The two arrays are matched by index: "reginit" is entry 1 and sets resetRequested. A new
    // flag needs an entry at the same place in both, and a higher loop bound.
    bool* const flags[] = {&clearRequested, &resetRequested, &force,
                           &help,           &dumpDeviceFile, &convertDeviceFile};
    const char* const names[] = {"regclear", "reginit",        "force",
                                 "help",     "dumpdevicefile", "convertdevicefile"};
    for (int i = 0; i < 6; ++i) {
        if (name == QLatin1String(names[i])) {
            *flags[i] = true;
            // consumedNext stays false, so in "-regclear -force" the second word is walked as a
            // switch of its own.
            return;
        }
    }
    if (is_global_variable(name.toUtf8().constData())) {
        SetEngineVariable(name, value, consumedNext);
        return;
    }
    // A non-empty text makes Validate return false. The offered value is not taken; the walk goes
    // on with it as the next word.
    m_messageText += QStringLiteral("Warning: Invalid command line switch \"-%1\"").arg(word);
}

void THalCmdLineInfo::SetEngineVariable(const QString& name, const QString& value, bool& consumedNext) {
    // An empty value takes nothing, and the variable becomes TRUE. The value "5" is taken and
    // stored as given, except that for "log" it is made a path from the start folder.
    consumedNext = !value.isEmpty();
    const QString given = name == QLatin1String("log") ? FromStartFolder(value) : value;
    m_variables.append({name, given.isEmpty() ? QStringLiteral("TRUE") : given});
    set_global_unknown(0, name.toUtf8().constData(), m_variables.last().second.toUtf8().constData());
}

void THalCmdLineInfo::ApplyEngineVariables() const {
    for (const auto& [name, value] : m_variables)
        set_global_unknown(0, name.toUtf8().constData(), value.toUtf8().constData());
}

int THalCmdLineInfo::GetStartupCommands(QStringList& out) const {
    if (!m_project.isEmpty() && GetProjectFile().isEmpty())
        out.append(QStringLiteral("restore_project_script ") + TclValueText(m_project));
    for (const QString& script : m_scripts)
        out.append(QStringLiteral("source ") + TclValueText(script));
    // Counts the whole list, including what the caller had in it before.
    return static_cast<int>(out.size());
}

QString THalCmdLineInfo::GetProjectFile() const {
    return m_project.endsWith(QLatin1String(".hvp"), Qt::CaseInsensitive) ? m_project : QString();
}

bool THalCmdLineInfo::Validate() const {
    if (help)
        ShowUsage();
    return m_messageText.isEmpty();
}

QString THalCmdLineInfo::GetUsageText() {
    QString text;
    for (const char* line : kUsageLines)
        text += QLatin1String(line);
    return text;
}

void THalCmdLineInfo::ShowUsage() const {
    TMessageReporter::Information(GetUsageText());
}

bool THalCmdLineInfo::ConfirmRegistryAction(bool& cancelled, const QString& verb) const {
    cancelled = false;
    if (force)
        return true;
    const QMessageBox::StandardButton answer =
        TMessageReporter::Question(QStringLiteral("Are you sure you want to %1 your registry?").arg(verb),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    cancelled = answer == QMessageBox::Cancel;
    // No and Cancel both return false; cancelled is what tells them apart.
    return answer == QMessageBox::Yes;
}
