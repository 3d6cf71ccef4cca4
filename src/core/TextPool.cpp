/*
 * Gives equal texts the same number. A lookup hashes the text and probes an open-addressed table
 * whose slots lead to the list of texts, where the text itself is compared. A new text joins that
 * list before its slot is placed, and growing the table relies on this order.
 */
#include "core/TextPool.h"

#include <functional>
#include <limits>
#include <stdexcept>

TTextPool::TTextPool() : FTable(64, 0) { FTexts.emplace_back(); }

std::uint32_t TTextPool::HashOf(std::string_view Text) {
  const std::size_t Hash = std::hash<std::string_view>{}(Text);
  return static_cast<std::uint32_t>(Hash ^ (Hash >> 32));
}

TTextPool::TId TTextPool::Intern(std::string_view Text) {
  if (Text.empty()) return EmptyId;
  const std::uint32_t Hash = HashOf(Text);
  // The size starts at 64 and only doubles, so size - 1 works as a mask: in 64 slots, hash 70
  // starts at slot 6.
  const std::size_t Mask = FTable.size() - 1;
  for (std::size_t S = Hash & Mask;; S = (S + 1) & Mask) {
    const TSlot Slot = FTable[S];
    if (Slot == 0) break;
    const auto Id = static_cast<TId>(Slot & 0xFFFFFFFFu) - 1;
    if (static_cast<std::uint32_t>(Slot >> 32) == Hash && FTexts[Id] == Text) return Id;
  }
  if (FTexts.size() >= std::numeric_limits<TId>::max() - 1)
    throw std::length_error("Too many different texts");
  const auto Id = static_cast<TId>(FTexts.size());
  FTexts.emplace_back(Text);
  // The empty text counts here without taking a slot: in 64 slots, the 33rd entry doubles the
  // table to 128.
  if (FTexts.size() * 2 > FTable.size())
    GrowTable();
  else
    PlaceInTable(Hash, Id);
  return Id;
}

TTextPool::TId TTextPool::InternNumber(std::int64_t Number) {
  constexpr std::int64_t SmallNumbers = 1024;
  if (Number < 0 || Number >= SmallNumbers) return Intern(std::to_string(Number));
  if (FSmallNumbers.empty()) FSmallNumbers.assign(SmallNumbers, EmptyId);
  TId& Id = FSmallNumbers[static_cast<std::size_t>(Number)];
  // EmptyId can mark an entry not looked up yet, because a number's decimal text is never empty.
  if (Id == EmptyId) Id = Intern(std::to_string(Number));
  return Id;
}

void TTextPool::PlaceInTable(std::uint32_t Hash, TId Id) {
  const std::size_t Mask = FTable.size() - 1;
  std::size_t S = Hash & Mask;
  while (FTable[S] != 0) S = (S + 1) & Mask;
  FTable[S] = (TSlot{Hash} << 32) | (TSlot{Id} + 1);
}

// Every text but the empty one is placed again in a table twice the size; the
// new text is among them.
void TTextPool::GrowTable() {
  const std::vector<TSlot> Old = std::move(FTable);
  FTable.assign(Old.size() * 2, 0);
  for (TSlot Slot : Old)
    if (Slot != 0)
      PlaceInTable(static_cast<std::uint32_t>(Slot >> 32),
                   static_cast<TId>(Slot & 0xFFFFFFFFu) - 1);
  const auto Id = static_cast<TId>(FTexts.size() - 1);
  PlaceInTable(HashOf(FTexts.back()), Id);
}
