/*
 * Answers technology questions from a small fixed table. The constructor puts the object in the
 * global catalogue slot and the destructor puts back the one it displaced, so nested instances
 * must end in reverse order of creation. The queries lower the manufacturer name, look it up in
 * one map and ignore the second argument.
 */
#pragma once

#include "options/TDeviceOptions.h"

#include <QMap>

// A catalogue of a few technologies by manufacturer: kind, library and
// place-and-route group. Installs itself while it lives.
class FakeCatalogue : public TTechnologyCatalogue {
public:
    enum class Kind { Asic, Fpga, Cpld };
    struct Technology {
        Kind kind;
        QString library;
        // -1 means no group, which is also the answer for an unknown manufacturer.
        int pnrGroup;
    };

    FakeCatalogue() : m_previous(TTechnologyCatalogue::Install(this)) {
        m_technologies.insert(QStringLiteral("asicco"), {Kind::Asic, QStringLiteral("asic_lib"), -1});
        m_technologies.insert(QStringLiteral("xilinx"), {Kind::Fpga, QStringLiteral("xcv"), 2});
        m_technologies.insert(QStringLiteral("altera"), {Kind::Cpld, QStringLiteral("max7k"), 0});
    }
    ~FakeCatalogue() override { TTechnologyCatalogue::Install(m_previous); }

    bool IsAsic(const QString& m, const QString&) override { return Is(m, Kind::Asic); }
    bool IsFpga(const QString& m, const QString&) override { return Is(m, Kind::Fpga); }
    bool IsCpld(const QString& m, const QString&) override { return Is(m, Kind::Cpld); }
    QString GetLibraryName(const QString& m, const QString&) override {
        return m_technologies.value(m.toLower()).library;
    }
    int GetPnrOptionGroup(const QString& m, const QString&) override {
        return m_technologies.contains(m.toLower()) ? m_technologies.value(m.toLower()).pnrGroup : -1;
    }

private:
    bool Is(const QString& m, Kind kind) const {
        // The contains test is needed: value() on a missing key gives a zeroed Technology whose
        // kind is Asic, so an unknown name would count as an ASIC.
        return m_technologies.contains(m.toLower()) && m_technologies.value(m.toLower()).kind == kind;
    }

    QMap<QString, Technology> m_technologies;
    TTechnologyCatalogue* m_previous;
};
