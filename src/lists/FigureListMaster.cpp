// Loading the master list from the figure database: one figure per element of
// the root, one virtual figure per variant, then the sculpt links.
#include <exception>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/FileUtils.h"
#include "core/UserPrompts.h"
#include "core/XmlDom.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "game/FigureRegistry.h"
#include "game/GlobalSingletons.h"
#include "game/TextParsing.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"
#include "lists/PlayerFigures.h"

// Every other list is read against the master's figures, and a list saved
// while the master is missing figures loses their counts. So a database that
// cannot be read, or reads as no figures at all, stops everything that would
// load a list, with a message naming the file.
TFigListMaster::TFigListMaster(const std::string& FileName) {
  FFileName = FileName;
  const TPlayerFigures Player(PlayerFiguresFileOf(FileName));
  try {
    // The database is read figure by figure, never as a whole document: at 100,000 figures
    // that would hold several times the file's size. A figure that cannot be made stops the
    // load as before, but only once the whole text was read, so that a damaged text is still
    // the fault reported.
    const std::string Text = ReadFileBytes(FileName);
    BeginLoad(Text.size() / BytesPerFigure);
    IGame& Game = GetGame();
    IStringHashPtr Figures = AllFigures();
    std::exception_ptr FigureFault;
    XmlParseChildren(Text, [&](const TXmlElement& Node) {
      if (FigureFault) return;
      try {
        AddFigure(Game, *Figures, Node, false);
      } catch (...) {
        FigureFault = std::current_exception();
      }
    });
    if (FigureFault) std::rethrow_exception(FigureFault);
    FinishLoad(&Player.Root());
  } catch (const std::exception& Error) {
    throw EFileError("The figure database \"" + FileName + "\" cannot be read: " + Error.what());
  }
  if (FigureIndex().Count() == 0)
    throw EFileError("The figure database \"" + FileName + "\" holds no figures");
  TellAboutPlayerFigures(Player);
}

namespace {

constexpr char PlayerFiguresSection[] = "PlayerFigures";
constexpr char ToldClashesKey[] = "ToldClashes";

std::string Joined(const std::vector<std::string>& Items, const char* Separator) {
  std::string Text;
  for (const std::string& Item : Items) Text += (Text.empty() ? "" : Separator) + Item;
  return Text;
}

}  // namespace

// A figure of the player's that the database has now wins for the database; the player hears
// of it once, not at every start.
void TFigListMaster::TellAboutPlayerFigures(const TPlayerFigures& Player) {
  std::vector<std::string> Lines;
  if (!Player.Damage().empty())
    Lines.push_back(
        "The file of the figures you added, \"" + Player.FileName() + "\", cannot be read (" +
        Player.Damage() +
        "); its figures are left out. It is kept aside before figures are added again.");
  std::shared_ptr<IConfig> Config = GetConfig();
  const std::string Clashes = Joined(FPlayerClashes, ",");
  if (!FPlayerClashes.empty() &&
      Config->ReadString(PlayerFiguresSection, ToldClashesKey) != Clashes)
    Lines.push_back(
        "The figure database has these numbers of the figures you added, and its "
        "figures are shown for them: " +
        Joined(FPlayerClashes, ", ") + ".");
  if (Config->ReadString(PlayerFiguresSection, ToldClashesKey) != Clashes)
    Config->WriteString(PlayerFiguresSection, ToldClashesKey, Clashes);
  for (const std::string& Fault : FPlayerFaults) Lines.push_back(Fault);
  if (!Lines.empty()) UserPrompts().TellUser(Joined(Lines, "\r\n\r\n"));
}

IFigurePtr TFigListMaster::GetFigure(const std::string& Num) const {
  return FigureIndex().Find(Num);
}

void TFigListMaster::Save() {}

namespace {

// A variant of a figure: the same dial entered a few clicks later, at another cost.
// Copy is a clone of Figure made before any variant was added to it.
void MakeVariant(IGame& Game, const IFigurePtr& Figure, const IFigurePtr& Copy,
                 const TXmlElement& Variant) {
  const std::string Num = Variant.ReadProperty("num");
  const int Points = DecimalOrZero(Variant.ReadProperty("points"));
  const int Clicks = DecimalOrZero(Variant.ReadProperty("clicks"));
  Copy->SetNum(Num);
  Copy->SetName(Variant.ReadProperty("name"));
  Copy->SetPoints(Points);
  if (Clicks > 0) {
    Copy->SetBase(Figure);
    Copy->StartAtClick(Clicks);
    Figure->AddVirtual(Num, Copy);
  }
  const std::string Level = Variant.ReadProperty("level");
  if (!Level.empty() && Game.UsesLevels()) {
    Figure->SetLevel(5);
    std::int32_t CopyLevel = 5;
    if (!TryParseDecimal(Level, CopyLevel)) CopyLevel = 5;
    Copy->SetLevel(CopyLevel);
    Figure->SetLevelPoints(5 - Copy->GetLevel(), Points);
  }
  const std::string Rank = Variant.ReadProperty("rank");
  if (!Rank.empty()) Copy->SetRank(Game.GetRankIndexByName(Rank));
  if (Copy->GetName().empty()) Copy->SetName(Figure->GetName());
}

}  // namespace

void TFigListMaster::LoadFromXML(const TXmlElement& Root) { LoadFromXML(Root, nullptr); }

void TFigListMaster::LoadFromXML(const TXmlElement& Root, const TXmlElement* PlayerFigures) {
  BeginLoad(Root.Children().size());
  IGame& Game = GetGame();
  IStringHashPtr Figures = AllFigures();
  for (const TXmlElement* Node : Root.Children()) AddFigure(Game, *Figures, *Node, false);
  FinishLoad(PlayerFigures);
}

void TFigListMaster::BeginLoad(size_t ExpectedFigures) {
  FPlayerClashes.clear();
  FPlayerFaults.clear();
  ClearFigureRegistry();
  // Room for every figure at once: growing by rehashing walks every number read so far.
  FCounts.Reserve(FCounts.Count() + ExpectedFigures);
}

void TFigListMaster::AddFigure(IGame& Game, IStringHash& Figures, const TXmlElement& Node,
                               bool PlayerAdded) {
  auto Register = [&](const IFigurePtr& Figure) {
    Figures.SetIntf(Figure->GetNum(), Figure);
    SetEntry(Figure->GetNum(), 1);
  };
  IFigurePtr Figure = Game.CreateFigure(Node);
  if (Figure->GetNum().empty()) return;
  Figure->SetPlayerAdded(PlayerAdded);
  Register(Figure);
  // Every copy is cloned before the first is added to the figure's virtual
  // figures: a clone shares the list of virtual figures of its source, and a
  // copy held by a list it holds itself would never be freed.
  std::vector<std::pair<const TXmlElement*, IFigurePtr>> Variants;
  for (const TXmlElement* Variant : Node.Children())
    // A variant without a number could never be listed or stored.
    if (Variant->Name() == "variant" && !Variant->ReadProperty("num").empty())
      Variants.emplace_back(Variant, Figure->Clone());
  for (const auto& [Variant, Copy] : Variants) {
    MakeVariant(Game, Figure, Copy, *Variant);
    Register(Copy);
  }
}

void TFigListMaster::FinishLoad(const TXmlElement* PlayerFigures) {
  IGame& Game = GetGame();
  IStringHashPtr Figures = AllFigures();
  if (PlayerFigures) {
    // The database's figures win; a player's figure whose sculpt names no figure would make
    // the whole database unreadable, so it is left out (and so are those that name it).
    std::vector<const TXmlElement*> Taken;
    for (const TXmlElement* Node : PlayerFigures->Children()) {
      const std::string Num = Node->ReadProperty("num");
      if (Num.empty()) continue;
      if (Figures->Contains(Num))
        FPlayerClashes.push_back(Num);
      else
        Taken.push_back(Node);
    }
    for (bool Dropped = true; Dropped;) {
      Dropped = false;
      std::unordered_set<std::string> Numbers;
      for (const TXmlElement* Node : Taken) Numbers.insert(Node->ReadProperty("num"));
      for (auto It = Taken.begin(); It != Taken.end(); ++It) {
        const std::string Sculpt = (*It)->ReadProperty("sculpt");
        if (Sculpt.empty() || Figures->Contains(Sculpt) || Numbers.contains(Sculpt)) continue;
        FPlayerFaults.push_back("The figure you added as " + (*It)->ReadProperty("num") +
                                " names the sculpt " + Sculpt +
                                ", which no figure has; it is left out.");
        Taken.erase(It);
        Dropped = true;
        break;
      }
    }
    for (const TXmlElement* Node : Taken) {
      try {
        AddFigure(Game, *Figures, *Node, true);
      } catch (const std::exception& Error) {
        FPlayerFaults.push_back("The figure you added as " + Node->ReadProperty("num") +
                                " cannot be read (" + Error.what() + "); it is left out.");
      }
    }
  }
  IStringListPtr Numbers = Figures->GetKeys();
  Numbers->Sort();
  SetAllNumbers(Numbers);

  // The index knows every figure's sculpt by position; each sculpt keeps its figures sorted.
  const TFigureIndex& Index = FigureIndex();
  const int Count = Index.Count();
  for (int I = 0; I < Count; ++I) {
    const IFigurePtr& Figure = Index.FigureAt(I);
    if (Figure->IsVirtual()) continue;
    const int At = Index.RegisteredSculptAt(I);
    if (At >= 0) Index.FigureAt(At)->AddSculptFigure(Figure->GetNum());
  }
  for (int I = 0; I < Count; ++I) {
    const int At = Index.RegisteredSculptAt(I);
    if (At < 0) throw std::runtime_error("bad master sculpt: " + Index.FigureAt(I)->GetSculpt());
    Index.FigureAt(I)->SetSculptName(Index.FigureAt(At)->GetName());
  }
  for (int I = 0; I < Count; ++I) {
    const IFigurePtr& Figure = Index.FigureAt(I);
    if (Figure->GetPilot().empty()) continue;
    Figure->SetName(Figure->GetPilot());
    Figure->SetPilot("");
  }
}

IFigurePtr TFigListMaster::AddPlayerFigure(const TXmlElement& Node) {
  const std::string Num = Node.ReadProperty("num");
  IStringHashPtr Figures = AllFigures();
  if (Num.empty() || Figures->Contains(Num))
    throw std::runtime_error("The number " + Num + " is taken by a figure of the program");
  IFigurePtr Figure = GetGame().CreateFigure(Node);
  const IFigurePtr Sculpt =
      Figure->GetSculptRef().empty() ? Figure : GetFigure(Figure->GetSculpt());
  if (!Sculpt) throw std::runtime_error("bad master sculpt: " + Figure->GetSculpt());
  Figure->SetPlayerAdded(true);
  Figures->SetIntf(Num, Figure);
  IStringListPtr Numbers = Figures->GetKeys();
  Numbers->Sort();
  // Every position from this figure's on moves: the listeners hear of a change of anything.
  SetAllNumbers(Numbers);
  SetEntry(Num, 1);
  if (Sculpt != Figure) Sculpt->AddSculptFigure(Num);
  Figure->SetSculptName(Sculpt->GetName());
  if (!Figure->GetPilot().empty()) {
    Figure->SetName(Figure->GetPilot());
    Figure->SetPilot("");
  }
  Figure->AfterLoad();
  GetListeners()->Notify();
  return Figure;
}
