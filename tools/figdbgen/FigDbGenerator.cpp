/*
 * Builds a synthetic figure database as one string of markup, scaled from the proportions of a
 * shipped one. GenerateFigureDatabase checks the requested size and runs a TGenerator, which makes
 * characters, deals them out to lettered sets as numbered figures, fills in dials, points, enemies
 * and tips, then checks and writes the result. Figures and characters live in two growing vectors
 * and refer to each other by index. The steps share one seeded random stream, so adding, dropping
 * or moving a draw changes what comes after it for the same seed.
 */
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
#include "core/MarkupEscape.h"

namespace figdb {
namespace {

// Shape of the shipped database; larger databases keep the same proportions.
struct TLetterShare {
  char Letter;
  int Figures;   // out of ShippedFigureCount
  int Universe;  // which characters and teams the set draws on
};
// The Figures column adds up to 656. LetterCounts divides by ShippedFigureCount, so its split only
// works out while that constant equals this sum; change both together.
constexpr TLetterShare Letters[] = {{'I', 175, 0}, {'H', 142, 1}, {'C', 116, 0},
                                    {'X', 113, 0}, {'J', 109, 1}, {'D', 1, 0}};
constexpr int ShippedStats = 4020;
constexpr int ShippedTips = 195;
// Giants go to these sets in turn, taking the last numbers.
constexpr char GiantLetters[] = {'X', 'J', 'C', 'H', 'I'};
constexpr int GiantClicks = 12;
constexpr int GiantPoints = 300;
constexpr int MinClicks = 4;
constexpr int MaxClicks = 12;

// The order matters: RankNames and PowerChance are indexed by these values, and AddTips tests Kind
// <= kVeteran to find the three trio ranks.
enum TKind { kRookie, kExperienced, kVeteran, kUnique, kLimited, kPromo, kGiant };
constexpr std::string_view RankNames[] = {"Rookie",          "Experienced", "Veteran", "Unique",
                                          "Limited Edition", "Promotional", "Unique"};
// How often a dial segment carries one of the character's powers, by kind.
constexpr double PowerChance[] = {0.30, 0.45, 0.60, 0.60, 0.70, 0.70, 0.85};

// What all figures of one character have in common. MakeCharacter rolls these values once, and
// BuildDial later shifts them by rank, so a rookie and a veteran of the same character stay
// related.
struct TCharacter {
  std::string Name;
  int Universe = 0;
  bool Generic = false;
  bool Melee = false;
  bool WritesZeroTargets = false;  // close-combat figures write rangedtargets="0" or nothing
  // Holds "None", a single team or a comma-separated pair; FirstTeam cuts it at the first comma
  // for tips.
  std::string Faction;
  std::string Fixed;
  std::string Keywords;
  int Speed = 0, Attack = 0, Defense = 0, Damage = 0, Range = 0, Targets = 0, Clicks = 0;
  // Ability numbers for each dial row. The order counts, because BuildDial hands them out in turn
  // from the front.
  std::array<std::vector<int>, rowCount> Powers;
  std::vector<int> Figures;  // indexes into the figure table, in file order
};

struct TVariant {
  std::string Num;
  int Clicks = 0;
  int Points = 0;
};

// One numbered figure, filled in stages: AddFig sets its identity, AssignClicks its length,
// BuildDial its dial, range, rarity and points, and the later steps its texts. Character is an
// index into FCharacters.
struct TFig {
  std::string Num;
  int Character = 0;
  TKind Kind = kRookie;
  // Kept apart from Kind because AddDetails puts a few of these in lower case, while the logic and
  // the tips go on using Kind.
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

int Clamp(int V, int Lo, int Hi) { return std::max(Lo, std::min(Hi, V)); }

// Generation 0 keeps the plain name, and later ones add an epithet. Once the epithets have all
// been used they start again with a number: with a list of L epithets, generation L + 1 gets the
// first epithet followed by " 2". This keeps repeated names apart in large databases.
std::string NameWithGeneration(std::string_view Base, int Generation) {
  std::string Name(Base);
  if (Generation == 0) return Name;
  auto EpithetList = Epithets();
  int E = (Generation - 1) % static_cast<int>(EpithetList.size());
  Name += ' ';
  Name += EpithetList[E];
  int Round = (Generation - 1) / static_cast<int>(EpithetList.size());
  if (Round > 0) Name += " " + std::to_string(Round + 1);
  return Name;
}

std::string FirstTeam(const std::string& Faction) { return Faction.substr(0, Faction.find(',')); }

// The search resumes behind the inserted value, so a value that contains Key is not expanded
// again. Key must not be empty, since an empty key is found at every position and the loop would
// not end.
std::string ReplaceAll(std::string Text, std::string_view Key, const std::string& Value) {
  for (size_t At = Text.find(Key); At != std::string::npos; At = Text.find(Key, At + Value.size()))
    Text.replace(At, Key.size(), Value);
  return Text;
}

// Only the value is escaped; Name is written as it stands and must already be a valid attribute
// name.
void AppendAttribute(std::string& Out, std::string_view Name, std::string_view Value) {
  Out += ' ';
  Out += Name;
  Out += "=\"";
  AppendMarkupEscaped(Out, Value);
  Out += '"';
}

// Holds all state for building one database. Run is meant to be called once per object, as the
// steps append to the tables and never clear them.
class TGenerator {
 public:
  explicit TGenerator(const TFigDbOptions& AOptions) : FOptions(AOptions), FRandom(AOptions.Seed) {}

  // The order of steps is fixed by what each one reads. Dials need the click counts,
  // OrderTrioPoints needs the costs from BuildDial, and AddTips comes after it because tips quote
  // the points. Arch enemies need the finished figure numbers. Verify throws before any text is
  // written.
  std::string Run() {
    MakeCharacters();
    LayOutSets();
    AssignClicks();
    for (TFig& Fig : FFigs) BuildDial(Fig);
    OrderTrioPoints();
    AddArchEnemies();
    AddDetails();
    AddTips();
    Verify();
    return Write();
  }

 private:
  // A reference, not a copy: the options must outlive the generator.
  const TFigDbOptions& FOptions;
  TRandom FRandom;
  std::vector<TCharacter> FCharacters;
  // Giants are in neither list, so they are never drawn for ordinary figures and never become arch
  // enemies.
  std::array<std::vector<int>, UniverseCount> FNamed, FGeneric;          // character indexes
  std::array<std::vector<int>, UniverseCount> FNamedDeck, FGenericDeck;  // drawing order
  std::array<std::vector<std::string_view>, UniverseCount> FTeamDeck;
  std::vector<TFig> FFigs;
  // Indexes into FFigs in the order rookie, experienced, veteran; OrderTrioPoints relies on that
  // order.
  std::vector<std::array<int, 3>> FTrios;
  int FGiantsMade = 0;

  // Rounds up, so one full cast of characters is made for each started share of
  // ShippedFigureCount: exactly one share gives 1, a single figure more gives 2.
  int Generations() const {
    return std::max(1, (FOptions.FigureCount + ShippedFigureCount - 1) / ShippedFigureCount);
  }

  // Characters ----------------------------------------------------------------

  TCharacter MakeCharacter(const TNameEntry& Entry, int AUniverse, bool IsGeneric, int Generation) {
    TCharacter C;
    C.Name = NameWithGeneration(Entry.Name, Generation);
    C.Universe = AUniverse;
    C.Generic = IsGeneric;
    C.Fixed = std::string(Entry.Fixed);
    C.Melee = FRandom.Chance(IsGeneric ? 0.5 : 0.45);
    C.WritesZeroTargets = FRandom.Chance(0.5);
    // One roll decides the team. Generic characters have none below 18. Named ones have none below
    // 8, a pair of teams from 8 to 19, and a single team from the deck otherwise.
    int TeamRoll = FRandom.Between(0, 99);
    if (TeamRoll < (IsGeneric ? 18 : 8)) {
      C.Faction = "None";
    } else if (!IsGeneric && TeamRoll < 20) {
      C.Faction = std::string(FRandom.Pick(TeamPairs(AUniverse)));
    } else {
      // Teams are dealt from a deck so that every team gets its share of members.
      if (FTeamDeck[AUniverse].empty()) {
        FTeamDeck[AUniverse].assign(Teams(AUniverse).begin(), Teams(AUniverse).end());
        FRandom.Shuffle(FTeamDeck[AUniverse]);
      }
      C.Faction = std::string(FTeamDeck[AUniverse].back());
      FTeamDeck[AUniverse].pop_back();
    }
    C.Speed = C.Melee ? FRandom.Between(7, 10) : FRandom.Between(6, 9);
    C.Attack = FRandom.Between(8, 10);
    C.Defense = FRandom.Between(15, 17);
    C.Damage = C.Melee ? FRandom.Between(2, 3) : FRandom.Between(1, 3);
    // Melee characters skip this and keep Range and Targets at 0, which later steps read as close
    // combat.
    if (!C.Melee) {
      C.Range =
          std::min(10, FRandom.Between(4, 8) + (FRandom.Chance(0.2) ? FRandom.Between(1, 2) : 0));
      // About 70% get one target, 25.5% two (0.3 * 0.85) and 4.5% three.
      C.Targets = FRandom.Chance(0.7) ? 1 : (FRandom.Chance(0.85) ? 2 : 3);
    }
    C.Clicks = IsGeneric ? FRandom.Between(4, 6) : FRandom.Between(5, 8);
    for (int Row = 0; Row < rowCount; ++Row) {
      // Generic characters get one power in about half of their rows. Named ones pick from 0, 1,
      // 1, 2, so one power is twice as likely as none or two.
      int Count =
          IsGeneric ? (FRandom.Chance(0.5) ? 1 : 0) : std::array{0, 1, 1, 2}[FRandom.Below(4)];
      std::vector<int> Pool(PowerPool(C.Melee, static_cast<TRow>(Row)).begin(),
                            PowerPool(C.Melee, static_cast<TRow>(Row)).end());
      FRandom.Shuffle(Pool);
      // Cutting a shuffled pool picks without repeats. The limit matters because resize on a
      // shorter pool would pad it with zeros, which would then count as ability number 0.
      Pool.resize(std::min<size_t>(Count, Pool.size()));
      C.Powers[Row] = Pool;
    }
    if (FRandom.Chance(0.3)) {
      C.Keywords = std::string(FRandom.Pick(KeywordWords()));
      if (FRandom.Chance(0.4)) {
        std::string Second(FRandom.Pick(KeywordWords()));
        // A second word equal to the first is dropped, leaving a single keyword.
        if (Second != C.Keywords) C.Keywords += " " + Second;
      }
    }
    return C;
  }

  // Fills FCharacters generation by generation and notes each index in FNamed or FGeneric. Indexes
  // are stored rather than pointers because the vector moves its elements as it grows.
  void MakeCharacters() {
    for (int Generation = 0; Generation < Generations(); ++Generation) {
      for (int U = 0; U < UniverseCount; ++U) {
        for (const TNameEntry& Entry : NamedCharacters(U)) {
          FNamed[U].push_back(static_cast<int>(FCharacters.size()));
          FCharacters.push_back(MakeCharacter(Entry, U, false, Generation));
        }
        for (const TNameEntry& Entry : Archetypes(U)) {
          FGeneric[U].push_back(static_cast<int>(FCharacters.size()));
          FCharacters.push_back(MakeCharacter(Entry, U, true, Generation));
        }
      }
    }
  }

  // Deals from the back of a shuffled copy of All and refills it when it runs out, so each
  // character turns up once before any is repeated. All must not be empty, or there would be
  // nothing to take from the back. The decks carry over from set to set, so sets of one universe
  // share the same cast.
  int Draw(std::vector<int>& Deck, const std::vector<int>& All) {
    if (Deck.empty()) {
      Deck = All;
      FRandom.Shuffle(Deck);
    }
    int C = Deck.back();
    Deck.pop_back();
    return C;
  }
  int DrawNamed(int U) { return Draw(FNamedDeck[U], FNamed[U]); }
  int DrawGeneric(int U) { return Draw(FGenericDeck[U], FGeneric[U]); }

  // Sets ----------------------------------------------------------------------

  // Largest-remainder split of the figure count over the sets.
  std::vector<int> LetterCounts() const {
    const int N = FOptions.FigureCount;
    std::vector<int> Counts;
    std::vector<std::pair<long long, int>> Remainders;
    int Given = 0;
    for (size_t I = 0; I < std::size(Letters); ++I) {
      // Widened first, so that the product cannot overflow an int.
      long long Scaled = static_cast<long long>(N) * Letters[I].Figures;
      Counts.push_back(static_cast<int>(Scaled / ShippedFigureCount));
      Given += Counts.back();
      // The index is stored negated so that the descending sort puts the earlier set first when
      // remainders are equal.
      Remainders.push_back({Scaled % ShippedFigureCount, -static_cast<int>(I)});
    }
    std::sort(Remainders.rbegin(), Remainders.rend());
    // Rounding down loses less than one figure per set, so fewer figures are left over than there
    // are sets and the index stays in range.
    for (int I = 0; Given < N; ++I, ++Given) Counts[-Remainders[I].second] += 1;
    return Counts;
  }

  // The width comes from the largest set and applies to all of them, so numbers have equal length
  // throughout the database; it is never below three digits.
  int NumberWidth(const std::vector<int>& Counts) const {
    int Most = *std::max_element(Counts.begin(), Counts.end());
    return std::max(3, static_cast<int>(std::to_string(Most).size()));
  }

  // Adds the figure to both sides of the link: the figure names its character, and the character
  // lists the figure. The strings are taken by value, so a caller may pass the Num of an existing
  // figure even though push_back can move the table. References into FFigs do not survive this
  // call.
  int AddFig(std::string Num, int Character, TKind Kind, std::string SculptRef = {}) {
    TFig Fig;
    Fig.Num = std::move(Num);
    Fig.Character = Character;
    Fig.Kind = Kind;
    Fig.RankText = std::string(RankNames[Kind]);
    Fig.SculptRef = std::move(SculptRef);
    int Index = static_cast<int>(FFigs.size());
    FFigs.push_back(std::move(Fig));
    FCharacters[Character].Figures.push_back(Index);
    return Index;
  }

  // Creates a fresh character for each giant and returns its index. Names go through the giant
  // list in order and take epithets from the second round on. The values are fixed and draw
  // nothing from the random stream.
  int MakeGiant(int AUniverse) {
    const auto GiantList = Giants();
    const int G = FGiantsMade++;
    const TNameEntry& Entry = GiantList[G % GiantList.size()];
    TCharacter C;
    C.Name = NameWithGeneration(Entry.Name, G / static_cast<int>(GiantList.size()));
    C.Universe = AUniverse;
    C.Fixed = std::string(Entry.Fixed);
    C.Faction = "None";
    C.Range = 6;
    C.Targets = 2;
    C.Clicks = GiantClicks;
    C.Powers[rowSpeed] = {26, 23};    // charge, force blast
    C.Powers[rowAttack] = {6, 9};     // super strength, energy explosion
    C.Powers[rowDefense] = {42, 39};  // invulnerability, toughness
    C.Powers[rowDamage] = {13, 22};   // close combat expert, leadership
    FCharacters.push_back(C);
    return static_cast<int>(FCharacters.size()) - 1;
  }

  void LayOutSets() {
    const std::vector<int> Counts = LetterCounts();
    const int Width = NumberWidth(Counts);
    auto Number = [Width](char Letter, int N) {
      std::string Digits = std::to_string(N);
      return std::string(1, Letter) +
             std::string(Width - std::min<int>(Width, Digits.size()), '0') + Digits;
    };

    // Giants per set: two for every shipped-size share of figures.
    const int GiantTotal = 2 * static_cast<int>(std::lround(
                                   static_cast<double>(FOptions.FigureCount) / ShippedFigureCount));
    // Runs parallel to Letters, and inside this method it hides the Giants() function that
    // MakeGiant uses.
    std::array<int, std::size(Letters)> Giants{};
    // Two giants go to X and J; six go round once and give X a second one. A giant is dropped, not
    // passed on, if its set would be left without any other figure.
    for (int G = 0; G < GiantTotal; ++G) {
      char GiantLetter = GiantLetters[G % std::size(GiantLetters)];
      for (size_t I = 0; I < std::size(Letters); ++I)
        if (Letters[I].Letter == GiantLetter && Giants[I] + 1 < Counts[I]) ++Giants[I];
    }

    for (size_t S = 0; S < std::size(Letters); ++S) {
      const char SetLetter = Letters[S].Letter;
      const int U = Letters[S].Universe;
      const int N = Counts[S];
      // This set holds promotional figures only. They are drawn from either of the first two
      // universes, and their code repeats the digits of the number: D001 becomes pr001.
      if (SetLetter == 'D') {
        for (int I = 1; I <= N; ++I) {
          int F =
              AddFig(Number(SetLetter, I), DrawNamed(static_cast<int>(FRandom.Below(2))), kPromo);
          FFigs[F].VexCode = "pr" + FFigs[F].Num.substr(1);
        }
        continue;
      }
      const int GiantCount = Giants[S];
      // About 8% of a set, and none below 10 figures. With 113 figures and one giant that is 9, so
      // regular figures take 1 to 103, limited editions 104 to 112 and the giant 113.
      const int Limited = N >= 10 ? static_cast<int>(std::lround(N * 0.08)) : 0;
      const int Regular = N - GiantCount - Limited;
      std::vector<std::pair<int, int>> InSet;  // character -> first figure in this set
      // Returns -1 for a character not yet in this set. The deck can refill in the middle of a
      // set, so the same character may come up again; only its first figure is recorded.
      auto FirstInSet = [&](int Character) {
        for (auto& [Char, Fig] : InSet)
          if (Char == Character) return Fig;
        return -1;
      };
      int Next = 1;
      while (Next <= Regular) {
        // A trio needs three free numbers. With fewer left, the rest are filled with unique
        // figures one at a time.
        if (Regular - Next + 1 >= 3 && FRandom.Chance(0.45)) {
          int C = FRandom.Chance(0.5) ? DrawGeneric(U) : DrawNamed(U);
          int First = AddFig(Number(SetLetter, Next), C, kRookie);
          // The experienced and veteran figures name the rookie's number as their sculpt.
          int Second = AddFig(Number(SetLetter, Next + 1), C, kExperienced, FFigs[First].Num);
          int Third = AddFig(Number(SetLetter, Next + 2), C, kVeteran, FFigs[First].Num);
          FTrios.push_back({First, Second, Third});
          if (FirstInSet(C) < 0) InSet.push_back({C, First});
          Next += 3;
        } else {
          int C = DrawNamed(U);
          int F = AddFig(Number(SetLetter, Next), C, kUnique);
          if (FirstInSet(C) < 0) InSet.push_back({C, F});
          Next += 1;
        }
      }
      for (int I = 0; I < Limited; ++I, ++Next) {
        // Some limited editions are repaints of a sculpt from earlier in the set.
        std::vector<std::pair<int, int>> NamedInSet;
        // Generic characters are left out, so a repaint is always of a named one.
        for (auto& Entry : InSet)
          if (!FCharacters[Entry.first].Generic) NamedInSet.push_back(Entry);
        if (!NamedInSet.empty() && FRandom.Chance(0.4)) {
          auto [Char, FirstFig] = NamedInSet[FRandom.Below(NamedInSet.size())];
          AddFig(Number(SetLetter, Next), Char, kLimited, FFigs[FirstFig].Num);
        } else {
          // Not entered in InSet, so a later repaint never points at a limited edition.
          AddFig(Number(SetLetter, Next), DrawNamed(U), kLimited);
        }
      }
      for (int I = 0; I < GiantCount; ++I, ++Next) {
        int F = AddFig(Number(SetLetter, Next), MakeGiant(U), kGiant);
        // Valid only until the next AddFig, which may move the table.
        TFig& Giant = FFigs[F];
        // MakeGiant has already counted this giant, so the index is one less than the count. The
        // first giant gets flavour 0 and code ss001.
        Giant.Flavor = FGiantsMade - 1;
        std::string Serial = std::to_string(FGiantsMade);
        Giant.VexCode = "ss" + std::string(3 - std::min<size_t>(3, Serial.size()), '0') + Serial;
        Giant.Variants.push_back({Giant.Num + "a", 3, 200});
        Giant.Variants.push_back({Giant.Num + "b", 6, 100});
      }
    }
  }

  // Dials ---------------------------------------------------------------------

  void AssignClicks() {
    // Sets each figure's dial length from its character and kind, then nudges lengths at random
    // until their sum meets the target. Giants keep their 12 clicks and take no part in the
    // nudging.
    long long Total = 0;
    std::vector<int> Adjustable;
    for (size_t I = 0; I < FFigs.size(); ++I) {
      TFig& Fig = FFigs[I];
      const TCharacter& C = FCharacters[Fig.Character];
      int Adjust = 0;
      switch (Fig.Kind) {
        case kRookie:
          Adjust = FRandom.Chance(0.5) ? -1 : 0;
          break;
        case kVeteran:
        case kUnique:
        case kPromo:
          Adjust = 1;
          break;
        case kLimited:
          Adjust = 1 + static_cast<int>(FRandom.Below(2));
          break;
        default:
          break;
      }
      Fig.Clicks =
          Fig.Kind == kGiant ? GiantClicks : Clamp(C.Clicks + Adjust, MinClicks, MaxClicks);
      if (Fig.Kind != kGiant) Adjustable.push_back(static_cast<int>(I));
      Total += Fig.Clicks;
    }
    // The total number of stats elements follows the shipped proportion exactly.
    const long long Target =
        std::llround(static_cast<double>(FOptions.FigureCount) * ShippedStats / ShippedFigureCount);
    // Low and High are the sums with every adjustable figure at 4 or at 12 clicks. Checking the
    // target against them first guarantees that the loop below can finish; with no adjustable
    // figures it also keeps the loop from drawing out of an empty list.
    long long Low = Total, High = Total;
    for (int I : Adjustable) {
      Low -= FFigs[I].Clicks - MinClicks;
      High += MaxClicks - FFigs[I].Clicks;
    }
    if (Target < Low || Target > High)
      throw std::logic_error("figure database generator: cannot reach the stats total");
    // A picked figure already at its limit is left alone and another is drawn. Each change moves
    // the sum one step towards the target, so it cannot overshoot.
    while (Total != Target) {
      TFig& Fig = FFigs[Adjustable[FRandom.Below(Adjustable.size())]];
      if (Total < Target && Fig.Clicks < MaxClicks) {
        ++Fig.Clicks;
        ++Total;
      } else if (Total > Target && Fig.Clicks > MinClicks) {
        --Fig.Clicks;
        --Total;
      }
    }
  }

  // Values fall from start by `drop` in total, spread at random over the clicks.
  std::vector<int> Falling(int Start, int Drop, int Clicks) {
    // There is one step between each two neighbouring clicks. Start 10, drop 3 and five clicks
    // with steps 1, 0, 2, 0 give 10, 9, 9, 7, 7. The first value is always Start and the last is
    // Start minus Drop, except that a single click has no steps and ignores the drop.
    std::vector<int> Steps(std::max(0, Clicks - 1), 0);
    if (!Steps.empty())
      for (int I = 0; I < Drop; ++I) ++Steps[FRandom.Below(Steps.size())];
    std::vector<int> Values(Clicks);
    int V = Start;
    for (int I = 0; I < Clicks; ++I) {
      Values[I] = V;
      if (I < static_cast<int>(Steps.size())) V -= Steps[I];
    }
    return Values;
  }

  // Fills dial, powers, range, targets, rarity and points for one figure. Fig.Clicks must be set
  // already, since it fixes the length of both Dial and ClickPowers.
  void BuildDial(TFig& Fig) {
    const TCharacter& C = FCharacters[Fig.Character];
    const int N = Fig.Clicks;
    // -1 lowers the character's base values, 0 keeps them and 1 raises them. Giants also get 1,
    // but their values are set without it.
    int Rank = 0;
    switch (Fig.Kind) {
      case kRookie:
        Rank = -1;
        break;
      case kExperienced:
        Rank = 0;
        break;
      default:
        Rank = 1;
        break;
    }
    std::array<int, rowCount> Start{}, Drop{};
    if (Fig.Kind == kGiant) {
      // Listed as speed, attack, defense, damage. With the drops below, a giant ends at 7, 8, 16
      // and 3.
      Start = {12, 12, 18, 5};
      Drop = {5, 4, 2, 2};
    } else {
      // Rookies lose 0 or 1 and the top ranks gain 0 or 1. An experienced figure is multiplied by
      // 0, yet still takes its draw from the random stream.
      Start[rowSpeed] = Clamp(C.Speed + (Rank < 0 ? -static_cast<int>(FRandom.Below(2))
                                                  : Rank * static_cast<int>(FRandom.Below(2))),
                              4, 12);
      Start[rowAttack] = Clamp(C.Attack + Rank, 7, 12);
      Start[rowDefense] = Clamp(C.Defense + Rank, 14, 18);
      Start[rowDamage] = Clamp(C.Damage + (Rank < 0 ? -static_cast<int>(FRandom.Below(2))
                                                    : Rank * static_cast<int>(FRandom.Below(2))),
                               1, 5);
      // Each drop is capped by the lower limit of its row, so no click falls below 4, 7, 14 or 1.
      // A rookie with base attack 8 starts at 7, gets a drop of 0 and stays at 7 all along the
      // dial.
      Drop[rowSpeed] = std::min(Start[rowSpeed] - 4, 1 + static_cast<int>(FRandom.Below(4)));
      Drop[rowAttack] = std::min(Start[rowAttack] - 7, 1 + static_cast<int>(FRandom.Below(3)));
      Drop[rowDefense] = std::min(Start[rowDefense] - 14, 1 + static_cast<int>(FRandom.Below(3)));
      Drop[rowDamage] = std::min(Start[rowDamage] - 1, static_cast<int>(FRandom.Below(3)));
    }
    Fig.Dial.assign(N, {});
    for (int Row = 0; Row < rowCount; ++Row) {
      std::vector<int> Values = Falling(Start[Row], Drop[Row], N);
      for (int I = 0; I < N; ++I) Fig.Dial[I][Row] = Values[I];
    }

    // Powers come in runs of one to three clicks and thin out towards the end.
    Fig.ClickPowers.assign(N, {});
    bool Any = false;
    for (int Row = 0; Row < rowCount; ++Row) {
      const std::vector<int>& PowerList = C.Powers[Row];
      if (PowerList.empty()) continue;
      int Next = 0;
      for (int I = 0; I < N;) {
        int Length = 1 + static_cast<int>(FRandom.Below(3));
        // The odds are halved in the last third of the dial. With 6 clicks this applies to runs
        // starting at the fifth or later, where a veteran's 0.60 becomes 0.30.
        double PowerOdds = PowerChance[Fig.Kind] * (I * 3 >= N * 2 ? 0.5 : 1.0);
        if (FRandom.Chance(PowerOdds)) {
          // Next moves on only when a power is placed, so a row with two powers alternates between
          // them.
          int Power = PowerList[Next++ % PowerList.size()];
          for (int K = I; K < std::min(N, I + Length); ++K) Fig.ClickPowers[K].push_back(Power);
          Any = true;
        }
        // Moves on by the run's length whether or not a power was placed. Gaps are therefore as
        // long as runs, and a row never puts two powers on one click.
        I += Length;
      }
    }
    // If chance placed nothing, the first click gets the first power the character has. A
    // character without any powers keeps an empty dial.
    if (!Any) {
      for (int Row = 0; Row < rowCount && !Any; ++Row)
        if (!C.Powers[Row].empty()) {
          Fig.ClickPowers[0].push_back(C.Powers[Row][0]);
          Any = true;
        }
    }
    for (auto& Set : Fig.ClickPowers) std::sort(Set.begin(), Set.end());

    Fig.Range = C.Range;
    // A range of 0 must stay 0, as the clamp would lift a close-combat figure to 4. Giants keep
    // their fixed range.
    if (C.Range > 0 && Fig.Kind != kGiant)
      Fig.Range = Clamp(C.Range + (Rank < 0 ? -static_cast<int>(FRandom.Below(2))
                                            : Rank * static_cast<int>(FRandom.Below(2))),
                        4, 10);
    Fig.Targets = C.Targets;
    Fig.WriteTargets = C.Range > 0 || C.WritesZeroTargets;

    switch (Fig.Kind) {
      case kRookie:
        Fig.Rarity = FRandom.Between(1, 2);
        break;
      case kExperienced:
        Fig.Rarity = FRandom.Between(2, 3);
        break;
      case kVeteran:
        Fig.Rarity = FRandom.Between(3, 5);
        break;
      case kUnique:
        Fig.Rarity = FRandom.Between(4, 6);
        break;
      case kLimited:
        Fig.Rarity = 7;
        break;
      default:
        Fig.Rarity = 8;
        break;
    }
    // Has to come last: Cost reads the dial, powers, range and targets set above.
    Fig.Points = Fig.Kind == kGiant ? GiantPoints : Cost(Fig, C);
  }

  // Prices the first click, dial length, distinct powers and range. A start of 8, 9, 16, 2 with 6
  // clicks, 3 powers, range 6 and one target costs 6 + 10 + 11 + 14 + 15 + 9 + 9 = 74, and flight
  // would make it 80. A power counts once, however many clicks show it.
  int Cost(const TFig& Fig, const TCharacter& C) const {
    const auto& First = Fig.Dial.front();
    std::vector<int> Distinct;
    for (const auto& Set : Fig.ClickPowers)
      for (int P : Set)
        if (std::find(Distinct.begin(), Distinct.end(), P) == Distinct.end()) Distinct.push_back(P);
    double Cost = 2.0 * (First[rowSpeed] - 5) + 5.0 * (First[rowAttack] - 7) +
                  5.5 * (First[rowDefense] - 14) + 7.0 * First[rowDamage] + 2.5 * Fig.Clicks +
                  3.0 * static_cast<double>(Distinct.size());
    // Skipped at range 0, where Targets is 0 as well and the second term would take 8 points off.
    if (Fig.Range > 0) Cost += 1.5 * Fig.Range + 8.0 * (Fig.Targets - 1);
    if (C.Fixed.find("flight") != std::string::npos) Cost += 6;
    return Clamp(static_cast<int>(std::lround(Cost)), 15, 150);
  }

  // A character's experienced and veteran versions never cost less than the
  // versions below them.
  void OrderTrioPoints() {
    for (const auto& Trio : FTrios) {
      // Works upwards, so a raised experienced figure counts when the veteran is compared: 40, 38,
      // 41 become 40, 44, 48. At the 150 limit the gap of 4 can shrink to nothing, but no cost
      // goes down.
      for (int I = 1; I < 3; ++I) {
        TFig& Lower = FFigs[Trio[I - 1]];
        TFig& Upper = FFigs[Trio[I]];
        if (Upper.Points < Lower.Points + 4) Upper.Points = std::min(150, Lower.Points + 4);
      }
    }
  }

  // Arch enemies, keywords, rank spellings -----------------------------------

  void AddArchEnemies() {
    // One pair for every 82 figures and at least one, so 656 figures give 8.
    const int Pairs = std::max(1, static_cast<int>(std::lround(FOptions.FigureCount / 82.0)));
    std::array<std::vector<int>, UniverseCount> Decks;
    for (int U = 0; U < UniverseCount; ++U) {
      // Characters that were never drawn have no figure numbers to list, so they stay out.
      for (int C : FNamed[U])
        if (!FCharacters[C].Figures.empty()) Decks[U].push_back(C);
      FRandom.Shuffle(Decks[U]);
    }
    std::array<bool, UniverseCount> ArchFactionGiven{};
    for (int P = 0; P < Pairs; ++P) {
      auto& Deck = Decks[P % UniverseCount];
      // This pair is skipped, not moved to another universe. Drawn characters leave the deck, so
      // each belongs to at most one pair and no enemy entry is overwritten.
      if (Deck.size() < 2) continue;
      int A = Deck.back();
      Deck.pop_back();
      int B = Deck.back();
      Deck.pop_back();
      bool First = true;
      MarkArchEnemy(A, B, First, ArchFactionGiven[P % UniverseCount], P % UniverseCount);
      // Even-numbered pairs are enemies of each other; in the others only A names B.
      if (P % 2 == 0)
        MarkArchEnemy(B, A, First, ArchFactionGiven[P % UniverseCount], P % UniverseCount);
    }
  }

  // Writes the enemy's name and the comma-separated numbers of all its figures onto Who's figures,
  // preferring those above experienced rank. FactionGiven belongs to the caller and lasts across
  // pairs, so at most one figure per universe gets a team entry.
  void MarkArchEnemy(int Who, int Enemy, bool& First, bool& FactionGiven, int Universe) {
    std::string List;
    for (int F : FCharacters[Enemy].Figures) {
      if (!List.empty()) List += ',';
      List += FFigs[F].Num;
    }
    std::vector<int> Targets;
    for (int F : FCharacters[Who].Figures)
      if (FFigs[F].Kind != kRookie && FFigs[F].Kind != kExperienced) Targets.push_back(F);
    if (Targets.empty()) Targets = FCharacters[Who].Figures;
    for (int F : Targets) {
      FFigs[F].ArchEnemy = FCharacters[Enemy].Name;
      FFigs[F].ArchList = List;
      if (First && !FactionGiven) {
        // Old data names whole teams as enemies; our reader keeps only numeric entries.
        FFigs[F].ArchFaction = Universe == 0 ? "X-Men,Brotherhood" : "Green Lantern Corps";
        FactionGiven = true;
      }
      First = false;
    }
  }

  void AddDetails() {
    for (TFig& Fig : FFigs) {
      const TCharacter& C = FCharacters[Fig.Character];
      // Figures without a sculpt reference always take the character's keywords; repaints and
      // upper trio ranks do so about half the time.
      if (!C.Keywords.empty() && (Fig.SculptRef.empty() || FRandom.Chance(0.5)))
        Fig.Keywords = C.Keywords;
    }
    // A few hand-entered ranks in lower case, as old data has them.
    const int Respelled = std::max(
        1, static_cast<int>(std::lround(FOptions.FigureCount / double(ShippedFigureCount))));
    for (TKind EarlyKind : {kRookie, kExperienced}) {
      std::vector<int> Candidates;
      for (size_t I = 0; I < FFigs.size(); ++I)
        if (FFigs[I].Kind == EarlyKind) Candidates.push_back(static_cast<int>(I));
      FRandom.Shuffle(Candidates);
      for (int I = 0; I < Respelled && I < static_cast<int>(Candidates.size()); ++I) {
        std::string& Text = FFigs[Candidates[I]].RankText;
        // The cast to unsigned char matters because tolower is undefined for negative values other
        // than EOF.
        std::transform(Text.begin(), Text.end(), Text.begin(),
                       [](unsigned char Ch) { return static_cast<char>(std::tolower(Ch)); });
      }
    }
  }

  // Tips ----------------------------------------------------------------------

  std::string FillTip(std::string_view Pattern, const TFig& Fig) const {
    // Patterns may use {n} name, {p} points, {r} range, {t} targets, {f} first team and {k} rank.
    // The rank comes from RankNames, so a figure whose RankText was put in lower case still has
    // the usual spelling in its tips.
    const TCharacter& C = FCharacters[Fig.Character];
    std::string Text(Pattern);
    Text = ReplaceAll(Text, "{n}", C.Name);
    Text = ReplaceAll(Text, "{p}", std::to_string(Fig.Points));
    Text = ReplaceAll(Text, "{r}", std::to_string(Fig.Range));
    Text = ReplaceAll(Text, "{t}", std::to_string(Fig.Targets));
    Text = ReplaceAll(Text, "{f}", FirstTeam(C.Faction));
    Text = ReplaceAll(Text, "{k}", std::string(RankNames[Fig.Kind]));
    return Text;
  }

  void AddTips() {
    // Follows the shipped proportion: 656 figures give 195 tips. The first Count entries of the
    // shuffled order receive them, which is why moving a figure to the front secures it one.
    const int Count = static_cast<int>(
        std::lround(static_cast<double>(FOptions.FigureCount) * ShippedTips / ShippedFigureCount));
    std::vector<int> Order(FFigs.size());
    for (size_t I = 0; I < Order.size(); ++I) Order[I] = static_cast<int>(I);
    FRandom.Shuffle(Order);
    // The figure the program shows at start-up always has a tip to show.
    for (size_t I = 0; I < Order.size(); ++I)
      if (FFigs[Order[I]].Num == "I150") std::swap(Order[0], Order[I]);
    for (int K = 0; K < Count && K < static_cast<int>(Order.size()); ++K) {
      TFig& Fig = FFigs[Order[K]];
      const TCharacter& C = FCharacters[Fig.Character];
      // Tips about the figure's own powers read best, so they are preferred.
      std::vector<std::string_view> PowerTips, OtherTips;
      // Indexed by ability number, so a power that spans several clicks adds its tips only once.
      std::vector<bool> Seen(AbilityCount, false);
      for (const auto& Set : Fig.ClickPowers)
        for (int P : Set)
          if (!Seen[P]) {
            Seen[P] = true;
            for (auto Tip : AbilityTips(P)) PowerTips.push_back(Tip);
          }
      auto Add = [&OtherTips](std::span<const std::string_view> Tips) {
        OtherTips.insert(OtherTips.end(), Tips.begin(), Tips.end());
      };
      if (Fig.Kind == kGiant) {
        Add(GiantTips());
      } else {
        Add(GeneralTips());
        // Tips that mention {t} are kept for figures with two or more targets.
        for (auto Tip : (Fig.Range > 0 ? RangedTips() : CloseTips()))
          if (Tip.find("{t}") == std::string_view::npos || Fig.Targets >= 2)
            OtherTips.push_back(Tip);
        if (C.Faction != "None") Add(TeamTips());
        if (Fig.Kind <= kVeteran) Add(TrioTips());
        if (Fig.Kind == kVeteran) Add(VeteranTips());
      }
      const bool FromPowers = !PowerTips.empty() && FRandom.Chance(0.65);
      // Candidates is a copy, so erasing from it and adding to it leaves both source lists alone.
      // Rest refers to the list that was not chosen.
      std::vector<std::string_view> Candidates = FromPowers ? PowerTips : OtherTips;
      const std::vector<std::string_view>& Rest = FromPowers ? OtherTips : PowerTips;
      size_t Pick = FRandom.Below(Candidates.size());
      Fig.Tip = FillTip(Candidates[Pick], Fig);
      // The used pattern is taken out before the other list is added, so the second tip is not
      // drawn from the same entry. About one tipped figure in five gets that second tip.
      Candidates.erase(Candidates.begin() + static_cast<long>(Pick));
      Candidates.insert(Candidates.end(), Rest.begin(), Rest.end());
      if (FRandom.Chance(0.2))
        Fig.Tip2 = FillTip(Candidates[FRandom.Below(Candidates.size())], Fig);
    }
  }

  // Numbers are unique and every sculpt names a figure: the program refuses a
  // database that breaks either.
  void Verify() const {
    // All numbers are collected before any sculpt is checked, so a reference to a later figure
    // would pass too. Variant numbers such as a giant's "a" and "b" share the same pool and must
    // not clash with figure numbers.
    std::set<std::string> Numbers;
    for (const TFig& Fig : FFigs) {
      if (!Numbers.insert(Fig.Num).second)
        throw std::logic_error("figure database generator: number used twice: " + Fig.Num);
      for (const TVariant& V : Fig.Variants)
        if (!Numbers.insert(V.Num).second)
          throw std::logic_error("figure database generator: number used twice: " + V.Num);
    }
    for (const TFig& Fig : FFigs)
      if (!Fig.SculptRef.empty() && !Numbers.contains(Fig.SculptRef))
        throw std::logic_error("figure database generator: bad sculpt " + Fig.SculptRef);
  }

  // Output --------------------------------------------------------------------

  std::string Write() const {
    std::string Out;
    // A rough size per figure that saves regrowing the string; the text may be longer or shorter.
    Out.reserve(FFigs.size() * 700);
    Out += "<heroclix ver=\"" + std::to_string(FOptions.Version) + "\">\n";
    for (const TFig& Fig : FFigs) WriteFig(Out, Fig);
    // Old databases close the root under another name; the reader pairs tags by position.
    Out += "</mechwarrior>\n";
    return Out;
  }

  void WriteFig(std::string& Out, const TFig& Fig) const {
    const TCharacter& C = FCharacters[Fig.Character];
    Out += "  <fig";
    AppendAttribute(Out, "num", Fig.Num);
    AppendAttribute(Out, "name", C.Name);
    AppendAttribute(Out, "rank", Fig.RankText);
    AppendAttribute(Out, "points", std::to_string(Fig.Points));
    AppendAttribute(Out, "faction", C.Faction);
    AppendAttribute(Out, "range", std::to_string(Fig.Range));
    // With range 0 the attribute is either written as "0" or left out, depending on the character,
    // so the output contains both forms.
    if (Fig.WriteTargets)
      AppendAttribute(Out, "rangedtargets", std::to_string(Fig.Range > 0 ? Fig.Targets : 0));
    AppendAttribute(Out, "rarity", std::to_string(Fig.Rarity));
    if (!Fig.SculptRef.empty()) AppendAttribute(Out, "sculpt", Fig.SculptRef);
    if (Fig.Kind == kGiant) AppendAttribute(Out, "mount", "supersuperhero");
    if (!C.Fixed.empty()) AppendAttribute(Out, "fixedabilities", C.Fixed);
    if (!Fig.Keywords.empty()) AppendAttribute(Out, "keywords", Fig.Keywords);
    if (!Fig.ArchEnemy.empty()) AppendAttribute(Out, "archenemy", Fig.ArchEnemy);
    if (!Fig.ArchList.empty()) AppendAttribute(Out, "archlist", Fig.ArchList);
    if (!Fig.ArchFaction.empty()) AppendAttribute(Out, "archfaction", Fig.ArchFaction);
    if (!Fig.VexCode.empty()) AppendAttribute(Out, "vexholmscode", Fig.VexCode);
    Out += ">\n";
    if (!Fig.Tip.empty()) {
      Out += "    <tip>";
      AppendMarkupEscaped(Out, Fig.Tip);
      Out += "</tip>\n";
    }
    if (!Fig.Tip2.empty()) {
      Out += "    <tip2>";
      AppendMarkupEscaped(Out, Fig.Tip2);
      Out += "</tip2>\n";
    }
    if (Fig.Flavor >= 0) {
      Out += "    <flavor>\n";
      for (std::string_view Line : GiantFlavor(Fig.Flavor)) {
        Out += "      <line>";
        AppendMarkupEscaped(Out, Line);
        Out += "</line>\n";
      }
      Out += "    </flavor>\n";
    }
    // Must stay in the order of the TRow values, since Row indexes both these names and the dial.
    static constexpr std::string_view RowNames[] = {"speed", "attack", "defense", "damage"};
    for (size_t I = 0; I < Fig.Dial.size(); ++I) {
      Out += "    <stats";
      // Clicks are numbered from 1 in the output, while Dial counts from 0.
      AppendAttribute(Out, "hits", std::to_string(I + 1));
      for (int Row = 0; Row < rowCount; ++Row)
        AppendAttribute(Out, RowNames[Row], std::to_string(Fig.Dial[I][Row]));
      for (int P : Fig.ClickPowers[I]) AppendAttribute(Out, AbilityFlags[P], "true");
      Out += "/>\n";
    }
    for (const TVariant& V : Fig.Variants) {
      Out += "    <variant";
      AppendAttribute(Out, "num", V.Num);
      AppendAttribute(Out, "clicks", std::to_string(V.Clicks));
      AppendAttribute(Out, "points", std::to_string(V.Points));
      Out += "/>\n";
    }
    Out += "  </fig>\n";
  }
};

}  // namespace
}  // namespace figdb

// Throws std::invalid_argument for a count outside 1 to MaxGeneratedFigures, before any work is
// done. The generator itself throws std::logic_error if the stats total cannot be reached or
// Verify finds a bad number.
std::string GenerateFigureDatabase(const TFigDbOptions& Options) {
  if (Options.FigureCount < 1 || Options.FigureCount > MaxGeneratedFigures)
    throw std::invalid_argument("figure count must be between 1 and " +
                                std::to_string(MaxGeneratedFigures) + ", not " +
                                std::to_string(Options.FigureCount));
  std::string Xml = figdb::TGenerator(Options).Run();
  // The exact shape is only defined for the shipped count; other sizes are rounded proportions and
  // skip this check.
  if (Options.FigureCount == ShippedFigureCount) CheckShippedShape(Xml, Options.Version);
  return Xml;
}
