#pragma once

#include "widgets/schematic/layout/LayoutGraph.h"
#include "widgets/schematic/layout/TextMeasure.h"
#include "widgets/schematic/model/Module.h"

#include <QSize>
#include <functional>

namespace schematic {

// Cuts a laid-out graph into pages of `page` size: as many pages as the
// symbols' area needs with room for wires, in columns of whole layers (as
// many as the drawing's shape asks for), each column cut into bands by
// height. Supply symbols, constants and taps go with the pin they feed,
// ports with most of the pins on their net. Returns the nodes of each page,
// pages numbered column by column from the left.
QVector<QVector<int>> SplitIntoPages(const LayoutGraph& graph, QSize page);

// The size a page's contents take when laid out on their own, given the
// page of every node.
using PageContentSize = std::function<QSize(const QVector<int>& pageOfNode, int page)>;

// A page whose symbols fill little of the sheet joins the page it shares
// the most nets with, when their contents laid out together still fit one
// sheet unshrunk. Pages keep their order; emptied ones are dropped.
void FoldSmallPages(const LayoutGraph& graph, QVector<QVector<int>>& pages, QSize page,
                    const PageContentSize& contentSize);

// The page of every node (-1 when on none).
QVector<int> PageOfNodes(const LayoutGraph& graph, const QVector<QVector<int>>& pages);

// The graph of one page: its nodes, the nets among them, and an off-page
// connector for each net that comes from or goes to another page (named
// after the net and the pages it continues on).
LayoutGraph PageGraph(const Module& module, const LayoutGraph& graph, const QVector<int>& pageOfNode,
                      int page, int fontSize, const TextMeasure& measure);

} // namespace schematic
