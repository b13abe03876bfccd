#pragma once

#include <QObject>
#include <QPointer>

// A pointer to an interface whose object may be deleted meanwhile: when the
// object is a QObject, Get answers NULL once it is gone. Other objects are
// the owner's to keep alive.
template <class Interface> class TGuardedPtr {
public:
    explicit TGuardedPtr(Interface* target)
        : m_target(target), m_guard(dynamic_cast<QObject*>(target)), m_guarded(!m_guard.isNull()) {}

    Interface* Get() const { return m_guarded && m_guard.isNull() ? nullptr : m_target; }

private:
    Interface* m_target;
    QPointer<QObject> m_guard;
    bool m_guarded;
};
