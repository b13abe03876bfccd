#pragma once

#include "app/textviews/TSECEditLangConfig.h"

#include <QColor>
#include <QList>
#include <QPalette>

// A font as the font and colour dialog handles it: a face, a height in
// pixels (negative: the character height), italic and a weight (400 normal,
// 700 bold).
struct TLogFont {
    QString faceName;
    int height = 0;
    bool italic = false;
    int weight = 400;
    bool operator==(const TLogFont&) const = default;
};

// Integer a * b / c rounded to the nearest, as the platform's MulDiv.
int MulDiv(int a, int b, int c);
// A point size as a font height at the screen's vertical resolution, and back.
int PointsToFontHeight(int points, int dpiY);
int FontHeightToPoints(int height, int dpiY);

// What the font and colour dialog edits: copies of a configuration's colour
// groups, its font and its options. Nothing reaches the configuration before
// Store.
class TColorGroupCopies {
public:
    void Load(const TSECEditLangConfig& config, int dpiY);
    // Back to the configuration's values (Reset All).
    void Reset(const TSECEditLangConfig& config, int dpiY);
    // The configuration takes the font, the groups (by position) and the options.
    void Store(TSECEditLangConfig& config, int dpiY) const;

    QList<TColorGroup>& Groups() { return m_groups; }
    const QList<TColorGroup>& GetGroups() const { return m_groups; }
    int GetTextIndex() const { return m_text; }
    int GetSelectionIndex() const { return m_selection; }

    // The selected group takes the check boxes and the wells' colours, then
    // automatic colours are resolved: "Text"'s from the palette and passed on
    // to every automatic colour of the other groups ("Text Selection" swapped).
    void TakeControls(int selected, bool foregroundAutomatic, bool backgroundAutomatic,
                      const QColor& foreground, const QColor& background, const QPalette& palette);

    TLogFont font;
    int tabSize = 4;
    bool showWhitespace = false;
    bool replaceTabs = false;

private:
    void ResolveFromText(TColorGroup& group, bool swapped) const;

    QList<TColorGroup> m_groups;
    int m_text = -1;
    int m_selection = -1;
};
