#include "lists/ArmySearch.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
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
      : in_(In), hooks_(Hooks), prune_(Prune), out_(Out), n_(static_cast<int>(In.Points.size())) {
    identity_ = In.Identity;
    if (identity_.empty()) {
      identity_.resize(n_);
      for (int i = 0; i < n_; ++i) identity_[i] = i;
    }
    // Copies a row can give to one army: a unique figure one, a count of 0
    // or less any number (0 here).
    copies_.resize(n_);
    for (int i = 0; i < n_; ++i) copies_[i] = In.Unique[i] ? 1 : std::max(In.Counts[i], 0);
    blockMin_.assign((n_ + BlockSize - 1) / BlockSize, INT_MAX);
    for (int i = 0; i < n_; ++i) {
      if (In.Points[i] > 0) {
        blockMin_[i / BlockSize] = std::min(blockMin_[i / BlockSize], In.Points[i]);
      }
    }
    best_ = In.MaxPoints;
    army_.Remaining = In.MaxPoints;
    // Without best fit every fitting army is kept; only Exact then needs a
    // bound, on the least sum of the figures still to come.
    if (prune_ && (In.BestFit || In.Exact)) {
      reach_ =
          std::make_unique<TArmyReach>(In.Points, copies_, In.MaxFigures, GreatestSum(), !In.Exact,
                                       In.BestFit ? TArmyReach::rfSets : TArmyReach::rfLeastSums);
    }
  }

  void Run() {
    if (n_ > 0) Search(0, in_.Counts[0]);
  }

 private:
  void Search(int Start, int StartAvail) {
    const bool outermost = army_.FigureCount == 0;
    bool exhausted = false;  // nothing from the current row on can be kept
    for (int i = Start; i < n_; ++i) {
      if (outermost) {
        if (hooks_.ShowProgress && hooks_.ShowProgress(i, n_ - 1, ProgressCaption(i))) {
          return Cancel();
        }
      } else if (prune_ ? ++steps_ % PollSteps == 0 : i % 10 == 0) {
        // The pruned search visits rows sparsely; it polls by the work done.
        if (hooks_.ProgressCancelled && hooks_.ProgressCancelled()) return Cancel();
      }
      if (exhausted) continue;  // the outermost level walks on for the progress display
      const int p = in_.Points[i];
      if (p <= 0 || p > army_.Remaining) {
        // Rows that cannot be tried change nothing but the cancel polls; below
        // the outermost level the pruned search jumps over them.
        if (prune_ && !outermost) i = NextFitting(i + 1) - 1;
        continue;
      }
      const int avail = i == Start ? StartAvail : in_.Counts[i];
      if (prune_ && !BranchCanKeep(i, avail)) {
        if (!RestCanKeep(i + 1)) {
          if (!outermost) return;
          exhausted = true;
        }
        continue;
      }
      Try(i, avail);
      if (stop_) return;
    }
  }

  void Cancel() {
    out_.Cancelled = true;
    stop_ = true;
  }

  // The first row from I on whose figure fits the remaining points (n_ when
  // none), skipping whole blocks whose cheapest figure does not fit.
  int NextFitting(int I) const {
    const int room = army_.Remaining;
    while (I < n_) {
      if ((I & (BlockSize - 1)) == 0 && blockMin_[I / BlockSize] > room) {
        I += BlockSize;
        continue;
      }
      const int p = in_.Points[I];
      if (p > 0 && p <= room) return I;
      ++I;
    }
    return n_;
  }

  void Try(int I, int Avail) {
    ++out_.Examined;
    const int p = in_.Points[I];
    const bool merged =
        army_.EntryCount > 0 && identity_[army_.Entries[army_.EntryCount - 1].Row] == identity_[I];
    if (merged) {
      ++army_.Entries[army_.EntryCount - 1].Count;
    } else {
      army_.Entries[army_.EntryCount++] = TArmyEntry{I, 1};
    }
    army_.Points += p;
    army_.Remaining -= p;
    ++army_.FigureCount;

    if (army_.FigureCount == in_.MaxFigures || !in_.Exact) {
      bool kept = false;
      if (!in_.BestFit || army_.Remaining == best_) {
        out_.Armies.push_back(army_);
        kept = true;
      } else if (army_.Remaining < best_) {
        best_ = army_.Remaining;
        out_.Armies.clear();
        out_.Armies.push_back(army_);
        kept = true;
      }
      if (kept && static_cast<int>(out_.Armies.size()) >= ArmyResultCap) {
        // The enumeration tests the cap before every row it examines and
        // stops at the first: it is truncated exactly when one more row
        // would have been examined.
        out_.Truncated = army_.Entries[0].Row < n_ - 1 ||
                         (army_.FigureCount < in_.MaxFigures && !in_.Unique[I] && Avail != 1);
        stop_ = true;
      }
    }

    if (!stop_ && army_.FigureCount < in_.MaxFigures) {
      if (in_.Unique[I] || Avail == 1) {
        if (I + 1 < n_) Search(I + 1, in_.Counts[I + 1]);
      } else {
        Search(I, Avail - 1);
      }
    }

    --army_.FigureCount;
    army_.Remaining += p;
    army_.Points -= p;
    if (merged) {
      --army_.Entries[army_.EntryCount - 1].Count;
    } else {
      --army_.EntryCount;
    }
  }

  // The lowest sum of added figures an army grown from one with Remaining
  // points left must reach to be kept (at least 1: the added figures are not
  // none, and every usable figure has points).
  int LowestKeptSum(int Remaining) const {
    return in_.BestFit ? std::max(1, Remaining - best_) : 1;
  }

  // Whether Try(I, Avail) would keep an army: the army with one more copy of
  // row I, or one grown from it by copies of row I that Avail still allows
  // and figures of later rows.
  bool BranchCanKeep(int I, int Avail) const {
    const int p = in_.Points[I];
    const int rest = army_.Remaining - p;
    const int figures = army_.FigureCount + 1;
    const int left = in_.MaxFigures - figures;
    if ((!in_.Exact || figures == in_.MaxFigures) && (!in_.BestFit || rest <= best_)) return true;
    if (left == 0) return false;
    const int lo = LowestKeptSum(rest);
    // Further copies of row I: none for a unique figure or the last copy,
    // any number when the count was 0 or less.
    const int extra =
        in_.Unique[I] || Avail == 1 ? 0 : (Avail <= 0 ? left : std::min(Avail - 1, left));
    const int rowCopies = copies_[I] == 0 ? left : std::min(copies_[I], left);
    if (extra > 0 && extra >= rowCopies) {
      // The table's own row I offers exactly these copies.
      return reach_->Any(I, left, lo, rest);
    }
    for (int t = 0; t <= extra && t * p <= rest; ++t) {
      if (reach_->Any(I + 1, left - t, t == 0 ? lo : lo - t * p, rest - t * p)) return true;
    }
    return false;
  }

  // Whether any army grown from the current one by figures of rows From and
  // later (each with its full count) would be kept.
  bool RestCanKeep(int From) const {
    const int left = in_.MaxFigures - army_.FigureCount;
    return reach_->Any(From, left, LowestKeptSum(army_.Remaining), army_.Remaining);
  }

  // The most points MaxFigures figures can sum to, at most MaxPoints: the
  // largest sum the reachability table needs to hold.
  int GreatestSum() const {
    std::vector<std::pair<int, int>> usable;  // points, copies
    for (int i = 0; i < n_; ++i) {
      const int p = in_.Points[i];
      if (p > 0 && p <= in_.MaxPoints) {
        usable.emplace_back(p, copies_[i] == 0 ? in_.MaxFigures : copies_[i]);
      }
    }
    std::sort(usable.begin(), usable.end(), std::greater<>());
    long long sum = 0;
    int left = in_.MaxFigures;
    for (const auto& [points, copies] : usable) {
      if (left == 0) break;
      const int take = std::min(copies, left);
      sum += static_cast<long long>(take) * points;
      left -= take;
    }
    return static_cast<int>(std::min<long long>(sum, in_.MaxPoints));
  }

  std::string ProgressCaption(int I) const {
    return std::to_string(I) + " of " + std::to_string(n_) + " (" +
           std::to_string(out_.Armies.size()) + " armies so far)";
  }

  const TArmySearchInput& in_;
  const TArmySearchHooks& hooks_;
  const bool prune_;
  TArmySearchResult& out_;
  const int n_;
  std::vector<int> identity_;
  std::vector<int> copies_;
  std::unique_ptr<TArmyReach> reach_;
  static constexpr int BlockSize = 32;
  std::vector<int> blockMin_;  // cheapest usable figure of each block of rows
  static constexpr std::int64_t PollSteps = 4096;
  std::int64_t steps_ = 0;
  int best_ = 0;
  bool stop_ = false;  // cancelled, or the cap reached
  TArmy army_;
};

}  // namespace

TArmySearchResult SearchArmies(const TArmySearchInput& Input, const TArmySearchHooks& Hooks,
                               bool Prune) {
  const std::size_t n = Input.Points.size();
  if (Input.Counts.size() != n || Input.Unique.size() != n ||
      (!Input.Identity.empty() && Input.Identity.size() != n)) {
    throw std::invalid_argument("Army search: the figure arrays differ in length");
  }
  if (Input.MaxFigures < 1 || Input.MaxFigures > ArmyMaxFigures) {
    throw std::invalid_argument("Army search: Max Figures must be between 1 and " +
                                std::to_string(ArmyMaxFigures));
  }
  TArmySearchResult result;
  TArmySearcher(Input, Hooks, Prune, result).Run();
  return result;
}

std::string ArmyCaption(const TArmy& Army) {
  return std::to_string(Army.FigureCount) + " figs at " + std::to_string(Army.Points) + " pts";
}

std::string ArmySearchStatus(const TArmySearchResult& Result) {
  return std::to_string(Result.Armies.size()) + " Armies" + (Result.Truncated ? " (partial)" : "");
}
