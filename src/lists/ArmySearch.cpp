#include "lists/ArmySearch.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// Depth-first enumeration of combinations with repetition in row order, so
// that no army is produced twice. One army value is changed in place and put
// back after each step: the copy the enumeration conceptually makes per step
// would only cost time.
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
    // Suffix bounds over the usable rows (points above 0) for the pruning.
    minPos_.assign(n_ + 1, INT_MAX);
    maxPos_.assign(n_ + 1, 0);
    for (int i = n_ - 1; i >= 0; --i) {
      minPos_[i] = minPos_[i + 1];
      maxPos_[i] = maxPos_[i + 1];
      const int p = In.Points[i];
      if (p > 0) {
        minPos_[i] = std::min(minPos_[i], p);
        maxPos_[i] = std::max(maxPos_[i], p);
      }
    }
    boundChange_.assign(n_ + 1, n_);
    for (int i = n_ - 2; i >= 0; --i) {
      const bool changes = minPos_[i + 1] != minPos_[i] || maxPos_[i + 1] != maxPos_[i];
      boundChange_[i] = changes ? i + 1 : boundChange_[i + 1];
    }
    blockMin_.assign((n_ + BlockSize - 1) / BlockSize, INT_MAX);
    for (int i = 0; i < n_; ++i) {
      if (In.Points[i] > 0) {
        blockMin_[i / BlockSize] = std::min(blockMin_[i / BlockSize], In.Points[i]);
      }
    }
    best_ = In.MaxPoints;
    army_.Remaining = In.MaxPoints;
  }

  void Run() {
    if (n_ > 0) Search(0, in_.Counts[0]);
  }

 private:
  void Search(int Start, int StartAvail) {
    // The bounds test depends on the row only through the suffix bounds, and
    // otherwise on the best value; it is repeated only when either changes.
    int recheckAt = Start;
    int bestChecked = best_;
    for (int i = Start; i < n_; ++i) {
      if (static_cast<int>(out_.Armies.size()) >= ArmyResultCap) {
        out_.Truncated = true;
        return;
      }
      const bool outermost = army_.FigureCount == 0;
      if (outermost) {
        if (hooks_.ShowProgress && hooks_.ShowProgress(i, n_ - 1, ProgressCaption(i))) {
          out_.Cancelled = true;
          return;
        }
      } else if (i % 10 == 0 && hooks_.ProgressCancelled && hooks_.ProgressCancelled()) {
        out_.Cancelled = true;
        return;
      }
      if (prune_ && (i >= recheckAt || best_ != bestChecked)) {
        if (!CanKeepFrom(i)) {
          // The bounds only tighten for later rows, so nothing after this row
          // can be kept either. The outermost level still walks its rows for
          // the progress display.
          if (outermost) continue;
          return;
        }
        recheckAt = boundChange_[i];
        bestChecked = best_;
      }
      const int p = in_.Points[i];
      if (p <= 0 || p > army_.Remaining) {
        // Rows that cannot be tried change nothing but the cancel polls; below
        // the outermost level the pruned search jumps over them.
        if (prune_ && !outermost) i = NextFitting(i + 1) - 1;
        continue;
      }
      Try(i, i == Start ? StartAvail : in_.Counts[i]);
      if (out_.Cancelled) return;
    }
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
      if (!in_.BestFit || army_.Remaining == best_) {
        out_.Armies.push_back(army_);
      } else if (army_.Remaining < best_) {
        best_ = army_.Remaining;
        out_.Armies.clear();
        out_.Armies.push_back(army_);
      }
    }

    if (army_.FigureCount < in_.MaxFigures) {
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

  // Whether an army grown from the current one by figures of rows I and later
  // can still be kept. Every added figure has points between minPos_[I] and
  // maxPos_[I], the army can take MaxFigures - FigureCount more, and none is
  // added beyond the remaining points. So: with Exact, the cheapest way to
  // fill every slot must fit; with BestFit, the dearest way must bring the
  // remaining points down to the best so far (which only falls later, so a
  // branch that misses it now misses it for good). A branch that fails keeps
  // no army, so it changes neither the results nor the best value; the cap
  // was tested on this row just before, so the truncation is unaffected too.
  bool CanKeepFrom(int I) const {
    const std::int64_t room = army_.Remaining;
    const std::int64_t slots = in_.MaxFigures - army_.FigureCount;
    if (minPos_[I] > room) return false;
    if (in_.Exact && slots * minPos_[I] > room) return false;
    if (in_.BestFit && slots * maxPos_[I] < room - best_) return false;
    return true;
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
  std::vector<int> minPos_;
  std::vector<int> maxPos_;
  std::vector<int> boundChange_;  // the next row whose suffix bounds differ
  static constexpr int BlockSize = 32;
  std::vector<int> blockMin_;  // cheapest usable figure of each block of rows
  int best_ = 0;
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
