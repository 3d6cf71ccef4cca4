#pragma once
// Width of the widest text of a grid column without measuring every cell: lists of twenty
// thousand rows are rebuilt on every change, and measuring each cell would stall the window.
#include <QFontMetrics>
#include <QString>
#include <functional>

// Text of a cell by row (0-based).
using TCellTextOfRow = std::function<QString(int Row)>;

// Looks at an even sample of the rows (all of them when there are few), measures the longest
// few texts of the sample and returns the widest in pixels. A column whose sample is all empty
// is searched to its end for a non-empty cell, so a sparse column is never taken for empty.
// 0 means every cell is empty.
int WidestTextWidth(const QFontMetrics& Metrics, int RowCount, const TCellTextOfRow& Text);
