/*
 * Turns text into pixel sizes with QFontMetrics: the wrapped height and the tip rectangle are
 * built on the width and line height functions. A null font is looked up again at each call, so
 * nothing here is cached.
 */
#include "app/gui_util/TextMeasure.h"

#include <QFontDatabase>
#include <algorithm>

QFont GetGuiFont() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

int GetTextWidthInFont(const QString& text, const QFont* font, const QWidget*) {
    if (text.isEmpty())
        return 0;
    return QFontMetrics(font ? *font : GetGuiFont()).horizontalAdvance(text);
}

QFontMetrics GetGuiFontMetrics(const QWidget*) {
    return QFontMetrics(GetGuiFont());
}

int GetLineHeightInFont(const QFont* font, const QWidget*) {
    const QFontMetrics metrics(font ? *font : GetGuiFont());
    return metrics.height() + std::max(0, metrics.leading());
}

int CalcWrappedTextHeight(const QString& text, const QFont* font, int width, const QWidget* window) {
    if (text.isEmpty())
        return 0;
    const int lineHeight = GetLineHeightInFont(font, window);
    const int average = std::max(1, QFontMetrics(font ? *font : GetGuiFont()).averageCharWidth());
    const int feeds = static_cast<int>(text.count(u'\n'));
    const int tabs = static_cast<int>(text.count(u'\t'));
    // The text's size already counts a tab once, so 7 more make eight: "a\tb\n" gives 4 - 1 + 7 =
    // 10.
    const int characters = static_cast<int>(text.size()) - feeds + 7 * tabs;
    // A width narrower than one average character still holds one per line.
    const int perLine = std::max(1, width / average);
    // An estimate from the total, not per paragraph: 10 characters at 4 per line with one line
    // feed give 2 + 1 + 1 = 4 lines.
    const int lines = characters / perLine + feeds + (characters % perLine != 0 ? 1 : 0);
    return lines * lineHeight + 2;
}

bool CalcTipRect(const QStringList& lines, const QPoint& at, QRect& out, const QFont* font,
                 const QWidget* window) {
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, GetTextWidthInFont(line, font, window));
    const int lineHeight = GetLineHeightInFont(nullptr, window);
    const int left = at.x() + 15;
    // 45 is the 15 pixel offset plus 30 of room, so a widest line of 100 gives a rectangle 130
    // wide.
    const int right = at.x() + widest + 45;
    const int bottom = at.y() + lineHeight * static_cast<int>(lines.size()) + 2;
    out = QRect(left, at.y(), right - left, bottom - at.y());
    return true;
}
