/*
 * Gives a test its own install root on disk and a device catalogue that looks there for its files.
 * SetUp puts that catalogue in use through an Installation object, and the write helpers fill the
 * root's lib directory. Files have to be in place before the first question to the catalogue.
 */
#include "catalogue_fixture.h"

#include <QDir>
#include <QFile>
#include <QSet>

void CatalogueTest::SetUp() {
    OptionTest::SetUp();
    root = Scratch(QStringLiteral("root"));
    QDir().mkpath(root + QStringLiteral("/lib"));
    // The lambda reads root when it is called, so a test that changes root later changes what the
    // catalogue sees.
    m_catalogue = std::make_unique<TDeviceCatalogue>([this] { return root; });
    m_installation = std::make_unique<TDeviceCatalogue::Installation>(*m_catalogue);
}

void CatalogueTest::TearDown() {
    // The installation was built on a reference to the catalogue, so it has to go first.
    m_installation.reset();
    m_catalogue.reset();
    OptionTest::TearDown();
}

QString CatalogueTest::WriteLib(const QString& name, const QByteArray& text) const {
    const QString path = Scratch(QStringLiteral("root/lib/")) + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
    return path;
}

void CatalogueTest::WriteDevices(const QList<QPair<QString, Keys>>& sections, bool installLibraries) const {
    QByteArray text = "[DEVICES]\n";
    // Sections may share a library; the set keeps its file from being written again for each of
    // them.
    QSet<QString> installed;
    for (qsizetype i = 0; i < sections.size(); ++i)
        text += QStringLiteral("DEVICE_%1=%2\n").arg(i).arg(sections[i].first).toUtf8();
    for (const auto& [name, keys] : sections) {
        text += "\n[" + name.toUtf8() + "]\n";
        for (const auto& [key, value] : keys) {
            text += (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
            if (installLibraries && key == QLatin1String("LIBRARY_NAME") && !installed.contains(value)) {
                InstallLibrary(value);
                installed.insert(value);
            }
        }
    }
    WriteLib(QStringLiteral("devices.ini"), text);
}

CatalogueTest::Keys CatalogueTest::Technology(const QString& manufacturer, const QString& family,
                                              const QString& library, const Keys& more) {
    Keys keys{{QStringLiteral("MANUFACTURER"), manufacturer},
              {QStringLiteral("FAMILY"), family},
              {QStringLiteral("LIBRARY_NAME"), library},
              {QStringLiteral("INI_FILE"), library}};
    return keys + more;
}

TDeviceCatalogue& CatalogueTest::Catalogue() {
    return *m_catalogue;
}
