/*
 * Turns a language configuration into a QScintilla lexer. CreateLanguageLexer finds a built-in
 * table by the configuration's name, and CanCarry compares the case rule, keyword groups and tags
 * with that table. When they agree, a TConfiguredLexer takes colours, font and keywords from the
 * configuration in its constructor and answers QScintilla from those copies; otherwise a
 * TSECEditLexer is created. Because a TConfiguredLexer works on copies, a later change of
 * configuration or palette needs a new lexer.
 */
#include "app/textviews/LanguageLexers.h"

#include "app/textviews/TSECEditLangConfig.h"
#include "app/textviews/TSECEditLexer.h"

#include <QByteArray>
#include <QHash>
#include <QPalette>
#include <Qsci/qscilexertcl.h>
#include <Qsci/qscilexerverilog.h>
#include <Qsci/qscilexervhdl.h>
#include <algorithm>
#include <array>

namespace {

// The last number of a group is the set QScintilla asks for through keywords(); 0 marks a group
// that takes no keywords. Group names are compared exactly with those in the configuration, so
// renaming one here cuts its link to the configured colours and words. Adding a tag makes CanCarry
// refuse configurations that lack it.
const TBuiltinLexerInfo kVhdl{
    "VHDL Files",
    false,
    {{"Text", {QsciLexerVHDL::Default, QsciLexerVHDL::Identifier}, 0},
     {"Comment", {QsciLexerVHDL::Comment, QsciLexerVHDL::CommentLine, QsciLexerVHDL::CommentBlock}, 0},
     {"Number", {QsciLexerVHDL::Number}, 0},
     {"String", {QsciLexerVHDL::String, QsciLexerVHDL::UnclosedString}, 0},
     {"Operator", {QsciLexerVHDL::Operator}, 0},
     {"Keyword", {QsciLexerVHDL::Keyword}, 1},
     {"Operator Keyword", {QsciLexerVHDL::StandardOperator}, 2},
     {"Attribute", {QsciLexerVHDL::Attribute}, 3},
     {"Standard Function", {QsciLexerVHDL::StandardFunction}, 4},
     {"Standard Package", {QsciLexerVHDL::StandardPackage}, 5},
     {"Standard Type", {QsciLexerVHDL::StandardType}, 6},
     {"User Keyword", {QsciLexerVHDL::KeywordSet7}, 7}},
    {{"--", "", false, "Comment"}, {"/*", "*/", true, "Comment"}, {"\"", "\"", false, "String"}},
};

// Inactive (preprocessor-disabled) text takes the colours of its active style.
std::vector<int> WithInactive(std::initializer_list<int> styles) {
    std::vector<int> all(styles);
    // The loop runs over the argument, not over the vector, because push_back may move the
    // vector's storage and invalidate its iterators. Two styles give four entries: the originals
    // first, then their inactive counterparts.
    for (int style : styles)
        all.push_back(style + QsciLexerVerilog::InactiveDefault);
    return all;
}

const TBuiltinLexerInfo kVerilog{
    "Verilog Files",
    true,
    {{"Text", WithInactive({QsciLexerVerilog::Default, QsciLexerVerilog::Identifier}), 0},
     {"Comment",
      WithInactive({QsciLexerVerilog::Comment, QsciLexerVerilog::CommentLine, QsciLexerVerilog::CommentBang,
                    QsciLexerVerilog::CommentKeyword}),
      0},
     {"Number", WithInactive({QsciLexerVerilog::Number}), 0},
     {"String", WithInactive({QsciLexerVerilog::String, QsciLexerVerilog::UnclosedString}), 0},
     {"Operator", WithInactive({QsciLexerVerilog::Operator}), 0},
     {"Directive", WithInactive({QsciLexerVerilog::Preprocessor}), 0},
     {"Keyword", WithInactive({QsciLexerVerilog::Keyword}), 1},
     {"Secondary Keyword", WithInactive({QsciLexerVerilog::KeywordSet2}), 2},
     {"System Task", WithInactive({QsciLexerVerilog::SystemTask}), 3},
     {"User Keyword", WithInactive({QsciLexerVerilog::UserKeywordSet}), 4}},
    {{"//", "", false, "Comment"}, {"/*", "*/", true, "Comment"}, {"\"", "\"", false, "String"}},
};

// Sets 3 and 5 belong to no group, so keywords() answers an empty string for them.
const TBuiltinLexerInfo kTcl{
    "TCL Files",
    true,
    {{"Text", {QsciLexerTCL::Default, QsciLexerTCL::Identifier, QsciLexerTCL::Modifier}, 0},
     {"Comment",
      {QsciLexerTCL::Comment, QsciLexerTCL::CommentLine, QsciLexerTCL::CommentBox,
       QsciLexerTCL::CommentBlock},
      0},
     {"Number", {QsciLexerTCL::Number}, 0},
     {"String", {QsciLexerTCL::QuotedKeyword, QsciLexerTCL::QuotedString}, 0},
     {"Operator", {QsciLexerTCL::Operator}, 0},
     {"Variable", {QsciLexerTCL::Substitution, QsciLexerTCL::SubstitutionBrace}, 0},
     {"Keyword", {QsciLexerTCL::TCLKeyword}, 1},
     {"Tk Keyword", {QsciLexerTCL::TkKeyword}, 2},
     {"Tk Command", {QsciLexerTCL::TkCommand}, 4},
     {"Halvaro Command", {QsciLexerTCL::KeywordSet6}, 6}},
    {{"#", "", false, "Comment"}, {"\"", "\"", false, "String"}},
};

// A built-in lexer whose keywords, colours and fonts come from a configuration.
template <class Base> class TConfiguredLexer : public Base {
public:
    TConfiguredLexer(const TSECEditLangConfig& config, const TBuiltinLexerInfo& info, const QPalette& palette,
                     QObject* parent)
        : Base(parent), m_font(LanguageFont(config)) {
        // The colours of group 0 serve as the fallback, both for table groups the configuration
        // does not have and for styles the table does not list.
        const TGroupColors text = ResolveGroupColors(config, 0, palette);
        m_default = text;
        for (const TBuiltinLexerInfo::Group& group : info.groups) {
            const int index = config.FindGroup(QLatin1String(group.name));
            const TGroupColors colors = index < 0 ? text : ResolveGroupColors(config, index, palette);
            for (int style : group.styles)
                m_styles.insert(style, colors);
        }
        // Each set becomes one string with blanks between the words, the form Scintilla expects.
        // For a lexer that ignores case the words are lowered, since Scintilla compares them with
        // lowered source text: "Begin" and "END" in the VHDL group "Keyword" make set 1 "begin
        // end".
        for (const auto& [keyword, groupName] : config.GetKeywords())
            for (const TBuiltinLexerInfo::Group& group : info.groups)
                if (group.keywordSet > 0 && groupName == QLatin1String(group.name)) {
                    QByteArray& set = m_keywords[static_cast<size_t>(group.keywordSet)];
                    if (!set.isEmpty())
                        set += ' ';
                    set += (info.caseSensitive ? keyword : keyword.toLower()).toUtf8();
                }
        // The base class depends on the template parameter, so its members are found only through
        // "this".
        this->setDefaultColor(text.foreground);
        this->setDefaultPaper(text.background);
        this->setDefaultFont(m_font);
    }

    // The pointer leads into m_keywords, which does not change after construction, so it stays
    // valid as long as the lexer does. Set numbers start at 1; 0 and anything from 10 up give
    // NULL.
    const char* keywords(int set) const override {
        if (set <= 0 || set >= static_cast<int>(m_keywords.size()))
            return nullptr;
        return m_keywords[static_cast<size_t>(set)].constData();
    }
    QColor defaultColor(int style) const override { return Colors(style).foreground; }
    QColor defaultPaper(int style) const override { return Colors(style).background; }
    // Every style gets the same font, which replaces the bold and italic variations of the
    // built-in lexers.
    QFont defaultFont(int style) const override {
        (void)style;
        return m_font;
    }

private:
    TGroupColors Colors(int style) const { return m_styles.value(style, m_default); }

    QFont m_font;
    TGroupColors m_default;
    QHash<int, TGroupColors> m_styles;
    // Indexed directly by set number, with entry 0 unused. A table's set numbers must stay below
    // 10, as the constructor does not check them.
    std::array<QByteArray, 10> m_keywords;
};

bool SameTag(const TLanguageTag& tag, const TBuiltinLexerInfo::Tag& known) {
    return tag.beginTag == QLatin1String(known.begin) && tag.endTag == QLatin1String(known.end) &&
           tag.multiLine == known.multiLine && tag.colorGroup == QLatin1String(known.group);
}

} // namespace

TGroupColors ResolveGroupColors(const TSECEditLangConfig& config, int group, const QPalette& palette) {
    const QList<TColorGroup>& groups = config.GetGroups();
    const int textIndex = config.FindGroup(TSECEditLangConfig::kTextGroup);
    TGroupColors text{palette.color(QPalette::Text), palette.color(QPalette::Base)};
    // "Text" is resolved first because the other groups build on it. With a black on white
    // palette, a "Text" of fixed blue on an automatic background gives blue on white, and a fully
    // automatic "Text Selection" then gives white on blue.
    if (textIndex >= 0) {
        const TColorGroup& t = groups[textIndex];
        if (!t.foregroundAutomatic)
            text.foreground = t.foreground;
        if (!t.backgroundAutomatic)
            text.background = t.background;
    }
    // An index out of range, including a negative one from FindGroup, yields the colours of
    // "Text", so callers need not check it first.
    if (group < 0 || group >= groups.size() || group == textIndex)
        return text;
    const TColorGroup& g = groups[group];
    const bool selection = g.name == TSECEditLangConfig::kSelectionGroup;
    const QColor autoForeground = selection ? text.background : text.foreground;
    const QColor autoBackground = selection ? text.foreground : text.background;
    return {g.foregroundAutomatic ? autoForeground : g.foreground,
            g.backgroundAutomatic ? autoBackground : g.background};
}

QFont LanguageFont(const TSECEditLangConfig& config) {
    QFont font(config.font.faceName, config.font.pointSize);
    font.setItalic(config.font.italic);
    font.setBold(config.font.bold);
    // The hint and the fixed pitch guide Qt's choice of a substitute when the configured face is
    // not installed, so that columns still line up.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// The result points to one of the static tables and is not to be freed. CreateLanguageLexer relies
// on these addresses to tell the languages apart.
const TBuiltinLexerInfo* FindBuiltinLexerInfo(const QString& name) {
    for (const TBuiltinLexerInfo* info : {&kVhdl, &kVerilog, &kTcl})
        if (name == QLatin1String(info->language))
            return info;
    return nullptr;
}

bool CanCarry(const TSECEditLangConfig& config, const TBuiltinLexerInfo& info) {
    if (config.options.matchCase != info.caseSensitive)
        return false;
    // TConfiguredLexer drops a keyword whose group fills no set, so a single such word is enough
    // to refuse the built-in lexer.
    for (const auto& [keyword, groupName] : config.GetKeywords()) {
        const bool filled = std::any_of(info.groups.begin(), info.groups.end(), [&](const auto& group) {
            return group.keywordSet > 0 && groupName == QLatin1String(group.name);
        });
        if (!filled)
            return false;
    }
    // The tags may come in any order, but their number must equal the table's: a configuration
    // with one tag fewer is refused even if the rest match.
    const QList<TLanguageTag>& tags = config.GetTags();
    if (tags.size() != static_cast<qsizetype>(info.tags.size()))
        return false;
    return std::all_of(tags.begin(), tags.end(), [&info](const TLanguageTag& tag) {
        return std::any_of(info.tags.begin(), info.tags.end(),
                           [&tag](const TBuiltinLexerInfo::Tag& known) { return SameTag(tag, known); });
    });
}

std::unique_ptr<QsciLexer> CreateLanguageLexer(const TSECEditLangConfig& config, const QPalette& palette,
                                               QObject* parent) {
    const TBuiltinLexerInfo* info = FindBuiltinLexerInfo(config.GetName());
    if (info && CanCarry(config, *info)) {
        if (info == &kVhdl)
            return std::make_unique<TConfiguredLexer<QsciLexerVHDL>>(config, *info, palette, parent);
        if (info == &kVerilog)
            return std::make_unique<TConfiguredLexer<QsciLexerVerilog>>(config, *info, palette, parent);
        // Tcl is what remains after the two tests above. A fourth table needs its own branch
        // before this line, or its configurations would get the Tcl lexer.
        return std::make_unique<TConfiguredLexer<QsciLexerTCL>>(config, *info, palette, parent);
    }
    return std::make_unique<TSECEditLexer>(config, palette, parent);
}
