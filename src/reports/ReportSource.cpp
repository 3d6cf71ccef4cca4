#include "reports/ReportSource.h"

#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListMapDef.h"

void FillFigureDetail(const IFigure& Figure, const TReportOptions& Options, TReportRow& Row) {
  if (Options.ShowTips) {
    Row.FigureName = Figure.GetName();
    Row.Tip = Figure.GetTip();
  }
  if (!Options.ShowClicks) return;
  IGame& game = GetGame();
  std::vector<IRowPtr> rows;
  for (int r = 0; r < game.GetRowCount(); ++r) {
    IRowPtr row = game.GetRow(r);
    if (row && Figure.HasRow(*row)) {
      Row.DialRows.push_back(row->GetName());
      rows.push_back(std::move(row));
    }
  }
  const int clicks = Figure.GetClickCount();
  Row.Clicks.resize(clicks);
  for (int c = 0; c < clicks; ++c) {
    TReportClick& click = Row.Clicks[c];
    click.Values.reserve(rows.size());
    for (const IRowPtr& row : rows) click.Values.push_back(Figure.GetDialText(c, *row));
    click.Powers = AbilitySetToDisplay(Figure.GetClickAbilities(c));
  }
}

TReportData ReportDataFromMap(const TFigureListMap& Map, const TReportOptions& Options) {
  return *ReportDataFromMap(Map, Options, nullptr);
}

std::optional<TReportData> ReportDataFromMap(const TFigureListMap& Map,
                                             const TReportOptions& Options,
                                             const TReportProgress& Progress) {
  TReportData data;
  data.Name = Map.GetList().DisplayName();
  data.Points = Map.TotalPoints();
  IGame& game = GetGame();
  std::vector<int> columns;
  for (int c = 0; c < Map.ColumnCount(); ++c) {
    const int attribute = Map.ColumnAt(c);
    const IAttributePtr a = game.GetAttribute(attribute);
    if (!a) continue;
    columns.push_back(attribute);
    data.Columns.push_back(a->GetName());
  }
  data.Rows.resize(Map.Count());
  for (int r = 0; r < Map.Count(); ++r) {
    if (const IFigurePtr figure = Map.FigureAt(r)) {
      TReportRow& row = data.Rows[r];
      row.Values.reserve(columns.size());
      for (int attribute : columns) row.Values.push_back(Map.ValueText(*figure, attribute).Str());
      FillFigureDetail(*figure, Options, row);
    }
    if (Progress && Progress(r + 1, Map.Count())) return std::nullopt;
  }
  return data;
}
