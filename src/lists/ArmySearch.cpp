#include "lists/ArmySearch.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "lists/ArmyReach.h"

namespace {

// Depth-first enumeration of combinations with repetition in row order, so
// that no army is produced twice. One army value is changed in place and put
// back after each step: the copy the enumeration conceptually makes per step
// would only cost time.
//
// The pruned search enters a row only when the branch it starts holds an army
// that would be kept with the best value of that moment (the best value only
// falls, so an army missed now is missed for good), and leaves a level when no
// later row can hold one. Skipped branches keep nothing, so they change
// neither the results, nor the best value, nor where the cap is reached.
class TArmySearcher {
 public:
  TArmySearcher(const TArmySearchInput& In, const TArmySearchHooks& Hooks, bool Prune,
                TArmySearchResult& Out)
      : FIn(In), FHooks(Hooks), FPrune(Prune), FOut(Out), FN(static_cast<int>(In.Points.size())) {
    FIdentity = In.Identity;
    if (FIdentity.empty()) {
      FIdentity.resize(FN);
      for (int I = 0; I < FN; ++I) FIdentity[I] = I;
    }
    // Copies a row can give to one army: a unique figure one, a count of 0
    // or less any number (0 here).
    FCopies.resize(FN);
    for (int I = 0; I < FN; ++I) FCopies[I] = In.Unique[I] ? 1 : std::max(In.Counts[I], 0);
    GroupActualFigures();
    FBlockMin.assign((FN + BlockSize - 1) / BlockSize, INT_MAX);
    for (int I = 0; I < FN; ++I) {
      if (In.Points[I] > 0) {
        FBlockMin[I / BlockSize] = std::min(FBlockMin[I / BlockSize], In.Points[I]);
      }
    }
    FBest = In.MaxPoints;
    FArmy.Remaining = In.MaxPoints;
    // Without best fit every fitting army is kept; only Exact then needs a
    // bound, on the least sum of the figures still to come.
    if (FPrune && (In.BestFit || In.Exact)) {
      FReach =
          std::make_unique<TArmyReach>(In.Points, FCopies, In.MaxFigures, GreatestSum(), !In.Exact,
                                       In.BestFit ? TArmyReach::rfSets : TArmyReach::rfLeastSums);
    }
  }

  void Run() {
    if (FN > 0) Search(0, FIn.Counts[0]);
  }

 private:
  void Search(int Start, int StartAvail) {
    const bool Outermost = FArmy.FigureCount == 0;
    bool Exhausted = false;  // nothing from the current row on can be kept
    for (int I = Start; I < FN; ++I) {
      if (Outermost) {
        if (FHooks.ShowProgress && FHooks.ShowProgress(I, FN - 1, ProgressCaption(I))) {
          return Cancel();
        }
      } else if (FPrune ? ++FSteps % PollSteps == 0 : I % 10 == 0) {
        // The pruned search visits rows sparsely; it polls by the work done.
        if (FHooks.ProgressCancelled && FHooks.ProgressCancelled()) return Cancel();
      }
      if (Exhausted) continue;  // the outermost level walks on for the progress display
      const int P = FIn.Points[I];
      if (P <= 0 || P > FArmy.Remaining) {
        // Rows that cannot be tried change nothing but the cancel polls; below
        // the outermost level the pruned search jumps over them.
        if (FPrune && !Outermost) I = NextFitting(I + 1) - 1;
        continue;
      }
      if (ActualUsedUp(I)) continue;
      const int Avail = I == Start ? StartAvail : FIn.Counts[I];
      if (FPrune && !BranchCanKeep(I, Avail)) {
        if (!RestCanKeep(I + 1)) {
          if (!Outermost) return;
          Exhausted = true;
        }
        continue;
      }
      Try(I, Avail);
      if (FStop) return;
    }
  }

  void Cancel() {
    FOut.Cancelled = true;
    FStop = true;
  }

  // The first row from I on whose figure fits the remaining points (n_ when
  // none), skipping whole blocks whose cheapest figure does not fit.
  int NextFitting(int I) const {
    const int Room = FArmy.Remaining;
    while (I < FN) {
      if ((I & (BlockSize - 1)) == 0 && FBlockMin[I / BlockSize] > Room) {
        I += BlockSize;
        continue;
      }
      const int P = FIn.Points[I];
      if (P > 0 && P <= Room) return I;
      ++I;
    }
    return FN;
  }

  void Try(int I, int Avail) {
    ++FOut.Examined;
    const int P = FIn.Points[I];
    const bool Merged =
        FArmy.EntryCount > 0 && FIdentity[FArmy.Entries[FArmy.EntryCount - 1].Row] == FIdentity[I];
    if (Merged) {
      ++FArmy.Entries[FArmy.EntryCount - 1].Count;
    } else {
      FArmy.Entries[FArmy.EntryCount++] = TArmyEntry{I, 1};
    }
    FArmy.Points += P;
    FArmy.Remaining -= P;
    ++FArmy.FigureCount;
    ++FActualUsed[FActual[I]];

    if (FArmy.FigureCount == FIn.MaxFigures || !FIn.Exact) {
      bool Kept = false;
      if (!FIn.BestFit || FArmy.Remaining == FBest) {
        FOut.Armies.push_back(FArmy);
        Kept = true;
      } else if (FArmy.Remaining < FBest) {
        FBest = FArmy.Remaining;
        FOut.Armies.clear();
        FOut.Armies.push_back(FArmy);
        Kept = true;
      }
      if (Kept && static_cast<int>(FOut.Armies.size()) >= ArmyResultCap) {
        // The enumeration tests the cap before every row it examines and
        // stops at the first: it is truncated exactly when one more row
        // would have been examined.
        FOut.Truncated = FArmy.Entries[0].Row < FN - 1 ||
                         (FArmy.FigureCount < FIn.MaxFigures && !FIn.Unique[I] && Avail != 1);
        FStop = true;
      }
    }

    if (!FStop && FArmy.FigureCount < FIn.MaxFigures) {
      if (FIn.Unique[I] || Avail == 1) {
        if (I + 1 < FN) Search(I + 1, FIn.Counts[I + 1]);
      } else {
        Search(I, Avail - 1);
      }
    }

    --FActualUsed[FActual[I]];
    --FArmy.FigureCount;
    FArmy.Remaining += P;
    FArmy.Points -= P;
    if (Merged) {
      --FArmy.Entries[FArmy.EntryCount - 1].Count;
    } else {
      --FArmy.EntryCount;
    }
  }

  // Numbers the actual figures 0 and on and gives each the copies one army may
  // hold: the fewest any of its rows allows (0: any number).
  void GroupActualFigures() {
    FActual.resize(FN);
    std::unordered_map<int, int> Numbers;
    for (int I = 0; I < FN; ++I) {
      const int Key = FIn.Actual.empty() ? I : FIn.Actual[I];
      FActual[I] = Numbers.emplace(Key, static_cast<int>(Numbers.size())).first->second;
    }
    FActualCopies.assign(Numbers.size(), 0);
    for (int I = 0; I < FN; ++I) {
      int& Copies = FActualCopies[FActual[I]];
      if (FCopies[I] > 0 && (Copies == 0 || FCopies[I] < Copies)) Copies = FCopies[I];
    }
    FActualUsed.assign(Numbers.size(), 0);
  }

  // Whether the army already holds every copy of row I's actual figure that it
  // may, through this row or another row of the same actual figure. The
  // reachability table does not know of actual figures: it may answer yes for
  // an army these copies rule out, never no for one they allow.
  bool ActualUsedUp(int I) const {
    const int Copies = FActualCopies[FActual[I]];
    return Copies > 0 && FActualUsed[FActual[I]] >= Copies;
  }

  // The lowest sum of added figures an army grown from one with Remaining
  // points left must reach to be kept (at least 1: the added figures are not
  // none, and every usable figure has points).
  int LowestKeptSum(int Remaining) const {
    return FIn.BestFit ? std::max(1, Remaining - FBest) : 1;
  }

  // Whether Try(I, Avail) would keep an army: the army with one more copy of
  // row I, or one grown from it by copies of row I that Avail still allows
  // and figures of later rows.
  bool BranchCanKeep(int I, int Avail) const {
    const int P = FIn.Points[I];
    const int Rest = FArmy.Remaining - P;
    const int Figures = FArmy.FigureCount + 1;
    const int Left = FIn.MaxFigures - Figures;
    if ((!FIn.Exact || Figures == FIn.MaxFigures) && (!FIn.BestFit || Rest <= FBest)) return true;
    if (Left == 0) return false;
    const int Lo = LowestKeptSum(Rest);
    // Further copies of row I: none for a unique figure or the last copy,
    // any number when the count was 0 or less.
    const int Extra =
        FIn.Unique[I] || Avail == 1 ? 0 : (Avail <= 0 ? Left : std::min(Avail - 1, Left));
    const int RowCopies = FCopies[I] == 0 ? Left : std::min(FCopies[I], Left);
    if (Extra > 0 && Extra >= RowCopies) {
      // The table's own row I offers exactly these copies.
      return FReach->Any(I, Left, Lo, Rest);
    }
    for (int T = 0; T <= Extra && T * P <= Rest; ++T) {
      if (FReach->Any(I + 1, Left - T, T == 0 ? Lo : Lo - T * P, Rest - T * P)) return true;
    }
    return false;
  }

  // Whether any army grown from the current one by figures of rows From and
  // later (each with its full count) would be kept.
  bool RestCanKeep(int From) const {
    const int Left = FIn.MaxFigures - FArmy.FigureCount;
    return FReach->Any(From, Left, LowestKeptSum(FArmy.Remaining), FArmy.Remaining);
  }

  // The most points MaxFigures figures can sum to, at most MaxPoints: the
  // largest sum the reachability table needs to hold.
  int GreatestSum() const {
    std::vector<std::pair<int, int>> Usable;  // points, copies
    for (int I = 0; I < FN; ++I) {
      const int P = FIn.Points[I];
      if (P > 0 && P <= FIn.MaxPoints) {
        Usable.emplace_back(P, FCopies[I] == 0 ? FIn.MaxFigures : FCopies[I]);
      }
    }
    std::sort(Usable.begin(), Usable.end(), std::greater<>());
    long long Sum = 0;
    int Left = FIn.MaxFigures;
    for (const auto& [Points, Copies] : Usable) {
      if (Left == 0) break;
      const int Take = std::min(Copies, Left);
      Sum += static_cast<long long>(Take) * Points;
      Left -= Take;
    }
    return static_cast<int>(std::min<long long>(Sum, FIn.MaxPoints));
  }

  std::string ProgressCaption(int I) const {
    return std::to_string(I) + " of " + std::to_string(FN) + " (" +
           std::to_string(FOut.Armies.size()) + " armies so far)";
  }

  const TArmySearchInput& FIn;
  const TArmySearchHooks& FHooks;
  const bool FPrune;
  TArmySearchResult& FOut;
  const int FN;
  std::vector<int> FIdentity;
  std::vector<int> FCopies;
  std::vector<int> FActual;        // the actual figure of every row, numbered 0 and on
  std::vector<int> FActualCopies;  // copies of it one army may hold (0: any number)
  std::vector<int> FActualUsed;    // copies of it the army holds
  std::unique_ptr<TArmyReach> FReach;
  static constexpr int BlockSize = 32;
  std::vector<int> FBlockMin;  // cheapest usable figure of each block of rows
  static constexpr std::int64_t PollSteps = 4096;
  std::int64_t FSteps = 0;
  int FBest = 0;
  bool FStop = false;  // cancelled, or the cap reached
  TArmy FArmy;
};

}  // namespace

TArmySearchResult SearchArmies(const TArmySearchInput& Input, const TArmySearchHooks& Hooks,
                               bool Prune) {
  const std::size_t N = Input.Points.size();
  if (Input.Counts.size() != N || Input.Unique.size() != N ||
      (!Input.Identity.empty() && Input.Identity.size() != N) ||
      (!Input.Actual.empty() && Input.Actual.size() != N)) {
    throw std::invalid_argument("Army search: the figure arrays differ in length");
  }
  if (Input.MaxFigures < 1 || Input.MaxFigures > ArmyMaxFigures) {
    throw std::invalid_argument("Army search: Max Figures must be between 1 and " +
                                std::to_string(ArmyMaxFigures));
  }
  TArmySearchResult Result;
  TArmySearcher(Input, Hooks, Prune, Result).Run();
  return Result;
}

std::string ArmyCaption(const TArmy& Army) {
  return std::to_string(Army.FigureCount) + " figs at " + std::to_string(Army.Points) + " pts";
}

std::string ArmySearchStatus(const TArmySearchResult& Result) {
  return std::to_string(Result.Armies.size()) + " Armies" + (Result.Truncated ? " (partial)" : "");
}
