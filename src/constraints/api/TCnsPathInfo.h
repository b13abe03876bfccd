#pragma once

#include "constraints/api/TCnsInfoBase.h"

#include <QStringList>

// A false or multicycle path of the present design: full dotted names of its
// start points (none: every input or register) and end points (none: every
// output or register) and, for a multicycle path, its cycle count.
class TCnsPathInfo : public TCnsInfoBase {
public:
    // The engine's cycle count of a false path; a record of this many cycles
    // or more reads back as one.
    static constexpr int kFalsePathCycles = 10000;

    // Empty names are left out.
    TCnsPathInfo(TDalContentBase* owner, const QString& name, const QStringList& from, const QStringList& to);

    const QStringList& GetFromNames() const { return m_from; }
    const QStringList& GetToNames() const { return m_to; }
    void AddFromNames(const QStringList& names);
    void AddToNames(const QStringList& names);
    // "%d" of a multicycle path's cycles, "FALSE" for a false path.
    QString GetCyclesText() const;
    // The cycles the engine record carries.
    int GetEngineCycles() const { return m_bMulticycle ? m_nCycles : kFalsePathCycles; }

    // The dotted name of a design view under which its objects are filed,
    // as ".work.top.rtl"; empty for no design.
    static QString DesignPrefix(const TDalContentBase* design);

    bool m_bMulticycle = false;
    int m_nCycles = 0;

private:
    QStringList m_from;
    QStringList m_to;
};
