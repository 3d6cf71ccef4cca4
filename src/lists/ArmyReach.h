#pragma once
// Which point sums the rows from a given row onward can still make with a
// given number of figures: the table the army search asks before it enters a
// branch, so that it walks only branches holding an army it would keep.
//
// Every row may give at most its number of copies (Copies[i]; 0 or less means
// any number) and only figures of 1 to MaxSum points count. Two forms:
// - sets: for every row i and figure number j, the set of sums up to MaxSum
//   of j figures (exactly j, or 0 to j with AtMost) taken from rows i and
//   later, as a bitset. Tables of large lists keep the sets of every Stride-th
//   row only; a row without its own sets answers with those of the nearest
//   earlier kept row, which holds every sum it holds and more, so the answer
//   may be a needless yes but never a wrong no.
// - least sums: for every row and exact figure number, the least sum alone;
//   enough when every army that fits is kept.
#include <cstddef>
#include <cstdint>
#include <vector>

class TArmyReach {
 public:
  enum TForm { rfSets, rfLeastSums };

  // The largest table of sets built (bytes); a longer list keeps fewer rows.
  static constexpr std::size_t SetBudget = 64u << 20;

  // Copies: per row as described above, after uniqueness (a unique figure
  // gives 1). Figures: the most figures any query asks about (1 to 20).
  TArmyReach(const std::vector<int>& Points, const std::vector<int>& Copies, int Figures,
             int MaxSum, bool AtMost, TForm Form);

  // False when the sets would not fit into the budget even for two rows: the
  // table then knows nothing and every question is answered yes.
  bool Usable() const { return FUsable; }

  // Whether Figures figures (exactly, or at most with AtMost) from rows Row
  // and later, each row giving up to its copies, can sum to a value in
  // [Lo, Hi]. Row may be the row count (no row left). With least sums only
  // Hi counts.
  bool Any(int Row, int Figures, int Lo, int Hi) const;

  int Stride() const { return FStride; }
  std::size_t Bytes() const;

 private:
  using TWord = std::uint64_t;
  void BuildSets(const std::vector<int>& Points, const std::vector<int>& Copies);
  void BuildLeastSums(const std::vector<int>& Points, const std::vector<int>& Copies);
  const TWord* Set(int Row, int Figures) const;

  int FRows = 0;
  int FFigures = 0;  // j runs from 0 to figures_
  int FMaxSum = 0;
  bool FAtMost = false;
  TForm FForm;
  bool FUsable = true;
  int FWords = 0;            // words per set
  int FStride = 1;           // rows per kept row
  std::vector<TWord> FSets;  // [kept row][j][word]; the last kept row is the end
  std::vector<int> FLeast;   // [row][j], row count + 1 rows
};
