/*
 * Works out which point sums can still be made, going from the last row to the first so that each
 * state covers a row and those after it. The constructor fills one of two tables, bitsets in
 * BuildSets or minimum sums in BuildLeastSums, and Any answers from it. FWords and FStride, fixed
 * while building, set the layout by which Set finds a bitset.
 */
#include "lists/ArmyReach.h"

#include <algorithm>
#include <climits>

namespace {

using TWord = std::uint64_t;
constexpr int WordBits = 64;

// Dst |= Src << Shift over Words words; bits shifted beyond the last word are
// dropped, the caller masks the top word.
void ShiftOr(TWord* Dst, const TWord* Src, int Words, int Shift) {
  // A shift of 70 is one word and 6 bits: word 2 takes Src[1] << 6 and the top 6 bits of Src[0].
  const int WordShift = Shift / WordBits;
  const int BitShift = Shift % WordBits;
  for (int W = Words - 1; W >= WordShift; --W) {
    const int From = W - WordShift;
    TWord V = Src[From] << BitShift;
    // With BitShift 0 the right shift would be by 64, which is undefined.
    if (BitShift != 0 && From > 0) V |= Src[From - 1] >> (WordBits - BitShift);
    Dst[W] |= V;
  }
}

// Whether any bit from Lo to Hi (both within the set) is set.
bool AnyBit(const TWord* Set, int Lo, int Hi) {
  const int First = Lo / WordBits;
  const int Last = Hi / WordBits;
  // For Lo 60 and Hi 130 this keeps bits 60 to 63 of word 0, and HighMask bits 0 to 2 of word 2;
  // word 1 counts whole.
  const TWord LowMask = ~TWord{0} << (Lo % WordBits);
  const TWord HighMask = ~TWord{0} >> (WordBits - 1 - Hi % WordBits);
  if (First == Last) return (Set[First] & LowMask & HighMask) != 0;
  if (Set[First] & LowMask) return true;
  for (int W = First + 1; W < Last; ++W) {
    if (Set[W]) return true;
  }
  return (Set[Last] & HighMask) != 0;
}

// The copies a row can give to j <= Figures figures: Figures stands for "any number".
int CopiesUpTo(int Copies, int Figures) {
  return Copies <= 0 ? Figures : std::min(Copies, Figures);
}

}  // namespace

TArmyReach::TArmyReach(const std::vector<int>& Points, const std::vector<int>& Copies, int Figures,
                       int MaxSum, bool AtMost, TForm Form)
    : FRows(static_cast<int>(Points.size())),
      FFigures(std::max(Figures, 0)),
      FMaxSum(std::max(MaxSum, 0)),
      FAtMost(AtMost),
      FForm(Form) {
  if (FForm == rfSets) {
    BuildSets(Points, Copies);
  } else {
    BuildLeastSums(Points, Copies);
  }
}

void TArmyReach::BuildSets(const std::vector<int>& Points, const std::vector<int>& Copies) {
  FWords = FMaxSum / WordBits + 1;
  const std::size_t RowWords = static_cast<std::size_t>(FFigures + 1) * FWords;
  const std::size_t BudgetRows = SetBudget / (RowWords * sizeof(TWord));
  if (BudgetRows < 2) {
    FUsable = false;
    return;
  }
  // The kept rows 0, Stride, 2 Stride, ... and the end.
  const std::size_t KeptBeforeEnd = BudgetRows - 1;
  // Rounded up so that the kept rows fit: 1000 rows with room for 300 give stride 4 and 250 kept
  // rows.
  FStride = std::max<int>(
      1, static_cast<int>((static_cast<std::size_t>(FRows) + KeptBeforeEnd - 1) / KeptBeforeEnd));
  const int Kept = (FRows + FStride - 1) / FStride;
  FSets.assign((static_cast<std::size_t>(Kept) + 1) * RowWords, 0);

  // For FMaxSum 300 the top word is word 4, and the mask keeps its bits 0 to 44.
  const TWord TopMask = ~TWord{0} >> (WordBits - 1 - FMaxSum % WordBits);
  std::vector<TWord> Cur(RowWords, 0);
  auto Set = [&](int J) { return Cur.data() + static_cast<std::size_t>(J) * FWords; };
  for (int J = 0; J <= FFigures; ++J) {
    if (J == 0 || FAtMost) Set(J)[0] = 1;  // the sum 0 of no figure
  }
  std::copy(Cur.begin(), Cur.end(), FSets.begin() + static_cast<std::ptrdiff_t>(Kept * RowWords));
  for (int I = FRows - 1; I >= 0; --I) {
    const int P = Points[I];
    if (P >= 1 && P <= FMaxSum) {
      const int RowCopies = CopiesUpTo(Copies[I], FFigures);
      // Here j rises on purpose, so set(j - 1) already includes this row: 5 points give 5 at j =
      // 1, then 10 at j = 2.
      if (RowCopies == FFigures && FFigures > 1) {
        // Any number of copies: j figures are j - 1 of them (this row's included) and one more.
        for (int J = 1; J <= FFigures; ++J) ShiftOr(Set(J), Set(J - 1), FWords, P);
      } else {
        // Falling j, so set(j - t) still holds the sums without this row.
        for (int J = FFigures; J >= 1; --J) {
          for (int T = 1; T <= std::min(RowCopies, J) && T * P <= FMaxSum; ++T) {
            ShiftOr(Set(J), Set(J - T), FWords, T * P);
          }
        }
      }
      for (int J = 0; J <= FFigures; ++J) Set(J)[FWords - 1] &= TopMask;
    }
    // Outside the points test, because a kept row that adds no sums must still be stored.
    if (I % FStride == 0) {
      std::copy(Cur.begin(), Cur.end(),
                FSets.begin() + static_cast<std::ptrdiff_t>((I / FStride) * RowWords));
    }
  }
}

void TArmyReach::BuildLeastSums(const std::vector<int>& Points, const std::vector<int>& Copies) {
  const int Width = FFigures + 1;
  // INT_MAX marks a figure number that cannot be reached; at the end only j = 0 can, with sum 0.
  FLeast.assign(static_cast<std::size_t>(FRows + 1) * Width, INT_MAX);
  FLeast[static_cast<std::size_t>(FRows) * Width] = 0;
  for (int I = FRows - 1; I >= 0; --I) {
    int* Cur = &FLeast[static_cast<std::size_t>(I) * Width];
    const int* Next = Cur + Width;
    // Starts from taking no copy of row I. With single copies of 5 and 3 points, row 0 gets 3 for
    // one figure and 8 for two.
    std::copy(Next, Next + Width, Cur);
    const int P = Points[I];
    if (P < 1 || P > FMaxSum) continue;
    const int RowCopies = CopiesUpTo(Copies[I], FFigures);
    for (int J = 1; J <= FFigures; ++J) {
      for (int T = 1; T <= std::min(RowCopies, J); ++T) {
        if (Next[J - T] == INT_MAX) continue;
        const long long Sum = static_cast<long long>(T) * P + Next[J - T];
        if (Sum <= FMaxSum) Cur[J] = std::min(Cur[J], static_cast<int>(Sum));
      }
    }
  }
}

const TArmyReach::TWord* TArmyReach::Set(int Row, int Figures) const {
  const int Kept = (FRows + FStride - 1) / FStride;
  // The end needs its own case: with 10 rows and stride 4, 10 / 4 is slot 2, which is row 8, while
  // the end is slot 3.
  const int Slot = Row >= FRows ? Kept : Row / FStride;
  return FSets.data() +
         (static_cast<std::size_t>(Slot) * (FFigures + 1) + static_cast<std::size_t>(Figures)) *
             FWords;
}

bool TArmyReach::Any(int Row, int Figures, int Lo, int Hi) const {
  if (!FUsable) return true;
  if (Figures < 0) return false;
  if (Figures > FFigures) return true;  // never asked; a yes is always safe
  Row = std::clamp(Row, 0, FRows);
  Hi = std::min(Hi, FMaxSum);
  Lo = std::max(Lo, 0);
  // AnyBit relies on Lo <= Hi, so an empty range is answered here.
  if (Lo > Hi) return false;
  if (FForm == rfLeastSums) {
    return FLeast[static_cast<std::size_t>(Row) * (FFigures + 1) + Figures] <= Hi;
  }
  return AnyBit(Set(Row, Figures), Lo, Hi);
}

std::size_t TArmyReach::Bytes() const {
  return FSets.size() * sizeof(TWord) + FLeast.size() * sizeof(int);
}
