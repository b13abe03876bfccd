#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The HDL units of a read design as the engine lists them ("list_design -hdl"):
// groups such as "{entity work.top} {module work.cnt}
// {Configuration work.cfg_a work.top} {Architecture work.top.rtl}".
class THdlUnits {
public:
    struct TUnit {
        QString name;     // the part after the last "."
        QString fullName; // library "." unit
        bool vhdl = false;
    };

    // The engine's answer when nothing was analysed yet.
    static bool IsNothingRead(const QString& result);
    // Entities (VHDL) and modules (Verilog) in the order listed.
    static QList<TUnit> Units(const QString& result);
    // The architectures of the entity with that full name.
    static QStringList Architectures(const QString& result, const QString& entityFullName);
    // Every word after "Configuration" in the configuration groups.
    static QStringList Configurations(const QString& result);

private:
    // The words of each group, the group's braces taken away.
    static QList<QStringList> Groups(const QString& result);
};
