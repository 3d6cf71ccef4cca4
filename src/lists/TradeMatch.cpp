/*
 * Reads another player's signed counts and pairs them with ours where the signs are opposite.
 * ReadTheirTrades picks the XML or the CSV reader, and both gather their counts in a
 * TTradesBuilder, which keeps one entry per figure number. MatchTrades turns the result into two
 * sorted lists of copies that can change hands, and TradeMatchText and TradeMatchCsv write them
 * out. Parser failures are turned into ETradeMatchError, so that the message names the file.
 */
#include "lists/TradeMatch.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <unordered_map>

#include "core/TextHelpers.h"
#include "core/XmlDom.h"
#include "game/FigureDef.h"
#include "lists/CsvImport.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListFile.h"

namespace {

std::string NotTradesMessage(const std::string& FileName, const std::string& Why) {
  return "\"" + FileName + "\" is neither a list file nor a CSV file of figures and counts (" +
         Why + ")";
}

// Accepts a whole number with blanks around it: " +3 " gives 3 and "-2" gives -2, while "3x", an
// empty text and a number beyond MaxListCount either way give nothing.
std::optional<int> SignedCount(std::string Text) {
  const auto First = Text.find_first_not_of(" \t");
  if (First == std::string::npos) return std::nullopt;
  Text = Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
  // std::from_chars takes a minus sign but no plus sign, so the plus has to go first.
  if (!Text.empty() && Text[0] == '+') Text.erase(0, 1);
  int Value = 0;
  const char* End = Text.data() + Text.size();
  const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
  // Stop short of End means that characters were left over after the digits.
  if (Error != std::errc() || Stop != End || Value > MaxListCount || Value < -MaxListCount)
    return std::nullopt;
  return Value;
}

// Gathers the counts by actual figure, in the order first met.
class TTradesBuilder {
 public:
  void Add(const std::string& Key, int Count) {
    // A zero entry has no effect: it neither replaces an earlier count nor appears among the
    // unknown figures.
    if (Count == 0) return;
    IFigurePtr Figure = FigureIndex().Find(Key);
    if (!Figure) {
      // Unknown keys are not merged, so a key met twice is listed twice.
      FResult.Unknown.push_back({Key, Count});
      return;
    }
    AddKnown(Figure->GetBase() ? Figure->GetBase()->GetNum() : Figure->GetNum(), Count, false);
  }
  // Summed when Sum (rows of a CSV file add up); otherwise the later entry wins, as when a
  // list file is read.
  void AddKnown(const std::string& Num, int Count, bool Sum) {
    // The place offered is the one a new entry would take at the end of Known. If the number is
    // there already, emplace changes nothing and It leads to the existing entry.
    auto [It, New] = FPlaces.emplace(Num, FResult.Known.size());
    if (New) {
      FResult.Known.push_back({Num, Count});
      return;
    }
    int& Held = FResult.Known[It->second].Count;
    // After 3, a count of -1 leaves 2 when summing and -1 when replacing.
    Held = Sum ? std::clamp(Held + Count, -MaxListCount, MaxListCount) : Count;
  }
  // Drops figures whose rows cancelled out, such as +2 and -2. This waits until the end because
  // erasing earlier would shift the places kept in FPlaces. The result is moved out, so the
  // builder is not to be used afterwards.
  TTheirTrades Take() {
    std::erase_if(FResult.Known, [](const TTheirTrades::TEntry& E) { return E.Count == 0; });
    return std::move(FResult);
  }

 private:
  TTheirTrades FResult;
  std::unordered_map<std::string, size_t> FPlaces;
};

TTheirTrades ReadListFile(const std::string& Bytes, const std::string& FileName) {
  std::unique_ptr<TXmlElement> Root;
  try {
    Root = XmlParse(Bytes);
  } catch (const std::exception& Error) {
    throw ETradeMatchError(NotTradesMessage(FileName, Error.what()));
  }
  // Well-formed XML is not enough: the root element has to be "army".
  if (!Root || Root->Name() != "army")
    throw ETradeMatchError(NotTradesMessage(FileName, "its XML is not a list"));
  TTradesBuilder Builder;
  try {
    ReadCounts(*Root, [&](const std::string& Num, int Count) { Builder.Add(Num, Count); });
  } catch (const std::exception& Error) {
    throw ETradeMatchError(NotTradesMessage(FileName, Error.what()));
  }
  return Builder.Take();
}

// The CSV import reads counts from 0 up; a trade list's signs are kept aside, the figures
// matched by number first and by name where no number matches.
TTheirTrades ReadCsvFile(const std::string& Bytes, const std::string& FileName) {
  TCsvTable Table;
  try {
    Table = ParseCsv(Bytes);
  } catch (const ECsvError& Error) {
    throw ETradeMatchError(NotTradesMessage(FileName, Error.what()));
  }
  const bool Header = CsvHasHeader(Table, 1);
  // Runs parallel to Table.Rows. The header row and rows without a readable count keep an empty
  // entry, which the second loop skips.
  std::vector<std::optional<int>> Counts(Table.Rows.size());
  int Readable = 0;
  for (size_t R = Header ? 1 : 0; R < Table.Rows.size(); ++R) {
    auto& Row = Table.Rows[R];
    if (Row.size() < 2 || !(Counts[R] = SignedCount(Row[1]))) continue;
    ++Readable;
    // A row with "-3" goes to MatchCsv as "3", while Counts keeps the -3.
    Row[1] = std::to_string(std::abs(*Counts[R]));
  }
  // Zeros count as readable, so a file holding nothing but zeros is accepted and yields no
  // entries.
  if (Readable == 0) throw ETradeMatchError(NotTradesMessage(FileName, "no row holds a count"));
  std::map<int, std::string> Matched;  // 1-based row -> figure
  // The pass by number runs first, and emplace does not replace an entry, so the pass by name only
  // fills rows still without a figure.
  for (TCsvKeyKind Kind : {ckNumber, ckName})
    for (const auto& [Row, Num] : MatchCsv(Table, {0, Kind, 1, Header}).MatchedRows)
      Matched.emplace(Row, Num);
  TTradesBuilder Builder;
  TTheirTrades Unknown;
  for (size_t R = Header ? 1 : 0; R < Table.Rows.size(); ++R) {
    if (!Counts[R] || *Counts[R] == 0) continue;
    // Matched numbers its rows from 1 and R starts from 0, so row index 4 is looked up as 5.
    auto It = Matched.find(static_cast<int>(R) + 1);
    if (It != Matched.end())
      Builder.AddKnown(It->second, *Counts[R], true);
    else
      Unknown.Unknown.push_back({Table.Rows[R][0], *Counts[R]});
  }
  TTheirTrades Result = Builder.Take();
  // AddKnown never reports an unknown figure, so the builder's own list is empty here and nothing
  // is lost by replacing it.
  Result.Unknown = std::move(Unknown.Unknown);
  return Result;
}

// If the index does not find the number, the line keeps an empty text and 0 points, and so adds
// nothing to the points total.
TTradeMatchLine LineFor(const std::string& Num, int Count) {
  TTradeMatchLine Line;
  Line.Num = Num;
  Line.Count = Count;
  if (IFigurePtr Figure = FigureIndex().Find(Num)) {
    Line.Text = Figure->GetTitle();
    Line.Points = Figure->GetPoints();
  }
  return Line;
}

void AppendTextList(std::string& Text, const std::string& Heading,
                    const std::vector<TTradeMatchLine>& Lines) {
  Text += Heading + "\n";
  char Buffer[256];
  for (const TTradeMatchLine& L : Lines) {
    std::snprintf(Buffer, sizeof Buffer, "  %-8s %-40s %4dx %5d pts %7lld pts\n", L.Num.c_str(),
                  L.Text.c_str(), L.Count, L.Points, L.TotalPoints());
    Text += Buffer;
  }
  if (Lines.empty()) Text += "  (none)\n";
  std::snprintf(Buffer, sizeof Buffer, "  Total: %d figures, %lld points\n",
                TTradeMatch::Copies(Lines), TTradeMatch::Total(Lines));
  Text += Buffer;
}

}  // namespace

TTheirTrades ReadTheirTrades(const std::string& Bytes, const std::string& FileName) {
  // A UTF-8 byte order mark and leading blanks are skipped only for this look; the readers get all
  // the bytes. A file with nothing else in it goes to the CSV reader and fails there for want of a
  // count.
  size_t At = Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  At = Bytes.find_first_not_of(" \t\r\n", At);
  if (At != std::string::npos && Bytes[At] == '<') return ReadListFile(Bytes, FileName);
  return ReadCsvFile(Bytes, FileName);
}

long long TTradeMatch::Total(const std::vector<TTradeMatchLine>& Lines) {
  long long Sum = 0;
  for (const TTradeMatchLine& L : Lines) Sum += L.TotalPoints();
  return Sum;
}

// Adds in 64 bits and narrows only the final sum, so that many large counts cannot overflow on the
// way.
int TTradeMatch::Copies(const std::vector<TTradeMatchLine>& Lines) {
  long long Sum = 0;
  for (const TTradeMatchLine& L : Lines) Sum += L.Count;
  return ClampToInt(Sum);
}

// The smaller side sets the number of copies: they offer 5 (-5) and we want 2, so 2 can change
// hands; they want 3 and we offer 1 (-1), so 1 can. Equal signs or a zero on our side give no
// line.
TTradeMatch MatchTrades(const TTheirTrades& Theirs, const TFigList& Ours) {
  TTradeMatch Match;
  for (const TTheirTrades::TEntry& Entry : Theirs.Known) {
    const int Mine = Ours.CountOf(Entry.Num);
    if (Entry.Count < 0 && Mine > 0)
      Match.TheyOffer.push_back(LineFor(Entry.Num, std::min(-Entry.Count, Mine)));
    else if (Entry.Count > 0 && Mine < 0)
      Match.TheyWant.push_back(LineFor(Entry.Num, std::min(Entry.Count, -Mine)));
  }
  // The numbers are strings and compare as text, so "10" comes before "9".
  const auto ByNumber = [](const TTradeMatchLine& A, const TTradeMatchLine& B) {
    return A.Num < B.Num;
  };
  std::sort(Match.TheyOffer.begin(), Match.TheyOffer.end(), ByNumber);
  std::sort(Match.TheyWant.begin(), Match.TheyWant.end(), ByNumber);
  Match.Unknown = Theirs.Unknown;
  return Match;
}

std::string TradeMatchText(const TTradeMatch& Match) {
  std::string Text;
  AppendTextList(Text, "They offer, we want:", Match.TheyOffer);
  AppendTextList(Text, "They want, we offer:", Match.TheyWant);
  if (!Match.Unknown.empty()) {
    Text += "Figures our database does not know:\n";
    // Neither reader stores a count of 0 here, so whatever is not above 0 is an offer.
    for (const auto& U : Match.Unknown)
      Text += "  " + U.Key + " " + (U.Count > 0 ? "wanted " : "offered ") +
              std::to_string(std::abs(U.Count)) + "\n";
  }
  return Text;
}

std::string TradeMatchCsv(const TTradeMatch& Match) {
  std::string Text = "List,Number,Figure,Count,Points,Total Points\r\n";
  const auto Rows = [&](const char* List, const std::vector<TTradeMatchLine>& Lines) {
    for (const TTradeMatchLine& L : Lines)
      Text += std::string(List) + "," + CsvQuote(L.Num) + "," + CsvQuote(L.Text) + "," +
              std::to_string(L.Count) + "," + std::to_string(L.Points) + "," +
              std::to_string(L.TotalPoints()) + "\r\n";
  };
  Rows("they offer", Match.TheyOffer);
  Rows("they want", Match.TheyWant);
  // Unlike the matched rows, these keep the sign of the count. The empty fields for figure, points
  // and total points hold the row at six columns.
  for (const auto& U : Match.Unknown)
    Text += std::string("unknown,") + CsvQuote(U.Key) + ",," + std::to_string(U.Count) + ",,\r\n";
  return Text;
}
