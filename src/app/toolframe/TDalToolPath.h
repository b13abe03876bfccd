#pragma once

#include <QString>

// A tool name: a kind, "::" and a name ("Browser::/work/top/INTERFACE").
class TDalToolPath {
public:
    // Split at the first "::" that follows at least one character; without
    // one the whole text is the name and the kind stays empty.
    explicit TDalToolPath(const QString& path);
    TDalToolPath(const QString& kind, const QString& name) : m_kind(kind), m_name(name) {}

    const QString& GetKind() const { return m_kind; }
    const QString& GetName() const { return m_name; }
    QString GetPathString() const { return m_kind + QStringLiteral("::") + m_name; }

private:
    QString m_kind;
    QString m_name;
};
