#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QFontMetrics;

// The arithmetic of a flow page's button row and help text: pure functions
// of the font's measures and the rectangles, so tests need no window.
namespace flowlayout {

// Room a reserved gap in the button row keeps.
constexpr int kGapWidth = 75;

// A button of caption: the larger of 75 and caption length times the average
// character width plus 20 wide, the larger of 23 and character height plus
// external leading plus 5 high.
QSize ButtonSize(int captionLength, int averageCharWidth, int lineHeight);
QSize ButtonSize(const QString& caption, const QFontMetrics& metrics);

// Where the buttons go. sizes: the buttons in creation order, an empty size
// for a gap. pageRect: the page's rectangle in the bar; width and height: the
// common page size. From the right edge (the smaller of width and the page
// rectangle's width, less 14) to the left, 4 pixels apart, a gap taking 75;
// the row's top is height, or higher when the row would leave the rectangle.
struct TButtonRow {
    QList<QRect> buttons; // an empty rectangle for a gap
    QRect row;            // the static behind the row
    QRect frame;          // the sunken frame around the page
};
TButtonRow LayoutButtonRow(const QList<QSize>& sizes, const QRect& pageRect, int width, int height);

// The box of the help text in a page of that width: from x 13, width - 27
// wide (from 0, width wide below 28).
struct TTextBox {
    int left = 0;
    int width = 0;
};
TTextBox HelpTextBox(int width);

// Height of the help text: lines of (box width - box start) / average width
// characters, a tab counting 8 and each "\n" a line of its own, times the
// line height, plus 4; 0 for an empty text or no room.
int HelpTextHeight(const QString& text, int boxWidth, int averageCharWidth, int lineHeight);

} // namespace flowlayout
