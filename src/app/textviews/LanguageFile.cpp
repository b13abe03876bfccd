/*
 * Carries a TSECEditLangConfig to and from the sections and keys of a TPrivateProfile. Reading
 * resets the configuration, then lets one reader per section fill it, with a fallback for values
 * that are absent or unusable. Writing sets the same keys in a profile that may already hold other
 * lines, then replaces the whole file with its text. Both directions share the section names and
 * the character class table, but the other keys are spelled out twice, so a key renamed in a
 * reader must be renamed in its writer too.
 */
#include "app/textviews/LanguageFile.h"

#include "app/gui_util/ReplaceFile.h"
#include "app/gui_util/TPrivateProfile.h"
#include "app/textviews/TSECEditLangConfig.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <climits>

namespace {

// The value limits count QString characters and are applied in Lookup; the keyword section limit
// counts UTF-8 bytes and is applied in ReadKeywords.
constexpr int kParserValueLength = 4095;
constexpr int kGroupValueLength = 1023;
constexpr int kFaceNameLength = 31;
constexpr int kKeywordSectionBytes = 32760;
constexpr int kMaxFontSize = 400;
constexpr int kMaxTabSize = 64;

const QString kParser = QStringLiteral("Parser");
const QString kColorGroups = QStringLiteral("ColorGroups");
const QString kFont = QStringLiteral("Font");
const QString kKeywords = QStringLiteral("Keywords");
const QString kEditor = QStringLiteral("Editor");

struct ClassKey {
    TSECEditLangConfig::CharClassId id;
    const char* key;
};
// ReadParser and WriteParser both walk this table, so a class added here is read and written
// without further code.
const ClassKey kClassKeys[] = {
    {TSECEditLangConfig::Operators, "Operators"},       {TSECEditLangConfig::Delimiters, "Delimiters"},
    {TSECEditLangConfig::KeywordStart, "KWStartChars"}, {TSECEditLangConfig::KeywordMiddle, "KWMiddleChars"},
    {TSECEditLangConfig::KeywordEnd, "KWEndChars"},
};

// A value over the limit is shortened and still counts as found; the caller gets no sign of the
// cut.
bool Lookup(const TPrivateProfile& profile, const QString& section, const char* key, QString& value,
            int length) {
    if (!profile.Lookup(section, QLatin1String(key), value))
        return false;
    value.truncate(length);
    return true;
}

// A decimal number as the profile functions read one: leading blanks, a
// sign, digits; the default when there are none.
int ReadInt(const TPrivateProfile& profile, const QString& section, const char* key, int defaultValue) {
    QString value;
    if (!Lookup(profile, section, key, value, kParserValueLength))
        return defaultValue;
    const QString text = value.trimmed();
    // Parsing stops at the first character that is no digit, so "12px" gives 12. Text such as
    // "abc" or a lone "-" leaves no number to convert and gives the default.
    qsizetype end = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    const long long number = text.left(end).toLongLong(&ok);
    if (!ok)
        return defaultValue;
    // A number too large for int is held at the int limits, while one too large even for long long
    // has already failed the conversion and given the default.
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

// Any number other than 0 means true, so "2" and "-1" do as well. A word such as "true" has no
// digits and gives the default.
bool ReadFlag(const TPrivateProfile& profile, const QString& section, const char* key, bool defaultValue) {
    return ReadInt(profile, section, key, defaultValue ? 1 : 0) != 0;
}

// "r,g,b" with each part clamped to 0..255; FALSE when it is no such text.
bool ParseColor(const QString& text, QColor& color) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 3)
        return false;
    int rgb[3] = {};
    // "300,-5,12" becomes 255,0,12, while "1,2" or "1,x,3" is refused. The colour is assigned only
    // after all three parts have passed, so a refused text leaves the caller's colour as it was.
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = std::clamp(parts[i].trimmed().toInt(&ok), 0, 255);
        if (!ok)
            return false;
    }
    color = QColor(rgb[0], rgb[1], rgb[2]);
    return true;
}

// This is the form ParseColor reads back. Only red, green and blue are kept; an alpha value is not
// written.
QString ColorText(const QColor& color) {
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
}

// A count read from the file, never more than the sections it could name.
int ReadCount(const TPrivateProfile& profile, const QString& section, const char* key) {
    // The number of sections bounds the loops in ReadGroups and ReadParser: a NumTags of 1000000
    // in a file with 12 sections yields 12 rounds, and a negative count yields none.
    const int count = ReadInt(profile, section, key, 0);
    return std::clamp(count, 0, static_cast<int>(profile.SectionNames().size()));
}

void ReadGroup(const TPrivateProfile& profile, const QString& section, TSECEditLangConfig& config) {
    TColorGroup group;
    group.name = section;
    QString value;
    group.displayName = Lookup(profile, section, "DisplayName", value, kGroupValueLength) ? value : section;
    group.configurable = ReadFlag(profile, section, "Configurable", true);
    // The automatic flag is looked at only when the colour itself could be read. Without a usable
    // colour the group is automatic whatever the flag says, so a stored 0 cannot force a colour
    // that is not there.
    if (Lookup(profile, section, "Foreground", value, kGroupValueLength) &&
        ParseColor(value, group.foreground))
        group.foregroundAutomatic = ReadFlag(profile, section, "ForeColorAutomatic", false);
    else
        group.foregroundAutomatic = true;
    if (Lookup(profile, section, "Background", value, kGroupValueLength) &&
        ParseColor(value, group.background)) {
        group.backgroundAutomatic = ReadFlag(profile, section, "BackColorAutomatic", false);
    } else {
        // White is only a placeholder here: with the automatic flag set, ResolveGroupColors does
        // not use it.
        group.background = Qt::white;
        group.backgroundAutomatic = true;
    }
    config.SetGroup(group);
}

void ReadGroups(const TPrivateProfile& profile, TSECEditLangConfig& config) {
    const int count = ReadCount(profile, kColorGroups, "NumGroups");
    for (int i = 1; i <= count; ++i) {
        QString section;
        // The keys count from 1. A number with a missing or empty name is skipped and the later
        // ones are still read. The temporary byte array behind constData() lives until the whole
        // condition is evaluated, which covers the Lookup call.
        if (Lookup(profile, kColorGroups, QStringLiteral("Group%1").arg(i).toLatin1().constData(), section,
                   kGroupValueLength) &&
            !section.isEmpty())
            ReadGroup(profile, section, config);
    }
}

void ReadParser(const TPrivateProfile& profile, TSECEditLangConfig& config) {
    for (const ClassKey& entry : kClassKeys) {
        QString value;
        // An empty value is treated like a missing one, so the class keeps the text it got from
        // the reset.
        if (Lookup(profile, kParser, entry.key, value, kParserValueLength) && !value.isEmpty())
            config.SetClassText(entry.id, value);
    }
    const int count = ReadCount(profile, kParser, "NumTags");
    for (int i = 1; i <= count; ++i) {
        const QString section = QStringLiteral("Tag%1").arg(i);
        TLanguageTag tag;
        QString value;
        Lookup(profile, section, "ColorGroup", tag.colorGroup, kParserValueLength);
        Lookup(profile, section, "BeginTag", tag.beginTag, kParserValueLength);
        Lookup(profile, section, "EndTag", tag.endTag, kParserValueLength);
        // Only the first character counts; a longer value is accepted and its rest ignored.
        if (Lookup(profile, section, "EscapeChar", value, kParserValueLength) && !value.isEmpty())
            tag.escapeChar = value.at(0);
        tag.multiLine = ReadFlag(profile, section, "MultiLine", false);
        // A region that opens with nothing would open everywhere.
        if (!tag.beginTag.isEmpty())
            config.AddTag(tag);
    }
}

void ReadFont(const TPrivateProfile& profile, TSECEditLangConfig& config) {
    QString face;
    if (Lookup(profile, kFont, "FaceName", face, kFaceNameLength) && !face.isEmpty())
        config.font.faceName = face;
    // A size of 0 or less, or above 400, is ignored rather than clamped, and the size from the
    // reset stays. QFont accepts only point sizes above 0.
    const int size = ReadInt(profile, kFont, "Size", config.font.pointSize);
    if (size > 0 && size <= kMaxFontSize)
        config.font.pointSize = size;
    config.font.italic = ReadFlag(profile, kFont, "Italic", config.font.italic);
    config.font.bold = ReadFlag(profile, kFont, "Bold", config.font.bold);
}

void ReadKeywords(const TPrivateProfile& profile, TSECEditLangConfig& config) {
    int bytes = 0;
    for (const QString& line : profile.SectionLines(kKeywords)) {
        // The section is read as "key=value" strings each ended by a NUL, the
        // whole ended by one more, in a buffer of 32760 bytes.
        bytes += static_cast<int>(line.toUtf8().size()) + 1;
        // Using >= keeps one byte free for the final NUL: the lines may add up to 32759 at most. A
        // line "begin=Keyword" counts 14. The first line that goes over ends the reading, so
        // later, shorter lines are dropped too.
        if (bytes >= kKeywordSectionBytes)
            break;
        // The split is at the first equals sign, so "a=b=c" gives the keyword "a" and the group
        // "b=c".
        const qsizetype equals = line.indexOf(u'=');
        config.AddKeyword(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
}

void ReadEditor(const TPrivateProfile& profile, TSECEditLangConfig& config) {
    TSECEditLangConfig::EditorOptions& options = config.options;
    const int tabSize = ReadInt(profile, kEditor, "TabSize", 4);
    // A tab size outside 1 to 64 becomes 4, not the nearest limit: 0 and 65 both give 4.
    options.tabSize = tabSize > 0 && tabSize <= kMaxTabSize ? tabSize : 4;
    options.autoIndent = ReadFlag(profile, kEditor, "AutoIndent", false);
    options.showWhitespace = ReadFlag(profile, kEditor, "ShowWhitespace", false);
    options.virtualWhitespace = ReadFlag(profile, kEditor, "VirtualWhitespace", false);
    options.replaceTabs = ReadFlag(profile, kEditor, "ReplaceTabs", false);
    // Case matters unless the file says otherwise. This also affects the choice of lexer: a VHDL
    // configuration without "MatchCase=0" does not match the case rule of the built-in VHDL lexer,
    // and CanCarry then refuses it.
    options.matchCase = ReadFlag(profile, kEditor, "MatchCase", true);
}

QString Number(int value) {
    return QString::number(value);
}

QString Flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Line ends cannot stand in a value.
QString ClassValue(const TSECEditLangConfig& config, TSECEditLangConfig::CharClassId id) {
    // The line ends are taken out of a copy; the configuration in memory keeps its text, but one
    // read back from the file has a class without them.
    QString text = config.ClassText(id);
    text.remove(u'\n');
    text.remove(u'\r');
    return text;
}

void WriteGroups(TPrivateProfile& profile, const TSECEditLangConfig& config) {
    const QList<TColorGroup>& groups = config.GetGroups();
    // The count is what tells the reader where to stop. Going from three groups to two sets
    // NumGroups to 2 and does not touch an old Group3 key in the profile, which ReadGroups then no
    // longer reaches.
    profile.SetValue(kColorGroups, QStringLiteral("NumGroups"), Number(static_cast<int>(groups.size())));
    for (int i = 0; i < groups.size(); ++i)
        profile.SetValue(kColorGroups, QStringLiteral("Group%1").arg(i + 1), groups[i].name);
    for (const TColorGroup& group : groups) {
        profile.SetValue(group.name, QStringLiteral("DisplayName"), group.displayName);
        profile.SetValue(group.name, QStringLiteral("Configurable"), Flag(group.configurable));
        profile.SetValue(group.name, QStringLiteral("Foreground"), ColorText(group.foreground));
        profile.SetValue(group.name, QStringLiteral("ForeColorAutomatic"), Flag(group.foregroundAutomatic));
        profile.SetValue(group.name, QStringLiteral("Background"), ColorText(group.background));
        profile.SetValue(group.name, QStringLiteral("BackColorAutomatic"), Flag(group.backgroundAutomatic));
    }
}

void WriteParser(TPrivateProfile& profile, const TSECEditLangConfig& config) {
    for (const ClassKey& entry : kClassKeys)
        profile.SetValue(kParser, QLatin1String(entry.key), ClassValue(config, entry.id));
    const QList<TLanguageTag>& tags = config.GetTags();
    profile.SetValue(kParser, QStringLiteral("NumTags"), Number(static_cast<int>(tags.size())));
    for (int i = 0; i < tags.size(); ++i) {
        // Section numbers start at 1 to match ReadParser, while the list index starts at 0.
        const QString section = QStringLiteral("Tag%1").arg(i + 1);
        profile.SetValue(section, QStringLiteral("ColorGroup"), tags[i].colorGroup);
        profile.SetValue(section, QStringLiteral("BeginTag"), tags[i].beginTag);
        profile.SetValue(section, QStringLiteral("EndTag"), tags[i].endTag);
        // A tag without an escape character gets an empty value, which ReadParser takes to mean
        // that there is none.
        profile.SetValue(section, QStringLiteral("EscapeChar"),
                         tags[i].escapeChar.isNull() ? QString() : QString(tags[i].escapeChar));
        profile.SetValue(section, QStringLiteral("MultiLine"), Flag(tags[i].multiLine));
    }
}

void WriteFont(TPrivateProfile& profile, const TSECEditLangConfig& config) {
    profile.SetValue(kFont, QStringLiteral("FaceName"), config.font.faceName);
    profile.SetValue(kFont, QStringLiteral("Size"), Number(config.font.pointSize));
    profile.SetValue(kFont, QStringLiteral("Italic"), Flag(config.font.italic));
    profile.SetValue(kFont, QStringLiteral("Bold"), Flag(config.font.bold));
}

void WriteKeywords(TPrivateProfile& profile, const TSECEditLangConfig& config) {
    QStringList lines;
    // The order of the keywords matters when the section is large, because ReadKeywords keeps the
    // first ones and drops those past its byte limit.
    for (const auto& [keyword, group] : config.GetKeywords())
        lines << keyword + u'=' + group;
    profile.SetSectionLines(kKeywords, lines);
}

void WriteEditor(TPrivateProfile& profile, const TSECEditLangConfig& config) {
    const TSECEditLangConfig::EditorOptions& options = config.options;
    profile.SetValue(kEditor, QStringLiteral("TabSize"), Number(options.tabSize));
    profile.SetValue(kEditor, QStringLiteral("AutoIndent"), Flag(options.autoIndent));
    profile.SetValue(kEditor, QStringLiteral("ShowWhitespace"), Flag(options.showWhitespace));
    profile.SetValue(kEditor, QStringLiteral("VirtualWhitespace"), Flag(options.virtualWhitespace));
    profile.SetValue(kEditor, QStringLiteral("ReplaceTabs"), Flag(options.replaceTabs));
    profile.SetValue(kEditor, QStringLiteral("MatchCase"), Flag(options.matchCase));
}

} // namespace

void ReadLanguageProfile(const TPrivateProfile& profile, TSECEditLangConfig& config) {
    // The reset must come first. The font reader uses the current values as its fallbacks and the
    // class reader leaves absent classes alone, so without it settings of a previously loaded
    // language would remain.
    config.ResetToDefaults();
    ReadGroups(profile, config);
    ReadParser(profile, config);
    ReadFont(profile, config);
    ReadKeywords(profile, config);
    ReadEditor(profile, config);
}

bool ReadLanguageFile(const QString& path, TSECEditLangConfig& config) {
    TPrivateProfile profile;
    const bool loaded = profile.Load(path);
    // After a failed load the readers run on an empty profile, so the caller gets a complete
    // default configuration together with FALSE.
    ReadLanguageProfile(loaded ? profile : TPrivateProfile(), config);
    return loaded;
}

// Nothing is shortened on the way out. The length limits act on reading only, so a value beyond
// its limit comes back cut.
void WriteLanguageProfile(TPrivateProfile& profile, const TSECEditLangConfig& config) {
    WriteGroups(profile, config);
    WriteParser(profile, config);
    WriteFont(profile, config);
    WriteKeywords(profile, config);
    WriteEditor(profile, config);
}

bool WriteLanguageFile(const QString& path, const QString& base, const TSECEditLangConfig& config,
                       QString& error) {
    TPrivateProfile profile;
    // With a missing or unreadable base the profile starts empty and the result holds just what
    // the configuration writes.
    if (QFile::exists(base) && !profile.Load(base))
        profile = TPrivateProfile();
    WriteLanguageProfile(profile, config);
    // The complete text is built before the replacement starts; a failure is reported through the
    // return value and the error text.
    return ReplaceFileContents(path, profile.Text().toUtf8(), error);
}
