#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The bus-bit nets of one engine view by base name, each with its bus index,
// in the engine's order; made on the first question, so that a listing that
// asks for many bit buses walks the view's nets once, not once per bus.
class BitNetIndex {
public:
    struct Bit {
        void* net = nullptr;
        int index = 0;
    };

    explicit BitNetIndex(void* view) : m_view(view) {}

    bool Covers(const void* view) const { return view == m_view; }
    // The bits whose base equals base without regard to case; empty without.
    const QList<Bit>& Find(const QString& base);

private:
    void* m_view;
    bool m_built = false;
    // Keyed by the base with each character case-folded.
    QHash<QString, QList<Bit>> m_byBase;
};
