/*
 * Turns an inventory into the site's import text and reads the site's collection text back into
 * counts. For reading, BuildSiteCodeIndex gives the map from code to figure number, and
 * ParseCollectionBody looks up each line's code in it; ResetSiteCounts has to run before the
 * parsing, or it would wipe the counts just read. CheckCollectionBody judges a reply with the same
 * line helpers as the parser but touches no inventory, so it can run before anything is changed.
 */
#include "online/ImportFile.h"

#include <charconv>
#include <vector>

#include "game/FigureDef.h"
#include "lists/FigureListDef.h"
#include "reports/ReportText.h"

namespace {

// The count field: digits only, within the range of a count.
bool ReadCount(std::string_view Text, int& Count) {
  if (Text.empty()) return false;
  for (char C : Text) {
    // from_chars alone would take a leading minus, so "-3" is refused here.
    if (C < '0' || C > '9') return false;
  }
  // A run of digits too large for an int, such as "99999999999", comes back with an error code and
  // is refused, not wrapped.
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Count);
  return Error == std::errc() && End == Text.data() + Text.size();
}

}  // namespace

bool IsUsableSiteCode(std::string_view Code) {
  if (Code.empty()) return false;
  for (const char C : Code) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and count as a control
    // character without this cast.
    const auto B = static_cast<unsigned char>(C);
    if (B < 0x20 || B == 0x7F || C == ',' || C == ';' || C == '"') return false;
  }
  return true;
}

std::string BuildImportFile(const TFigList& Inventory) {
  std::vector<std::string> Lines;
  for (int I = Inventory.FirstIndex(); I <= Inventory.LastIndex(); ++I) {
    const IFigurePtr Figure = Inventory.FigureAt(I);
    if (!Figure || Figure->IsVirtual()) continue;
    const std::string Code = Figure->GetVexholmsCode();
    // A code from a damaged or foreign database must not add lines or fields of its own.
    if (!IsUsableSiteCode(Code)) continue;
    Lines.push_back(Code + "," + std::to_string(Inventory.CountAt(I)));
  }
  std::string Text;
  for (const std::string& Line : SortedStrings(Lines)) {
    Text += Line;
    Text += CRLF;
  }
  return Text;
}

IStringHashPtr BuildSiteCodeIndex(const TFigList& Master) {
  IStringHashPtr Index = NewStringHash();
  for (int I = Master.FirstIndex(); I <= Master.LastIndex(); ++I) {
    const IFigurePtr Figure = Master.FigureAt(I);
    if (!Figure) continue;
    const std::string Code = Figure->GetVexholmsCode();
    if (IsUsableSiteCode(Code)) Index->SetInfo(Code, Figure->GetNum());
  }
  return Index;
}

void ResetSiteCounts(const TFigList& Master, TFigListInventory& Inventory) {
  for (int I = Master.FirstIndex(); I <= Master.LastIndex(); ++I) {
    const IFigurePtr Figure = Master.FigureAt(I);
    if (Figure && !Figure->GetVexholmsCode().empty()) Inventory.SetCount(Figure->GetNum(), 0);
  }
}

namespace {

// The comma-text fields of a body line after its first comma.
void SplitCollectionLine(const std::string& Line, IStringList& Fields) {
  // "User,Code,Name,Have" leaves "Code,Name,Have", so the callers find the code in field 0.
  const std::size_t Comma = Line.find(',');
  Fields.SetCommaText(Comma == std::string::npos ? Line : Line.substr(Comma + 1));
}

// The count of a line's fields: the last field less its last four characters.
bool ReadLineCount(const IStringList& Fields, int& Count) {
  const std::string& Last = Fields.GetString(Fields.Count() - 1);
  // The size test keeps the unsigned subtraction from wrapping. "12abcd" gives 12; a field of
  // exactly four characters leaves an empty text, which ReadCount refuses.
  return Last.size() >= 4 && ReadCount(std::string_view(Last).substr(0, Last.size() - 4), Count);
}

// A header names the columns: a line with commas, no markup and no digit in its count field
// ("User,Code,Name,Have"); a page of markup or a damaged collection line is none.
bool IsHeaderLine(const std::string& Line, const IStringList& Fields) {
  const std::string& Last = Fields.GetString(Fields.Count() - 1);
  return Fields.Count() > 2 && Line.find(',') != std::string::npos &&
         Line.find_first_of("<>") == std::string::npos &&
         Last.find_first_of("0123456789") == std::string::npos;
}

bool IsBlankLine(const std::string& Line) {
  return Line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

int ParseCollectionBody(std::string_view Body, const IStringHash& SiteCodes,
                        TFigListInventory& Inventory) {
  int Set = 0;
  IStringListPtr Fields = NewStringList();
  for (const std::string& Line : SplitLines(Body)) {
    SplitCollectionLine(Line, *Fields);
    if (Fields->Count() <= 2) continue;
    const std::string& Code = Fields->GetString(0);
    if (Code.empty() || !SiteCodes.Contains(Code)) continue;
    int Count = 0;
    if (!ReadLineCount(*Fields, Count)) continue;
    // A code listed twice ends with the later line's count, yet both lines add to the returned
    // number.
    Inventory.SetCount(SiteCodes.GetInfo(Code), Count);
    ++Set;
  }
  return Set;
}

TCollectionBodyCheck CheckCollectionBody(std::string_view Body) {
  TCollectionBodyCheck Check;
  IStringListPtr Fields = NewStringList();
  bool First = true;
  for (const std::string& Line : SplitLines(Body)) {
    if (IsBlankLine(Line)) continue;
    SplitCollectionLine(Line, *Fields);
    int Count = 0;
    if (Fields->Count() > 2 && ReadLineCount(*Fields, Count)) {
      ++Check.Lines;
    } else if (!(First && IsHeaderLine(Line, *Fields))) {
      constexpr std::size_t Shown = 60;
      std::string Start = Line.substr(0, Shown);
      for (char& C : Start)
        if (static_cast<unsigned char>(C) < ' ') C = ' ';
      Check.NotACollection = "a line beginning '" + Start + (Line.size() > Shown ? "...'" : "'");
      return Check;
    }
    // Blank lines do not get here, so a header may follow them; a second header is reported as no
    // collection.
    First = false;
  }
  // Still true when no line held more than blanks. A header alone passes with Lines at 0, which
  // reads as an empty collection and not as a failure.
  if (First) Check.NotACollection = "an empty reply";
  return Check;
}
