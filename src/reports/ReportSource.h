#pragma once
// The list report's view of a list map: its name, point total, visible
// columns, rows in display order with their cell texts, and per figure the
// play tip and the dial click by click when the options ask for them.
#include <optional>

#include "reports/ListReport.h"

class IFigure;
class TFigureListMap;

// The tip and the dial detail of one figure, as far as the options need them.
void FillFigureDetail(const IFigure& Figure, const TReportOptions& Options, TReportRow& Row);

// Everything the report needs from the map; Name is the list's display name.
TReportData ReportDataFromMap(const TFigureListMap& Map, const TReportOptions& Options);

// The same with progress (told after each row); nothing when Progress asked to stop.
std::optional<TReportData> ReportDataFromMap(const TFigureListMap& Map,
                                             const TReportOptions& Options,
                                             const TReportProgress& Progress);
