#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <vector>

class QObject;
class QPalette;
class QsciLexer;
class TSECEditLangConfig;

// How a language configuration becomes a QScintilla lexer. VHDL, Verilog and
// Tcl have built-in lexers that take the configuration's keywords, colours
// and font, as long as the configuration asks nothing they cannot do; every
// other configuration, and one they cannot carry, is coloured by our own
// lexer (TSECEditLexer).

// A group's colours with the automatic ones resolved: "Text" takes the
// palette's text on base colours, "Text Selection" takes "Text"'s colours
// swapped, every other group "Text"'s.
struct TGroupColors {
    QColor foreground;
    QColor background;
};
TGroupColors ResolveGroupColors(const TSECEditLangConfig& config, int group, const QPalette& palette);
QFont LanguageFont(const TSECEditLangConfig& config);

// What a built-in lexer colours: its styles by colour group, the keyword set
// each keyword group fills, the regions it knows, whether it tells case.
struct TBuiltinLexerInfo {
    struct Group {
        const char* name;
        std::vector<int> styles;
        int keywordSet;
    };
    struct Tag {
        const char* begin;
        const char* end;
        bool multiLine;
        const char* group;
    };
    const char* language;
    bool caseSensitive;
    std::vector<Group> groups;
    std::vector<Tag> tags;
};
// The built-in lexer of a configuration name, NULL when there is none.
const TBuiltinLexerInfo* FindBuiltinLexerInfo(const QString& name);
// Whether the built-in lexer colours the configuration as it asks: it tells
// case as the configuration does, every keyword's group fills one of its
// keyword sets, and the regions are exactly those it knows.
bool CanCarry(const TSECEditLangConfig& config, const TBuiltinLexerInfo& info);

// A new lexer for the configuration, coloured for the palette.
std::unique_ptr<QsciLexer> CreateLanguageLexer(const TSECEditLangConfig& config, const QPalette& palette,
                                               QObject* parent);
