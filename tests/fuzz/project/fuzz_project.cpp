// The project load on any file, without a window: whatever a project file
// holds, loading it and saving it gives a file that loads and saves to the
// same bytes (save -> load -> save is a fixed point). Commands meant for the
// engine are taken and dropped; messages are answered silently.

#include "app/gui_util/TMessageReporter.h"
#include "common/test_environment.h"
#include "engine/api/zorovure.h"
#include "fuzz/common/fuzz_check.h"
#include "options/TOptionEnvironment.h"
#include "options/TOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

class DroppingEnvironment : public TOptionEnvironment {
public:
    explicit DroppingEnvironment(Tcl_Interp* interp) : m_interp(interp) {}
    Tcl_Interp* GetInterp() override { return m_interp; }
    bool ExecuteCommand(const QString&, bool) override { return true; }
    bool ExecuteCommands(const QStringList&, bool) override { return true; }
    void PrintLine(const QString&) override {}

private:
    Tcl_Interp* m_interp;
};

class SilentReporter : public TMessageReporter {
public:
    QMessageBox::StandardButton Report(Kind, QWidget*, const QString&, const QString&,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton) override {
        return DefaultAnswer(buttons, defaultButton);
    }
};

QString g_dir;

QString Path(const char* name) {
    return g_dir + QLatin1Char('/') + QLatin1String(name);
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Loads `from` into fresh options and saves them into a new file `to`.
void LoadAndSave(const QString& from, const QString& to) {
    QFile::remove(to);
    TOptions options;
    options.LoadProject(from);
    // A project names the working folder it was saved in; each load starts
    // from the same one.
    QDir::setCurrent(g_dir);
    FUZZ_CHECK(options.SaveProjectFile(to), to.toStdString());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    g_dir = QString::fromStdString(halvaro_test::MakeScratchDir("project-fuzz"));
    QDir::setCurrent(g_dir);
    Tcl_Interp* interp = Tcl_CreateInterp();
    Tcl_AppInit(interp);
    static DroppingEnvironment environment(interp);
    TOptionEnvironment::Install(&environment);
    static SilentReporter reporter;
    TMessageReporter::Install(&reporter);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = Path("input.hvp");
    {
        QFile file(input);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), input.toStdString());
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    LoadAndSave(input, Path("first.hvp"));
    LoadAndSave(Path("first.hvp"), Path("second.hvp"));
    const QByteArray first = Contents(Path("first.hvp"));
    const QByteArray second = Contents(Path("second.hvp"));
    FUZZ_CHECK(first == second, ("first save:\n" + first + "\nsecond save:\n" + second).toStdString());
    return 0;
}
