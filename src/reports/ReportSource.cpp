/*
 * Copies a list map and its figures into the texts of TReportData, so that the report builders
 * need no game objects. The columns are settled first; then each row gets its values and, as the
 * options ask, its tip and its clicks.
 */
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
  IGame& Game = GetGame();
  // Holds the same dial rows as Row.DialRows in the same order, so value V of a click belongs to
  // name V.
  std::vector<IRowPtr> Rows;
  for (int R = 0; R < Game.GetRowCount(); ++R) {
    IRowPtr DialRow = Game.GetRow(R);
    if (DialRow && Figure.HasRow(*DialRow)) {
      Row.DialRows.push_back(DialRow->GetName());
      Rows.push_back(std::move(DialRow));
    }
  }
  const int ClickCount = Figure.GetClickCount();
  Row.Clicks.resize(ClickCount);
  for (int C = 0; C < ClickCount; ++C) {
    TReportClick& Click = Row.Clicks[C];
    Click.Values.reserve(Rows.size());
    for (const IRowPtr& DialRow : Rows) Click.Values.push_back(Figure.GetDialText(C, *DialRow));
    Click.Powers = AbilitySetToDisplay(Figure.GetClickAbilities(C));
  }
}

TReportData ReportDataFromMap(const TFigureListMap& Map, const TReportOptions& Options) {
  // Without a Progress nothing can stop the work, so the result always holds a value.
  return *ReportDataFromMap(Map, Options, nullptr);
}

std::optional<TReportData> ReportDataFromMap(const TFigureListMap& Map,
                                             const TReportOptions& Options,
                                             const TReportProgress& Progress) {
  TReportData Data;
  Data.Name = Map.GetList().DisplayName();
  Data.Points = Map.TotalPoints();
  IGame& Game = GetGame();
  std::vector<int> Attributes;
  for (int C = 0; C < Map.ColumnCount(); ++C) {
    const int Attribute = Map.ColumnAt(C);
    const IAttributePtr A = Game.GetAttribute(Attribute);
    // An unknown attribute is left out of both lists, which keeps each value under its own column
    // title.
    if (!A) continue;
    Attributes.push_back(Attribute);
    Data.Columns.push_back(A->GetName());
  }
  Data.Rows.resize(Map.Count());
  for (int R = 0; R < Map.Count(); ++R) {
    // A row whose figure is not found stays in place with no values, and still counts as progress.
    if (const IFigurePtr Figure = Map.FigureAt(R)) {
      TReportRow& Row = Data.Rows[R];
      Row.Values.reserve(Attributes.size());
      for (int Attribute : Attributes)
        Row.Values.push_back(Map.ValueText(*Figure, Attribute).Str());
      FillFigureDetail(*Figure, Options, Row);
    }
    if (Progress && Progress(R + 1, Map.Count())) return std::nullopt;
  }
  return Data;
}
