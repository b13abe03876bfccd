#pragma once

#include <QString>

class TDalContentBase;

// A constraint record the pages exchange with the constraint API: its kind,
// the key under which a page keeps it (usually the object's dotted name) and
// the design content it describes (not owned).
class TCnsInfoBase {
public:
    enum Kind { kClock = 202, kPort = 203, kPath = 204, kModule = 205, kSignal = 205, kPin = 207 };

    TCnsInfoBase(TDalContentBase* owner, const QString& name, int kind)
        : m_kind(kind), m_name(name), m_owner(owner) {}
    virtual ~TCnsInfoBase() = default;
    TCnsInfoBase(const TCnsInfoBase&) = default;
    TCnsInfoBase& operator=(const TCnsInfoBase&) = default;

    // Appends the record's lines of the constraint report; most records have none.
    virtual void WriteReport(QString& out) const { (void)out; }

    int GetKind() const { return m_kind; }
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    TDalContentBase* GetOwner() const { return m_owner; }
    void SetOwner(TDalContentBase* owner) { m_owner = owner; }

private:
    int m_kind;
    QString m_name;
    TDalContentBase* m_owner;
};
