/*
 * Builds a figure from its xml element and answers for its dial: the cell to draw, the best
 * statistics, the range text and the arch enemies. Load must size the dial in FStore before it
 * writes any cell or ability, because the store checks no index. RecalculateInMode later reads
 * those clicks back and writes four maxima over the attribute values in the same store.
 * GetDialCell reads through GetDialValue, which blanks the position after the last click for
 * unnamed rows and leaves the rest to TFigure.
 */
#include "game/FigureDef_HC.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "core/XmlDom.h"
#include "game/GlobalSingletons.h"
#include "game/NameIndex.h"
#include "game/TextParsing.h"

namespace {

// The ability whose flag name is Name, or -1; the first of the table where two share a name.
int AbilityByFlag(std::string_view Name) {
  // Built on the first call and kept, so later lookups do not walk the ability table again.
  static const TNameIndex Flags = [] {
    TNameIndex Index;
    const auto& Details = StatAbilityDetails();
    for (int A = 0; A < StatAbilityCount; ++A) Index.Add(Details[A].FlagName, A);
    return Index;
  }();
  const auto Found = Flags.Find(Name);
  return Found.empty() ? -1 : Found.front().second;
}

// The expansion xml name chosen by the first letter of a figure number.
const char* ExpansionForNumber(const std::string& Num) {
  // An empty number takes the default branch. Case counts: "H012" gives hypertime, while "h012"
  // and "012" give special.
  switch (Num.empty() ? '\0' : Num[0]) {
    case 'C':
      return "clobberintime";
    case 'H':
      return "hypertime";
    case 'I':
      return "infinitychallenge";
    case 'J':
      return "cosmicJustice";
    case 'X':
      return "xplosion";
    default:
      return "special";
  }
}

TDialCell EmptyCell() { return TDialCell{}; }

}  // namespace

TFigureHC::TFigureHC(IGame& Game) : TFigure(Game) {}

std::shared_ptr<TFigureHC> TFigureHC::Create(IGame& Game, const TXmlElement& Node) {
  auto Figure = std::make_shared<TFigureHC>(Game);
  Figure->Load(Node);
  return Figure;
}

void TFigureHC::Load(const TXmlElement& Node) {
  TFigure::Load(Node);

  // The mount overrules the number: "H012" on a supersuperhero mount is looked up as special, not
  // hypertime.
  FExpansion = FGame->FindExpansion(FMount->GetXml() == "supersuperhero"
                                        ? std::string("special")
                                        : std::string(ExpansionForNumber(GetNum())));
  // FindExpansion may come back null; the release is then the empty text, and GetVexholmsCode goes
  // without a prefix.
  SetValueOf(ffRelease, FExpansion ? FExpansion->GetName() : std::string());
  FVexholmsCode = Keep(Node.PropertyView("vexholmscode"));

  const std::vector<std::string>& RowXml = FLayout->RowXml;
  const std::size_t Rows = RowXml.size();
  const auto Children = Node.Children();
  // Counted ahead because SetDial allocates the whole block at once. This test and the one in the
  // loop below must stay the same, or the loop would write past the clicks counted here.
  const auto Clicks = static_cast<std::size_t>(std::count_if(
      Children.begin(), Children.end(), [](const TXmlElement* C) { return C->Name() == "stats"; }));
  FStore.SetDial(Rows, Clicks, DialBlank);

  std::size_t Click = 0;
  for (const TXmlElement* Child : Children) {
    if (Child->Name() != "stats") continue;
    const TXmlElement& Stats = *Child;
    for (std::size_t R = 0; R < Rows; ++R) {
      std::int32_t V = 0;
      // A value that does not parse leaves the DialBlank that SetDial put there, so it stays
      // distinct from a real 0.
      if (TryParseDecimal(Stats.PropertyView(RowXml[R]), V)) FStore.SetCell(Click, R, V);
    }
    TAbilitySet Abilities;
    if (Stats.Children().empty()) {
      // Only attributes can carry the flags; the first of a repeated name counts.
      for (const TXmlAttribute& A : Stats.Attributes()) {
        int Ability = AbilityByFlag(A.Name);
        // Comparing addresses tells whether this attribute is the one FindAttribute returns for
        // its name; a later repeat has another address and is skipped.
        if (Ability >= 0 && Stats.FindAttribute(A.Name) == &A.Value && !A.Value.empty())
          Abilities.Include(Ability);
      }
    } else {
      // With child elements present, each flag name of the table is asked for instead. Any
      // non-empty text switches the ability on.
      const auto& Details = StatAbilityDetails();
      for (int A = 0; A < StatAbilityCount; ++A)
        if (!Stats.PropertyView(Details[A].FlagName).empty()) Abilities.Include(A);
    }
    // Click advances only for stats elements, so other children between them leave no gap in the
    // dial.
    FStore.SetAbilities(Click++, Abilities);
  }

  const std::string ArchFaction = Node.ReadProperty("archfaction");
  const std::string ArchList = Node.ReadProperty("archlist");
  // FArch stays null when both texts are empty. With only archfaction given, List inside it stays
  // null, so readers have to test both pointers.
  if (!ArchFaction.empty() || !ArchList.empty()) FArch = std::make_unique<TArchEnemies>();
  if (!ArchFaction.empty())
    FArch->Factions = IndexSetFromText(ArchFaction, FGame->GetFactionCount());
  if (!ArchList.empty()) {
    FArch->List = NewStringList();
    FArch->List->SetCommaText(ArchList);
  }
}

int TFigureHC::GetRarity() const { return DecimalOrZero(ValueOf(ffRarity)); }

// A code from the xml wins over one derived from the expansion prefix and the number.
std::string TFigureHC::GetVexholmsCode() const {
  if (FVexholmsCode != TTextPool::EmptyId) return TextOf(FVexholmsCode);
  // The site knows a figure the player added only by the code the player gave it.
  if (IsPlayerAdded()) return {};
  const std::string& Num = GetNum();
  std::string Prefix = FExpansion ? FExpansion->GetVexholmsPrefix() : std::string();
  // The first character of the number gives way to the prefix, and only the number is lowered:
  // prefix "Ab" and number "H012B" give "Ab012b". The test for empty is needed because substr(1)
  // throws on an empty string.
  return Prefix + LowerAscii(Num.empty() ? std::string() : Num.substr(1));
}

bool TFigureHC::GivesCommandRoll() const { return false; }

// Recalculate comes last so that it sees the changed target count and the added ability.
void TFigureHC::AfterLoad() {
  // A range that is zero or not a number leaves no ranged targets, whatever the xml said.
  if (DecimalOrZero(ValueOf(ffRange)) == 0) SetValueOf(ffRangedTargets, "0");
  if (!ValueOf(ffArchEnemy).empty()) {
    FFixedAbilities.Include(saArchEnemy);
    FShownAbilities.Include(saArchEnemy);
  }
  Recalculate();
}

// Takes the highest value of each statistic over the clicks the mode counts, each on its own, so
// the four results may come from different clicks.
void TFigureHC::RecalculateInMode(int StatMode) {
  TFigure::RecalculateInMode(StatMode);
  // Only the first attribute of each statistic holds it.
  constexpr TFigureField StatFields[] = {ffSpeed, ffAttack, ffDefense, ffDamage};
  auto SetStat = [this](TFigureField Field, std::int64_t V) {
    const auto& Indexes = FLayout->Fields[Field];
    // The store holds text numbers, not the statistic itself, hence KeepNumber. A layout without
    // the field is passed over.
    if (!Indexes.empty()) FStore.Value(static_cast<size_t>(Indexes.front())) = KeepNumber(V);
  };
  // Without this return, smFirstClick would read click 0 of a dial that has none.
  if (FStore.ClickCount() == 0) {
    for (TFigureField Field : StatFields) SetStat(Field, 0);
    return;
  }

  const TFigureLayout& L = *FLayout;
  const std::size_t Rows = FStore.RowCount();
  // 64-bit sums: a bonus on a value near the 32-bit limit must not overflow.
  std::int64_t Speed = 0, Attack = 0, Defense = 0, Damage = 0;
  const size_t Clicks = StatMode == smFirstClick ? 1 : FStore.ClickCount();
  for (size_t C = 0; C < Clicks; ++C) {
    // A layout row outside the dial reads as blank; FStore.Cell itself would read some other part
    // of the block.
    auto Cell = [&](int Row) -> std::int64_t {
      return Row >= 0 && static_cast<std::size_t>(Row) < Rows
                 ? FStore.Cell(C, static_cast<std::size_t>(Row))
                 : DialBlank;
    };
    const TAbilitySet Set = FStore.Abilities(C);
    // The maxima start at 0, so no statistic ends up negative.
    Speed = std::max(Speed, Cell(L.SpeedRow));
    Attack = std::max(Attack, Cell(L.AttackRow));
    std::int64_t D = Cell(L.DefenseRow);
    // The bonus belongs to the click that shows the ability. With 17 on one click and 16 with
    // saGreenDefense on the next, smBestRanged gives 18, the other modes 17.
    if (StatMode == smBestRanged && Set.Contains(saGreenDefense)) D += 2;
    Defense = std::max(Defense, D);
    std::int64_t G = Cell(L.DamageRow);
    // The two damage bonuses belong to different modes, so a click gains 2 at most.
    if (StatMode == smBestRanged && Set.Contains(saRedDamage)) G += 2;
    if (StatMode == smBestClose && Set.Contains(saPurpleDamage)) G += 2;
    Damage = std::max(Damage, G);
  }
  SetStat(ffSpeed, Speed);
  SetStat(ffAttack, Attack);
  SetStat(ffDefense, Defense);
  SetStat(ffDamage, Damage);
}

IFigurePtr TFigureHC::Clone(const IFigurePtr& Target) const {
  IFigurePtr T = Target ? Target : std::make_shared<TFigureHC>(*FGame);
  // A target of another class gets only what TFigure::Clone copies.
  if (auto* HC = dynamic_cast<TFigureHC*>(T.get())) {
    HC->FVexholmsCode = FVexholmsCode;
    // Each clone owns its own TArchEnemies, though the copied List pointer leads to the same list.
    // A reused target loses its earlier arch enemies when this figure has none.
    HC->FArch = FArch ? std::make_unique<TArchEnemies>(*FArch) : nullptr;
  }
  return TFigure::Clone(T);
}

// Plain text gives the bare range even without targets, while html is then empty. Two targets and
// range 8 read as 2 @ 8 in html.
std::string TFigureHC::GetRangeText(bool Html) const {
  if (!Html) return std::to_string(FRange);
  if (FRangedTargets <= 0) return {};
  return "&nbsp;<b>Range:</b>&nbsp;" + std::to_string(FRangedTargets) + "&nbsp;@&nbsp;" +
         std::to_string(FRange) + "\"";
}

// One-sided: it looks only at this figure's arch enemies, not at those of Other. One shared
// faction is enough; failing that, the list must hold the exact figure number.
bool TFigureHC::IsArchEnemyOf(const IFigure& Other) const {
  if (!FArch) return false;
  if ((FArch->Factions & Other.GetFactions()).any()) return true;
  const IStringListPtr& List = FArch->List;
  if (!List) return false;
  const std::string& Num = Other.GetNum();
  for (int I = 0; I < List->Count(); ++I)
    if (List->GetString(I) == Num) return true;
  return false;
}

int32_t TFigureHC::GetDialValue(int Click, const IRow& Row) const {
  if (Click == GetClickCount() && Row.GetXml().empty()) return DialBlank;
  return TFigure::GetDialValue(Click, Row);
}

// On a dial of 10 clicks, -1 is the header, 0 to 9 are values, 10 is the death position, and
// anything else gives the empty cell.
TDialCell TFigureHC::GetDialCell(const IRow& Row, int Click) const {
  TDialCell Cell = EmptyCell();
  if (!HasRow(Row)) return Cell;
  if (Click == -1) {
    Cell.Picture = Row.GetHeaderPic();
    // The flight and aquatic marks belong to the movement row: the row their own table
    // entries name, "speed" in this game.
    if (Row.GetXml() == StatAbilityDetail(saFlight).Row) {
      // Aquatic is tested first, so a figure with both abilities shows the aquatic mark.
      if (FFixedAbilities.Contains(saAquatic))
        Cell.Picture = "aqua_bmp";
      else if (FFixedAbilities.Contains(saFlight))
        Cell.Picture = "flight_bmp";
    }
    return Cell;
  }
  const int Count = GetClickCount();
  if (Click < 0 || Click > Count) return Cell;
  if (Click == Count) {
    if (!Row.GetXml().empty()) {
      Cell.Picture = "skull_bmp";
      Cell.Hint = "Death";
      Cell.Tag = TagDeath;
    }
    return Cell;
  }
  const int32_t Value = GetDialValue(Click, Row);
  if (Value == DialBlank) return Cell;
  Cell.Text = std::to_string(Value);
  Cell.Picture = "blank_bmp";
  Cell.Tag = TagValue;
  const TAbilitySet Set = GetClickAbilities(Click);
  const auto& Details = StatAbilityDetails();
  // The loop does not stop at a match: if a click has two abilities for this row, the later table
  // entry decides the look. The tag is the table number plus one, so entry 0 gives 1.
  for (int A = 0; A < StatAbilityCount; ++A) {
    if (Details[A].Row != Row.GetXml() || !Set.Contains(A)) continue;
    Cell.Tag = A + 1;
    Cell.Picture = Details[A].ColorPicture;
    Cell.Hint = Details[A].DisplayName;
    Cell.FontColor = Details[A].TextColor;
    Cell.Background = Details[A].Background;
  }
  return Cell;
}
