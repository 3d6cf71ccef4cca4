/*
 * Turns the bytes of a CSV file into changed inventory counts in separate steps. ParseCsv makes a
 * table of text fields, CsvHasHeader judges its first row, MatchCsv turns the rows into figure
 * numbers with counts or into rejections, and ApplyCsvImport writes the counts. The steps before
 * the last leave the inventory alone, so a caller can show the outcome through DescribeCsvImport
 * and DescribeRejected first. Keys are trimmed and folded the same way wherever they are looked
 * up.
 */
#include "lists/CsvImport.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/CodePage.h"
#include "core/UpdateBracket.h"
#include "game/FigureDef.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListFile.h"
#include "lists/TextFold.h"

namespace {

// The whole trimmed field must be a number that fits an int: "12" and "+12" give 12, while "12.0",
// "12 pcs", an empty field and an overflowing number give nothing. The plus sign is removed
// because from_chars does not accept one; "+-5" keeps its plus and so fails.
std::optional<int> WholeNumber(const std::string& Text) {
  std::string Digits = Trimmed(Text);
  // Spreadsheets write a sign before positive numbers on request.
  if (Digits.size() > 1 && Digits.front() == '+' && Digits[1] != '-') Digits.erase(0, 1);
  int Value = 0;
  const char* End = Digits.data() + Digits.size();
  auto [Stop, Error] = std::from_chars(Digits.data(), End, Value);
  if (Digits.empty() || Error != std::errc() || Stop != End) return std::nullopt;
  return Value;
}

// Line breaks inside quotes do not end the first line here. A doubled quote flips Quoted twice and
// leaves it as it was. On a tie, including a line with neither character, the comma wins.
char SeparatorOf(const std::string& Text) {
  int Commas = 0;
  int Semicolons = 0;
  bool Quoted = false;
  for (char C : Text) {
    if (C == '"') Quoted = !Quoted;
    if (Quoted) continue;
    if (C == '\n' || C == '\r') break;
    Commas += C == ',';
    Semicolons += C == ';';
  }
  return Semicolons > Commas ? ';' : ',';
}

// Where a number or a name leads among the figures of the index space.
class TFigureLookup {
 public:
  explicit TFigureLookup(TCsvKeyKind Kind) {
    const TFigureIndex& Index = FigureIndex();
    for (int I = 0; I < Index.Count(); ++I) {
      const IFigurePtr& Figure = Index.FigureAt(I);
      if (!Figure) continue;
      // Storing the base figure's number here means that a virtual figure's number in the file
      // leads to its base, so later steps deal in base numbers.
      const std::string Base = Figure->GetBase() ? Figure->GetBase()->GetNum() : Figure->GetNum();
      if (Kind == ckNumber) {
        FByKey[Folded(Index.NumberAt(I))].push_back(Base);
      } else if (!Figure->IsVirtual()) {
        // The bare name and the title are both keys. A name three figures share collects three
        // entries, which MatchCsv refuses as ambiguous, while a title can still single one out.
        FByKey[Folded(Figure->GetName())].push_back(Base);
        FByKey[Folded(Figure->GetTitle())].push_back(Base);
      }
    }
  }
  // The figures the key names: none, one, or several sharing a name.
  const std::vector<std::string>* Find(const std::string& Key) const {
    auto It = FByKey.find(Folded(Trimmed(Key)));
    return It == FByKey.end() ? nullptr : &It->second;
  }

 private:
  std::unordered_map<std::string, std::vector<std::string>> FByKey;
};

}  // namespace

// Rows may differ in length, so the widest one decides and readers must check each row's own size.
int TCsvTable::ColumnCount() const {
  std::size_t Most = 0;
  for (const auto& Row : Rows) Most = std::max(Most, Row.size());
  return static_cast<int>(Most);
}

TCsvTable ParseCsv(const std::string& Bytes) {
  if (Bytes.find('\0') != std::string::npos)
    throw ECsvError("The file is not a CSV file: it holds binary data.");
  std::string Text = Bytes.starts_with("\xEF\xBB\xBF") ? Bytes.substr(3) : Bytes;
  TCsvTable Table;
  // When the conversion gives nothing, the bytes are kept as they are and taken for the program's
  // code page. Plain ASCII converts to itself, so WasUtf8 stays false for it.
  if (std::optional<std::string> Converted = Utf8ToWindows1252(Text)) {
    Table.WasUtf8 = *Converted != Text;
    Text = std::move(*Converted);
  }
  Table.Separator = SeparatorOf(Text);

  std::vector<std::string> Row;
  std::string Field;
  bool Quoted = false;
  bool FieldStarted = false;
  // FieldStarted tells an empty field from no field. After "a," the row holds "a" and the flag is
  // set, so a second, empty field is added; on a blank line neither condition holds and no row is
  // made. The clearing makes the moved-from strings usable again.
  const auto EndRow = [&] {
    if (FieldStarted || !Row.empty()) {
      Row.push_back(std::move(Field));
      Table.Rows.push_back(std::move(Row));
    }
    Row.clear();
    Field.clear();
    FieldStarted = false;
  };
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    // Inside quotes, separators and line breaks are ordinary text. A pair of quotes adds one quote
    // and skips the second, while a single one closes the quoted part, so the field "say ""hi"""
    // yields say "hi".
    if (Quoted) {
      if (C != '"')
        Field += C;
      else if (I + 1 < Text.size() && Text[I + 1] == '"')
        Field += Text[++I];
      else
        Quoted = false;
    } else if (C == '"') {
      Quoted = true;
      FieldStarted = true;
    } else if (C == Table.Separator) {
      Row.push_back(std::move(Field));
      Field.clear();
      FieldStarted = true;
    } else if (C == '\r' || C == '\n') {
      // A CR and LF pair is consumed as one line break.
      if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
      EndRow();
    } else {
      Field += C;
      FieldStarted = true;
    }
  }
  if (Quoted) throw ECsvError("The file is not a CSV file: a quoted field is never closed.");
  // Stores a last line that has no line break after it; after a final line break this does
  // nothing.
  EndRow();
  if (Table.Rows.empty()) throw ECsvError("The file holds no rows.");
  return Table;
}

bool CsvHasHeader(const TCsvTable& Table, int CountColumn) {
  if (Table.Rows.empty()) return false;
  const auto& First = Table.Rows.front();
  if (CountColumn >= 0 && CountColumn < static_cast<int>(First.size()) &&
      WholeNumber(First[static_cast<std::size_t>(CountColumn)]))
    return false;
  // A row naming a figure is a row with a bad count, which the player must hear of; taken
  // for a header it would vanish without a word (and a replacing import would empty the
  // inventory).
  const TFigureLookup Numbers(ckNumber), Names(ckName);
  // The key kind is not known here, so each cell is tried both as a number and as a name. With a
  // CountColumn of -1 no cell is exempt.
  for (std::size_t C = 0; C < First.size(); ++C)
    if (static_cast<int>(C) != CountColumn && !Trimmed(First[C]).empty() &&
        (Numbers.Find(First[C]) || Names.Find(First[C])))
      return false;
  return true;
}

// The checks run in the order key, figure, ambiguity, count, and a row gets the first reason that
// applies: an unknown figure with a bad count is reported as crNoFigure.
TCsvImport MatchCsv(const TCsvTable& Table, const TCsvMapping& Mapping) {
  const TFigureLookup Lookup(Mapping.KeyKind);
  TCsvImport Import;
  std::unordered_map<std::string, std::size_t> Seen;
  // A negative column would become a huge index when cast. It is clamped to 0 here, and the tests
  // on Mapping below still reject each row for it.
  const std::size_t Key = static_cast<std::size_t>(std::max(0, Mapping.KeyColumn));
  const std::size_t CountAt = static_cast<std::size_t>(std::max(0, Mapping.CountColumn));
  for (std::size_t R = Mapping.HeaderRow ? 1 : 0; R < Table.Rows.size(); ++R) {
    const auto& Row = Table.Rows[R];
    const int RowNumber = static_cast<int>(R) + 1;
    ++Import.RowsRead;
    const std::string KeyText = Key < Row.size() ? Trimmed(Row[Key]) : std::string();
    const auto Reject = [&](TCsvRejection Kind, const std::string& Reason) {
      Import.Unmatched.push_back({RowNumber, KeyText, Reason, Kind});
    };
    if (Mapping.KeyColumn < 0 || Key >= Row.size() || KeyText.empty()) {
      Reject(crNoKey, Mapping.KeyKind == ckNumber ? "has no figure number" : "has no figure name");
      continue;
    }
    const std::vector<std::string>* Found = Lookup.Find(KeyText);
    if (!Found) {
      Reject(crNoFigure, "matches no figure");
      continue;
    }
    if (Found->size() > 1) {
      Reject(crSeveralFigures,
             "names several figures; give the rank too, as in \"Rookie " + KeyText + "\"");
      continue;
    }
    const std::optional<int> Count =
        CountAt < Row.size() ? WholeNumber(Row[CountAt]) : std::nullopt;
    if (Mapping.CountColumn < 0 || !Count || *Count < 0 || *Count > MaxListCount) {
      Reject(crBadCount, "has no count from 0 to " + std::to_string(MaxListCount));
      continue;
    }
    const std::string& Num = Found->front();
    Import.MatchedRows.emplace_back(RowNumber, Num);
    // Seen maps a number to its place in Matched. If rows 2 and 5 name one figure with counts 2
    // and 3, emplace leaves the first place standing and that entry becomes 5, capped at
    // MaxListCount.
    auto [It, New] = Seen.emplace(Num, Import.Matched.size());
    if (New)
      Import.Matched.push_back({Num, *Count});
    else
      Import.Matched[It->second].Count =
          std::min(MaxListCount, Import.Matched[It->second].Count + *Count);
  }
  return Import;
}

std::vector<std::string> DescribeRejected(const TCsvImport& Import) {
  std::vector<std::string> Lines;
  for (const TCsvRejected& Row : Import.Unmatched)
    Lines.push_back("Row " + std::to_string(Row.Row) + ": \"" + Row.Key + "\" " + Row.Reason);
  return Lines;
}

std::string DescribeCsvImport(const TCsvImport& Import, TCsvKeyKind KeyKind) {
  const auto Number = [](std::size_t N, const std::string& One, const std::string& Many) {
    return std::to_string(N) + " " + (N == 1 ? One : Many);
  };
  // This counts rows, whereas Matched counts figures: 5 rows read, 1 rejected and 2 on the same
  // figure give "4 of 5 rows are imported (3 figures)".
  const int Imported = Import.RowsRead - static_cast<int>(Import.Unmatched.size());
  std::string Text = std::to_string(Imported) + " of " + std::to_string(Import.RowsRead) +
                     " rows are imported (" + Number(Import.Matched.size(), "figure", "figures") +
                     ")";
  // Indexed by TCsvRejection, so the array must grow along with that enum, and Parts needs an
  // entry for a new reason to be told.
  std::size_t Left[4] = {};
  for (const TCsvRejected& Row : Import.Unmatched) ++Left[Row.Kind];
  const std::string Count =
      " a count that is not a number from 0 to " + std::to_string(MaxListCount);
  const std::string Key = KeyKind == ckNumber ? " no figure number" : " no figure name";
  const std::pair<TCsvRejection, std::string> Parts[] = {
      {crNoFigure, Number(Left[crNoFigure], "matches no figure", "match no figure")},
      {crSeveralFigures,
       Number(Left[crSeveralFigures], "names several figures", "name several figures")},
      {crBadCount, Number(Left[crBadCount], "has" + Count, "have" + Count)},
      {crNoKey, Number(Left[crNoKey], "has" + Key, "have" + Key)}};
  const char* Separator = "; left out: ";
  for (const auto& [Kind, Part] : Parts) {
    if (Left[Kind] == 0) continue;
    Text += Separator + Part;
    Separator = ", ";
  }
  return Text + ".";
}

void ApplyCsvImport(TFigListInventory& Inventory, const TCsvImport& Import, bool Add) {
  // Replacing the counts with nothing would empty the inventory: a file with no row to
  // import changes nothing.
  if (Import.Matched.empty()) return;
  {
    // The block ends the bracket before Notify runs at the bottom.
    TUpdateBracket Bracket(Inventory, std::string("Import CSV"));
    // Replacing first sets to 0 what the file does not list; listed figures are left to the loop
    // below, which overwrites them. This works because both Match.Num and NumberAt are figure
    // numbers in the same spelling.
    if (!Add) {
      std::unordered_set<std::string> Listed;
      for (const TCsvMatch& Match : Import.Matched) Listed.insert(Match.Num);
      const TFigureIndex& Index = FigureIndex();
      for (int I = 0; I < Index.Count(); ++I) {
        const IFigurePtr& Figure = Index.FigureAt(I);
        if (Figure && !Figure->IsVirtual() && Inventory.CountAtPosition(I) != 0 &&
            !Listed.contains(Index.NumberAt(I)))
          Inventory.SetCount(Index.NumberAt(I), 0);
      }
    }
    for (const TCsvMatch& Match : Import.Matched) {
      // With 7 held and 3 in the file, adding gives 10 and replacing gives 3.
      const int Now = Add ? Inventory.CountOf(Match.Num) : 0;
      Inventory.SetCount(Match.Num, std::min(MaxListCount, Now + Match.Count));
    }
  }
  Inventory.GetListeners()->Notify();
}
