#pragma once

#include "options/TOptionBase.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// How a group's assignment takes an option from the other group of its
// class: through the value's setter (a changed value raises the flag), whole
// (value, default and flags), or by the option's kind (texts and enumerations
// through the setter, the others whole).
enum class TCopyRule { ByKind, Value, Whole };

// One entry of a group: the option (owned by the group's class), its profile
// key, its scope (1 user-wide: settings and project file; 0 project only),
// how assignment copies it and how the built-in default is assigned (none:
// the group assigns it itself).
struct TOptionDef {
    TOptionBase* option;
    QString key;
    unsigned int scope;
    TCopyRule copy;
    std::function<void()> assignBuiltIn;
};

// The options of one profile section. An empty file name means the user
// settings. The entries drive the group's work: load and save, commands,
// read-back, defaults, flags, and assignment from another group of the
// same class (entries in the same order).
class TOptionBaseClass {
public:
    explicit TOptionBaseClass(const QString& section, TCopyRule copy = TCopyRule::ByKind);
    virtual ~TOptionBaseClass();
    TOptionBaseClass(const TOptionBaseClass&) = delete;
    TOptionBaseClass& operator=(const TOptionBaseClass&) = delete;

    virtual bool ApplyToEngine(bool force);
    virtual void CommitDefaults();
    virtual bool GetCommands(QStringList& out, bool force);
    virtual void SetModified(bool flag);
    virtual bool IsModified() const;
    virtual bool ReadFromEngine();
    virtual bool ReadOptions(bool userScope, const QString& file);
    virtual bool Load(const QString& file);
    virtual void WriteOptions(bool userScope, bool reset, const QString& file);
    virtual void Save(bool reset, const QString& file);
    virtual bool LoadGlobal(const QString& file);
    virtual void SaveGlobal(bool reset, const QString& file);
    virtual bool LoadProject(const QString& file);
    virtual void SaveProject(bool reset, const QString& file);
    virtual void RegisterOptions() = 0;
    // Assigns every entry's built-in default; a group whose flag means more
    // adds to it.
    virtual void SetDefaults(bool flag);
    // Every option of the group and of the groups it owns, registered or not.
    virtual void CollectOptions(std::vector<TOptionBase*>& out);
    // Takes every option from the other group by its entry's copy rule.
    virtual void AssignFrom(const TOptionBaseClass& other);

    TOptionDef& AddOption(TOptionBase* option, const QString& key, unsigned int scope);
    // Also records the built-in default, assigned with the option's setter.
    template <typename Option, typename Value>
    TOptionDef& AddOption(Option* option, const QString& key, unsigned int scope, Value builtIn) {
        TOptionDef& entry = AddOption(option, key, scope);
        entry.assignBuiltIn = [option, builtIn] { option->SetValue(builtIn); };
        return entry;
    }
    const QString& GetSection() const { return m_section; }
    const std::vector<TOptionDef>* GetEntries() const { return m_entries.get(); }

private:
    std::unique_ptr<std::vector<TOptionDef>> m_entries;
    QString m_section;
    TCopyRule m_copy;
};
