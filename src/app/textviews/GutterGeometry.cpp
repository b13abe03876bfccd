/*
 * Works out the gutter's layout from its arguments alone, with no window and no stored state. The
 * mode decides which columns get any width, and MarkerDotRects then places the dots right of the
 * number column width it is given.
 */
#include "app/textviews/GutterGeometry.h"

#include <algorithm>

namespace gutter {

bool ShowsNumbers(int mode) {
    return mode == kNumbersOnly || mode == kNumbersAndMarkers;
}

bool ShowsMarkers(int mode) {
    return mode == kNumbersAndMarkers || mode == kMarkersOnly;
}

int LineNumberWidth(int mode, int widthOverride, int digits, int fontWidth) {
    if (!ShowsNumbers(mode))
        return 0;
    return widthOverride >= 0 ? widthOverride : digits * fontWidth;
}

int MarkerMarginWidth(int mode, int markerWidth) {
    return ShowsMarkers(mode) ? markerWidth : 0;
}

int LineNumberDigits(int digitsOverride, int lineCount) {
    if (digitsOverride >= 0)
        return digitsOverride;
    int digits = 1;
    for (int rest = lineCount; rest >= 10; rest /= 10)
        ++digits;
    return digits;
}

QString FormatLineNumber(int line, int digits) {
    const QString number = QString::number(line);
    return number.size() < digits ? QString(digits - number.size(), QLatin1Char('0')) + number : number;
}

// A row 40 wide and 16 high at (0,0) with a number column of 24 gives a square at x 24, shrunk to
// 12 by 12 at (26,2); the dots then start at x 24, 28 and 26.
TMarkerDots MarkerDotRects(const QRect& row, int lineNumberWidth) {
    const int side = std::min(row.width(), row.height());
    const QRect square(row.left() + lineNumberWidth, row.top(), side, side);
    const QRect shrunk = square.adjusted(2, 2, -2, -2);
    return {shrunk.translated(-2, 0), shrunk.translated(2, 0), shrunk};
}

} // namespace gutter
