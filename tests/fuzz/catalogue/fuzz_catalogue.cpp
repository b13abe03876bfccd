// The technology catalogue's records on any devices.ini text: it answers,
// and what it keeps has a meaning: every technology has an id of the menu's
// range, its own, by which it is found again, and it is found by its
// manufacturer and family. The install's engine libraries are present (as
// empty files), so the records that name them are offered.

#include "app/gui_util/TMessageReporter.h"
#include "common/test_environment.h"
#include "fuzz/common/fuzz_check.h"
#include "options/TDeviceCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <set>

namespace {

QString g_root;

class SilentReporter : public TMessageReporter {
public:
    QMessageBox::StandardButton Report(Kind, QWidget*, const QString&, const QString&,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) override {
        return DefaultAnswer(buttons, defaultButton);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    g_root = QString::fromStdString(halvaro_test::MakeScratchDir("catalogue-fuzz"));
    QDir().mkpath(g_root + "/lib");
    const QDir installed(QStringLiteral(HALVARO_INSTALL_ROOT "/lib"));
    for (const QString& library : installed.entryList({QStringLiteral("*.syn")}, QDir::Files))
        QFile(g_root + "/lib/" + library).open(QIODevice::WriteOnly);
    static SilentReporter reporter;
    TMessageReporter::Install(&reporter);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = g_root + "/lib/devices.ini";
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), path.toStdString());
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    TDeviceCatalogue catalogue([] { return g_root; });
    QString error;
    catalogue.ReadCatalogueFile(TDeviceCatalogue::kFirstId, path, error);
    std::set<int> ids;
    for (TTechObject* technology : catalogue.GetTechnologies()) {
        const int id = technology->id;
        FUZZ_CHECK(id >= TDeviceCatalogue::kFirstId && id < TDeviceCatalogue::kClearTechnologyId,
                   std::to_string(id));
        FUZZ_CHECK(ids.insert(id).second, "two technologies share id " + std::to_string(id));
        FUZZ_CHECK(catalogue.FindTechnologyById(id) == technology, std::to_string(id));
        TTechObject* found = catalogue.FindTechnology(technology->manufacturer, technology->family);
        FUZZ_CHECK(found && found->GetKey() == technology->GetKey(), technology->GetKey().toStdString());
        catalogue.GetTechnologyTitleByIndex(id);
        catalogue.GetLibraryNameByIndex(id);
    }
    return 0;
}
