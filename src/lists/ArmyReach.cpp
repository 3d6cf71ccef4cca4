#include "lists/ArmyReach.h"

#include <algorithm>
#include <climits>

namespace {

using TWord = std::uint64_t;
constexpr int WordBits = 64;

// Dst |= Src << Shift over Words words; bits shifted beyond the last word are
// dropped, the caller masks the top word.
void ShiftOr(TWord* Dst, const TWord* Src, int Words, int Shift) {
  const int wordShift = Shift / WordBits;
  const int bitShift = Shift % WordBits;
  for (int w = Words - 1; w >= wordShift; --w) {
    const int from = w - wordShift;
    TWord v = Src[from] << bitShift;
    if (bitShift != 0 && from > 0) v |= Src[from - 1] >> (WordBits - bitShift);
    Dst[w] |= v;
  }
}

// Whether any bit from Lo to Hi (both within the set) is set.
bool AnyBit(const TWord* Set, int Lo, int Hi) {
  const int first = Lo / WordBits;
  const int last = Hi / WordBits;
  const TWord lowMask = ~TWord{0} << (Lo % WordBits);
  const TWord highMask = ~TWord{0} >> (WordBits - 1 - Hi % WordBits);
  if (first == last) return (Set[first] & lowMask & highMask) != 0;
  if (Set[first] & lowMask) return true;
  for (int w = first + 1; w < last; ++w) {
    if (Set[w]) return true;
  }
  return (Set[last] & highMask) != 0;
}

// The copies a row can give to j <= Figures figures: Figures stands for "any number".
int CopiesUpTo(int Copies, int Figures) {
  return Copies <= 0 ? Figures : std::min(Copies, Figures);
}

}  // namespace

TArmyReach::TArmyReach(const std::vector<int>& Points, const std::vector<int>& Copies, int Figures,
                       int MaxSum, bool AtMost, TForm Form)
    : rows_(static_cast<int>(Points.size())),
      figures_(std::max(Figures, 0)),
      maxSum_(std::max(MaxSum, 0)),
      atMost_(AtMost),
      form_(Form) {
  if (form_ == rfSets) {
    BuildSets(Points, Copies);
  } else {
    BuildLeastSums(Points, Copies);
  }
}

void TArmyReach::BuildSets(const std::vector<int>& Points, const std::vector<int>& Copies) {
  words_ = maxSum_ / WordBits + 1;
  const std::size_t rowWords = static_cast<std::size_t>(figures_ + 1) * words_;
  const std::size_t budgetRows = SetBudget / (rowWords * sizeof(TWord));
  if (budgetRows < 2) {
    usable_ = false;
    return;
  }
  // The kept rows 0, Stride, 2 Stride, ... and the end.
  const std::size_t keptBeforeEnd = budgetRows - 1;
  stride_ = std::max<int>(
      1, static_cast<int>((static_cast<std::size_t>(rows_) + keptBeforeEnd - 1) / keptBeforeEnd));
  const int kept = (rows_ + stride_ - 1) / stride_;
  sets_.assign((static_cast<std::size_t>(kept) + 1) * rowWords, 0);

  const TWord topMask = ~TWord{0} >> (WordBits - 1 - maxSum_ % WordBits);
  std::vector<TWord> cur(rowWords, 0);
  auto set = [&](int J) { return cur.data() + static_cast<std::size_t>(J) * words_; };
  for (int j = 0; j <= figures_; ++j) {
    if (j == 0 || atMost_) set(j)[0] = 1;  // the sum 0 of no figure
  }
  std::copy(cur.begin(), cur.end(), sets_.begin() + static_cast<std::ptrdiff_t>(kept * rowWords));
  for (int i = rows_ - 1; i >= 0; --i) {
    const int p = Points[i];
    if (p >= 1 && p <= maxSum_) {
      const int copies = CopiesUpTo(Copies[i], figures_);
      if (copies == figures_ && figures_ > 1) {
        // Any number of copies: j figures are j - 1 of them (this row's included) and one more.
        for (int j = 1; j <= figures_; ++j) ShiftOr(set(j), set(j - 1), words_, p);
      } else {
        // Falling j, so set(j - t) still holds the sums without this row.
        for (int j = figures_; j >= 1; --j) {
          for (int t = 1; t <= std::min(copies, j) && t * p <= maxSum_; ++t) {
            ShiftOr(set(j), set(j - t), words_, t * p);
          }
        }
      }
      for (int j = 0; j <= figures_; ++j) set(j)[words_ - 1] &= topMask;
    }
    if (i % stride_ == 0) {
      std::copy(cur.begin(), cur.end(),
                sets_.begin() + static_cast<std::ptrdiff_t>((i / stride_) * rowWords));
    }
  }
}

void TArmyReach::BuildLeastSums(const std::vector<int>& Points, const std::vector<int>& Copies) {
  const int width = figures_ + 1;
  least_.assign(static_cast<std::size_t>(rows_ + 1) * width, INT_MAX);
  least_[static_cast<std::size_t>(rows_) * width] = 0;
  for (int i = rows_ - 1; i >= 0; --i) {
    int* cur = &least_[static_cast<std::size_t>(i) * width];
    const int* next = cur + width;
    std::copy(next, next + width, cur);
    const int p = Points[i];
    if (p < 1 || p > maxSum_) continue;
    const int copies = CopiesUpTo(Copies[i], figures_);
    for (int j = 1; j <= figures_; ++j) {
      for (int t = 1; t <= std::min(copies, j); ++t) {
        if (next[j - t] == INT_MAX) continue;
        const long long sum = static_cast<long long>(t) * p + next[j - t];
        if (sum <= maxSum_) cur[j] = std::min(cur[j], static_cast<int>(sum));
      }
    }
  }
}

const TArmyReach::TWord* TArmyReach::Set(int Row, int Figures) const {
  const int kept = (rows_ + stride_ - 1) / stride_;
  const int slot = Row >= rows_ ? kept : Row / stride_;
  return sets_.data() +
         (static_cast<std::size_t>(slot) * (figures_ + 1) + static_cast<std::size_t>(Figures)) *
             words_;
}

bool TArmyReach::Any(int Row, int Figures, int Lo, int Hi) const {
  if (!usable_) return true;
  if (Figures < 0) return false;
  if (Figures > figures_) return true;  // never asked; a yes is always safe
  Row = std::clamp(Row, 0, rows_);
  Hi = std::min(Hi, maxSum_);
  Lo = std::max(Lo, 0);
  if (Lo > Hi) return false;
  if (form_ == rfLeastSums) {
    return least_[static_cast<std::size_t>(Row) * (figures_ + 1) + Figures] <= Hi;
  }
  return AnyBit(Set(Row, Figures), Lo, Hi);
}

std::size_t TArmyReach::Bytes() const {
  return sets_.size() * sizeof(TWord) + least_.size() * sizeof(int);
}
