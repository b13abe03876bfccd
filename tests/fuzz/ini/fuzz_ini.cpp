// The INI layers on any text: the catalogue reader (IniFile) reads what its
// writer wrote back as it was, and the private-profile layer finds every key
// it lists and gives back, after a write to a file and a new read, every
// value it read.

#include "app/gui_util/IniFile.h"
#include "app/gui_util/TPrivateProfile.h"
#include "common/test_environment.h"
#include "fuzz/common/fuzz_check.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QTextStream>

namespace {

QString g_file;

std::string Show(const QString& text) {
    return text.toStdString();
}

void CatalogueRoundTrip(const QByteArray& bytes) {
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    TIniSectionTable read;
    QString error;
    FUZZ_CHECK(ReadIniFile(input, QStringLiteral("input"), read, error), Show(error));

    QString written;
    QTextStream stream(&written);
    for (auto section = read.cbegin(); section != read.cend(); ++section)
        FUZZ_CHECK(WriteIniSection(stream, section.key(), section.value(), true), Show(section.key()));
    stream.flush();
    QBuffer output;
    output.setData(written.toUtf8());
    output.open(QIODevice::ReadOnly);
    TIniSectionTable reread;
    FUZZ_CHECK(ReadIniFile(output, QStringLiteral("written"), reread, error), Show(error));
    FUZZ_CHECK(reread == read, Show(written));
}

struct Entry {
    QString section, key, value;
};

// Every key the profile lists, with the value a look-up gives; one entry per
// section and key (names match without case, the first one counts).
QList<Entry> Entries(const TPrivateProfile& profile) {
    QList<Entry> entries;
    QSet<QString> seen;
    for (const QString& section : profile.SectionNames()) {
        for (const QString& key : profile.Keys(section)) {
            const QString identity = section.toCaseFolded() + QChar(0) + key.toCaseFolded();
            if (seen.contains(identity))
                continue;
            seen.insert(identity);
            QString value;
            FUZZ_CHECK(profile.Lookup(section, key, value), Show("[" + section + "] " + key));
            entries.append({section, key, value});
        }
    }
    return entries;
}

void ProfileRoundTrip(const QByteArray& bytes) {
    const TPrivateProfile read(QString::fromUtf8(bytes));
    const QList<Entry> entries = Entries(read);

    TPrivateProfile written;
    for (const Entry& entry : entries)
        written.SetValue(entry.section, entry.key, entry.value);
    FUZZ_CHECK(written.Save(g_file), Show(g_file));
    TPrivateProfile reread;
    FUZZ_CHECK(reread.Load(g_file), Show(g_file));
    for (const Entry& entry : entries) {
        QString value;
        FUZZ_CHECK(reread.Lookup(entry.section, entry.key, value) && value == entry.value,
                   Show("[" + entry.section + "] " + entry.key + "=" + entry.value + "\n" + written.Text()));
    }
    // The file layer writes and reads one entry the same way.
    if (entries.isEmpty())
        return;
    const Entry& first = entries.front();
    QFile::remove(g_file);
    FUZZ_CHECK(TPrivateProfile::WritePrivateProfileString(first.section, first.key, first.value, g_file),
               Show(g_file));
    FUZZ_CHECK(TPrivateProfile::GetPrivateProfileString(first.section, first.key, QString(), g_file,
                                                        static_cast<int>(first.value.size()) + 1) ==
                   first.value,
               Show("[" + first.section + "] " + first.key));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_file =
        QString::fromStdString(halvaro_test::MakeScratchDir("ini-fuzz")) + QStringLiteral("/profile.ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CatalogueRoundTrip(bytes);
    ProfileRoundTrip(bytes);
    return 0;
}
