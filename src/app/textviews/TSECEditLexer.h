#pragma once

#include "app/textviews/LanguageLexers.h"
#include "app/textviews/TLanguageScanner.h"

#include <QByteArray>
#include <QHash>
#include <Qsci/qscilexercustom.h>
#include <vector>

class QPalette;
class TSECEditLangConfig;

// Our own lexer: colours any language configuration (TLanguageScanner), one
// style per colour group. Regions that stay open at a line end are kept as
// the line's state, so an edit that opens or closes one recolours the lines
// after it as far as their states change.
class TSECEditLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    TSECEditLexer(const TSECEditLangConfig& config, const QPalette& palette, QObject* parent = nullptr);

    const char* language() const override { return m_language.constData(); }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    void styleText(int start, int end) override;

private:
    // Styles [start, end) (start at a line start); the position up to which
    // the next lines must be styled again because a state changed, or end.
    int StyleRange(int start, int end);

    TLanguageScanner m_scanner;
    QByteArray m_language;
    QFont m_font;
    QHash<int, QString> m_descriptions;
    QHash<int, TGroupColors> m_colors;
    TGroupColors m_text;
    std::vector<unsigned char> m_styles;
};
