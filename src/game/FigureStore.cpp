/*
 * Manages one block of 32-bit words: attributes first, then the dial click by click, then two
 * ability words per click. With 3 attributes, 2 clicks and 4 rows, the parts start at words 0, 3
 * and 11, and the block has 15 words. Changes of size build a complete new store and move it in,
 * so a failed allocation leaves the old one intact.
 */
#include "game/FigureStore.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// The quarter keeps the 32-bit sums in Words from wrapping: attributes and cells take at most a
// quarter each, and two words per click at most half.
std::uint32_t CountOf(std::size_t Count) {
  if (Count > std::numeric_limits<std::uint32_t>::max() / 4)
    throw std::length_error("A figure is too large");
  return static_cast<std::uint32_t>(Count);
}

}  // namespace

TFigureStore::TFigureStore(std::size_t Attributes)
    : FBlock(std::make_unique<std::uint32_t[]>(Attributes)), FAttributes(CountOf(Attributes)) {}

TFigureStore::TFigureStore(const TFigureStore& Other)
    : FBlock(Other.FBlock ? std::make_unique_for_overwrite<std::uint32_t[]>(Other.Words())
                          : nullptr),
      FAttributes(Other.FAttributes),
      FRows(Other.FRows),
      FClicks(Other.FClicks) {
  if (FBlock) std::copy_n(Other.FBlock.get(), Words(), FBlock.get());
}

TFigureStore& TFigureStore::operator=(const TFigureStore& Other) {
  if (this != &Other) *this = TFigureStore(Other);
  return *this;
}

TAbilitySet TFigureStore::Abilities(std::size_t Click) const {
  const std::size_t At = AbilitiesStart() + 2 * Click;
  // The low 32 bits come first, as SetAbilities writes them.
  return TAbilitySet::FromBits(FBlock[At] | (std::uint64_t{FBlock[At + 1]} << 32));
}

void TFigureStore::SetAbilities(std::size_t Click, TAbilitySet Set) {
  const std::size_t At = AbilitiesStart() + 2 * Click;
  FBlock[At] = static_cast<std::uint32_t>(Set.Bits());
  FBlock[At + 1] = static_cast<std::uint32_t>(Set.Bits() >> 32);
}

void TFigureStore::SetDial(std::size_t Rows, std::size_t Clicks, std::int32_t Blank) {
  TFigureStore Next;
  Next.FAttributes = FAttributes;
  Next.FRows = CountOf(Rows);
  Next.FClicks = CountOf(Clicks);
  // Dividing avoids a product that could itself overflow.
  if (Rows != 0 && Clicks > std::numeric_limits<std::uint32_t>::max() / 4 / Rows)
    throw std::length_error("A figure is too large");
  // This make_unique zeroes the block, which is what leaves every click without abilities.
  Next.FBlock = std::make_unique<std::uint32_t[]>(Next.Words());
  std::copy_n(FBlock.get(), FAttributes, Next.FBlock.get());
  std::fill_n(Next.FBlock.get() + FAttributes, Clicks * Rows, static_cast<std::uint32_t>(Blank));
  *this = std::move(Next);
}

void TFigureStore::DropFirstClicks(std::size_t Clicks) {
  const std::size_t Dropped = std::min<std::size_t>(Clicks, FClicks);
  if (Dropped == 0) return;
  TFigureStore Next;
  Next.FAttributes = FAttributes;
  Next.FRows = FRows;
  Next.FClicks = FClicks - static_cast<std::uint32_t>(Dropped);
  Next.FBlock = std::make_unique_for_overwrite<std::uint32_t[]>(Next.Words());
  std::copy_n(FBlock.get(), FAttributes, Next.FBlock.get());
  // Dropping 1 of 3 clicks with 4 rows skips 4 cells here and 2 ability words below.
  std::copy_n(FBlock.get() + FAttributes + Dropped * FRows, Next.FClicks * FRows,
              Next.FBlock.get() + FAttributes);
  std::copy_n(FBlock.get() + AbilitiesStart() + 2 * Dropped, 2 * Next.FClicks,
              Next.FBlock.get() + Next.AbilitiesStart());
  *this = std::move(Next);
}
