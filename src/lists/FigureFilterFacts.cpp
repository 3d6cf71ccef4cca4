/*
 * Builds lookup tables by figure position and keeps them in function statics until the index's
 * generation counters move. Each accessor compares its remembered generation with the index,
 * rebuilds in place when they differ and returns a reference to the same table, so what a caller
 * holds changes or goes away with a later call after a change. ParseFilterNumber supplies the
 * values of the numeric tables.
 */
#include "lists/FigureFilterFacts.h"

#include <unordered_map>

#include "game/FigureDef.h"
#include "lists/FigureIndex.h"

namespace {

short SmallIndex(int Index) { return Index >= 0 && Index < 256 ? static_cast<short>(Index) : -1; }

struct TStamp {
  unsigned Generation = 0;
  unsigned ValuesGeneration = 0;
  // Tells a table that was not yet built from one built at generation 0.
  bool Set = false;
  bool Fits(const TFigureIndex& Index) const {
    return Set && Generation == Index.Generation() && ValuesGeneration == Index.ValuesGeneration();
  }
  void Take(const TFigureIndex& Index) {
    Generation = Index.Generation();
    ValuesGeneration = Index.ValuesGeneration();
    Set = true;
  }
};

}  // namespace

const TFilterFactTable& FilterFacts(const TFigureIndex& Index) {
  static TFilterFactTable Table;
  static TStamp Stamp;
  if (Stamp.Fits(Index)) return Table;
  Table.Facts.assign(static_cast<size_t>(Index.Count()), TFilterFacts());
  Table.FactionSets.clear();
  std::unordered_map<TIndexSet, unsigned short> Places;
  for (int P = 0; P < Index.Count(); ++P) {
    const IFigurePtr& Figure = Index.FigureAt(P);
    if (!Figure) continue;
    TFilterFacts& Facts = Table.Facts[static_cast<size_t>(P)];
    Facts.Present = true;
    Facts.Virtual = Figure->IsVirtual();
    Facts.Rank = SmallIndex(Figure->GetRank());
    Facts.Shown = Figure->GetShownAbilities();
    const IExpansionPtr Expansion = Figure->GetExpansion();
    Facts.Expansion = SmallIndex(Expansion ? Expansion->GetIndex() : -1);
    const IMountPtr Mount = Figure->GetMount();
    Facts.Mount = SmallIndex(Mount ? Mount->GetIndex() : -1);
    const TIndexSet Factions = Figure->GetFactions();
    // The size is read before the push below, so a new set is mapped to exactly the place it is
    // about to take; figures with equal sets share that place.
    auto [Place, Added] =
        Places.try_emplace(Factions, static_cast<unsigned short>(Table.FactionSets.size()));
    if (Added) Table.FactionSets.push_back(Factions);
    Facts.FactionSet = Place->second;
  }
  Stamp.Take(Index);
  return Table;
}

// A figure's search text is worked out once and then kept by the figure: the table follows
// the index alone.
const TSearchTexts& SearchTexts(const TFigureIndex& Index) {
  static TSearchTexts Table;
  static unsigned Generation = 0;
  // Both generations can be 0 before the first build, so empty FStarts is what marks a table not
  // yet made.
  if (Generation == Index.Generation() && !Table.FStarts.empty()) return Table;
  Table.FText.clear();
  Table.FStarts.assign(1, 0);
  for (int P = 0; P < Index.Count(); ++P) {
    if (const IFigurePtr& Figure = Index.FigureAt(P)) Table.FText += Figure->GetSearchText();
    // Pushed for an empty position too, which keeps At in step: texts of length 3, none and 5 give
    // starts 0, 3, 3, 8, and position 1 reads as empty.
    Table.FStarts.push_back(static_cast<std::uint32_t>(Table.FText.size()));
  }
  Table.FText.shrink_to_fit();
  Generation = Index.Generation();
  return Table;
}

const std::vector<long long>& FilterNumbers(const TFigureIndex& Index, int Attribute) {
  static std::unordered_map<int, std::vector<long long>> Tables;
  static TStamp Stamp;
  if (!Stamp.Fits(Index)) {
    Tables.clear();
    Stamp.Take(Index);
  }
  // Each attribute's table is filled on first request. Adding another attribute leaves references
  // to earlier tables valid, as unordered_map does not move its elements; the clear above ends
  // them.
  auto [Entry, Added] = Tables.try_emplace(Attribute);
  std::vector<long long>& Numbers = Entry->second;
  if (!Added) return Numbers;
  Numbers.assign(static_cast<size_t>(Index.Count()), NoNumber);
  for (int P = 0; P < Index.Count(); ++P) {
    const IFigurePtr& Figure = Index.FigureAt(P);
    long long Value = 0;
    if (Figure && ParseFilterNumber(Figure->GetValueAt(Attribute), Value))
      Numbers[static_cast<size_t>(P)] = Value;
  }
  return Numbers;
}

bool ParseFilterNumber(std::string_view Text, long long& Value) {
  while (!Text.empty() && Text.front() == ' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() == ' ') Text.remove_suffix(1);
  bool Negative = false;
  if (!Text.empty() && (Text.front() == '-' || Text.front() == '+')) {
    Negative = Text.front() == '-';
    Text.remove_prefix(1);
  }
  constexpr long long Limit = 100'000'000'000'000LL;  // keeps the scaled value in range
  long long Whole = 0;
  size_t I = 0;
  for (; I < Text.size() && Text[I] >= '0' && Text[I] <= '9'; ++I) {
    Whole = Whole * 10 + (Text[I] - '0');
    if (Whole >= Limit) return false;
  }
  const size_t WholeDigits = I;
  long long Fraction = 0;  // in ten-thousandths
  size_t FractionDigits = 0;
  if (I < Text.size() && Text[I] == '.') {
    for (++I; I < Text.size() && Text[I] >= '0' && Text[I] <= '9'; ++I, ++FractionDigits) {
      // Digits past the fifth are checked but not used. A fifth digit of 5 or more rounds up and
      // may carry: "0.99995" makes Fraction 10000, which the sum with Whole turns into 1.
      if (FractionDigits < 4)
        Fraction = Fraction * 10 + (Text[I] - '0');
      else if (FractionDigits == 4 && Text[I] >= '5')
        Fraction += 1;
    }
    for (size_t D = FractionDigits; D < 4; ++D) Fraction *= 10;
  }
  // Leftover characters or a lack of digits fail: "5." and ".5" pass, "." and "-" do not.
  if (I != Text.size() || WholeDigits + FractionDigits == 0) return false;
  long long Scaled = Whole * 10000 + Fraction;
  long long Rounded = Scaled / 10000;
  const long long Rest = Scaled % 10000;
  // "2.5" scales to 25000, rest 5000 with an even 2, and stays 2; "3.5" becomes 4. The sign is put
  // back afterwards, so "-2.5" gives -2.
  if (Rest > 5000 || (Rest == 5000 && Rounded % 2 != 0)) ++Rounded;
  Value = Negative ? -Rounded : Rounded;
  return true;
}
