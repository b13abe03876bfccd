#pragma once

#include <QObject>
#include <QSignalBlocker>
#include <vector>

// The signals of a widget and everything in it held while a page fills its
// controls, so that a fill never looks like the user's edit.
class TFillGuard {
public:
    explicit TFillGuard(QObject* body) {
        const QList<QObject*> children = body->findChildren<QObject*>();
        m_blockers.reserve(static_cast<std::size_t>(children.size()));
        for (QObject* child : children)
            m_blockers.emplace_back(child);
    }

private:
    std::vector<QSignalBlocker> m_blockers;
};
