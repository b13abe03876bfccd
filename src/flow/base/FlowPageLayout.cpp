/*
 * Measures a flow page's buttons and help text and places the button row, from numbers alone.
 * Button sizes feed LayoutButtonRow, while HelpTextHeight takes its width from HelpTextBox, so the
 * estimate and the label share one box.
 */
#include "flow/base/FlowPageLayout.h"

#include <QFontMetrics>
#include <algorithm>

namespace flowlayout {

QSize ButtonSize(int captionLength, int averageCharWidth, int lineHeight) {
    return QSize(std::max(75, captionLength * averageCharWidth + 20), std::max(23, lineHeight + 5));
}

QSize ButtonSize(const QString& caption, const QFontMetrics& metrics) {
    return ButtonSize(static_cast<int>(caption.size()), metrics.averageCharWidth(),
                      metrics.height() + metrics.leading());
}

TButtonRow LayoutButtonRow(const QList<QSize>& sizes, const QRect& pageRect, int width, int height) {
    TButtonRow layout;
    int maxHeight = 0;
    for (const QSize& size : sizes)
        maxHeight = std::max(maxHeight, size.height());
    int top = height;
    if (height + maxHeight + 4 > pageRect.height())
        top = pageRect.height() - maxHeight - 4;
    layout.row = QRect(0, top, pageRect.width(), maxHeight + 4);
    layout.frame = QRect(1, 1, width - 1, height - 3);
    int x = std::min(width, pageRect.width()) - 14;
    layout.buttons.resize(sizes.size());
    // Walks backwards so the last button made sits rightmost. With width 300 in a wider page x
    // starts at 286: an 80 wide button goes to 206, a gap moves x from 202 to 123, and a 75 wide
    // button goes to 48.
    for (qsizetype i = sizes.size() - 1; i >= 0; --i) {
        const QSize& size = sizes[i];
        if (size.isEmpty()) {
            x -= kGapWidth + 4;
            continue;
        }
        layout.buttons[i] = QRect(QPoint(x - size.width(), top + 2), size);
        x -= size.width() + 4;
    }
    return layout;
}

TTextBox HelpTextBox(int width) {
    return width >= 28 ? TTextBox{13, width - 27} : TTextBox{0, width};
}

int HelpTextHeight(const QString& text, int boxWidth, int averageCharWidth, int lineHeight) {
    if (text.isEmpty() || boxWidth < 0)
        return 0;
    const TTextBox box = HelpTextBox(boxWidth);
    const int usable = box.width - box.left;
    if (averageCharWidth <= 0 || usable < averageCharWidth)
        return 0;
    const int newlines = static_cast<int>(text.count(QLatin1Char('\n')));
    const int chars =
        static_cast<int>(text.size()) - newlines + 7 * static_cast<int>(text.count(QLatin1Char('\t')));
    // At box width 300 and character width 6, usable is 260 and perLine 43, so 100 characters
    // without breaks take 3 lines. The check above keeps perLine at 1 or more.
    const int perLine = usable / averageCharWidth;
    const int lines = chars / perLine + newlines + (chars % perLine != 0 ? 1 : 0);
    return lines * lineHeight + 4;
}

} // namespace flowlayout
