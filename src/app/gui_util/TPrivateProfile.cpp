/*
 * Holds an INI file as a list of lines and edits those lines directly, so the lines an edit
 * doesn't touch keep their text and order. Look-ups by name go through FindSection and FindKey
 * into an index of line numbers built on demand; an edit that shifts lines must call LinesMoved,
 * or later look-ups would hit the wrong line. Copies of a profile share that index until one of
 * them drops it. The static functions load the file anew at each call and, when writing, save it
 * whole.
 */
#include "app/gui_util/TPrivateProfile.h"

#include "app/gui_util/ReplaceFile.h"
#include "app/gui_util/ValueText.h"

#include <QFile>

namespace {

// The name of a "[name]" line (leading blanks allowed), or a null text.
QString HeaderName(const QString& line) {
    const QString text = line.trimmed();
    if (!text.startsWith(u'['))
        return QString();
    const qsizetype close = text.indexOf(u']');
    return close < 0 ? text.mid(1) : text.mid(1, close - 1);
}

bool IsComment(const QString& line) {
    return line.startsWith(u';');
}

// The key of a "key=value" line, or a null text.
QString KeyOf(const QString& line) {
    // The first equals sign ends the key, so later ones belong to the value, and a commented-out
    // entry has no key.
    const qsizetype equals = line.indexOf(u'=');
    return equals < 0 || IsComment(line) ? QString() : line.left(equals);
}

} // namespace

TPrivateProfile::TPrivateProfile(const QString& text) {
    if (text.isEmpty())
        return;
    QString normalised = text;
    if (normalised.startsWith(QChar(0xFEFF))) // a byte-order mark some editors write
        normalised.remove(0, 1);
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lines = normalised.split(u'\n');
    // Text ending in a line break splits into one extra empty part; kept, it would add a blank
    // line at each load and save.
    if (m_lines.back().isEmpty())
        m_lines.removeLast();
}

bool TPrivateProfile::Load(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    *this = TPrivateProfile(QString::fromUtf8(in.readAll()));
    // A read that broke off halfway has already replaced the lines; the false result keeps
    // WritePrivateProfileString from saving them.
    return in.error() == QFileDevice::NoError;
}

QString TPrivateProfile::Text() const {
    QString text;
    for (const QString& line : m_lines)
        text += line + QLatin1String("\r\n");
    return text;
}

bool TPrivateProfile::Save(const QString& file) const {
    QString error;
    return ReplaceFileContents(file, Text().toUtf8(), error);
}

// For the lines [A], x=1, [B], y=2 the sections are a at 0 and b at 2, the ends 2 and 4, and the
// keys x at 1 under header 0 and y at 3 under header 2.
const TPrivateProfile::Index& TPrivateProfile::GetIndex() const {
    if (m_index)
        return *m_index;
    auto index = std::make_shared<Index>();
    qsizetype header = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString name = HeaderName(m_lines[i]);
        if (!name.isNull()) {
            if (header >= 0)
                index->ends.insert(header, i);
            header = i;
            const QString folded = name.toCaseFolded();
            // A repeated section name doesn't replace the first one, but its entries are filed
            // under its own header, so they don't mix with the first section's.
            if (!index->sections.contains(folded))
                index->sections.insert(folded, i);
            continue;
        }
        const QString key = header < 0 ? QString() : KeyOf(m_lines[i]);
        if (key.isNull())
            continue;
        QHash<QString, qsizetype>& keys = index->keys[header];
        const QString folded = key.toCaseFolded();
        if (!keys.contains(folded))
            keys.insert(folded, i);
    }
    if (header >= 0)
        index->ends.insert(header, m_lines.size());
    m_index = index;
    return *m_index;
}

qsizetype TPrivateProfile::FindSection(const QString& section) const {
    return GetIndex().sections.value(section.toCaseFolded(), -1);
}

qsizetype TPrivateProfile::SectionEnd(qsizetype header) const {
    return GetIndex().ends.value(header, header + 1);
}

qsizetype TPrivateProfile::FindKey(qsizetype header, const QString& key) const {
    const Index& index = GetIndex();
    const auto keys = index.keys.constFind(header);
    return keys == index.keys.cend() ? -1 : keys->value(key.toCaseFolded(), -1);
}

bool TPrivateProfile::Lookup(const QString& section, const QString& key, QString& value) const {
    const qsizetype header = FindSection(section);
    const qsizetype line = header < 0 ? -1 : FindKey(header, key);
    if (line < 0)
        return false;
    value = m_lines[line].mid(m_lines[line].indexOf(u'=') + 1);
    return true;
}

void TPrivateProfile::SetValue(const QString& section, const QString& key, const QString& value) {
    qsizetype header = FindSection(section);
    if (header < 0) {
        m_lines << u'[' + section + u']';
        m_lines << key + u'=' + value;
        LinesMoved();
        return;
    }
    const qsizetype line = FindKey(header, key);
    if (line >= 0) {
        // Keeps the file's spelling of the key. No line moves, so the index stays right, also for
        // copies sharing it.
        m_lines[line] = KeyOf(m_lines[line]) + u'=' + value;
        return;
    }
    // After the section's last entry, so the blank lines and comments before
    // the next section stay with it.
    qsizetype at = SectionEnd(header);
    // With [A] at 0, x=1 at 1, a blank at 2 and [B] at 3, at goes from 3 to 2; in a section
    // without entries it stops right below the header.
    while (at > header + 1 && (m_lines[at - 1].trimmed().isEmpty() || IsComment(m_lines[at - 1])))
        --at;
    m_lines.insert(at, key + u'=' + value);
    if (at + 1 < m_lines.size()) {
        LinesMoved();
        return;
    }
    // Added at the end of the file (a project written anew): nothing moved,
    // the index takes the new key unless a copy shares it.
    if (m_index && m_index.use_count() == 1) {
        // Extending the index here spares a rebuild for each key appended in a row; a shared index
        // must be left alone, since the copy has no such line.
        QHash<QString, qsizetype>& keys = m_index->keys[header];
        if (!keys.contains(key.toCaseFolded()))
            keys.insert(key.toCaseFolded(), at);
        m_index->ends.insert(header, at + 1);
    } else {
        LinesMoved();
    }
}

void TPrivateProfile::RemoveKey(const QString& section, const QString& key) {
    const qsizetype header = FindSection(section);
    const qsizetype line = header < 0 ? -1 : FindKey(header, key);
    if (line >= 0) {
        m_lines.removeAt(line);
        LinesMoved();
    }
}

void TPrivateProfile::RemoveSection(const QString& section) {
    const qsizetype header = FindSection(section);
    if (header >= 0) {
        // Comments and blank lines up to the next header go too; a later section of the same name
        // stays and is then the one found.
        m_lines.remove(header, SectionEnd(header) - header);
        LinesMoved();
    }
}

QStringList TPrivateProfile::SectionNames() const {
    QStringList names;
    for (const QString& line : m_lines) {
        const QString name = HeaderName(line);
        if (!name.isNull())
            names << name;
    }
    return names;
}

QStringList TPrivateProfile::Keys(const QString& section) const {
    QStringList keys;
    const qsizetype header = FindSection(section);
    if (header < 0)
        return keys;
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString key = KeyOf(m_lines[i]);
        if (!key.isNull())
            keys << key;
    }
    return keys;
}

QStringList TPrivateProfile::SectionLines(const QString& section) const {
    QStringList lines;
    const qsizetype header = FindSection(section);
    if (header < 0)
        return lines;
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (!KeyOf(m_lines[i]).isNull())
            lines << m_lines[i];
    return lines;
}

void TPrivateProfile::SetSectionLines(const QString& section, const QStringList& lines) {
    qsizetype header = FindSection(section);
    if (header < 0) {
        m_lines << u'[' + section + u']';
        m_lines << lines;
        LinesMoved();
        return;
    }
    qsizetype at = -1;
    // Going backwards, a removal shifts only lines already passed, and at ends as the first
    // entry's place: entries at 2 and 4 with a comment at 3 leave at 2, so the new lines go before
    // that comment.
    for (qsizetype i = SectionEnd(header) - 1; i > header; --i)
        if (!KeyOf(m_lines[i]).isNull()) {
            m_lines.removeAt(i);
            at = i;
        }
    if (at < 0)
        at = header + 1;
    for (const QString& line : lines)
        m_lines.insert(at++, line);
    LinesMoved();
}

QString TPrivateProfile::GetPrivateProfileString(const QString& section, const QString& key,
                                                 const QString& defaultValue, const QString& file, int size) {
    TPrivateProfile profile;
    QString value;
    if (!profile.Load(file) || !profile.Lookup(section, key, value))
        value = defaultValue;
    // One place is held back as for a terminating zero: size 4 cuts hello to hel, size 1 gives an
    // empty text. The default is cut likewise.
    return size > 0 ? value.left(size - 1) : QString();
}

int TPrivateProfile::GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue,
                                          const QString& file) {
    int value = defaultValue;
    const QString text = GetPrivateProfileString(section, key, QString(), file);
    return TextToInt(text, value) ? value : defaultValue;
}

bool TPrivateProfile::WritePrivateProfileString(const QString& section, const QString& key,
                                                const QString& value, const QString& file) {
    TPrivateProfile profile;
    // A missing file starts an empty profile, but one that exists and can't be read stops the
    // write, which would otherwise replace its contents with this single entry.
    if (QFile::exists(file) && !profile.Load(file))
        return false;
    // Null and empty differ: an empty value is written as key= with nothing after it.
    if (key.isNull())
        profile.RemoveSection(section);
    else if (value.isNull())
        profile.RemoveKey(section, key);
    else
        profile.SetValue(section, key, value);
    return profile.Save(file);
}

QStringList TPrivateProfile::GetSectionNames(const QString& file) {
    TPrivateProfile profile;
    profile.Load(file);
    return profile.SectionNames();
}

QStringList TPrivateProfile::GetSectionKeys(const QString& section, const QString& file) {
    TPrivateProfile profile;
    profile.Load(file);
    return profile.Keys(section);
}
