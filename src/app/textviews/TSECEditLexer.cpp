/*
 * Colours editor text from a language configuration, with one style number per colour group. The
 * constructor resolves the groups' colours and the font once and keeps them, so the default
 * getters just look them up. When the editor asks for styling, styleText has StyleRange scan the
 * bytes and write the styles, and repeats it further down while line states keep changing.
 */
#include "app/textviews/TSECEditLexer.h"

#include "app/textviews/TSECEditLangConfig.h"

#include <QPalette>
#include <Qsci/qsciscintilla.h>

// language() hands out a pointer into m_language, so the UTF-8 name has to live as long as the
// lexer. m_text, the colours of group 0, stands in for a style number without an entry in
// m_colors.
TSECEditLexer::TSECEditLexer(const TSECEditLangConfig& config, const QPalette& palette, QObject* parent)
    : QsciLexerCustom(parent), m_scanner(config), m_language(config.GetName().toUtf8()),
      m_font(LanguageFont(config)), m_text(ResolveGroupColors(config, 0, palette)) {
    const QList<TColorGroup>& groups = config.GetGroups();
    for (int i = 0; i < groups.size(); ++i) {
        const int style = TLanguageScanner::StyleOfGroup(i);
        m_descriptions.insert(style,
                              groups[i].displayName.isEmpty() ? groups[i].name : groups[i].displayName);
        m_colors.insert(style, ResolveGroupColors(config, i, palette));
    }
    setDefaultColor(m_text.foreground);
    setDefaultPaper(m_text.background);
    setDefaultFont(m_font);
}

QString TSECEditLexer::description(int style) const {
    return m_descriptions.value(style);
}

QColor TSECEditLexer::defaultColor(int style) const {
    return m_colors.value(style, m_text).foreground;
}

QColor TSECEditLexer::defaultPaper(int style) const {
    return m_colors.value(style, m_text).background;
}

QFont TSECEditLexer::defaultFont(int style) const {
    (void)style;
    return m_font;
}

void TSECEditLexer::styleText(int start, int end) {
    QsciScintilla* editor = this->editor();
    if (!editor || end <= start)
        return;
    const int length = static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    // An edit that opened or closed a region changes the lines after it.
    for (int until = StyleRange(start, end); until > end && end < length; until = StyleRange(start, end)) {
        // The next pass starts where this one ended: if [0, 40) returns 60, [40, 60) follows.
        start = end;
        end = until;
    }
}

int TSECEditLexer::StyleRange(int start, int end) {
    QsciScintilla* editor = this->editor();
    const int length = end - start;
    const int firstLine =
        static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    // Scanning resumes from the state stored for the line above; the first line starts from 0.
    const TLanguageScanner::State initial =
        firstLine > 0
            ? static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, firstLine - 1))
            : 0;
    const char* text = reinterpret_cast<const char*>(
        editor->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, start, static_cast<long>(length)));
    if (!text)
        return end;
    m_styles.resize(static_cast<size_t>(length));
    int line = firstLine;
    bool lastChanged = false;
    // Just the last line's result is kept: lines inside the range are scanned in this pass anyway,
    // while a change at its end reaches the text below.
    m_scanner.Scan(text, length, initial, m_styles.data(), [&](int, TLanguageScanner::State state) {
        const int old = static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line));
        lastChanged = old != state;
        if (lastChanged)
            editor->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line, state);
        ++line;
    });
    editor->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, start);
    editor->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<unsigned long>(length),
                          reinterpret_cast<const char*>(m_styles.data()));
    if (!lastChanged)
        return end;
    // Up to the end of the next line, and further while states keep changing.
    const int nextEnd =
        static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
    // The line end position leaves out the line break, so 1 is added; for a last line that ends at
    // 100 of 100, the cap brings 101 back to 100.
    const int total = static_cast<int>(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    return std::min(nextEnd + 1, total);
}
