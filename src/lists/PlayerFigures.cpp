/*
 * Keeps the player's own figures in an XML tree that is read when TPlayerFigures is made and
 * written back by Save, and turns spreadsheet rows into figure elements. ReadFiguresTable first
 * sorts the header cells into column kinds, then lets TFigureRowReader fill and check one element
 * per row; a row with a fault gives an error in place of a figure. The CSV reader and the
 * single-figure entry both go through it, so they share one set of rules. Adding the result to a
 * TPlayerFigures is left to the caller.
 */
#include "lists/PlayerFigures.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/FileUtils.h"
#include "core/XmlDom.h"
#include "game/FigureDef.h"
#include "game/GameDescriptor.h"
#include "game/GlobalSingletons.h"
#include "game/hcconsts.h"
#include "lists/CsvImport.h"
#include "lists/FigureListDef.h"
#include "lists/TextFold.h"

namespace {

constexpr char RootName[] = "heroclix";
constexpr char RootVersion[] = "318";

std::unique_ptr<TXmlElement> EmptyRoot() {
  auto Root = std::make_unique<TXmlElement>(RootName);
  Root->SetAttribute("ver", RootVersion);
  return Root;
}

// from_chars takes no leading space or plus sign and reports overflow, and Stop must reach the
// end: "12" passes, while "12a", "-3" and a number too large for int do not.
bool IsWholeNumber(const std::string& Text) {
  int Value = 0;
  const char* End = Text.data() + Text.size();
  auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
  return !Text.empty() && Error == std::errc() && Stop == End && Value >= 0;
}

// Empty parts are kept, because a part's position tells its click: "10//9" gives "10", "" and "9",
// and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& Text, const std::string& Separators) {
  std::vector<std::string> Parts;
  std::string Part;
  for (char C : Text) {
    if (Separators.find(C) != std::string::npos) {
      Parts.push_back(Trimmed(Part));
      Part.clear();
    } else {
      Part += C;
    }
  }
  Parts.push_back(Trimmed(Part));
  return Parts;
}

}  // namespace

std::string PlayerFiguresFileOf(const std::string& DatabaseFile) {
  return (std::filesystem::path(DatabaseFile).parent_path() / PlayerFiguresFileName).string();
}

TPlayerFigures::TPlayerFigures(std::string FileName) : FFileName(std::move(FileName)) {
  if (!FileExists(FFileName)) {
    FRoot = EmptyRoot();
    return;
  }
  try {
    FRoot = XmlParse(ReadFileBytes(FFileName));
  } catch (const std::exception& Error) {
    // The object stays usable with an empty root; the reason kept here makes Save move the
    // unreadable file aside before it writes.
    FDamage = Error.what();
    FRoot = EmptyRoot();
  }
}

TPlayerFigures::~TPlayerFigures() = default;

const TXmlElement* TPlayerFigures::Find(const std::string& Num) const {
  for (const TXmlElement* Figure : FRoot->Children())
    if (Figure->ReadProperty("num") == Num) return Figure;
  return nullptr;
}

std::vector<std::string> TPlayerFigures::Numbers() const {
  std::vector<std::string> Result;
  for (const TXmlElement* Figure : FRoot->Children()) Result.push_back(Figure->ReadProperty("num"));
  return Result;
}

namespace {

void CopyElement(const TXmlElement& From, TXmlElement& To) {
  for (const TXmlAttribute& A : From.Attributes()) To.SetAttribute(A.Name, A.Value);
  if (!From.Text().empty()) To.SetText(From.Text());
  for (const TXmlElement* Child : From.Children()) CopyElement(*Child, To.AddChild(Child->Name()));
}

}  // namespace

void TPlayerFigures::Add(const TXmlElement& Figures) {
  // Old elements go before the new ones are copied in, so a replaced figure moves to the end of
  // the file. Numbers are matched against FRoot alone, so two elements of one number within
  // Figures would both be added; ReadFiguresTable refuses such duplicates beforehand.
  for (const TXmlElement* Figure : Figures.Children())
    if (const TXmlElement* Old = Find(Figure->ReadProperty("num"))) FRoot->RemoveChild(Old);
  for (const TXmlElement* Figure : Figures.Children())
    CopyElement(*Figure, FRoot->AddChild(Figure->Name()));
}

bool TPlayerFigures::Remove(const std::string& Num) {
  const TXmlElement* Figure = Find(Num);
  if (!Figure) return false;
  FRoot->RemoveChild(Figure);
  return true;
}

void TPlayerFigures::Save() {
  // Without this step the first save would overwrite data that could not be read. Clearing the
  // reason makes it happen once, as the file written below is a good one. If KeepAside throws, the
  // reason stays and nothing is written.
  if (!FDamage.empty() && FileExists(FFileName)) {
    KeepAside(FFileName);
    FDamage.clear();
  }
  WriteFileAtomic(FFileName, XmlWrite(*FRoot));
}

// --- the spreadsheet --------------------------------------------------------------------

namespace {

// Properties of a figure a spreadsheet may give, by the folded header that names them.
std::unordered_map<std::string, std::string> PropertyColumns(IGame& Game) {
  // Keys are folded as the headers will be, and an attribute can be found by its xml name or its
  // caption. The plain names are entered last, so they win over a caption that folds to the same
  // key.
  std::unordered_map<std::string, std::string> Columns;
  // The worked-out statistics, the counts and the set come from elsewhere.
  static const std::unordered_set<std::string> Derived = {
      "count",     "trade", "want",   "sculptcount", "life",  "release",
      "abilities", "speed", "attack", "defense",     "damage"};
  for (int I = 0; I < Game.GetAttributeCount(); ++I) {
    const IAttributePtr Attribute = Game.GetAttribute(I);
    if (!Attribute || Derived.contains(Attribute->GetXml())) continue;
    Columns[Folded(Attribute->GetXml())] = Attribute->GetXml();
    Columns[Folded(Attribute->GetName())] = Attribute->GetXml();
  }
  for (const char* Name : {"keywords", "vexholmscode", "fixedabilities", "archlist", "archfaction",
                           "tip", "tip2", "arc", "pilot"})
    Columns[Name] = Name;
  Columns["site code"] = "vexholmscode";
  return Columns;
}

// Ability flags by their display names and by their flag names, folded.
std::unordered_map<std::string, std::string> AbilityNames() {
  std::unordered_map<std::string, std::string> Names;
  for (const TStatAbilityDetail& Detail : StatAbilityDetails()) {
    if (Detail.FlagName.empty()) continue;
    // emplace keeps the first entry for a key, so where two abilities fold to one name the earlier
    // detail wins.
    Names.emplace(Folded(Detail.FlagName), Detail.FlagName);
    Names.emplace(Folded(Detail.DisplayName), Detail.FlagName);
  }
  return Names;
}

enum class TColumnKind { Property, DialRow, Abilities, Set };

struct TColumn {
  TColumnKind Kind = TColumnKind::Property;
  std::string Xml;   // the property or the dial row
  std::string Name;  // as the header wrote it
};

const std::unordered_set<std::string> NumericProperties = {"points", "range", "rangedtargets",
                                                           "rarity", "arc"};

class TFigureRowReader {
 public:
  TFigureRowReader(IGame& Game, std::vector<TColumn> Columns)
      : FGame(Game), FColumns(std::move(Columns)), FAbilities(AbilityNames()) {}

  // Fills Figure from Cells; the first fault found, or empty.
  std::string Read(const std::vector<std::string>& Cells, TXmlElement& Figure) const {
    // Cells are gathered column by column and the dial is built afterwards, because the columns
    // have no fixed order and the click count is known only once the dial rows are read. Figure
    // may be partly filled when a fault comes back, so the caller must drop it then.
    std::vector<std::pair<std::string, std::vector<std::string>>> Dial;
    std::vector<std::string> Abilities;
    std::string Set;
    for (std::size_t C = 0; C < FColumns.size(); ++C) {
      const TColumn& Column = FColumns[C];
      // A row shorter than the header reads as blank in its missing cells, and cells beyond the
      // header are ignored.
      const std::string Cell = C < Cells.size() ? Trimmed(Cells[C]) : std::string();
      switch (Column.Kind) {
        case TColumnKind::Property:
          if (Cell.empty()) break;
          if (NumericProperties.contains(Column.Xml) && !IsWholeNumber(Cell))
            return Column.Name + " \"" + Cell + "\" is not a whole number";
          Figure.SetAttribute(Column.Xml, Cell);
          break;
        case TColumnKind::DialRow:
          if (!Cell.empty()) Dial.emplace_back(Column.Name, Split(Cell, "/"));
          break;
        case TColumnKind::Abilities:
          if (!Cell.empty()) Abilities = Split(Cell, "/");
          break;
        case TColumnKind::Set:
          Set = Cell;
          break;
      }
    }
    // Blank cells set no attribute, so these tests catch a missing column and an empty cell alike.
    if (Figure.ReadProperty("num").empty()) return "has no number";
    if (Figure.ReadProperty("name").empty()) return "has no name";
    if (Figure.ReadProperty("points").empty()) return "has no points";
    if (std::string Fault = CheckRankAndFactions(Figure); !Fault.empty()) return Fault;
    if (Dial.empty()) return "has no dial";
    // The first filled dial row in column order sets the click count: speed "10/9/8" makes 3
    // clicks, and an attack of "11/10" is then refused for having 2. Equal lengths are what lets
    // Values[Click] be read without a bounds test below.
    const std::size_t Clicks = Dial.front().second.size();
    for (const auto& [Row, Values] : Dial) {
      if (Values.size() != Clicks)
        return "the dial has " + std::to_string(Clicks) + " " + Dial.front().first +
               " clicks but " + std::to_string(Values.size()) + " " + Row + " clicks";
      for (const std::string& Value : Values)
        if (!Value.empty() && !IsWholeNumber(Value))
          return Row + " \"" + Value + "\" is not a whole number";
    }
    if (Abilities.size() > Clicks)
      return "the abilities name " + std::to_string(Abilities.size()) +
             " clicks but the dial has " + std::to_string(Clicks);
    // Each click gets a stats element in dial order, even when its values are blank. "8//7"
    // therefore gives the second click an element without that attribute, which keeps the third
    // value in third place.
    for (std::size_t Click = 0; Click < Clicks; ++Click) {
      TXmlElement& Stats = Figure.AddChild("stats");
      for (const auto& [Row, Values] : Dial)
        if (!Values[Click].empty()) Stats.SetAttribute(RowXml(Row), Values[Click]);
      if (Click >= Abilities.size() || Abilities[Click].empty()) continue;
      for (const std::string& Name : Split(Abilities[Click], ";+")) {
        if (Name.empty()) continue;
        auto It = FAbilities.find(Folded(Name));
        if (It == FAbilities.end()) return "\"" + Name + "\" is not an ability the program knows";
        Stats.SetAttribute(It->second, "true");
      }
    }
    return CheckSet(Figure, Set);
  }

 private:
  std::string RowXml(const std::string& Header) const {
    for (const TColumn& Column : FColumns)
      if (Column.Kind == TColumnKind::DialRow && Column.Name == Header) return Column.Xml;
    return Header;
  }

  std::string CheckRankAndFactions(const TXmlElement& Figure) const {
    const std::string Rank = Figure.ReadProperty("rank");
    bool RankKnown = Rank.empty();
    for (int R = 0; R < FGame.GetRankCount() && !RankKnown; ++R)
      RankKnown = Folded(FGame.GetRankName(R)) == Folded(Rank);
    if (!RankKnown) return "rank \"" + Rank + "\" is not a rank the program knows";
    const std::string Factions = Figure.ReadProperty("faction");
    if (Factions.empty()) return {};
    for (const std::string& Faction : Split(Factions, ",")) {
      bool Known = false;
      for (int F = 0; F < FGame.GetFactionCount() && !Known; ++F)
        Known = Folded(FGame.GetFactionName(F)) == Folded(Faction);
      if (!Known) return "team \"" + Faction + "\" is not a team the program knows";
    }
    return {};
  }

  // The set comes from the number's letter; a set column must agree with it.
  std::string CheckSet(const TXmlElement& Figure, const std::string& Set) const {
    // The figure is made even when no set is given, since an exception from CreateFigure also
    // marks the row as faulty, with the exception's text as the reason.
    IFigurePtr Made;
    try {
      Made = FGame.CreateFigure(Figure);
    } catch (const std::exception& Error) {
      return Error.what();
    }
    if (Set.empty()) return {};
    const IExpansionPtr Expansion = Made ? Made->GetExpansion() : nullptr;
    const std::string Name = Expansion ? Expansion->GetName() : std::string();
    if (Folded(Name) == Folded(Set)) return {};
    return "set \"" + Set + "\" differs from the set its number gives (" + Name + ")";
  }

  IGame& FGame;
  std::vector<TColumn> FColumns;
  std::unordered_map<std::string, std::string> FAbilities;
};

}  // namespace

namespace {

TFiguresFromCsv ReadFiguresTable(const TCsvTable& Table, IGame& Game) {
  TFiguresFromCsv Result;
  Result.Figures = EmptyRoot();
  const std::unordered_map<std::string, std::string> Properties = PropertyColumns(Game);
  std::vector<TColumn> Columns;
  // The table must have at least one row. Unknown columns are pushed too, so that Columns keeps
  // the positions of the cells; the row reader does not meet them, since their errors end the
  // reading first.
  for (const std::string& Raw : Table.Rows.front()) {
    const std::string Header = Trimmed(Raw);
    const std::string Key = Folded(Header);
    TColumn Column{TColumnKind::Property, {}, Header};
    bool Known = true;
    // The order settles a clash of names: set and abilities come first, then a dial row, then a
    // property.
    if (Key == "set") {
      Column.Kind = TColumnKind::Set;
    } else if (Key == "abilities") {
      Column.Kind = TColumnKind::Abilities;
    } else if (IRowPtr Row = Game.FindRow(Key)) {
      Column = {TColumnKind::DialRow, Row->GetXml(), Header};
    } else if (auto It = Properties.find(Key); It != Properties.end()) {
      Column.Xml = It->second;
    } else {
      Known = false;
    }
    if (!Known)
      Result.Errors.push_back({1, "column \"" + Header + "\" names nothing a figure has"});
    Columns.push_back(Column);
  }
  const bool HasNumber = std::any_of(Columns.begin(), Columns.end(), [](const TColumn& C) {
    return C.Kind == TColumnKind::Property && C.Xml == "num";
  });
  if (!HasNumber) Result.Errors.push_back({1, "no column holds the figures' numbers"});
  // Header faults are gathered together but stop the reading here, so a wrong header does not come
  // back as an error on row after row.
  if (!Result.Errors.empty()) return Result;

  const TFigureRowReader Reader(Game, Columns);
  std::unordered_set<std::string> Seen;
  const TFigListMaster& Master = Game.GetMaster();
  for (std::size_t R = 1; R < Table.Rows.size(); ++R) {
    // The header is row 1, so index 1 is reported as row 2.
    const int RowNumber = static_cast<int>(R) + 1;
    auto Figure = std::make_unique<TXmlElement>("fig");
    std::string Fault = Reader.Read(Table.Rows[R], *Figure);
    const std::string Num = Figure->ReadProperty("num");
    // A number enters Seen only from a row that has passed the other checks, so a faulty row does
    // not block a later good one with the same number. A known figure that the player added is let
    // through, which allows it to be replaced.
    if (Fault.empty()) {
      const IFigurePtr Known = Master.GetFigure(Num);
      if (Known && !Known->IsPlayerAdded())
        Fault = "number " + Num + " is in the figure database already";
      else if (!Seen.insert(Num).second)
        Fault = "number " + Num + " stands on an earlier row too";
    }
    if (!Fault.empty()) {
      Result.Errors.push_back({RowNumber, Fault});
      continue;
    }
    CopyElement(*Figure, Result.Figures->AddChild("fig"));
  }
  if (Table.Rows.size() < 2) Result.Errors.push_back({1, "holds no figure below its header"});
  return Result;
}

}  // namespace

TFiguresFromCsv ReadFiguresCsv(const std::string& Bytes, IGame& Game) {
  return ReadFiguresTable(ParseCsv(Bytes), Game);
}

TFigureFromCells FigureFromCells(const std::vector<std::pair<std::string, std::string>>& Cells,
                                 IGame& Game) {
  TCsvTable Table;
  Table.Rows.resize(2);
  for (const auto& [Header, Cell] : Cells) {
    Table.Rows[0].push_back(Header);
    Table.Rows[1].push_back(Cell);
  }
  TFiguresFromCsv Read = ReadFiguresTable(Table, Game);
  TFigureFromCells Result;
  if (!Read.Errors.empty()) {
    // The first fault alone is passed on, without its row number, which would mean nothing for a
    // single figure.
    Result.Fault = Read.Errors.front().Reason;
    return Result;
  }
  Result.Figures = std::move(Read.Figures);
  return Result;
}

std::vector<std::string> DescribeErrors(const std::vector<TFigureRowError>& Errors) {
  std::vector<std::string> Lines;
  for (const TFigureRowError& Error : Errors)
    Lines.push_back("Row " + std::to_string(Error.Row) + ": " + Error.Reason);
  return Lines;
}
