#pragma once
// The report of one figure list in three formats. The builders work on the
// texts of the report (TReportData); ReportSource.h fills them from a list
// map and its figures.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One click of a figure's dial: one value per dial row (empty when the click
// stores none) and the click's powers as one text.
struct TReportClick {
  std::vector<std::string> Values;
  std::string Powers;
};

struct TReportRow {
  std::vector<std::string> Values;    // one per column
  std::string FigureName;             // for the play-tip line
  std::string Tip;                    // empty: no tip line
  std::vector<std::string> DialRows;  // names of the dial rows the clicks hold
  std::vector<TReportClick> Clicks;
};

struct TReportData {
  std::string Name;                  // the list's display name
  std::int64_t Points = 0;           // the map's point total over its rows
  std::vector<std::string> Columns;  // column titles
  std::vector<TReportRow> Rows;      // in display order
};

struct TReportOptions {
  bool ShowTips = false;    // "Include Play Tips"
  bool ShowClicks = false;  // "Show all clicks"
  std::string WebSite;      // the product web site of the credit line
};

enum class TReportFormat { Html, Csv, Text };

// The formats in the order of the wizard's format list, with their item texts.
inline constexpr const char* ReportFormatNames[] = {"HTML", "CSV - Comma Separated Values",
                                                    "TXT - Simple text format"};
// The same formats as settings files of earlier versions name them, misspelt.
inline constexpr const char* EarlierReportFormatNames[] = {"HTML", "CSV - Comma Seperated Values",
                                                           "TXT- Simple text format"};
// The position in ReportFormatNames of a stored name, today's or an earlier one; -1 for none.
int ReportFormatIndex(std::string_view Stored);

// "lastreport.html", "lastreport.csv", "lastreport.txt".
std::string ReportFileName(TReportFormat Format);

// The whole document; every line ends with CR LF.
std::string BuildReport(const TReportData& Data, TReportFormat Format,
                        const TReportOptions& Options);

// Told after each row how many of Total rows are done; true asks to stop. A report of every
// click of a large list takes a while, so the window shows progress through this.
using TReportProgress = std::function<bool(int Done, int Total)>;
// The same with progress; nothing when Progress asked to stop.
std::optional<std::string> BuildReport(const TReportData& Data, TReportFormat Format,
                                       const TReportOptions& Options,
                                       const TReportProgress& Progress);
std::string BuildHtmlReport(const TReportData& Data, const TReportOptions& Options);
std::string BuildCsvReport(const TReportData& Data, const TReportOptions& Options);
std::string BuildTextReport(const TReportData& Data, const TReportOptions& Options);
