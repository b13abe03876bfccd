// The catalogue's maintenance files: the export as devices.ini and the
// conversion of the old one-line-per-technology device file.

#include "app/gui_util/StringLists.h"
#include "app/gui_util/TFileChooser.h"
#include "app/gui_util/TMessageReporter.h"
#include "options/TDeviceCatalogue.h"

#include <QFile>

namespace {

const QString kIniFilters = QStringLiteral("Ini Files (*.ini);;All Files (*)");

TFileRequest IniFileRequest(TFileRequest::Mode mode) {
    TFileRequest request;
    request.mode = mode;
    request.filters = kIniFilters.split(QStringLiteral(";;"));
    request.defaultSuffix = QStringLiteral("ini");
    return request;
}

QString ChooseIniFile(TFileRequest::Mode mode) {
    const QStringList chosen = TFileChooser::Ask(IniFileRequest(mode));
    return chosen.isEmpty() ? QString() : chosen.first();
}

// The text between a field's first and last character (its quotes).
QString FieldText(const QString& field) {
    return field.size() >= 2 ? field.mid(1, field.size() - 2) : QString();
}

// A technology of the old device file: 11 fields with an INI_FILE of its
// own, 9 or 10 where the library name serves as INI_FILE.
std::unique_ptr<TTechObject> RecordOfOldLine(const QStringList& fields) {
    const bool ownIniFile = fields.size() == 11;
    const int shift = ownIniFile ? 1 : 0;
    auto record = std::make_unique<TTechObject>();
    record->manufacturer = FieldText(fields[0]);
    record->family = FieldText(fields[1]);
    record->libraryName = FieldText(fields[2]);
    record->symbolLibrary = FieldText(fields[3]);
    record->iniFile = ownIniFile ? FieldText(fields[4]) : record->libraryName;
    const QString type = FieldText(fields[4 + shift]);
    const bool fpga = type.compare(QLatin1String("FPGA"), Qt::CaseInsensitive) == 0;
    record->type = fpga ? TTechObject::kFpga : TTechObject::kAsic;
    record->form = fpga ? kFormFpga : kFormAsic;
    const QString direction = FieldText(fields[5 + shift]);
    if (direction.compare(QLatin1String("SOURCE"), Qt::CaseInsensitive) == 0)
        record->direction = TTechObject::kSource;
    else if (direction.startsWith(QLatin1String("DEST"), Qt::CaseInsensitive))
        record->direction = TTechObject::kDest;
    else
        record->direction = TTechObject::kBoth;
    record->vendorName = FieldText(fields[6 + shift]);
    record->contact = FieldText(fields[7 + shift]);
    record->htmlPage = FieldText(fields[8 + shift]);
    record->numberOfPasses = 4;
    return record;
}

} // namespace

bool TDeviceCatalogue::WriteCatalogue(const QString& path) {
    if (path.isEmpty())
        return false;
    TIniSectionTable sections;
    QStringList keys;
    for (const TTechObject* record : GetTechnologies()) {
        keys.append(record->GetKey());
        sections.insert(record->GetKey(), record->WriteSection());
    }
    SortStringArray(keys, false, false);
    TIniKeyTable devices;
    for (qsizetype i = 0; i < keys.size(); ++i)
        devices.insert(QStringLiteral("DEVICE_%1").arg(i), keys[i]);
    sections.insert(QStringLiteral("DEVICES"), devices);
    return WriteIniFile(path, sections, true, QStringLiteral("DEVICES"));
}

bool TDeviceCatalogue::ExportCatalogue() {
    EnsureLoadedInBatch();
    return WriteCatalogue(ChooseIniFile(TFileRequest::Mode::Save));
}

bool TDeviceCatalogue::ConvertDeviceFile(int firstId, const QString& path, QString& error) {
    error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringList lines;
    SplitString(QString::fromUtf8(file.readAll()), lines, QLatin1Char('\n'), true, false, true);
    int registered = 0;
    for (qsizetype number = 1; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // Every field is quoted; a quote ends its piece, so only the empty
        // texts between a quote and the next comma are dropped.
        QStringList fields;
        SplitString(line, fields, QLatin1Char(','), true, true, true);
        if (fields.size() < 9 || fields.size() > 11) {
            error = QStringLiteral("Error: Reading device file at line %1\n").arg(number);
            continue;
        }
        Register(RecordOfOldLine(fields), firstId + registered);
        ++registered;
    }
    return true;
}

bool TDeviceCatalogue::ConvertDeviceFileInPlace() {
    const QString path = ChooseIniFile(TFileRequest::Mode::OpenOne);
    if (path.isEmpty())
        return false;
    QString error;
    if (!ConvertDeviceFile(kFirstId, path, error)) {
        TMessageReporter::Error(QStringLiteral("Error: Cannot read the device file \"") + path +
                                QStringLiteral("\"."));
        return false;
    }
    // The old file is kept under its name with ".old"; an existing backup is
    // never replaced, and nothing is written without one.
    QFile old(path);
    if (!old.rename(path + QStringLiteral(".old"))) {
        const QString reason =
            QFile::exists(path) ? QStringLiteral("Generic message.") : QStringLiteral("File not found.");
        TMessageReporter::Error(QStringLiteral("Cannot backup ") + path + QStringLiteral(" because ") +
                                reason);
        return false;
    }
    return WriteCatalogue(path);
}
