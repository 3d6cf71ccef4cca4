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

// The length of a cell's text in characters, by row (0-based), known without making the text.
using TCellLengthOfRow = std::function<int(int Row)>;

// The same width, with the rows' texts made only for the few longest of the sample: the
// candidates are picked by Length, which must be Text(Row).size(), exactly as above.
int WidestTextWidth(const QFontMetrics& Metrics, int RowCount, const TCellLengthOfRow& Length,
                    const TCellTextOfRow& Text);
