#pragma once

#include <QString>

// One setting: the engine (Tcl) global variable it mirrors, a typed value with
// a default, and whether the user changed it. It builds the "set" command
// that tells the engine, reads the engine's value back and stores its value
// as text in the user settings or in a project file (an empty file name means
// the user settings).
class TOptionBase {
public:
    explicit TOptionBase(const QString& name = QString());
    virtual ~TOptionBase() = default;
    TOptionBase(const TOptionBase&) = default;
    TOptionBase& operator=(const TOptionBase&) = default;

    virtual void GetText(QString& out) const = 0;
    virtual bool SetText(const QString& text) = 0;
    QString GetText() const;
    virtual void GetSetCommand(QString& out, bool force) const;
    QString GetSetCommand(bool force) const;
    virtual void SetVariable(const QString& name, const QString& value);
    virtual void Apply(bool force);
    virtual bool IsSameText(const QString& a, const QString& b) const;
    virtual bool IsEqualTo(const QString& text) const;
    virtual bool ReadFromEngine();
    virtual void ResetToDefault() {}
    virtual void TakeAsDefault() {}
    virtual void SaveProfile(const QString& section, const QString& key, const QString& file);
    virtual bool LoadProfile(const QString& section, const QString& key, const QString& file);
    virtual bool SkipWhenEmpty() const { return false; }
    virtual QString GetEmptyText() const;
    // The word of a non-empty text in the "set" command.
    virtual QString GetValueWord(const QString& text) const;
    virtual bool WriteProfile(const QString& section, const QString& key, const QString& file) = 0;
    virtual void ReadProfile(const QString& section, const QString& key, const QString& file) = 0;
    // Assignment from an option of the same kind (its group's twin): the
    // value through the setter rules, or whole (value, default and flags).
    virtual void AssignValue(const TOptionBase& other) = 0;
    virtual void AssignWhole(const TOptionBase& other) = 0;
    // Whether a group's assignment takes this kind through its setter unless
    // the group says otherwise (texts and enumerations do).
    virtual bool IsAssignedByValue() const { return false; }

    void SetModified(bool flag) { m_modified = flag; }
    bool IsModified() const { return m_modified; }
    bool HasDefault() const { return m_hasDefault; }
    const QString& GetName() const { return m_name; }

    QString BuildSetCommand(const QString& name, const QString& value, bool force) const;
    bool NeedsSetCommand(const QString& name, const QString& value) const;
    bool WriteProfileText(const QString& section, const QString& key, const QString& text,
                          const QString& file);
    QString ReadProfileText(const QString& section, const QString& key, const QString& defaultText,
                            const QString& file);

protected:
    // The setter rules' bookkeeping after a value changed: the first value ever
    // assigned also becomes the default.
    bool TakeFirstAsDefault();
    void CopyFlags(const TOptionBase& other) {
        m_modified = other.m_modified;
        m_hasDefault = other.m_hasDefault;
    }

    QString m_name;
    bool m_modified = false;
    bool m_hasDefault = false;
};

// "set name value" with the value as one safe Tcl word (an empty value as a
// pair of double quotes), run at once without comparing with the engine.
void RunSetCommand(const QString& name, const QString& value);
void RunSetCommand(const QString& name, const QString& value, bool force);
// The Tcl global's text; unset and the exact text "not set" give the empty text.
void GetEngineVariableText(const QString& name, QString& out);
void GetEngineVariable(const QString& name, QString& out);
// The Tcl global's text, or a null text when unset.
QString ReadTclGlobal(const QString& name);
// The Tcl global gui_verbose asks for every option to be sent.
bool IsGuiVerbose();
