#pragma once
// Texts kept once however many holders share them: a holder keeps a small
// number in place of its own copy. In a figure database most texts repeat (a
// rank, a faction, a point value, a sculpt's name, a statistic), so keeping
// each once is most of the memory a large database needs, and a figure is made
// without one allocation per text.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class TTextPool {
 public:
  using TId = std::uint32_t;
  // The empty text, present from the start.
  static constexpr TId EmptyId = 0;

  TTextPool();
  TTextPool(const TTextPool&) = delete;
  TTextPool& operator=(const TTextPool&) = delete;

  // The number of Text, added when the pool does not hold it yet.
  TId Intern(std::string_view Text);
  // The same for a number's decimal text; the small numbers every figure has (its
  // statistics, its clicks, its points) are found without writing or hashing them.
  TId InternNumber(std::int64_t Number);
  // A reference that stays valid as long as the pool lives, however much it grows.
  const std::string& Text(TId Id) const { return FTexts[Id]; }
  std::size_t Count() const { return FTexts.size(); }

 private:
  // One slot of the open-addressed table: the text's hash in the high half, its
  // number + 1 in the low half (0: a free slot).
  using TSlot = std::uint64_t;
  static std::uint32_t HashOf(std::string_view Text);
  void PlaceInTable(std::uint32_t Hash, TId Id);
  void GrowTable();

  std::deque<std::string> FTexts;  // a deque, so that growing never moves a text
  std::vector<TSlot> FTable;       // at most half full
  std::vector<TId> FSmallNumbers;  // by number, from 0; EmptyId where not looked up yet
};
