#pragma once

#include <QVector>

namespace schematic {

// The strongly connected components of a directed graph given by the
// successors of each node (Tarjan's algorithm, without recursion): the
// component of each node. An edge lies on a loop exactly when its two ends
// share a component.
QVector<int> StrongComponents(const QVector<QVector<int>>& successors);

} // namespace schematic
