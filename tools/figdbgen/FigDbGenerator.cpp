#include "FigDbGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "FigDbRandom.h"
#include "FigDbTables.h"

namespace figdb {
namespace {

// Shape of the shipped database; larger databases keep the same proportions.
struct TLetterShare {
  char Letter;
  int Figures;   // out of kShippedFigureCount
  int Universe;  // which characters and teams the set draws on
};
constexpr TLetterShare kLetters[] = {{'I', 175, 0}, {'H', 142, 1}, {'C', 116, 0},
                                     {'X', 113, 0}, {'J', 109, 1}, {'D', 1, 0}};
constexpr int kShippedStats = 4020;
constexpr int kShippedTips = 195;
// Giants go to these sets in turn, taking the last numbers.
constexpr char kGiantLetters[] = {'X', 'J', 'C', 'H', 'I'};
constexpr int kGiantClicks = 12;
constexpr int kGiantPoints = 300;
constexpr int kMinClicks = 4;
constexpr int kMaxClicks = 12;

enum TKind { kRookie, kExperienced, kVeteran, kUnique, kLimited, kPromo, kGiant };
constexpr std::string_view kRankNames[] = {"Rookie",          "Experienced", "Veteran", "Unique",
                                           "Limited Edition", "Promotional", "Unique"};
// How often a dial segment carries one of the character's powers, by kind.
constexpr double kPowerChance[] = {0.30, 0.45, 0.60, 0.60, 0.70, 0.70, 0.85};

struct TCharacter {
  std::string Name;
  int Universe = 0;
  bool Generic = false;
  bool Melee = false;
  bool WritesZeroTargets = false;  // close-combat figures write rangedtargets="0" or nothing
  std::string Faction;
  std::string Fixed;
  std::string Keywords;
  int Speed = 0, Attack = 0, Defense = 0, Damage = 0, Range = 0, Targets = 0, Clicks = 0;
  std::array<std::vector<int>, rowCount> Powers;
  std::vector<int> Figures;  // indexes into the figure table, in file order
};

struct TVariant {
  std::string Num;
  int Clicks = 0;
  int Points = 0;
};

struct TFig {
  std::string Num;
  int Character = 0;
  TKind Kind = kRookie;
  std::string RankText;
  std::string SculptRef;
  int Points = 0, Range = 0, Targets = 0, Rarity = 0, Clicks = 0;
  bool WriteTargets = true;
  std::string Keywords, ArchEnemy, ArchList, ArchFaction, VexCode, Tip, Tip2;
  int Flavor = -1;  // giant flavour index, or -1
  std::vector<std::array<int, rowCount>> Dial;
  std::vector<std::vector<int>> ClickPowers;  // ability numbers, ascending
  std::vector<TVariant> Variants;
};

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }

std::string NameWithGeneration(std::string_view base, int generation) {
  std::string name(base);
  if (generation == 0) return name;
  auto epithets = Epithets();
  int e = (generation - 1) % static_cast<int>(epithets.size());
  name += ' ';
  name += epithets[e];
  int round = (generation - 1) / static_cast<int>(epithets.size());
  if (round > 0) name += " " + std::to_string(round + 1);
  return name;
}

std::string FirstTeam(const std::string& faction) { return faction.substr(0, faction.find(',')); }

std::string ReplaceAll(std::string text, std::string_view key, const std::string& value) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendEscaped(out, value);
  out += '"';
}

class TGenerator {
 public:
  explicit TGenerator(const TFigDbOptions& options) : Options(options), Random(options.Seed) {}

  std::string Run() {
    MakeCharacters();
    LayOutSets();
    AssignClicks();
    for (TFig& fig : Figs) BuildDial(fig);
    OrderTrioPoints();
    AddArchEnemies();
    AddDetails();
    AddTips();
    Verify();
    return Write();
  }

 private:
  const TFigDbOptions& Options;
  TRandom Random;
  std::vector<TCharacter> Characters;
  std::array<std::vector<int>, kUniverseCount> Named, Generic;          // character indexes
  std::array<std::vector<int>, kUniverseCount> NamedDeck, GenericDeck;  // drawing order
  std::array<std::vector<std::string_view>, kUniverseCount> TeamDeck;
  std::vector<TFig> Figs;
  std::vector<std::array<int, 3>> Trios;
  int GiantsMade = 0;

  int Generations() const {
    return std::max(1, (Options.FigureCount + kShippedFigureCount - 1) / kShippedFigureCount);
  }

  // Characters ----------------------------------------------------------------

  TCharacter MakeCharacter(const TNameEntry& entry, int universe, bool generic, int generation) {
    TCharacter c;
    c.Name = NameWithGeneration(entry.Name, generation);
    c.Universe = universe;
    c.Generic = generic;
    c.Fixed = std::string(entry.Fixed);
    c.Melee = Random.Chance(generic ? 0.5 : 0.45);
    c.WritesZeroTargets = Random.Chance(0.5);
    int teamRoll = Random.Between(0, 99);
    if (teamRoll < (generic ? 18 : 8)) {
      c.Faction = "None";
    } else if (!generic && teamRoll < 20) {
      c.Faction = std::string(Random.Pick(TeamPairs(universe)));
    } else {
      // Teams are dealt from a deck so that every team gets its share of members.
      if (TeamDeck[universe].empty()) {
        TeamDeck[universe].assign(Teams(universe).begin(), Teams(universe).end());
        Random.Shuffle(TeamDeck[universe]);
      }
      c.Faction = std::string(TeamDeck[universe].back());
      TeamDeck[universe].pop_back();
    }
    c.Speed = c.Melee ? Random.Between(7, 10) : Random.Between(6, 9);
    c.Attack = Random.Between(8, 10);
    c.Defense = Random.Between(15, 17);
    c.Damage = c.Melee ? Random.Between(2, 3) : Random.Between(1, 3);
    if (!c.Melee) {
      c.Range =
          std::min(10, Random.Between(4, 8) + (Random.Chance(0.2) ? Random.Between(1, 2) : 0));
      c.Targets = Random.Chance(0.7) ? 1 : (Random.Chance(0.85) ? 2 : 3);
    }
    c.Clicks = generic ? Random.Between(4, 6) : Random.Between(5, 8);
    for (int row = 0; row < rowCount; ++row) {
      int count = generic ? (Random.Chance(0.5) ? 1 : 0) : std::array{0, 1, 1, 2}[Random.Below(4)];
      std::vector<int> pool(PowerPool(c.Melee, static_cast<TRow>(row)).begin(),
                            PowerPool(c.Melee, static_cast<TRow>(row)).end());
      Random.Shuffle(pool);
      pool.resize(std::min<size_t>(count, pool.size()));
      c.Powers[row] = pool;
    }
    if (Random.Chance(0.3)) {
      c.Keywords = std::string(Random.Pick(KeywordWords()));
      if (Random.Chance(0.4)) {
        std::string second(Random.Pick(KeywordWords()));
        if (second != c.Keywords) c.Keywords += " " + second;
      }
    }
    return c;
  }

  void MakeCharacters() {
    for (int generation = 0; generation < Generations(); ++generation) {
      for (int u = 0; u < kUniverseCount; ++u) {
        for (const TNameEntry& entry : NamedCharacters(u)) {
          Named[u].push_back(static_cast<int>(Characters.size()));
          Characters.push_back(MakeCharacter(entry, u, false, generation));
        }
        for (const TNameEntry& entry : Archetypes(u)) {
          Generic[u].push_back(static_cast<int>(Characters.size()));
          Characters.push_back(MakeCharacter(entry, u, true, generation));
        }
      }
    }
  }

  int Draw(std::vector<int>& deck, const std::vector<int>& all) {
    if (deck.empty()) {
      deck = all;
      Random.Shuffle(deck);
    }
    int c = deck.back();
    deck.pop_back();
    return c;
  }
  int DrawNamed(int u) { return Draw(NamedDeck[u], Named[u]); }
  int DrawGeneric(int u) { return Draw(GenericDeck[u], Generic[u]); }

  // Sets ----------------------------------------------------------------------

  // Largest-remainder split of the figure count over the sets.
  std::vector<int> LetterCounts() const {
    const int n = Options.FigureCount;
    std::vector<int> counts;
    std::vector<std::pair<long long, int>> remainders;
    int given = 0;
    for (size_t i = 0; i < std::size(kLetters); ++i) {
      long long scaled = static_cast<long long>(n) * kLetters[i].Figures;
      counts.push_back(static_cast<int>(scaled / kShippedFigureCount));
      given += counts.back();
      remainders.push_back({scaled % kShippedFigureCount, -static_cast<int>(i)});
    }
    std::sort(remainders.rbegin(), remainders.rend());
    for (int i = 0; given < n; ++i, ++given) counts[-remainders[i].second] += 1;
    return counts;
  }

  int NumberWidth(const std::vector<int>& counts) const {
    int most = *std::max_element(counts.begin(), counts.end());
    return std::max(3, static_cast<int>(std::to_string(most).size()));
  }

  int AddFig(std::string num, int character, TKind kind, std::string sculptRef = {}) {
    TFig fig;
    fig.Num = std::move(num);
    fig.Character = character;
    fig.Kind = kind;
    fig.RankText = std::string(kRankNames[kind]);
    fig.SculptRef = std::move(sculptRef);
    int index = static_cast<int>(Figs.size());
    Figs.push_back(std::move(fig));
    Characters[character].Figures.push_back(index);
    return index;
  }

  int MakeGiant(int universe) {
    const auto giants = Giants();
    const int g = GiantsMade++;
    const TNameEntry& entry = giants[g % giants.size()];
    TCharacter c;
    c.Name = NameWithGeneration(entry.Name, g / static_cast<int>(giants.size()));
    c.Universe = universe;
    c.Fixed = std::string(entry.Fixed);
    c.Faction = "None";
    c.Range = 6;
    c.Targets = 2;
    c.Clicks = kGiantClicks;
    c.Powers[rowSpeed] = {26, 23};    // charge, force blast
    c.Powers[rowAttack] = {6, 9};     // super strength, energy explosion
    c.Powers[rowDefense] = {42, 39};  // invulnerability, toughness
    c.Powers[rowDamage] = {13, 22};   // close combat expert, leadership
    Characters.push_back(c);
    return static_cast<int>(Characters.size()) - 1;
  }

  void LayOutSets() {
    const std::vector<int> counts = LetterCounts();
    const int width = NumberWidth(counts);
    auto number = [width](char letter, int n) {
      std::string digits = std::to_string(n);
      return std::string(1, letter) +
             std::string(width - std::min<int>(width, digits.size()), '0') + digits;
    };

    // Giants per set: two for every shipped-size share of figures.
    const int giantTotal = 2 * static_cast<int>(std::lround(
                                   static_cast<double>(Options.FigureCount) / kShippedFigureCount));
    std::array<int, std::size(kLetters)> giants{};
    for (int g = 0; g < giantTotal; ++g) {
      char letter = kGiantLetters[g % std::size(kGiantLetters)];
      for (size_t i = 0; i < std::size(kLetters); ++i)
        if (kLetters[i].Letter == letter && giants[i] + 1 < counts[i]) ++giants[i];
    }

    for (size_t s = 0; s < std::size(kLetters); ++s) {
      const char letter = kLetters[s].Letter;
      const int u = kLetters[s].Universe;
      const int n = counts[s];
      if (letter == 'D') {
        for (int i = 1; i <= n; ++i) {
          int f = AddFig(number(letter, i), DrawNamed(static_cast<int>(Random.Below(2))), kPromo);
          Figs[f].VexCode = "pr" + Figs[f].Num.substr(1);
        }
        continue;
      }
      const int giantCount = giants[s];
      const int limited = n >= 10 ? static_cast<int>(std::lround(n * 0.08)) : 0;
      const int regular = n - giantCount - limited;
      std::vector<std::pair<int, int>> inSet;  // character -> first figure in this set
      auto firstInSet = [&](int character) {
        for (auto& [c, f] : inSet)
          if (c == character) return f;
        return -1;
      };
      int next = 1;
      while (next <= regular) {
        if (regular - next + 1 >= 3 && Random.Chance(0.45)) {
          int c = Random.Chance(0.5) ? DrawGeneric(u) : DrawNamed(u);
          int first = AddFig(number(letter, next), c, kRookie);
          int second = AddFig(number(letter, next + 1), c, kExperienced, Figs[first].Num);
          int third = AddFig(number(letter, next + 2), c, kVeteran, Figs[first].Num);
          Trios.push_back({first, second, third});
          if (firstInSet(c) < 0) inSet.push_back({c, first});
          next += 3;
        } else {
          int c = DrawNamed(u);
          int f = AddFig(number(letter, next), c, kUnique);
          if (firstInSet(c) < 0) inSet.push_back({c, f});
          next += 1;
        }
      }
      for (int i = 0; i < limited; ++i, ++next) {
        // Some limited editions are repaints of a sculpt from earlier in the set.
        std::vector<std::pair<int, int>> namedInSet;
        for (auto& entry : inSet)
          if (!Characters[entry.first].Generic) namedInSet.push_back(entry);
        if (!namedInSet.empty() && Random.Chance(0.4)) {
          auto [c, first] = namedInSet[Random.Below(namedInSet.size())];
          AddFig(number(letter, next), c, kLimited, Figs[first].Num);
        } else {
          AddFig(number(letter, next), DrawNamed(u), kLimited);
        }
      }
      for (int i = 0; i < giantCount; ++i, ++next) {
        int f = AddFig(number(letter, next), MakeGiant(u), kGiant);
        TFig& giant = Figs[f];
        giant.Flavor = GiantsMade - 1;
        std::string serial = std::to_string(GiantsMade);
        giant.VexCode = "ss" + std::string(3 - std::min<size_t>(3, serial.size()), '0') + serial;
        giant.Variants.push_back({giant.Num + "a", 3, 200});
        giant.Variants.push_back({giant.Num + "b", 6, 100});
      }
    }
  }

  // Dials ---------------------------------------------------------------------

  void AssignClicks() {
    long long total = 0;
    std::vector<int> adjustable;
    for (size_t i = 0; i < Figs.size(); ++i) {
      TFig& fig = Figs[i];
      const TCharacter& c = Characters[fig.Character];
      int adjust = 0;
      switch (fig.Kind) {
        case kRookie:
          adjust = Random.Chance(0.5) ? -1 : 0;
          break;
        case kVeteran:
        case kUnique:
        case kPromo:
          adjust = 1;
          break;
        case kLimited:
          adjust = 1 + static_cast<int>(Random.Below(2));
          break;
        default:
          break;
      }
      fig.Clicks =
          fig.Kind == kGiant ? kGiantClicks : Clamp(c.Clicks + adjust, kMinClicks, kMaxClicks);
      if (fig.Kind != kGiant) adjustable.push_back(static_cast<int>(i));
      total += fig.Clicks;
    }
    // The total number of stats elements follows the shipped proportion exactly.
    const long long target = std::llround(static_cast<double>(Options.FigureCount) * kShippedStats /
                                          kShippedFigureCount);
    long long low = total, high = total;
    for (int i : adjustable) {
      low -= Figs[i].Clicks - kMinClicks;
      high += kMaxClicks - Figs[i].Clicks;
    }
    if (target < low || target > high)
      throw std::logic_error("figure database generator: cannot reach the stats total");
    while (total != target) {
      TFig& fig = Figs[adjustable[Random.Below(adjustable.size())]];
      if (total < target && fig.Clicks < kMaxClicks) {
        ++fig.Clicks;
        ++total;
      } else if (total > target && fig.Clicks > kMinClicks) {
        --fig.Clicks;
        --total;
      }
    }
  }

  // Values fall from start by `drop` in total, spread at random over the clicks.
  std::vector<int> Falling(int start, int drop, int clicks) {
    std::vector<int> steps(std::max(0, clicks - 1), 0);
    if (!steps.empty())
      for (int i = 0; i < drop; ++i) ++steps[Random.Below(steps.size())];
    std::vector<int> values(clicks);
    int v = start;
    for (int i = 0; i < clicks; ++i) {
      values[i] = v;
      if (i < static_cast<int>(steps.size())) v -= steps[i];
    }
    return values;
  }

  void BuildDial(TFig& fig) {
    const TCharacter& c = Characters[fig.Character];
    const int n = fig.Clicks;
    int rank = 0;
    switch (fig.Kind) {
      case kRookie:
        rank = -1;
        break;
      case kExperienced:
        rank = 0;
        break;
      default:
        rank = 1;
        break;
    }
    std::array<int, rowCount> start{}, drop{};
    if (fig.Kind == kGiant) {
      start = {12, 12, 18, 5};
      drop = {5, 4, 2, 2};
    } else {
      start[rowSpeed] = Clamp(c.Speed + (rank < 0 ? -static_cast<int>(Random.Below(2))
                                                  : rank * static_cast<int>(Random.Below(2))),
                              4, 12);
      start[rowAttack] = Clamp(c.Attack + rank, 7, 12);
      start[rowDefense] = Clamp(c.Defense + rank, 14, 18);
      start[rowDamage] = Clamp(c.Damage + (rank < 0 ? -static_cast<int>(Random.Below(2))
                                                    : rank * static_cast<int>(Random.Below(2))),
                               1, 5);
      drop[rowSpeed] = std::min(start[rowSpeed] - 4, 1 + static_cast<int>(Random.Below(4)));
      drop[rowAttack] = std::min(start[rowAttack] - 7, 1 + static_cast<int>(Random.Below(3)));
      drop[rowDefense] = std::min(start[rowDefense] - 14, 1 + static_cast<int>(Random.Below(3)));
      drop[rowDamage] = std::min(start[rowDamage] - 1, static_cast<int>(Random.Below(3)));
    }
    fig.Dial.assign(n, {});
    for (int row = 0; row < rowCount; ++row) {
      std::vector<int> values = Falling(start[row], drop[row], n);
      for (int i = 0; i < n; ++i) fig.Dial[i][row] = values[i];
    }

    // Powers come in runs of one to three clicks and thin out towards the end.
    fig.ClickPowers.assign(n, {});
    bool any = false;
    for (int row = 0; row < rowCount; ++row) {
      const std::vector<int>& powers = c.Powers[row];
      if (powers.empty()) continue;
      int next = 0;
      for (int i = 0; i < n;) {
        int length = 1 + static_cast<int>(Random.Below(3));
        double chance = kPowerChance[fig.Kind] * (i * 3 >= n * 2 ? 0.5 : 1.0);
        if (Random.Chance(chance)) {
          int power = powers[next++ % powers.size()];
          for (int k = i; k < std::min(n, i + length); ++k) fig.ClickPowers[k].push_back(power);
          any = true;
        }
        i += length;
      }
    }
    if (!any) {
      for (int row = 0; row < rowCount && !any; ++row)
        if (!c.Powers[row].empty()) {
          fig.ClickPowers[0].push_back(c.Powers[row][0]);
          any = true;
        }
    }
    for (auto& set : fig.ClickPowers) std::sort(set.begin(), set.end());

    fig.Range = c.Range;
    if (c.Range > 0 && fig.Kind != kGiant)
      fig.Range = Clamp(c.Range + (rank < 0 ? -static_cast<int>(Random.Below(2))
                                            : rank * static_cast<int>(Random.Below(2))),
                        4, 10);
    fig.Targets = c.Targets;
    fig.WriteTargets = c.Range > 0 || c.WritesZeroTargets;

    switch (fig.Kind) {
      case kRookie:
        fig.Rarity = Random.Between(1, 2);
        break;
      case kExperienced:
        fig.Rarity = Random.Between(2, 3);
        break;
      case kVeteran:
        fig.Rarity = Random.Between(3, 5);
        break;
      case kUnique:
        fig.Rarity = Random.Between(4, 6);
        break;
      case kLimited:
        fig.Rarity = 7;
        break;
      default:
        fig.Rarity = 8;
        break;
    }
    fig.Points = fig.Kind == kGiant ? kGiantPoints : Cost(fig, c);
  }

  int Cost(const TFig& fig, const TCharacter& c) const {
    const auto& first = fig.Dial.front();
    std::vector<int> distinct;
    for (const auto& set : fig.ClickPowers)
      for (int p : set)
        if (std::find(distinct.begin(), distinct.end(), p) == distinct.end()) distinct.push_back(p);
    double cost = 2.0 * (first[rowSpeed] - 5) + 5.0 * (first[rowAttack] - 7) +
                  5.5 * (first[rowDefense] - 14) + 7.0 * first[rowDamage] + 2.5 * fig.Clicks +
                  3.0 * static_cast<double>(distinct.size());
    if (fig.Range > 0) cost += 1.5 * fig.Range + 8.0 * (fig.Targets - 1);
    if (c.Fixed.find("flight") != std::string::npos) cost += 6;
    return Clamp(static_cast<int>(std::lround(cost)), 15, 150);
  }

  // A character's experienced and veteran versions never cost less than the
  // versions below them.
  void OrderTrioPoints() {
    for (const auto& trio : Trios) {
      for (int i = 1; i < 3; ++i) {
        TFig& lower = Figs[trio[i - 1]];
        TFig& upper = Figs[trio[i]];
        if (upper.Points < lower.Points + 4) upper.Points = std::min(150, lower.Points + 4);
      }
    }
  }

  // Arch enemies, keywords, rank spellings -----------------------------------

  void AddArchEnemies() {
    const int pairs = std::max(1, static_cast<int>(std::lround(Options.FigureCount / 82.0)));
    std::array<std::vector<int>, kUniverseCount> decks;
    for (int u = 0; u < kUniverseCount; ++u) {
      for (int c : Named[u])
        if (!Characters[c].Figures.empty()) decks[u].push_back(c);
      Random.Shuffle(decks[u]);
    }
    std::array<bool, kUniverseCount> archFactionGiven{};
    for (int p = 0; p < pairs; ++p) {
      auto& deck = decks[p % kUniverseCount];
      if (deck.size() < 2) continue;
      int a = deck.back();
      deck.pop_back();
      int b = deck.back();
      deck.pop_back();
      bool first = true;
      MarkArchEnemy(a, b, first, archFactionGiven[p % kUniverseCount], p % kUniverseCount);
      if (p % 2 == 0)
        MarkArchEnemy(b, a, first, archFactionGiven[p % kUniverseCount], p % kUniverseCount);
    }
  }

  void MarkArchEnemy(int who, int enemy, bool& first, bool& factionGiven, int universe) {
    std::string list;
    for (int f : Characters[enemy].Figures) {
      if (!list.empty()) list += ',';
      list += Figs[f].Num;
    }
    std::vector<int> targets;
    for (int f : Characters[who].Figures)
      if (Figs[f].Kind != kRookie && Figs[f].Kind != kExperienced) targets.push_back(f);
    if (targets.empty()) targets = Characters[who].Figures;
    for (int f : targets) {
      Figs[f].ArchEnemy = Characters[enemy].Name;
      Figs[f].ArchList = list;
      if (first && !factionGiven) {
        // Old data names whole teams as enemies; our reader keeps only numeric entries.
        Figs[f].ArchFaction = universe == 0 ? "X-Men,Brotherhood" : "Green Lantern Corps";
        factionGiven = true;
      }
      first = false;
    }
  }

  void AddDetails() {
    for (TFig& fig : Figs) {
      const TCharacter& c = Characters[fig.Character];
      if (!c.Keywords.empty() && (fig.SculptRef.empty() || Random.Chance(0.5)))
        fig.Keywords = c.Keywords;
    }
    // A few hand-entered ranks in lower case, as old data has them.
    const int respelled = std::max(
        1, static_cast<int>(std::lround(Options.FigureCount / double(kShippedFigureCount))));
    for (TKind kind : {kRookie, kExperienced}) {
      std::vector<int> candidates;
      for (size_t i = 0; i < Figs.size(); ++i)
        if (Figs[i].Kind == kind) candidates.push_back(static_cast<int>(i));
      Random.Shuffle(candidates);
      for (int i = 0; i < respelled && i < static_cast<int>(candidates.size()); ++i) {
        std::string& text = Figs[candidates[i]].RankText;
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
      }
    }
  }

  // Tips ----------------------------------------------------------------------

  std::string FillTip(std::string_view pattern, const TFig& fig) const {
    const TCharacter& c = Characters[fig.Character];
    std::string text(pattern);
    text = ReplaceAll(text, "{n}", c.Name);
    text = ReplaceAll(text, "{p}", std::to_string(fig.Points));
    text = ReplaceAll(text, "{r}", std::to_string(fig.Range));
    text = ReplaceAll(text, "{t}", std::to_string(fig.Targets));
    text = ReplaceAll(text, "{f}", FirstTeam(c.Faction));
    text = ReplaceAll(text, "{k}", std::string(kRankNames[fig.Kind]));
    return text;
  }

  void AddTips() {
    const int count = static_cast<int>(
        std::lround(static_cast<double>(Options.FigureCount) * kShippedTips / kShippedFigureCount));
    std::vector<int> order(Figs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    Random.Shuffle(order);
    // The figure the program shows at start-up always has a tip to show.
    for (size_t i = 0; i < order.size(); ++i)
      if (Figs[order[i]].Num == "I150") std::swap(order[0], order[i]);
    for (int k = 0; k < count && k < static_cast<int>(order.size()); ++k) {
      TFig& fig = Figs[order[k]];
      const TCharacter& c = Characters[fig.Character];
      // Tips about the figure's own powers read best, so they are preferred.
      std::vector<std::string_view> powerTips, otherTips;
      std::vector<bool> seen(kAbilityCount, false);
      for (const auto& set : fig.ClickPowers)
        for (int p : set)
          if (!seen[p]) {
            seen[p] = true;
            for (auto tip : AbilityTips(p)) powerTips.push_back(tip);
          }
      auto add = [&otherTips](std::span<const std::string_view> tips) {
        otherTips.insert(otherTips.end(), tips.begin(), tips.end());
      };
      if (fig.Kind == kGiant) {
        add(GiantTips());
      } else {
        add(GeneralTips());
        for (auto tip : (fig.Range > 0 ? RangedTips() : CloseTips()))
          if (tip.find("{t}") == std::string_view::npos || fig.Targets >= 2)
            otherTips.push_back(tip);
        if (c.Faction != "None") add(TeamTips());
        if (fig.Kind <= kVeteran) add(TrioTips());
        if (fig.Kind == kVeteran) add(VeteranTips());
      }
      const bool fromPowers = !powerTips.empty() && Random.Chance(0.65);
      std::vector<std::string_view> candidates = fromPowers ? powerTips : otherTips;
      const std::vector<std::string_view>& rest = fromPowers ? otherTips : powerTips;
      size_t pick = Random.Below(candidates.size());
      fig.Tip = FillTip(candidates[pick], fig);
      candidates.erase(candidates.begin() + static_cast<long>(pick));
      candidates.insert(candidates.end(), rest.begin(), rest.end());
      if (Random.Chance(0.2)) fig.Tip2 = FillTip(candidates[Random.Below(candidates.size())], fig);
    }
  }

  // Numbers are unique and every sculpt names a figure: the program refuses a
  // database that breaks either.
  void Verify() const {
    std::set<std::string> numbers;
    for (const TFig& fig : Figs) {
      if (!numbers.insert(fig.Num).second)
        throw std::logic_error("figure database generator: number used twice: " + fig.Num);
      for (const TVariant& v : fig.Variants)
        if (!numbers.insert(v.Num).second)
          throw std::logic_error("figure database generator: number used twice: " + v.Num);
    }
    for (const TFig& fig : Figs)
      if (!fig.SculptRef.empty() && !numbers.contains(fig.SculptRef))
        throw std::logic_error("figure database generator: bad sculpt " + fig.SculptRef);
  }

  // Output --------------------------------------------------------------------

  std::string Write() const {
    std::string out;
    out.reserve(Figs.size() * 700);
    out += "<heroclix ver=\"" + std::to_string(Options.Version) + "\">\n";
    for (const TFig& fig : Figs) WriteFig(out, fig);
    // Old databases close the root under another name; the reader pairs tags by position.
    out += "</mechwarrior>\n";
    return out;
  }

  void WriteFig(std::string& out, const TFig& fig) const {
    const TCharacter& c = Characters[fig.Character];
    out += "  <fig";
    AppendAttribute(out, "num", fig.Num);
    AppendAttribute(out, "name", c.Name);
    AppendAttribute(out, "rank", fig.RankText);
    AppendAttribute(out, "points", std::to_string(fig.Points));
    AppendAttribute(out, "faction", c.Faction);
    AppendAttribute(out, "range", std::to_string(fig.Range));
    if (fig.WriteTargets)
      AppendAttribute(out, "rangedtargets", std::to_string(fig.Range > 0 ? fig.Targets : 0));
    AppendAttribute(out, "rarity", std::to_string(fig.Rarity));
    if (!fig.SculptRef.empty()) AppendAttribute(out, "sculpt", fig.SculptRef);
    if (fig.Kind == kGiant) AppendAttribute(out, "mount", "supersuperhero");
    if (!c.Fixed.empty()) AppendAttribute(out, "fixedabilities", c.Fixed);
    if (!fig.Keywords.empty()) AppendAttribute(out, "keywords", fig.Keywords);
    if (!fig.ArchEnemy.empty()) AppendAttribute(out, "archenemy", fig.ArchEnemy);
    if (!fig.ArchList.empty()) AppendAttribute(out, "archlist", fig.ArchList);
    if (!fig.ArchFaction.empty()) AppendAttribute(out, "archfaction", fig.ArchFaction);
    if (!fig.VexCode.empty()) AppendAttribute(out, "vexholmscode", fig.VexCode);
    out += ">\n";
    if (!fig.Tip.empty()) {
      out += "    <tip>";
      AppendEscaped(out, fig.Tip);
      out += "</tip>\n";
    }
    if (!fig.Tip2.empty()) {
      out += "    <tip2>";
      AppendEscaped(out, fig.Tip2);
      out += "</tip2>\n";
    }
    if (fig.Flavor >= 0) {
      out += "    <flavor>\n";
      for (std::string_view line : GiantFlavor(fig.Flavor)) {
        out += "      <line>";
        AppendEscaped(out, line);
        out += "</line>\n";
      }
      out += "    </flavor>\n";
    }
    static constexpr std::string_view kRowNames[] = {"speed", "attack", "defense", "damage"};
    for (size_t i = 0; i < fig.Dial.size(); ++i) {
      out += "    <stats";
      AppendAttribute(out, "hits", std::to_string(i + 1));
      for (int row = 0; row < rowCount; ++row)
        AppendAttribute(out, kRowNames[row], std::to_string(fig.Dial[i][row]));
      for (int p : fig.ClickPowers[i]) AppendAttribute(out, kAbilityFlags[p], "true");
      out += "/>\n";
    }
    for (const TVariant& v : fig.Variants) {
      out += "    <variant";
      AppendAttribute(out, "num", v.Num);
      AppendAttribute(out, "clicks", std::to_string(v.Clicks));
      AppendAttribute(out, "points", std::to_string(v.Points));
      out += "/>\n";
    }
    out += "  </fig>\n";
  }
};

}  // namespace
}  // namespace figdb

std::string GenerateFigureDatabase(const TFigDbOptions& options) {
  if (options.FigureCount < 1 || options.FigureCount > kMaxGeneratedFigures)
    throw std::invalid_argument("figure count must be between 1 and " +
                                std::to_string(kMaxGeneratedFigures) + ", not " +
                                std::to_string(options.FigureCount));
  std::string xml = figdb::TGenerator(options).Run();
  if (options.FigureCount == kShippedFigureCount) CheckShippedShape(xml, options.Version);
  return xml;
}
