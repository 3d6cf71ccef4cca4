#pragma once
// The word material of the figure database generator: invented character names,
// the teams of the two "universes" the sets belong to, the powers each fighting
// style draws on, and the play-tip and flavour texts. Everything here is our own.
#include <array>
#include <span>
#include <string_view>

namespace figdb {

// One named character or archetype. Fixed is the fixedabilities text it carries on
// every figure ("flight", "aquatic", "flight,aquatic" or empty).
struct TNameEntry {
  std::string_view Name;
  std::string_view Fixed;
};

// The 43 ability flag names in ability-table order (index = ability number).
inline constexpr int AbilityCount = 43;
extern const std::array<std::string_view, AbilityCount> AbilityFlags;

// Dial rows in stats-attribute order.
enum TRow { rowSpeed, rowAttack, rowDefense, rowDamage, rowCount };

// Universe 0 holds the sets I, C, X (and the promotional D figures); universe 1
// holds H and J. Each has its own characters and teams, as the two publishers'
// lines of the real game did.
inline constexpr int UniverseCount = 2;
std::span<const TNameEntry> NamedCharacters(int Universe);
std::span<const TNameEntry> Archetypes(int Universe);
std::span<const std::string_view> Teams(int Universe);
std::span<const std::string_view> TeamPairs(int Universe);  // "A,B" texts
std::span<const TNameEntry> Giants();
std::span<const std::string_view> Epithets();  // tell later generations of a name apart
std::span<const std::string_view> KeywordWords();

// Power pools by fighting style (false = ranged, true = close combat) and row, as
// ability numbers.
std::span<const int> PowerPool(bool Melee, TRow Row);

// Play tips. Templates hold {n} (name), {p} (points), {r} (range), {t} (targets),
// {f} (first team) and {k} (rank).
std::span<const std::string_view> AbilityTips(int Ability);  // may be empty
std::span<const std::string_view> GeneralTips();
std::span<const std::string_view> RangedTips();
std::span<const std::string_view> CloseTips();
std::span<const std::string_view> TeamTips();
std::span<const std::string_view> VeteranTips();
std::span<const std::string_view> TrioTips();  // rookie, experienced and veteran figures
std::span<const std::string_view> GiantTips();

// Flavour paragraphs of the giant figures: one list of lines per giant; an empty
// string is an empty line.
std::span<const std::string_view> GiantFlavor(int Giant);
inline constexpr int GiantFlavorCount = 2;

}  // namespace figdb
