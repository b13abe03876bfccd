// The schematic widget's command language on any text, one command a line,
// as the schematic viewer sends it: every command answers (no crash, no
// hang), and the document still takes a module and lists it afterwards.

#include "common/test_environment.h"
#include "fuzz/common/fuzz_check.h"
#include "widgets/schematic/model/CommandInterpreter.h"
#include "widgets/schematic/model/Document.h"

#include <QCoreApplication>
#include <QDir>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    QDir::setCurrent(QString::fromStdString(halvaro_test::MakeScratchDir("widget-commands-fuzz")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    schematic::Document document;
    schematic::CommandInterpreter interpreter(document);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& line : text.split(u'\n'))
        interpreter.Run(line);
    FUZZ_CHECK(interpreter.Run(QStringLiteral("module new fuzz_after")).ok, "a new module after the input");
    FUZZ_CHECK(document.Find(QStringLiteral("fuzz_after")) != nullptr, "the module made last is not listed");
    return 0;
}
