/*
 * Answers the game-neutral questions about a loaded game from the descriptor tables moved in at
 * construction, and holds the one global game pointer. Lookups by position go through At, which
 * raises on a bad index, while lookups by xml name scan a table in descriptor order and return the
 * first match. Ability details come from StatAbilityDetail instead of the descriptor. SetGame has
 * to run before GetGame or FindRankByName, since both raise while the pointer is null.
 */
#include "game/GlobalSingletons.h"

#include <stdexcept>
#include <utility>

#include "core/CollectionUtils.h"
#include "game/FigureDef.h"

namespace {

// The reference to the function-local static lets SetGame assign through the same pointer that
// GetGame reads.
IGamePtr& GlobalGame() {
  static IGamePtr Game;
  return Game;
}

// Bytes outside A to Z pass through unchanged, so accented or multi-byte characters match only
// when identical.
char LowerAscii(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

bool SameTextAscii(const std::string& A, const std::string& B) {
  // Equal sizes are established first, which keeps B[I] in range in the loop below.
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (LowerAscii(A[I]) != LowerAscii(B[I])) return false;
  return true;
}

std::string LowerCaseAscii(std::string S) {
  for (char& C : S) C = LowerAscii(C);
  return S;
}

template <class T>
const T& At(const std::vector<T>& V, int Index) {
  // The sign is tested before the cast to size_t. With three entries, 0 to 2 pass while -1 and 3
  // raise; an empty table refuses every index.
  if (Index < 0 || static_cast<size_t>(Index) >= V.size()) throw EIndexOutOfRange();
  return V[static_cast<size_t>(Index)];
}

}  // namespace

TGameBase::TGameBase(TGameDescriptor Descriptor) : FDescriptor(std::move(Descriptor)) {}
TGameBase::~TGameBase() = default;

// This and the other constant answers below ignore their argument, so an out-of-range index raises
// nothing here. A game variant changes them by overriding, as TGame does with HasArchEnemies.
bool TGameBase::IsFactionListed(int) const { return true; }
bool TGameBase::UsesLevels() const { return false; }
bool TGameBase::IsIndexSwitched(int) const { return true; }
std::uint32_t TGameBase::GetFactionBackground(int) const { return 0xFFFFFF; }
std::uint32_t TGameBase::GetFactionForeground(int) const { return 0; }
bool TGameBase::IsAbilityDotted(int) const { return false; }
bool TGameBase::HasArchEnemies() const { return false; }
std::uint32_t TGameBase::GetRankBackground(int) const { return 0xFFFFFF; }
// Unlike GetRankBackground, this reads the rank table and so raises for an unknown rank.
std::uint32_t TGameBase::GetRankForeground(int Rank) const {
  return At(FDescriptor.Ranks, Rank).Color;
}

int TGameBase::GetAttributeCount() const { return static_cast<int>(FDescriptor.Attributes.size()); }
IAttributePtr TGameBase::GetAttribute(int Index) const { return At(FDescriptor.Attributes, Index); }

IAttributePtr TGameBase::FindAttribute(const std::string& Xml) const {
  for (const auto& A : FDescriptor.Attributes)
    if (A->GetXml() == Xml) return A;
  return nullptr;
}

// Several attributes can share a kind, akPlain above all; the earliest in the descriptor wins.
IAttributePtr TGameBase::FindAttributeByKind(int Kind) const {
  for (const auto& A : FDescriptor.Attributes)
    if (A->GetKind() == Kind) return A;
  return nullptr;
}

std::string TGameBase::GetMasterFileName() const { return FDescriptor.MasterXml; }
std::string TGameBase::GetPicturesFolder() const { return FDescriptor.PicturesSubfolder; }
std::string TGameBase::GetVexholmsName() const { return FDescriptor.VexholmsName; }
std::string TGameBase::GetScreenSaverName() const { return FDescriptor.ScreenSaverName; }
std::string TGameBase::GetVictory1Text() const { return FDescriptor.Victory1Text; }
std::string TGameBase::GetVictory2Text() const { return FDescriptor.Victory2Text; }
std::string TGameBase::GetVictory3Text() const { return FDescriptor.Victory3Text; }

// Only the argument is lowered: "ABC" finds an entry stored as "abc", but an entry stored with
// capitals is never matched.
IExpansionPtr TGameBase::FindExpansion(const std::string& Xml) const {
  std::string Lower = LowerCaseAscii(Xml);
  for (const auto& X : FDescriptor.Expansions)
    if (X->GetXml() == Lower) return X;
  return nullptr;
}

int TGameBase::GetExpansionCount() const { return static_cast<int>(FDescriptor.Expansions.size()); }
IExpansionPtr TGameBase::GetExpansion(int Index) const { return At(FDescriptor.Expansions, Index); }

int TGameBase::GetFactionCount() const { return static_cast<int>(FDescriptor.Factions.size()); }
TIndexSet TGameBase::GetDefaultFactions() const { return FDescriptor.DefaultFactions; }

std::string TGameBase::GetFactionImage(int Faction, bool Small) const {
  const TFactionData& F = At(FDescriptor.Factions, Faction);
  return Small ? F.SmallImage : F.Image;
}

std::string TGameBase::GetFactionText(int Faction) const {
  return At(FDescriptor.Factions, Faction).Text;
}

std::string TGameBase::GetFactionName(int Faction) const {
  return At(FDescriptor.Factions, Faction).Name;
}

IMountPtr TGameBase::FindMount(const std::string& Xml) const {
  std::string Lower = LowerCaseAscii(Xml);
  for (const auto& M : FDescriptor.Mounts)
    if (M->GetXml() == Lower) return M;
  // The default mount is sought only after the whole table has failed to match, so a later exact
  // match beats an earlier default. Null means that no mount is marked default either.
  for (const auto& M : FDescriptor.Mounts)
    if (M->IsDefault()) return M;
  return nullptr;
}

int TGameBase::GetMountCount() const { return static_cast<int>(FDescriptor.Mounts.size()); }
IMountPtr TGameBase::GetMount(int Index) const { return At(FDescriptor.Mounts, Index); }

int TGameBase::GetRankCount() const { return static_cast<int>(FDescriptor.Ranks.size()); }
int TGameBase::GetDefaultRank() const { return FDescriptor.DefaultRank; }

std::string TGameBase::GetRankImage(int Rank, bool Small) const {
  const TRankData& R = At(FDescriptor.Ranks, Rank);
  return Small ? R.SmallImage : R.Image;
}

std::string TGameBase::GetRankName(int Rank) const { return At(FDescriptor.Ranks, Rank).Name; }
char TGameBase::GetRankSortKey(int Rank) const { return At(FDescriptor.Ranks, Rank).SortKey; }

// The bound is the size of the set, not the number of ranks, and a rank outside it is simply not
// unique instead of raising.
bool TGameBase::IsRankUnique(int Rank) const {
  return Rank >= 0 && Rank < static_cast<int>(FDescriptor.UniqueRanks.size()) &&
         FDescriptor.UniqueRanks.test(static_cast<size_t>(Rank));
}

// The comparison is case-sensitive, unlike FindMount, and there is no fallback row.
IRowPtr TGameBase::FindRow(const std::string& Xml) const {
  for (const auto& R : FDescriptor.Rows)
    if (R->GetXml() == Xml) return R;
  return nullptr;
}

int TGameBase::GetRowCount() const { return static_cast<int>(FDescriptor.Rows.size()); }
IRowPtr TGameBase::GetRow(int Index) const { return At(FDescriptor.Rows, Index); }

std::string TGameBase::GetAbilityImage(int Ability) const {
  return StatAbilityDetail(Ability).Image;
}
std::string TGameBase::GetAbilityIcon(int Ability) const { return StatAbilityDetail(Ability).Icon; }
bool TGameBase::GetAbilityFlag(int) const { return false; }
std::uint32_t TGameBase::GetAbilityColor(int Ability) const {
  return StatAbilityDetail(Ability).Background;
}

// A descriptor without the ability's row answers the row's xml name, so a
// caption never comes out blank.
std::string TGameBase::GetAbilityRowName(int Ability) const {
  const std::string& Row = StatAbilityDetail(Ability).Row;
  IRowPtr R = FindRow(Row);
  return R ? R->GetName() : Row;
}

std::string TGameBase::GetAbilityText(int Ability) const { return StatAbilityDetail(Ability).Text; }

// An unknown name yields the default rank, so callers cannot tell it from a real match. The result
// is not checked against the table, which may be empty.
int TGameBase::GetRankIndexByName(const std::string& Name) const {
  for (size_t I = 0; I < FDescriptor.Ranks.size(); ++I)
    if (SameTextAscii(FDescriptor.Ranks[I].Name, Name)) return static_cast<int>(I);
  return FDescriptor.DefaultRank;
}

// The reference does not keep the game alive; code that must outlast a SetGame call should hold
// GetGamePtr instead.
IGame& GetGame() {
  IGamePtr& G = GlobalGame();
  if (!G) throw std::logic_error("The game object has not been created");
  return *G;
}

IGamePtr GetGamePtr() { return GlobalGame(); }
// Passing null clears the game. The previous one is destroyed here if nobody else holds a pointer
// to it.
void SetGame(IGamePtr Game) { GlobalGame() = std::move(Game); }

int FindRankByName(const std::string& Name) { return GetGame().GetRankIndexByName(Name); }

std::shared_ptr<const TFigureLayout> TGameBase::GetFigureLayout() const {
  // Building on request, not in the constructor, lets virtual calls on the game reach the derived
  // class. The field is still null during the build, so BuildFigureLayout must not call back into
  // this method. If the build throws, the next request tries again.
  if (!FFigureLayout) FFigureLayout = BuildFigureLayout(*this);
  return FFigureLayout;
}
