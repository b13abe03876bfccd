/*
 * Runs a group of options as one unit through a table of entries. Derived classes fill the table
 * with AddOption, and the other methods walk it in that order to build commands, read the engine,
 * load, save or copy. Each entry's scope decides whether it belongs to the user-wide or the
 * project pass. The table does not own the options, so they must live as long as the group uses
 * them.
 */
#include "options/TOptionBaseClass.h"

#include "options/TOptionEnvironment.h"

TOptionBaseClass::TOptionBaseClass(const QString& section, TCopyRule copy)
    : m_section(section), m_copy(copy) {}

TOptionBaseClass::~TOptionBaseClass() = default;

TOptionDef& TOptionBaseClass::AddOption(TOptionBase* option, const QString& key, unsigned int scope) {
    // The table is created by the first AddOption, so a null table means that nothing is
    // registered; the loops here test for that.
    if (!m_entries)
        m_entries = std::make_unique<std::vector<TOptionDef>>();
    // The entry starts with the group's copy rule, which the caller may change through the
    // returned reference. The reference holds only until the next AddOption, as the vector may
    // then reallocate.
    return m_entries->emplace_back(TOptionDef{option, key, scope, m_copy, {}});
}

bool TOptionBaseClass::ApplyToEngine(bool force) {
    QStringList commands;
    // The commands are gathered first and passed on as one list, so each was decided against the
    // engine's state before the batch runs.
    if (GetCommands(commands, force))
        TOptionEnvironment::Current().ExecuteCommands(commands, false);
    return true;
}

void TOptionBaseClass::CommitDefaults() {
    if (m_entries)
        for (const TOptionDef& entry : *m_entries)
            entry.option->TakeAsDefault();
}

// Appends to the list without clearing it, so several groups can share one. True means that the
// group has entries, not that a command was added.
bool TOptionBaseClass::GetCommands(QStringList& out, bool force) {
    if (!m_entries)
        return false;
    for (const TOptionDef& entry : *m_entries) {
        const QString command = entry.option->GetSetCommand(force);
        if (!command.isEmpty())
            out.append(command);
    }
    return true;
}

void TOptionBaseClass::SetModified(bool flag) {
    if (m_entries)
        for (const TOptionDef& entry : *m_entries)
            entry.option->SetModified(flag);
}

bool TOptionBaseClass::IsModified() const {
    if (m_entries)
        for (const TOptionDef& entry : *m_entries)
            if (entry.option->IsModified())
                return true;
    return false;
}

bool TOptionBaseClass::ReadFromEngine() {
    if (!m_entries)
        return false;
    // The result of a single option is ignored, so a text that one of them refuses does not stop
    // the rest.
    for (const TOptionDef& entry : *m_entries)
        entry.option->ReadFromEngine();
    return true;
}

bool TOptionBaseClass::ReadOptions(bool userScope, const QString& file) {
    if (!m_entries || m_section.isEmpty())
        return false;
    for (const TOptionDef& entry : *m_entries)
        if ((entry.scope != 0) == userScope)
            entry.option->LoadProfile(m_section, entry.key, file);
    return true;
}

bool TOptionBaseClass::Load(const QString& file) {
    const bool global = LoadGlobal(file);
    // Project options are read only when a file is named and the user-wide pass succeeded; with an
    // empty name they keep their values.
    if (!file.isEmpty() && global)
        return LoadProject(file);
    return global;
}

void TOptionBaseClass::WriteOptions(bool userScope, bool, const QString& file) {
    if (!m_entries || m_section.isEmpty())
        return;
    for (const TOptionDef& entry : *m_entries)
        if ((entry.scope != 0) == userScope)
            entry.option->SaveProfile(m_section, entry.key, file);
}

void TOptionBaseClass::Save(bool reset, const QString& file) {
    SaveGlobal(reset, file);
    // Without a file name only the user-wide options are saved.
    if (!file.isEmpty())
        SaveProject(reset, file);
}

bool TOptionBaseClass::LoadGlobal(const QString& file) {
    return ReadOptions(true, file);
}

void TOptionBaseClass::SaveGlobal(bool reset, const QString& file) {
    WriteOptions(true, reset, file);
}

bool TOptionBaseClass::LoadProject(const QString& file) {
    return ReadOptions(false, file);
}

void TOptionBaseClass::SaveProject(bool reset, const QString& file) {
    WriteOptions(false, reset, file);
}

void TOptionBaseClass::CollectOptions(std::vector<TOptionBase*>& out) {
    if (m_entries)
        for (const TOptionDef& entry : *m_entries)
            out.push_back(entry.option);
}

// The flag is ignored here; a derived class that must keep its paths handles it before calling
// this. Entries without a built-in value are left as they are.
void TOptionBaseClass::SetDefaults(bool) {
    if (m_entries)
        for (const TOptionDef& entry : *m_entries)
            if (entry.assignBuiltIn)
                entry.assignBuiltIn();
}

void TOptionBaseClass::AssignFrom(const TOptionBaseClass& other) {
    if (!m_entries || !other.m_entries)
        return;
    const std::vector<TOptionDef>& theirs = *other.m_entries;
    // Options are paired by position, not by key, so both groups must register the same kinds in
    // the same order. If one table is shorter, the remaining entries are left alone.
    for (size_t i = 0; i < m_entries->size() && i < theirs.size(); ++i) {
        const TOptionDef& entry = (*m_entries)[i];
        // Whole also copies the default and flags, while by value goes through the setter rules.
        // ByKind leaves the choice to the option: a kind whose IsAssignedByValue returns true
        // takes the setter.
        const bool whole = entry.copy == TCopyRule::Whole ||
                           (entry.copy == TCopyRule::ByKind && !entry.option->IsAssignedByValue());
        if (whole)
            entry.option->AssignWhole(*theirs[i].option);
        else
            entry.option->AssignValue(*theirs[i].option);
    }
}
