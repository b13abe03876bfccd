#pragma once

#include "options/TOptionBase.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One entry of a group: the option (owned by the group's class), its profile
// key and its scope (1 user-wide: settings and project file; 0 project only).
struct TOptionDef {
    TOptionBase* option;
    QString key;
    unsigned int scope;
};

// The options of one profile section. An empty file name means the user settings.
class TOptionBaseClass {
public:
    explicit TOptionBaseClass(const QString& section);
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
    virtual void SetDefaults(bool flag) = 0;
    // Every option of the group and of the groups it owns, registered or not.
    virtual void CollectOptions(std::vector<TOptionBase*>& out);

    void AddOption(TOptionBase* option, const QString& key, unsigned int scope);
    const QString& GetSection() const { return m_section; }
    const std::vector<TOptionDef>* GetEntries() const { return m_entries.get(); }

private:
    std::unique_ptr<std::vector<TOptionDef>> m_entries;
    QString m_section;
};
