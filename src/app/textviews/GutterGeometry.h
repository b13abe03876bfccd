#pragma once

#include <QRect>
#include <QString>

// The arithmetic of a text window's gutter: the line numbers at its left and
// the message dots beside them.
namespace gutter {

// Gutter modes: what the gutter shows.
enum Mode : int {
    kNumbersOnly = 0xB0FE,
    kNumbersAndMarkers = 0xB100,
    kNothing = 0xB101,
    kMarkersOnly = 0xB102,
};

bool ShowsNumbers(int mode);
bool ShowsMarkers(int mode);

// Pixels of the number column: 0 without numbers, else the override when it
// is 0 or more, else digits times the font's character width.
int LineNumberWidth(int mode, int widthOverride, int digits, int fontWidth);
// Pixels of the marker column: 0 without markers, else the given width.
int MarkerMarginWidth(int mode, int markerWidth);
// The override when it is 0 or more, else the decimal digits of the line
// count, at least 1.
int LineNumberDigits(int digitsOverride, int lineCount);
// The number preceded by "0" characters up to the digit count ("00012").
QString FormatLineNumber(int line, int digits);

// The three dots of one gutter row: a square of side min(width, height) at
// the row's top, the number column's width right of its left edge; the
// information dot 2 pixels left, the warning dot 2 pixels right, the error
// dot centred, each shrunk by 2 pixels on every side. They are drawn in that
// order, so the error dot lies on top.
struct TMarkerDots {
    QRect info;
    QRect warning;
    QRect error;
};
TMarkerDots MarkerDotRects(const QRect& row, int lineNumberWidth);

} // namespace gutter
