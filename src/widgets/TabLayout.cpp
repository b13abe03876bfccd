/*
 * Computes tab strip geometry from client edges, style bits and a label measure, keeping no state
 * between calls. LayoutTabs measures the tabs, places them as a row or column and then enlarges
 * the active one; its overflow flag and standard width are what FitLabel takes to cut the labels.
 * LayoutTabWindow splits a client area between page and tab control, given a tab area of the kind
 * LayoutTabArea returns. All of them read the style through SideOf, so they agree on where the
 * tabs stand.
 */
#include "widgets/TabLayout.h"

#include <algorithm>

namespace tablayout {

namespace {

constexpr int kRowStart = 7;
constexpr int kColumnStart = 7;
constexpr int kColumnMargin = 6;
constexpr int kActiveGrowth = 3;
constexpr int kIconRoom = 19;
constexpr int kLabelMargin = 6;
const QString kEllipsis = QStringLiteral("...");

enum class Side { Below, Above, Left, Right };

// The bits are tested in a fixed order: with several set, below wins over above and above over
// left. With none set the tabs go to the right, whatever other bits, such as kFlat, are present.
Side SideOf(int style) {
    if (style & kTabsBelow)
        return Side::Below;
    if (style & kTabsAbove)
        return Side::Above;
    if (style & kTabsLeft)
        return Side::Left;
    return Side::Right;
}

// The out parameter end receives the x just past the last tab, or the start x for an empty list,
// so that LayoutTabs can tell how far the row overshoots.
QList<QRect> PlaceRow(const TEdges& client, int y, const QList<TTab>& tabs, const TMeasure& measure,
                      int shrink, int standardWidth, int& end) {
    QList<QRect> rects;
    int x = client.left + kRowStart;
    for (const TTab& tab : tabs) {
        const int width = TabWidth(tab, measure, shrink, standardWidth);
        rects.append(QRect(x, y, width, kTabHeight));
        x += width;
    }
    end = x;
    return rects;
}

// Grows three edges and leaves the one facing the page alone, so the active tab stays in line with
// the others there.
void RaiseActive(QRect& rect, Side side) {
    switch (side) {
    case Side::Below:
        rect.adjust(-kActiveGrowth, 0, kActiveGrowth, kActiveGrowth);
        break;
    case Side::Above:
        rect.adjust(-kActiveGrowth, -kActiveGrowth, kActiveGrowth, 0);
        break;
    case Side::Left:
        rect.adjust(-kActiveGrowth, -kActiveGrowth, 0, kActiveGrowth);
        break;
    case Side::Right:
        rect.adjust(0, -kActiveGrowth, kActiveGrowth, kActiveGrowth);
        break;
    }
}

} // namespace

bool IsRow(int style) {
    const Side side = SideOf(style);
    return side == Side::Below || side == Side::Above;
}

// With an icon and a label of 40 the width is 25 + 40 + 6 = 71; a shrink of 10 at a standard width
// of 50 makes it 61. The result may fall below the standard width: 52 becomes 42.
int TabWidth(const TTab& tab, const TMeasure& measure, int shrink, int standardWidth) {
    const int width = (tab.hasIcon ? 25 : 6) + (tab.label.isEmpty() ? 0 : measure(tab.label)) + 6;
    return shrink != 0 && width > standardWidth ? width - shrink : width;
}

int MaxTabWidth(const QList<TTab>& tabs, const TMeasure& measure) {
    int widest = 0;
    for (const TTab& tab : tabs)
        widest = std::max(widest, TabWidth(tab, measure));
    return widest;
}

TTabStrip LayoutTabs(const TEdges& client, int style, const QList<TTab>& tabs, int active,
                     const TMeasure& measure) {
    TTabStrip strip;
    int total = 0;
    for (const TTab& tab : tabs)
        total += TabWidth(tab, measure);
    strip.overflow = client.Width() <= total;
    const Side side = SideOf(style);
    if (IsRow(style)) {
        const int count = static_cast<int>(tabs.size());
        // An overflowing row gets an equal share per tab, 300 pixels and 4 tabs giving 75. The
        // count is tested because an empty list overflows too when the client width is 0.
        strip.standardWidth = strip.overflow && count > 0 ? client.Width() / count : client.Width();
        const int y = side == Side::Below ? client.top + 2 : client.bottom - 25;
        int end = 0;
        strip.rects = PlaceRow(client, y, tabs, measure, 0, strip.standardWidth, end);
        if (end > client.right) {
            const auto wide = std::count_if(tabs.begin(), tabs.end(), [&](const TTab& tab) {
                return TabWidth(tab, measure) > strip.standardWidth;
            });
            // Just the tabs above the standard width share the overshoot. Widths 40, 90 and 90 in
            // a client from 0 to 200 end at 227, so the two wide ones lose 27 / 2 = 13 each and
            // the row ends at 201, the remainder staying over. The count can be 0 when the tabs
            // alone fit but the row's start offset pushes them past the edge.
            if (wide > 0)
                strip.rects =
                    PlaceRow(client, y, tabs, measure, (end - client.right) / static_cast<int>(wide),
                             strip.standardWidth, end);
        }
    } else {
        const int width = MaxTabWidth(tabs, measure);
        strip.standardWidth = width;
        const int x =
            side == Side::Left ? client.right - width - kColumnMargin : client.left + width + kColumnMargin;
        int y = client.top + kColumnStart;
        for (int i = 0; i < tabs.size(); ++i, y += kTabHeight)
            strip.rects.append(QRect(x, y, width, kTabHeight));
    }
    // Done after placement, so the growth overlaps the neighbours instead of moving them. The
    // range check also covers -1 and an index past the end.
    if (active >= 0 && active < strip.rects.size() && !(style & kFlat))
        RaiseActive(strip.rects[active], side);
    return strip;
}

QString FitLabel(const TTab& tab, bool overflow, int standardWidth, const TMeasure& measure) {
    QString label = tab.label;
    if (!overflow)
        return label;
    const int reserve = (tab.hasIcon ? kIconRoom : 0) + (label.isEmpty() ? 0 : kLabelMargin);
    if (measure(label) + reserve <= standardWidth)
        return label;
    // At least one character goes before the ellipsis is tried. With 10 pixels a character, 30 for
    // the ellipsis, an icon and a standard width of 80, an eight-letter label keeps two letters:
    // 20 + 30 + 25 = 75. If nothing fits, the ellipsis stands alone.
    label.chop(1);
    while (!label.isEmpty() && measure(label) + measure(kEllipsis) + reserve > standardWidth)
        label.chop(1);
    return label + kEllipsis;
}

QSize TabAreaSize(bool stripShown, int style, int widestTab) {
    if (!stripShown)
        return {0, 0};
    switch (SideOf(style)) {
    case Side::Below:
    case Side::Above:
        return {0, 30};
    case Side::Left:
        return {widestTab + 8, 30};
    case Side::Right:
        break;
    }
    return {30, 0};
}

// Fills both dimensions, since LayoutTabWindow reads the height for rows and the width for
// columns.
QSize LayoutTabArea(bool stripShown, int widestTab) {
    return stripShown ? QSize(widestTab + 8, 30) : QSize(0, 0);
}

TTabWindowLayout LayoutTabWindow(const TEdges& client, int style, const QSize& tabArea) {
    const int w = tabArea.width();
    const int h = tabArea.height();
    // A flat style brings the page 4 pixels nearer the tabs: with a tab area 30 high the gap is 27
    // instead of 31.
    const int d = style & kFlat ? -3 : 1;
    TTabWindowLayout layout;
    TEdges& in = layout.inside;
    switch (SideOf(style)) {
    case Side::Below:
        in = {client.left + 6, client.top + 4, client.right - 7, client.bottom - (h + d)};
        layout.tabControl = QRect(in.left, in.bottom + 1, in.Width(), client.bottom - in.bottom);
        break;
    case Side::Above:
        in = {client.left + 6, client.top + (h + d), client.right - 7, client.bottom - 4};
        layout.tabControl = QRect(in.left, client.top, in.Width(), in.top - client.top);
        break;
    case Side::Left:
        in = {client.left + (w + d), client.top + 4, client.right - 7, client.bottom - 6};
        layout.tabControl = QRect(client.left, in.top, in.left - client.left, in.Height());
        break;
    case Side::Right:
        in = {client.left + 6, client.top + 4, client.right - (w + d), client.bottom - 6};
        layout.tabControl = QRect(in.right, client.top, client.right - in.right, in.Height());
        break;
    }
    layout.page = QRect(in.left, in.top, in.Width() - 1, in.Height());
    return layout;
}

} // namespace tablayout
