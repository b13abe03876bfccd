/*
 * Keeps an editable copy of a configuration's font, colour groups and options, converting between
 * point sizes and pixel heights on the way in and out. Reset fills the copy, TakeControls changes
 * one group and resolves automatic colours, and Store writes everything back. The text and
 * selection indexes are found in Reset and hold only for the group list copied with them.
 */
#include "app/textviews/TColorGroupCopies.h"

#include <cstdlib>

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    // The product is taken in 64 bits so that it cannot overflow. Half the divisor is added to the
    // magnitude before dividing: 10 points at 96 dpi give 960 + 36 = 996, and 996 / 72 = 13.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const long long rounded = (product >= 0) == (c > 0) ? (std::llabs(product) + half) / std::llabs(c)
                                                        : -((std::llabs(product) + half) / std::llabs(c));
    return static_cast<int>(rounded);
}

int PointsToFontHeight(int points, int dpiY) {
    return -MulDiv(points, dpiY, 72);
}

int FontHeightToPoints(int height, int dpiY) {
    return MulDiv(std::abs(height), 72, dpiY);
}

void TColorGroupCopies::Load(const TSECEditLangConfig& config, int dpiY) {
    Reset(config, dpiY);
}

void TColorGroupCopies::Reset(const TSECEditLangConfig& config, int dpiY) {
    font.faceName = config.font.faceName;
    font.height = PointsToFontHeight(config.font.pointSize, dpiY);
    font.italic = config.font.italic;
    font.weight = config.font.bold ? 700 : 400;
    m_groups = config.GetGroups();
    m_text = config.FindGroup(TSECEditLangConfig::kTextGroup);
    m_selection = config.FindGroup(TSECEditLangConfig::kSelectionGroup);
    tabSize = config.options.tabSize;
    showWhitespace = config.options.showWhitespace;
    replaceTabs = config.options.replaceTabs;
}

void TColorGroupCopies::Store(TSECEditLangConfig& config, int dpiY) const {
    config.font.faceName = font.faceName;
    config.font.pointSize = FontHeightToPoints(font.height, dpiY);
    config.font.italic = font.italic;
    config.font.bold = font.weight == 700;
    QList<TColorGroup>& groups = config.Groups();
    // Groups are matched by position, so both lists must have the same order; the shorter one ends
    // the copying.
    for (int i = 0; i < groups.size() && i < m_groups.size(); ++i)
        groups[i] = m_groups[i];
    config.options.tabSize = tabSize;
    config.options.showWhitespace = showWhitespace;
    config.options.replaceTabs = replaceTabs;
}

// Swapping inverts the pair: with black text on white, an automatic selection becomes white on
// black. Colours that are not automatic stay as they are.
void TColorGroupCopies::ResolveFromText(TColorGroup& group, bool swapped) const {
    if (m_text < 0)
        return;
    const TColorGroup& text = m_groups[m_text];
    if (group.foregroundAutomatic)
        group.foreground = swapped ? text.background : text.foreground;
    if (group.backgroundAutomatic)
        group.background = swapped ? text.foreground : text.background;
}

void TColorGroupCopies::TakeControls(int selected, bool foregroundAutomatic, bool backgroundAutomatic,
                                     const QColor& foreground, const QColor& background,
                                     const QPalette& palette) {
    if (selected < 0 || selected >= m_groups.size())
        return;
    TColorGroup& group = m_groups[selected];
    group.foregroundAutomatic = foregroundAutomatic;
    group.backgroundAutomatic = backgroundAutomatic;
    if (!foregroundAutomatic)
        group.foreground = foreground;
    if (!backgroundAutomatic)
        group.background = background;
    if (selected != m_text) {
        ResolveFromText(group, selected == m_selection);
        return;
    }
    // The text group must be settled first, because the loop below copies its colours into the
    // other groups.
    if (group.foregroundAutomatic)
        group.foreground = palette.color(QPalette::Text);
    if (group.backgroundAutomatic)
        group.background = palette.color(QPalette::Base);
    for (int i = 0; i < m_groups.size(); ++i)
        if (i != m_text)
            ResolveFromText(m_groups[i], i == m_selection);
}
