// Loading the master list from the figure database: one figure per element of
// the root, one virtual figure per variant, then the sculpt links.
#include <utility>
#include <vector>

#include "core/FileUtils.h"
#include "core/XmlDom.h"
#include "game/FigureDef.h"
#include "game/FigureRegistry.h"
#include "game/GlobalSingletons.h"
#include "game/TextParsing.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"

// Every other list is read against the master's figures, and a list saved
// while the master is missing figures loses their counts. So a database that
// cannot be read, or reads as no figures at all, stops everything that would
// load a list, with a message naming the file.
TFigListMaster::TFigListMaster(const std::string& FileName) {
  FFileName = FileName;
  try {
    const std::unique_ptr<TXmlElement> Document = XmlParse(ReadFileBytes(FileName));
    LoadFromXML(*Document);
  } catch (const std::exception& Error) {
    throw EFileError("The figure database \"" + FileName + "\" cannot be read: " + Error.what());
  }
  if (FigureIndex().Count() == 0)
    throw EFileError("The figure database \"" + FileName + "\" holds no figures");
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

void TFigListMaster::LoadFromXML(const TXmlElement& Root) {
  IGame& Game = GetGame();
  ClearFigureRegistry();
  IStringHashPtr Figures = AllFigures();
  // Room for every figure at once: growing by rehashing walks every number read so far.
  FCounts.reserve(FCounts.size() + Root.Children().size());
  auto Register = [&](const IFigurePtr& Figure) {
    Figures->SetIntf(Figure->GetNum(), Figure);
    SetEntry(Figure->GetNum(), 1);
  };
  for (const TXmlElement* Node : Root.Children()) {
    IFigurePtr Figure = Game.CreateFigure(*Node);
    if (Figure->GetNum().empty()) continue;
    Register(Figure);
    // Every copy is cloned before the first is added to the figure's virtual
    // figures: a clone shares the list of virtual figures of its source, and a
    // copy held by a list it holds itself would never be freed.
    std::vector<std::pair<const TXmlElement*, IFigurePtr>> Variants;
    for (const TXmlElement* Variant : Node->Children())
      // A variant without a number could never be listed or stored.
      if (Variant->Name() == "variant" && !Variant->ReadProperty("num").empty())
        Variants.emplace_back(Variant, Figure->Clone());
    for (const auto& [Variant, Copy] : Variants) {
      MakeVariant(Game, Figure, Copy, *Variant);
      Register(Copy);
    }
  }
  IStringListPtr Numbers = Figures->GetKeys();
  Numbers->Sort();
  SetAllNumbers(Numbers);

  const TFigureIndex& Index = FigureIndex();
  for (int I = 0; I < Index.Count(); ++I) {
    const IFigurePtr& Figure = Index.FigureAt(I);
    if (Figure->IsVirtual()) continue;
    if (IFigurePtr Sculpt = Index.Find(Figure->GetSculpt()))
      Sculpt->GetSculptFigures()->Add(Figure->GetNum());
  }
  for (int I = 0; I < Index.Count(); ++I) Index.FigureAt(I)->GetSculptFigures()->Sort();
  for (int I = 0; I < Index.Count(); ++I) {
    const IFigurePtr& Figure = Index.FigureAt(I);
    const std::string Ref = Figure->GetSculpt();
    IFigurePtr Sculpt = Index.Find(Ref);
    if (!Sculpt) throw std::runtime_error("bad master sculpt: " + Ref);
    Figure->SetSculptName(Sculpt->GetName());
  }
  for (int I = 0; I < Index.Count(); ++I) {
    const IFigurePtr& Figure = Index.FigureAt(I);
    if (Figure->GetPilot().empty()) continue;
    Figure->SetName(Figure->GetPilot());
    Figure->SetPilot("");
  }
}
