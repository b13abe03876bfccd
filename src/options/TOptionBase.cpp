/*
 * Carries a setting between the option, the engine's Tcl variables and the profile. Apply asks
 * GetSetCommand for a command, which BuildSetCommand makes unless NeedsSetCommand finds it
 * pointless, and runs it if it is not empty. ReadFromEngine goes the other way and feeds the
 * variable's text to SetText. Derived types steer this through virtual methods such as GetText,
 * IsSameText and GetEmptyText.
 */
#include "options/TOptionBase.h"

#include "app/gui_util/TclGlobals.h"
#include "app/gui_util/TclValueText.h"
#include "engine/api/zorovure.h"
#include "options/ProfileStore.h"
#include "options/TOptionEnvironment.h"

namespace {

const QString kNotSet = QStringLiteral("not set");

// The word is inserted as it stands, so callers must already have quoted it for Tcl.
QString CommandText(const QString& name, const QString& word) {
    return QStringLiteral("set ") + name + QLatin1Char(' ') + word;
}

} // namespace

QString ReadTclGlobal(const QString& name) {
    return GetTclGlobal(TOptionEnvironment::Current().GetInterp(), name);
}

bool IsGuiVerbose() {
    const QString verbose = ReadTclGlobal(QStringLiteral("gui_verbose"));
    // "true" counts in any letter case, besides "1"; other values, such as "yes", do not.
    return verbose.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || verbose == QLatin1String("1");
}

void GetEngineVariableText(const QString& name, QString& out) {
    out = ReadTclGlobal(name);
    // An unset variable arrives as a null text and leaves as an empty, non-null one. The match
    // with "not set" is exact here, while ReadFromEngine ignores letter case.
    if (out.isNull() || out == kNotSet)
        out = QString(QLatin1String(""));
}

void GetEngineVariable(const QString& name, QString& out) {
    GetEngineVariableText(name, out);
}

void RunSetCommand(const QString& name, const QString& value) {
    // An empty value needs explicit quotes: in Tcl, "set name" without a value reads the variable
    // instead of writing it.
    TOptionEnvironment::Current().ExecuteCommand(
        CommandText(name, value.isEmpty() ? QStringLiteral("\"\"") : TclValueText(value)), false);
}

void RunSetCommand(const QString& name, const QString& value, bool) {
    RunSetCommand(name, value);
}

TOptionBase::TOptionBase(const QString& name) : m_name(name) {}

QString TOptionBase::GetText() const {
    QString text;
    GetText(text);
    return text;
}

void TOptionBase::GetSetCommand(QString& out, bool force) const {
    out = BuildSetCommand(m_name, GetText(), force);
}

QString TOptionBase::GetSetCommand(bool force) const {
    QString command;
    GetSetCommand(command, force);
    return command;
}

void TOptionBase::SetVariable(const QString& name, const QString& value) {
    // Unlike BuildSetCommand, this does not ask whether the engine knows the variable.
    if (NeedsSetCommand(name, value))
        RunSetCommand(name, value);
}

void TOptionBase::Apply(bool force) {
    const QString command = GetSetCommand(force);
    if (!command.isEmpty())
        TOptionEnvironment::Current().ExecuteCommand(command, false);
}

bool TOptionBase::IsSameText(const QString& a, const QString& b) const {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool TOptionBase::IsEqualTo(const QString& text) const {
    return IsSameText(GetText(), text);
}

bool TOptionBase::ReadFromEngine() {
    // An option without a variable has nothing to read, which counts as success.
    if (m_name.isEmpty())
        return true;
    const QString text = ReadTclGlobal(m_name);
    // An unset or empty variable leaves the option's present value alone.
    if (text.isEmpty() || text.compare(kNotSet, Qt::CaseInsensitive) == 0)
        return true;
    return SetText(text);
}

void TOptionBase::SaveProfile(const QString& section, const QString& key, const QString& file) {
    WriteProfile(section, key, file);
}

bool TOptionBase::LoadProfile(const QString& section, const QString& key, const QString& file) {
    ReadProfile(section, key, file);
    return true;
}

QString TOptionBase::GetEmptyText() const {
    return QStringLiteral("\"\"");
}

QString TOptionBase::GetValueWord(const QString& text) const {
    return TclValueText(text);
}

QString TOptionBase::BuildSetCommand(const QString& name, const QString& value, bool force) const {
    // Without force, a name that is not a global variable of the engine gives no command.
    if (!force && !is_global_variable(name.toUtf8().constData()))
        return QString();
    // Force does not skip this test: a value the engine already holds still gives no command
    // unless gui_verbose is on.
    if (!NeedsSetCommand(name, value))
        return QString();
    return CommandText(name, value.isEmpty() ? GetEmptyText() : GetValueWord(value));
}

bool TOptionBase::NeedsSetCommand(const QString& name, const QString& value) const {
    if (name.isEmpty())
        return false;
    // Tested before gui_verbose, so an option that skips empty values stays silent even in verbose
    // mode.
    if (SkipWhenEmpty() && value.isEmpty())
        return false;
    if (IsGuiVerbose())
        return true;
    QString current;
    GetEngineVariableText(name, current);
    // The comparison is virtual, so types decide what is equal; TIntOption, for example, accepts a
    // scaled and an unscaled number as the same.
    return !IsSameText(value, current);
}

bool TOptionBase::WriteProfileText(const QString& section, const QString& key, const QString& text,
                                   const QString& file) {
    m_modified = false;
    return profilestore::WriteText(section, key, text, file);
}

QString TOptionBase::ReadProfileText(const QString& section, const QString& key, const QString& defaultText,
                                     const QString& file) {
    // Cleared before the caller takes the text; a caller that then goes through TakeFirstAsDefault
    // raises the flag again.
    m_modified = false;
    return profilestore::ReadText(section, key, defaultText, file);
}

bool TOptionBase::TakeFirstAsDefault() {
    m_modified = true;
    // True tells the caller to copy its value into the default, which happens once; the modified
    // flag is raised on each call.
    if (m_hasDefault)
        return false;
    m_hasDefault = true;
    return true;
}
