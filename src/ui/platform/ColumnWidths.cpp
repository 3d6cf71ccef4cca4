#include "ui/platform/ColumnWidths.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int SampleSize = 400;
constexpr std::size_t MeasuredTexts = 12;

// A sampled cell: the length of its text and its row.
struct TCandidate {
  int Length;
  int Row;
};

int MeasureLongest(const QFontMetrics& Metrics, std::vector<TCandidate>& Cells,
                   const TCellTextOfRow& Text) {
  // Character counts pick the candidates; only those few are made and measured in the font.
  const std::size_t Keep = std::min(MeasuredTexts, Cells.size());
  std::partial_sort(Cells.begin(), Cells.begin() + static_cast<std::ptrdiff_t>(Keep), Cells.end(),
                    [](const TCandidate& A, const TCandidate& B) { return A.Length > B.Length; });
  int Widest = 0;
  for (std::size_t I = 0; I < Keep; ++I) {
    if (Cells[I].Length == 0) break;
    Widest = std::max(Widest, Metrics.horizontalAdvance(Text(Cells[I].Row)));
  }
  return Widest;
}
}  // namespace

int WidestTextWidth(const QFontMetrics& Metrics, int RowCount, const TCellLengthOfRow& Length,
                    const TCellTextOfRow& Text) {
  if (RowCount <= 0) return 0;
  std::vector<TCandidate> Cells;
  const int Samples = std::min(RowCount, SampleSize);
  Cells.reserve(static_cast<std::size_t>(Samples));
  for (int I = 0; I < Samples; ++I) {
    // Evenly spread over the rows, the first and the last included.
    const int Row =
        Samples == 1 ? 0
                     : static_cast<int>(static_cast<long long>(I) * (RowCount - 1) / (Samples - 1));
    Cells.push_back({Length(Row), Row});
  }
  int Widest = MeasureLongest(Metrics, Cells, Text);
  if (Widest > 0 || Samples == RowCount) return Widest;
  Cells.clear();
  for (int Row = 0; Row < RowCount && Cells.size() < MeasuredTexts; ++Row)
    if (const int N = Length(Row); N > 0) Cells.push_back({N, Row});
  return MeasureLongest(Metrics, Cells, Text);
}

int WidestTextWidth(const QFontMetrics& Metrics, int RowCount, const TCellTextOfRow& Text) {
  return WidestTextWidth(
      Metrics, RowCount, [&](int Row) { return static_cast<int>(Text(Row).size()); }, Text);
}
