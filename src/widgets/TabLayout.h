#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

// The arithmetic of the tab windows: tab widths, rows and columns of tabs,
// shrinking and cut labels, the page area. Pure functions, given the label
// widths by a measuring function, so tests need no window.
namespace tablayout {

// Tab window styles: where the tabs stand. None of the three: on the right.
enum Style : int { kTabsBelow = 16, kTabsAbove = 32, kTabsLeft = 64, kFlat = 0x100 };

constexpr int kTabHeight = 22;
constexpr int kIconSize = 16;

// Rectangle edges as the layout rules give them: right and bottom lie just
// outside the rectangle.
struct TEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    QRect ToRect() const { return QRect(left, top, Width(), Height()); }
    static TEdges FromRect(const QRect& rect) {
        return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    }
};

using TMeasure = std::function<int(const QString&)>;

struct TTab {
    QString label;
    bool hasIcon = false;
};

bool IsRow(int style);

// 25 with an icon, else 6, plus the label and 6; less shrink when that is
// wider than the standard width and shrink is not 0.
int TabWidth(const TTab& tab, const TMeasure& measure, int shrink = 0, int standardWidth = 0);
int MaxTabWidth(const QList<TTab>& tabs, const TMeasure& measure);

struct TTabStrip {
    QList<QRect> rects;
    int standardWidth = 0;
    bool overflow = false;
};

// The tabs of a control whose client area is given: a row from the left
// (shrunk to fit when the labels are too wide) or a column as wide as the
// widest tab; the active tab (-1: none) stands out by 3 pixels unless the
// style is flat.
TTabStrip LayoutTabs(const TEdges& client, int style, const QList<TTab>& tabs, int active,
                     const TMeasure& measure);

// The label as a tab draws it: in overflowing tabs cut until it, "..." and
// the room for the icon and margin fit in the standard width.
QString FitLabel(const TTab& tab, bool overflow, int standardWidth, const TMeasure& measure);

// What the tab strip takes of the window, as its owner sizes itself.
QSize TabAreaSize(bool stripShown, int style, int widestTab);
// The tab area the window's own layout uses, whatever the style.
QSize LayoutTabArea(bool stripShown, int widestTab);

struct TTabWindowLayout {
    TEdges inside;
    QRect tabControl;
    QRect page;
};

// The page area inside the client area and the tab control's place beside it.
TTabWindowLayout LayoutTabWindow(const TEdges& client, int style, const QSize& tabArea);

} // namespace tablayout
