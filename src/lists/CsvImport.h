#pragma once
// An inventory from a spreadsheet: reading a CSV file (comma or semicolon, quoted fields,
// UTF-8 or Windows-1252), matching its rows to figures by number or by name, and putting
// the counts into an inventory as one step of its history.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class TFigListInventory;

// The file is no CSV the import can read; the message says why.
class ECsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TCsvTable {
  // Fields as Windows-1252 text, quotes removed; a row has as many fields as it has.
  std::vector<std::vector<std::string>> Rows;
  char Separator = ',';
  // The file was UTF-8 (and turned into the program's code page).
  bool WasUtf8 = false;
  int ColumnCount() const;
};

// Reads Bytes. The separator is the one of comma and semicolon the first line uses more
// often outside quotes. A field in double quotes may hold separators, line breaks and
// doubled quotes. Lines that are empty are left out. Throws ECsvError for text that is no
// CSV: NUL bytes (a binary file), a quoted field that never closes, or no row at all.
TCsvTable ParseCsv(const std::string& Bytes);

enum TCsvKeyKind { ckNumber, ckName };

struct TCsvMapping {
  int KeyColumn = 0;  // 0-based
  TCsvKeyKind KeyKind = ckNumber;
  int CountColumn = 1;  // 0-based
  bool HeaderRow = true;
};

// The first row looks like a header: its count field is no whole number (or missing), and
// none of its other cells is a figure's number or name.
bool CsvHasHeader(const TCsvTable& Table, int CountColumn);

struct TCsvMatch {
  std::string Num;  // the figure's own number (a virtual figure's base figure)
  int Count = 0;
};

// Why a row is left out.
enum TCsvRejection { crNoKey, crNoFigure, crSeveralFigures, crBadCount };

struct TCsvRejected {
  int Row = 0;  // 1-based, as a spreadsheet numbers its rows
  std::string Key;
  std::string Reason;
  TCsvRejection Kind = crNoFigure;
};

struct TCsvImport {
  // One entry per figure, in the order of the file; a figure on several rows gets the sum.
  std::vector<TCsvMatch> Matched;
  std::vector<TCsvRejected> Unmatched;
  // For each matched row (1-based), the figure it matched, in the order of the file.
  std::vector<std::pair<int, std::string>> MatchedRows;
  int RowsRead = 0;
};

// Matches every row after the header: a number without regard to case, a name without
// regard to case (or the title "<rank> <name>" where several figures share the name). A
// row is rejected when it matches no figure, when its count is not a whole number from 0
// to the largest count a list holds, or when the columns are missing.
TCsvImport MatchCsv(const TCsvTable& Table, const TCsvMapping& Mapping);

// "Row 4: "Zorn" matches no figure" for each rejected row.
std::vector<std::string> DescribeRejected(const TCsvImport& Import);

// One sentence on the whole file: how many rows go in, and of the rows left out how many for
// each reason, as "2 of 4 rows are imported (2 figures); left out: 1 matches no figure, 1 has a
// count that is not a number from 0 to 1000000." KeyKind names the key in "has no figure ...".
std::string DescribeCsvImport(const TCsvImport& Import, TCsvKeyKind KeyKind);

// Puts the matched counts into the inventory as one step named "Import CSV": added to the
// counts it holds (Add), or replacing them, so that the inventory then holds exactly the
// file's figures. Virtual figures follow their base figure. One notification. An import
// with no matched row changes nothing (and does not notify).
void ApplyCsvImport(TFigListInventory& Inventory, const TCsvImport& Import, bool Add);
