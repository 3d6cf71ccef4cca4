#include "ui/platform/ColumnWidths.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int SampleSize = 400;
constexpr std::size_t MeasuredTexts = 12;

int MeasureLongest(const QFontMetrics& Metrics, std::vector<QString>& Texts) {
  // Character counts pick the candidates; only those few are measured in the font.
  const std::size_t Keep = std::min(MeasuredTexts, Texts.size());
  std::partial_sort(Texts.begin(), Texts.begin() + static_cast<std::ptrdiff_t>(Keep), Texts.end(),
                    [](const QString& A, const QString& B) { return A.size() > B.size(); });
  int Widest = 0;
  for (std::size_t I = 0; I < Keep; ++I) {
    if (Texts[I].isEmpty()) break;
    Widest = std::max(Widest, Metrics.horizontalAdvance(Texts[I]));
  }
  return Widest;
}
}  // namespace

int WidestTextWidth(const QFontMetrics& Metrics, int RowCount, const TCellTextOfRow& Text) {
  if (RowCount <= 0) return 0;
  std::vector<QString> Texts;
  const int Samples = std::min(RowCount, SampleSize);
  Texts.reserve(static_cast<std::size_t>(Samples));
  for (int I = 0; I < Samples; ++I) {
    // Evenly spread over the rows, the first and the last included.
    const int Row =
        Samples == 1 ? 0
                     : static_cast<int>(static_cast<long long>(I) * (RowCount - 1) / (Samples - 1));
    Texts.push_back(Text(Row));
  }
  int Widest = MeasureLongest(Metrics, Texts);
  if (Widest > 0 || Samples == RowCount) return Widest;
  Texts.clear();
  for (int Row = 0; Row < RowCount && Texts.size() < MeasuredTexts; ++Row) {
    QString Cell = Text(Row);
    if (!Cell.isEmpty()) Texts.push_back(std::move(Cell));
  }
  return MeasureLongest(Metrics, Texts);
}
