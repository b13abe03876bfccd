#pragma once

// A technology catalogue over a fixture install root of its own, in use
// (static queries, option groups, the file list's menu) for the test.

#include "option_fixture.h"
#include "options/TDeviceCatalogue.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <memory>

class CatalogueTest : public OptionTest {
public:
    using Keys = QList<QPair<QString, QString>>;

protected:
    void SetUp() override;
    void TearDown() override;

    // Writes lib/<name> under the fixture root.
    QString WriteLib(const QString& name, const QByteArray& text) const;
    // lib/<library>.syn: the technology's library is installed.
    void InstallLibrary(const QString& library) const { WriteLib(library + QStringLiteral(".syn"), "#\n"); }
    // A devices.ini of these sections, listed under DEVICES in this order,
    // with the library of each installed unless told otherwise.
    void WriteDevices(const QList<QPair<QString, Keys>>& sections, bool installLibraries = true) const;
    // The keys of a technology section.
    static Keys Technology(const QString& manufacturer, const QString& family, const QString& library,
                           const Keys& more = {});

    // The fixture's catalogue, in use from the start of the test; it reads
    // its files at the first question.
    TDeviceCatalogue& Catalogue();
    // The root as the catalogue sees it (empty for a root that is unset).
    QString root;

private:
    std::unique_ptr<TDeviceCatalogue> m_catalogue;
    std::unique_ptr<TDeviceCatalogue::Installation> m_installation;
};
