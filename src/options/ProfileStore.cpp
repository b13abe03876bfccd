/*
 * Routes option texts to one of three places: the in-memory batch when it holds the named file,
 * that INI file on disk otherwise, or the user's settings when the name is empty. Values are
 * encoded on the way in and decoded on the way out. The batch, the failure count and the notes are
 * shared by the whole program, so a TProfileFileBatch must live around the calls it serves and be
 * committed before it is destroyed.
 */
#include "options/ProfileStore.h"

#include "app/gui_util/ReplaceFile.h"
#include "app/gui_util/TPrivateProfile.h"
#include "app/registry/AppProfile.h"
#include "options/ProfileValueText.h"

#include <QFile>
#include <optional>

namespace {

constexpr int kValueLimit = TPrivateProfile::kDefaultSize - 1;

int writeFailures = 0;
QStringList notes;

QString EntryText(const QString& section, const QString& key, const QString& text) {
    return QLatin1Char('[') + section + QStringLiteral("] ") + key + QStringLiteral(" = ") + text;
}

struct Batch {
    QString file;
    TPrivateProfile profile;
};

std::optional<Batch> batch;

// File names are compared as exact strings, so callers must spell the path just as the batch was
// given it; another spelling goes to the disk.
bool InBatch(const QString& file) {
    return batch && !file.isEmpty() && batch->file == file;
}

// The text as the store holds it, whole; false when the entry is missing.
bool ReadStored(const QString& section, const QString& key, const QString& file, QString& stored) {
    if (InBatch(file))
        return batch->profile.Lookup(section, key, stored);
    if (!file.isEmpty()) {
        // Outside a batch each read loads the whole file again.
        TPrivateProfile profile;
        return profile.Load(file) && profile.Lookup(section, key, stored);
    }
    // No stored text holds a NUL: it is written encoded.
    const QString missing(QChar(0));
    stored = GetProfileString(section, key, missing);
    return stored != missing;
}

} // namespace

namespace profilestore {

bool WriteText(const QString& section, const QString& key, const QString& text, const QString& file) {
    // A null text would remove the entry; an empty value is still a value.
    const QString value = text.isNull() ? QStringLiteral("") : EncodeProfileValue(text);
    bool written = true;
    // In a batch a write changes only memory and counts as written; a failure to reach the disk
    // shows in Commit, not in the failure count.
    if (InBatch(file))
        batch->profile.SetValue(section, key, value);
    else
        written = ::WriteProfileText(section, key, value, file);
    if (!written)
        ++writeFailures;
    return written;
}

QString ReadText(const QString& section, const QString& key, const QString& defaultText,
                 const QString& file) {
    QString stored;
    if (!ReadStored(section, key, file, stored))
        return defaultText;
    QString value;
    // The length limit applies only to plain texts. A decoded value is returned whole, and a text
    // that merely looks encoded but does not decode is returned as it stands.
    return DecodeProfileValue(stored, value) ? value : stored.left(kValueLimit);
}

int WriteFailures() {
    return writeFailures;
}

// TArrayOption uses this as the upper bound for a stored count: a section of 3 entries whose count
// says 500 is read for at most 3 elements.
int KeyCount(const QString& section, const QString& file) {
    if (InBatch(file))
        return static_cast<int>(batch->profile.Keys(section).size());
    if (file.isEmpty())
        return static_cast<int>(GetProfileEntries(section).size());
    return static_cast<int>(TPrivateProfile::GetSectionKeys(section, file).size());
}

void NoteUnreadable(const QString& section, const QString& key, const QString& text) {
    notes.append(EntryText(section, key, text) +
                 QStringLiteral(" is not a valid value; the setting keeps its value."));
}

void NoteCountBounded(const QString& section, const QString& key, const QString& text, int bound) {
    notes.append(EntryText(section, key, text) +
                 QStringLiteral(" is more than the section holds; at most %1 entries are read.").arg(bound));
}

void NoteElementSkipped(const QString& section, const QString& key, const QString& text) {
    // An empty text is reported as missing, because a read with an empty default gives the same
    // result for both cases.
    const QString where =
        text.isEmpty()
            ? QLatin1Char('[') + section + QStringLiteral("] ") + key + QStringLiteral(" is missing")
            : EntryText(section, key, text) + QStringLiteral(" is not a valid entry");
    notes.append(where + QStringLiteral("; the list is read without it."));
}

QStringList TakeNotes() {
    QStringList taken;
    // Swapping empties the shared list, so each note is handed out once.
    taken.swap(notes);
    return taken;
}

QStringList SectionNames(const QString& file) {
    return InBatch(file) ? batch->profile.SectionNames() : TPrivateProfile::GetSectionNames(file);
}

} // namespace profilestore

TProfileFileBatch::TProfileFileBatch(const QString& file) {
    batch.emplace();
    batch->file = file;
    // A file that does not exist yet counts as loaded and starts empty; only an existing file that
    // fails to load is an error.
    m_loaded = !QFile::exists(file) || batch->profile.Load(file);
    if (!m_loaded)
        m_error = QStringLiteral("the file cannot be read");
}

TProfileFileBatch::~TProfileFileBatch() {
    batch.reset();
}

bool TProfileFileBatch::Commit() {
    // The load result is tested first, so a file that could not be read is not replaced by the
    // incomplete copy, and the load error stays in m_error.
    return m_loaded && ReplaceFileContents(batch->file, batch->profile.Text().toUtf8(), m_error);
}
