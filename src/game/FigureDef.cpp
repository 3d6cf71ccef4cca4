/*
 * Fills a figure from its database element and answers questions about it. Texts are interned in
 * the pool of the layout and kept as numbers, so a named value is read as field, attribute index,
 * text number, text. The constructor fixes the layout and sizes the store, Load sets values,
 * mount, rank, factions and fixed abilities, and once the dial has clicks a recalculation derives
 * shown abilities and life. Empty flavour and tips are followed through sculpt references to
 * registered figures.
 */
#include "game/FigureDef.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/XmlDom.h"
#include "core/config.h"
#include "game/FigureRegistry.h"
#include "game/GlobalSingletons.h"
#include "game/TextParsing.h"

namespace {

// ValueOf returns a reference, so the answer for a missing field has to outlive the call.
const std::string EmptyString;

// Indexed by TFigureField: the names must stay in the order of that enum.
constexpr std::string_view FieldXml[ffFieldCount] = {
    "num",       "name",  "rank",    "faction", "sculpt",        "points",  "trade",
    "want",      "pilot", "rarity",  "range",   "rangedtargets", "arc",     "archenemy",
    "abilities", "life",  "release", "speed",   "attack",        "defense", "damage",
};

// The sculpt fallbacks follow references from figure to figure; a database whose
// references form a loop must not send them round for ever.
constexpr int MaxSculptHops = 64;

// A rank index outside the descriptor (a damaged descriptor) names no rank.
std::string RankNameOf(const IGame& Game, int Rank) {
  return Rank >= 0 && Rank < Game.GetRankCount() ? Game.GetRankName(Rank) : std::string();
}

}  // namespace

// Attributes that match no named field still enter AttributeXml and AttributeNames, so Load reads
// them and GetValueAt returns them.
std::shared_ptr<const TFigureLayout> BuildFigureLayout(const IGame& Game) {
  auto L = std::make_shared<TFigureLayout>();
  L->AttributeCount = Game.GetAttributeCount();
  for (int I = 0; I < L->AttributeCount; ++I) {
    const std::string& Xml = Game.GetAttribute(I)->GetXml();
    for (int F = 0; F < ffFieldCount; ++F)
      if (FieldXml[F] == Xml) L->Fields[F].push_back(I);
  }
  // A row the descriptor lacks is no error; its index becomes -1.
  auto RowIndex = [&](const char* Xml) {
    IRowPtr R = Game.FindRow(Xml);
    return R ? R->GetIndex() : -1;
  };
  L->SpeedRow = RowIndex("speed");
  L->AttackRow = RowIndex("attack");
  L->DefenseRow = RowIndex("defense");
  L->DamageRow = RowIndex("damage");
  for (int I = 0; I < L->AttributeCount; ++I)
    L->AttributeXml.push_back(Game.GetAttribute(I)->GetXml());
  // Runs after AttributeXml is complete, so no later push_back can move the strings handed to Add.
  for (int I = 0; I < L->AttributeCount; ++I)
    L->AttributeNames.Add(L->AttributeXml[static_cast<size_t>(I)], I);
  for (int R = 0; R < Game.GetRowCount(); ++R) L->RowXml.push_back(Game.GetRow(R)->GetXml());
  // FactionNames and FactionLower run in parallel: the same index means the same faction, and it
  // is also the bit in FFactions.
  for (int F = 0; F < Game.GetFactionCount(); ++F) {
    L->FactionNames.push_back(Game.GetFactionName(F));
    L->FactionLower.push_back(LowerAscii(L->FactionNames.back()));
  }
  // Text numbers have a meaning only within this pool; figures of different layouts cannot
  // exchange them.
  L->Texts = std::make_shared<TTextPool>();
  return L;
}

// Figures of a TGameBase take the layout the game hands out; for another kind of game each figure
// builds its own, with a pool of its own.
TFigure::TFigure(IGame& Game) : FGame(&Game) {
  if (auto* Base = dynamic_cast<TGameBase*>(&Game))
    FLayout = Base->GetFigureLayout();
  else
    FLayout = BuildFigureLayout(Game);
  FTexts = FLayout->Texts.get();
  static_assert(TTextPool::EmptyId == 0, "a new store holds the empty text everywhere");
  FStore = TFigureStore(static_cast<size_t>(FLayout->AttributeCount));
}

TFigure::~TFigure() = default;

const std::string& TFigure::ValueOf(TFigureField Field) const {
  const auto& Indexes = FLayout->Fields[Field];
  return Indexes.empty() ? EmptyString : TextOf(FStore.Value(static_cast<size_t>(Indexes.front())));
}

// The test keeps the text of a field the descriptor lacks out of the pool.
void TFigure::SetValueOf(TFigureField Field, const std::string& Text) {
  if (!FLayout->Fields[Field].empty()) SetValueOf(Field, Keep(Text));
}

void TFigure::SetValueOf(TFigureField Field, TTextId Id) {
  for (int I : FLayout->Fields[Field]) FStore.Value(static_cast<size_t>(I)) = Id;
}

// Meant for a newly built figure: values come first, because mount errors, rank, factions and
// range are all worked out from them.
void TFigure::Load(const TXmlElement& Node) {
  // Each attribute's property: the first child element of its name (its text, even when
  // empty), else the first xml attribute of its name. The node's attributes and then its
  // children are visited from last to first, so that what decides is written last.
  const TFigureLayout& L = *FLayout;
  // Holds views, not copies, until they are interned below. With num="A" on the node and children
  // num "B" and then "C", the order of writing is A, C, B, so B stays.
  std::vector<std::string_view> Found(FStore.AttributeCount());
  const auto Attributes = Node.Attributes();
  for (auto A = Attributes.rbegin(); A != Attributes.rend(); ++A)
    for (const auto& [Name, I] : L.AttributeNames.Find(A->Name))
      Found[static_cast<size_t>(I)] = A->Value;
  const auto Children = Node.Children();
  for (auto C = Children.rbegin(); C != Children.rend(); ++C)
    for (const auto& [Name, I] : L.AttributeNames.Find((*C)->Name()))
      Found[static_cast<size_t>(I)] = (*C)->Text();
  // Empty properties need no write, since a new store already holds the empty text.
  for (size_t I = 0; I < Found.size(); ++I)
    if (!Found[I].empty()) FStore.Value(I) = Keep(Found[I]);

  // Resolved after the values are stored, so that the message can name the figure.
  FMount = FGame->FindMount(Node.ReadProperty("mount"));
  if (!FMount) throw std::runtime_error("No mount specified for " + ValueOf(ffName));

  FSculptFigures = nullptr;
  FSculptNums = {};
  // The reference is kept apart from the sculpt attribute, which is emptied further down and later
  // holds the name given to SetSculptName.
  FSculptRef = Keep(Node.PropertyView("sculpt"));
  FTip = Keep(Node.PropertyView("tip"));
  FTip2 = Keep(Node.PropertyView("tip2"));

  // Leading empty lines leave the flavour empty, so they vanish.
  std::string Flavor;
  if (const TXmlElement* Lines = Node.FindChild("flavor")) {
    bool Started = false;
    for (const TXmlElement* Line : Lines->Children()) {
      // Children before the first "line" are skipped; after it every child counts, whatever its
      // name.
      if (!Started && Line->Name() != "line") continue;
      Started = true;
      // The lines "", "a", "", "b" give "a", an empty line and "b": only empty lines before the
      // first text are lost.
      if (Flavor.empty())
        Flavor = Line->Text();
      else
        (Flavor += "\r\n") += Line->Text();
    }
  }
  FFlavor = Keep(Flavor);

  FKeywords = Keep(Node.PropertyView("keywords"));
  // Also replaces the rank text just read by the game's own name for that index, or by nothing
  // when the index is out of range.
  SetRank(FGame->GetRankIndexByName(ValueOf(ffRank)));

  // The text is split at commas, quotes are removed and ASCII case is ignored. Names the game does
  // not know are passed over, and a repeated name sets the same bit again.
  FFactions.reset();
  std::string Rest = ValueOf(ffFaction);
  const int FactionCount = static_cast<int>(L.FactionNames.size());
  while (!Rest.empty()) {
    std::string Piece;
    size_t Comma = Rest.find(',');
    if (Comma == std::string::npos) {
      Piece = std::move(Rest);
      // A moved-from string has no guaranteed content, so it is cleared to end the loop.
      Rest.clear();
    } else {
      Piece = Rest.substr(0, Comma);
      Rest.erase(0, Comma + 1);
    }
    std::erase(Piece, '"');
    std::string Lower = LowerAscii(Piece);
    for (int F = 0; F < FactionCount && F < static_cast<int>(FFactions.size()); ++F)
      if (L.FactionLower[static_cast<size_t>(F)] == Lower) FFactions.set(static_cast<size_t>(F));
  }
  // Reached for an empty text as well as for one without a known name.
  if (FFactions.none()) FFactions = FGame->GetDefaultFactions();
  // Rebuilt from the bits, so the names stand in descriptor order and spelling; the faction
  // attribute keeps the text as it was read.
  std::string FactionText;
  for (int F = 0; F < FactionCount && F < static_cast<int>(FFactions.size()); ++F) {
    if (!FFactions.test(static_cast<size_t>(F))) continue;
    if (!FactionText.empty()) FactionText += ',';
    FactionText += L.FactionNames[static_cast<size_t>(F)];
  }
  FFactionText = Keep(FactionText);

  // Has to precede the recalculation, which starts from the fixed abilities.
  FFixedAbilities = AbilitySetFromText(Node.ReadProperty("fixedabilities"));
  SetValueOf(ffSculpt, EmptyString);
  // The dial is still empty, so the statistics do not depend on the mode yet.
  RecalculateInMode(smBestClick);
  // These numbers are taken once. Points, trade and want counts are instead parsed from their
  // texts at each call.
  FArc = DecimalOrZero(ValueOf(ffArc));
  FRange = DecimalOrZero(ValueOf(ffRange));
  FRangedTargets = DecimalOrZero(ValueOf(ffRangedTargets));
}

const std::string& TFigure::GetValue(const IAttribute& Attr) const {
  return GetValueAt(Attr.GetIndex());
}

const std::string& TFigure::GetValueAt(int Index) const {
  if (Index < 0 || static_cast<size_t>(Index) >= FStore.AttributeCount()) throw EIndexOutOfRange();
  return TextOf(FStore.Value(static_cast<size_t>(Index)));
}

int TFigure::GetClickCount() const { return static_cast<int>(FStore.ClickCount()); }
IExpansionPtr TFigure::GetExpansion() const { return FExpansion; }
TIndexSet TFigure::GetFactions() const { return FFactions; }
const std::string& TFigure::GetNum() const { return ValueOf(ffNum); }
bool TFigure::IsLevelled() const { return false; }
bool TFigure::IsUnique() const { return FGame->IsRankUnique(FRank); }
std::string TFigure::GetKeywords() const { return TextOf(FKeywords); }
TAbilitySet TFigure::GetAllAbilities() const { return FAllAbilities; }
int TFigure::GetLevel() const { return 0; }

// Tests FRare instead of calling Rare, so that asking does not allocate anything.
int TFigure::GetLevelPoints(int Position) const {
  return FRare && Position >= 1 && Position <= 5
             ? FRare->LevelPoints[static_cast<size_t>(Position - 1)]
             : 0;
}

IMountPtr TFigure::GetMount() const { return FMount; }
const std::string& TFigure::GetName() const { return ValueOf(ffName); }

// For writers only; the getters treat a null FRare as "nothing set".
TFigure::TRareParts& TFigure::Rare() {
  if (!FRare) FRare = std::make_unique<TRareParts>();
  return *FRare;
}

// A base that was never set or no longer exists makes the figure its own base. That path needs the
// figure to be owned by a shared_ptr, as shared_from_this throws otherwise.
IFigurePtr TFigure::GetBase() const {
  if (FRare)
    if (IFigurePtr Base = FRare->BaseFigure.lock()) return Base;
  return std::const_pointer_cast<TFigure>(shared_from_this());
}

const std::string& TFigure::GetPilot() const { return ValueOf(ffPilot); }
int TFigure::GetPoints() const { return DecimalOrZero(ValueOf(ffPoints)); }
int TFigure::GetRank() const { return FRank; }

// Works on the faction text as read: "Red","Blue" with its quotes appears as Red/Blue.
std::string TFigure::GetLongTitle() const {
  std::string Factions = ValueOf(ffFaction);
  size_t Comma = Factions.find(',');
  if (Comma != std::string::npos) Factions[Comma] = '/';
  std::erase(Factions, '"');
  return RankNameOf(*FGame, FRank) + " " + Factions + " " + GetName();
}

std::string TFigure::GetTitle() const { return RankNameOf(*FGame, FRank) + " " + GetName(); }

std::uint32_t TFigure::GetBackground() const { return HighlightColour(true); }
std::uint32_t TFigure::GetForeground() const { return HighlightColour(false); }

// By faction the last faction of the set decides; by rank the rank does.
std::uint32_t TFigure::HighlightColour(bool Background) const {
  auto Config = GetConfig();
  const std::uint32_t None = Background ? 0xFFFFFF : 0;
  // Read once and passed on, so that the item and its colour are chosen under the same mode.
  const int Mode = Config->GetHighlightMode();
  int Item = FRank;
  if (Mode == 0) {
    Item = -1;
    // The loop runs on to the end, so with bits 1 and 4 set the item is 4.
    for (size_t F = 0; F < FFactions.size(); ++F)
      if (FFactions.test(F)) Item = static_cast<int>(F);
    if (Item < 0) return None;
  } else if (Mode != 1) {
    return None;
  }
  return Background ? Config->GetBackground(Item, Mode) : Config->GetForeground(Item, Mode);
}

std::string TFigure::GetRowCaption(const IRow& Row) const { return Row.GetName(); }

// The figure's own reference wins; without one, a living base lends its number, which lets a
// virtual figure borrow the base's texts.
std::string TFigure::GetSculptRef() const {
  if (FSculptRef != TTextPool::EmptyId) return TextOf(FSculptRef);
  if (FRare)
    if (IFigurePtr Base = FRare->BaseFigure.lock()) return Base->GetNum();
  return {};
}

std::string TFigure::GetSculpt() const {
  std::string Ref = GetSculptRef();
  return Ref.empty() ? GetNum() : Ref;
}

// The first call turns the collected numbers into a sorted list. Callers share that list with the
// figure and see later additions.
IStringListPtr TFigure::GetSculptFigures() const {
  if (!FSculptFigures) {
    FSculptFigures = NewStringList();
    for (TTextId Num : FSculptNums) FSculptFigures->Add(TextOf(Num));
    FSculptFigures->Sort();
    FSculptNums = {};
  }
  return FSculptFigures;
}

// Before the list exists a number is just collected; afterwards it goes straight into the list,
// which is sorted again.
void TFigure::AddSculptFigure(const std::string& Num) {
  if (!FSculptFigures) {
    FSculptNums.push_back(Keep(Num));
    return;
  }
  FSculptFigures->Add(Num);
  FSculptFigures->Sort();
}

std::string TFigure::SculptText(TSculptText Which) const {
  const TFigure* Cur = this;
  // Keeps the figure that Cur points to alive while the loop looks at it.
  IFigurePtr Hold;
  // Looks at this figure and at most 64 more. Two figures with empty texts that refer to each
  // other therefore end in an empty result.
  for (int Hop = 0; Hop <= MaxSculptHops; ++Hop) {
    const std::string& Own = Cur->TextOf(Which == stFlavor ? Cur->FFlavor
                                         : Which == stTip  ? Cur->FTip
                                                           : Cur->FTip2);
    if (!Own.empty()) return Own;
    std::string Ref = Cur->GetSculptRef();
    // A figure that refers to itself has nowhere further to look.
    if (Ref.empty() || Ref == Cur->GetNum()) return {};
    Hold = FindRegisteredFigure(Ref);
    if (!Hold) return {};
    auto* Next = dynamic_cast<const TFigure*>(Hold.get());
    // Another implementation of IFigure has no fields to read here, so its public getter gives the
    // final answer.
    if (!Next)
      return Which == stFlavor ? Hold->GetFlavor()
             : Which == stTip  ? Hold->GetTip()
                               : Hold->GetTip2();
    Cur = Next;
  }
  return {};
}

std::string TFigure::GetFlavor() const { return SculptText(stFlavor); }
std::string TFigure::GetTip() const { return SculptText(stTip); }
std::string TFigure::GetTip2() const { return SculptText(stTip2); }

// Name, number, rank and sculpt name should be final before the first call, because the setters do
// not discard the cached text.
const std::string& TFigure::GetSearchText() {
  if (FSearchText && !FSearchText->empty()) return *FSearchText;
  // Borrowed keywords are stored in FKeywords, so GetKeywords returns them too from then on, with
  // the added space.
  if (FKeywords == TTextPool::EmptyId) {
    std::string Ref = GetSculptRef();
    if (!Ref.empty())
      if (IFigurePtr Sculpt = FindRegisteredFigure(Ref))
        FKeywords = Keep(Sculpt->GetKeywords() + " ");
  }
  std::string Text = TextOf(FKeywords);
  if (!Text.empty() && Text.back() != ' ') Text += ' ';
  Text += GetTitle() + " " + GetNum();
  // The sculpt name is added only where it differs, which spares most repetition: keywords
  // "flying", title "Hero Ann" and number "A1" give "flying hero ann a1".
  if (ValueOf(ffName) != ValueOf(ffSculpt)) Text += " " + ValueOf(ffSculpt);
  FSearchText = std::make_unique<std::string>(LowerAscii(std::move(Text)));
  return *FSearchText;
}

TAbilitySet TFigure::GetShownAbilities() const { return FShownAbilities; }

TAbilitySet TFigure::GetClickAbilities(int Click) const {
  if (Click < 0 || Click >= GetClickCount()) return {};
  return FStore.Abilities(static_cast<size_t>(Click));
}

// One position past the last click means knocked out. With 10 clicks, 0 to 9 are cells, 10 is
// DialKnockedOut, and -1 or 11 is blank; an empty dial is knocked out at 0.
int32_t TFigure::GetDialValue(int Click, const IRow& Row) const {
  const int Count = GetClickCount();
  if (Click == Count) return DialKnockedOut;
  if (Click < 0 || Click > Count) return DialBlank;
  const int R = Row.GetIndex();
  if (R < 0 || static_cast<std::size_t>(R) >= FStore.RowCount()) return DialBlank;
  return FStore.Cell(static_cast<std::size_t>(Click), static_cast<std::size_t>(R));
}

std::string TFigure::GetDialText(int Click, const IRow& Row) const {
  int32_t V = GetDialValue(Click, Row);
  // The markers are ordinary integers to std::to_string: DialBlank would print as -2147483647.
  if (V == DialBlank || V == DialKnockedOut || V == DialPlainValue) return {};
  return std::to_string(V);
}

int TFigure::GetTradeCount() const { return DecimalOrZero(ValueOf(ffTrade)); }
bool TFigure::IsVirtual() const { return FVirtual; }
IStringListPtr TFigure::GetVirtuals() const { return FRare ? FRare->Virtuals : nullptr; }
int TFigure::GetWantCount() const { return DecimalOrZero(ValueOf(ffWant)); }
void TFigure::AfterLoad() {}

// Changes this one text only. Numbers and sets derived from it, such as FRank, FRange and
// FFactions, stay as they are.
void TFigure::SetValue(const IAttribute& Attr, const std::string& Text) {
  int Index = Attr.GetIndex();
  if (Index < 0 || static_cast<size_t>(Index) >= FStore.AttributeCount()) throw EIndexOutOfRange();
  FStore.Value(static_cast<size_t>(Index)) = Keep(Text);
}

void TFigure::SetNum(const std::string& Text) { SetValueOf(ffNum, Text); }
void TFigure::SetLevel(int) {}

void TFigure::SetLevelPoints(int Position, int Points) {
  if (Position >= 1 && Position <= 5)
    Rare().LevelPoints[static_cast<size_t>(Position - 1)] = Points;
}

void TFigure::SetName(const std::string& Text) { SetValueOf(ffName, Text); }
void TFigure::SetBase(const IFigurePtr& Base) { Rare().BaseFigure = Base; }
void TFigure::SetPilot(const std::string& Text) { SetValueOf(ffPilot, Text); }
void TFigure::SetPoints(int Points) { SetValueOf(ffPoints, KeepNumber(Points)); }

// Keeps number and text in step. An index out of range is still stored in FRank, while the text
// becomes empty.
void TFigure::SetRank(int Rank) {
  FRank = Rank;
  SetValueOf(ffRank, RankNameOf(*FGame, Rank));
}

void TFigure::SetSculptName(const std::string& Text) { SetValueOf(ffSculpt, Text); }
void TFigure::SetTradeCount(int Count) { SetValueOf(ffTrade, KeepNumber(Count)); }
void TFigure::SetWantCount(int Count) { SetValueOf(ffWant, KeepNumber(Count)); }

// When the settings hold no mode this passes 255, which counts like any mode other than first
// click.
void TFigure::Recalculate() { RecalculateInMode(GetConfig()->GetStatMode()); }

// With fixed ability 2, click 0 having 5 and click 1 having 7, first click shows 2 and 5, the
// other modes 2, 5 and 7. Close and ranged modes make no difference here.
void TFigure::RecalculateInMode(int StatMode) {
  FShownAbilities = FFixedAbilities;
  if (StatMode != smFirstClick) {
    for (size_t C = 0; C < FStore.ClickCount(); ++C) FShownAbilities |= FStore.Abilities(C);
  } else if (FStore.ClickCount() != 0) {
    FShownAbilities |= FStore.Abilities(0);
  }
  SetValueOf(ffAbilities, AbilitySetToDisplay(FShownAbilities));
  // Gathered over the whole dial in every mode, unlike the shown abilities.
  FAllAbilities = FFixedAbilities;
  for (size_t C = 0; C < FStore.ClickCount(); ++C) FAllAbilities |= FStore.Abilities(C);
  SetValueOf(ffLife, KeepNumber(GetClickCount()));
}

// Sets only the link from base to virtual; the way back needs SetBase on the virtual figure.
void TFigure::AddVirtual(const std::string& Num, const IFigurePtr& Figure) {
  IStringListPtr& Virtuals = Rare().Virtuals;
  if (!Virtuals) Virtuals = NewStringList();
  Virtuals->AddIntf(Num, Figure);
}

std::string TFigure::GetMountImage() const { return {}; }
int TFigure::GetArc() const { return FArc; }

IFigurePtr TFigure::Clone(const IFigurePtr& Target) const {
  // Casting a null pointer gives null, so a missing target and one of another class end in the
  // same error.
  auto* T = dynamic_cast<TFigure*>(Target.get());
  if (!T)
    throw std::logic_error(
        "Invalid attempt to create base figure class for copying - figuredef must be subclassed "
        "for this program variant");
  CopyInto(*T);
  return Target;
}

void TFigure::CopyInto(TFigure& T) const {
  // Game, layout and pool go together and first: the copied text numbers are valid only in this
  // pool, and T.Keep below must write to it.
  T.FGame = FGame;
  T.FLayout = FLayout;
  T.FTexts = FTexts;
  T.FArc = FArc;
  T.FStore = FStore;
  T.FExpansion = FExpansion;
  T.FFactionText = FFactionText;
  T.FFactions = FFactions;
  T.FFlavor = FFlavor;
  T.FMount = FMount;
  T.FRange = FRange;
  T.FRangedTargets = FRangedTargets;
  T.FRank = FRank;
  // GetSculpt falls back to the figure's own number, so a copy that is given a new number refers
  // to the original.
  T.FSculptRef = T.Keep(GetSculpt());
  T.FSculptFigures = nullptr;
  T.FSculptNums = {};
  T.FTip = FTip;
  T.FShownAbilities = FShownAbilities;
  T.FFixedAbilities = FFixedAbilities;
  T.FVirtual = FVirtual;
  T.FPlayerAdded = FPlayerAdded;
  // The copy shares the list of virtual figures and the base, and has no level points.
  T.FRare = FRare ? std::make_unique<TRareParts>(TRareParts{FRare->Virtuals, FRare->BaseFigure, {}})
                  : nullptr;
  // Cleared texts are found again through the sculpt reference, keywords when the search text is
  // built and the second tip by SculptText.
  T.FKeywords = TTextPool::EmptyId;
  T.FTip2 = TTextPool::EmptyId;
  T.FSearchText.reset();
  // Stays empty until the copy is recalculated.
  T.FAllAbilities = {};
}

std::string TFigure::GetFactionImage() const {
  return MakeResourceName(ValueOf(ffFaction)) + "_bmp";
}

const std::string& TFigure::GetFactionText() const { return TextOf(FFactionText); }
bool TFigure::IsArchEnemyOf(const IFigure&) const { return false; }
void TFigure::AddLevelFigure(const IFigurePtr&) {}

// The abilities and life change with the dial, hence the recalculation: 10 clicks less 3 leave a
// life of 7. With 0 or less the dial stays whole, but the figure still becomes virtual.
void TFigure::StartAtClick(int Clicks) {
  FVirtual = true;
  if (Clicks > 0) FStore.DropFirstClicks(static_cast<size_t>(Clicks));
  Recalculate();
}

int TFigure::GetRange() const { return FRange; }
int TFigure::GetTargets() const { return FRangedTargets; }
bool TFigure::HasRow(const IRow&) const { return true; }
TAbilitySet TFigure::GetFixedAbilities() const { return FFixedAbilities; }
