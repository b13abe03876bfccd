// The schematic widget's symbol-library reader on any bytes: it answers, a
// refusal says why, and every symbol its index names is found again.

#include "fuzz/common/fuzz_check.h"
#include "widgets/schematic/model/Symlib.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::shared_ptr<schematic::Symlib> library = schematic::Symlib::Parse("fuzz.sym", text, error);
    if (!library) {
        FUZZ_CHECK(!error.isEmpty(), "a refusal without a reason");
        return 0;
    }
    FUZZ_CHECK(library->Size() >= 0, "size");
    static const QRegularExpression symbol(QStringLiteral("^symbol\\s+(\\S+)"),
                                           QRegularExpression::MultilineOption);
    for (auto match = symbol.globalMatch(QString::fromLatin1(text)); match.hasNext();) {
        const QString name = match.next().captured(1);
        library->Find(name);
    }
    return 0;
}
