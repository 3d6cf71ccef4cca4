#pragma once
// A figure's attribute values (as numbers of texts in its game's text pool), its dial's
// values and each click's abilities, in one block of memory. A large database holds
// hundreds of thousands of figures; a block of its own for each of the three would cost as
// much again in the allocator's marks and the containers' own room.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/AbilitySets.h"

class TFigureStore {
 public:
  TFigureStore() = default;
  // Attributes values, all of them the empty text (number 0), and no clicks.
  explicit TFigureStore(std::size_t Attributes);
  TFigureStore(const TFigureStore& Other);
  TFigureStore& operator=(const TFigureStore& Other);
  TFigureStore(TFigureStore&&) noexcept = default;
  TFigureStore& operator=(TFigureStore&&) noexcept = default;

  std::size_t AttributeCount() const { return FAttributes; }
  std::size_t ClickCount() const { return FClicks; }
  std::size_t RowCount() const { return FRows; }

  // Unchecked: the callers check the index against the counts.
  std::uint32_t& Value(std::size_t Attribute) { return FBlock[Attribute]; }
  std::uint32_t Value(std::size_t Attribute) const { return FBlock[Attribute]; }
  std::int32_t Cell(std::size_t Click, std::size_t Row) const {
    return static_cast<std::int32_t>(FBlock[FAttributes + Click * FRows + Row]);
  }
  void SetCell(std::size_t Click, std::size_t Row, std::int32_t Value) {
    FBlock[FAttributes + Click * FRows + Row] = static_cast<std::uint32_t>(Value);
  }
  TAbilitySet Abilities(std::size_t Click) const;
  void SetAbilities(std::size_t Click, TAbilitySet Set);

  // Makes the dial Clicks clicks of Rows values each, every value Blank and every click
  // without abilities; the attribute values stay.
  void SetDial(std::size_t Rows, std::size_t Clicks, std::int32_t Blank);
  // Takes the first Clicks clicks away (all of them when there are fewer).
  void DropFirstClicks(std::size_t Clicks);

 private:
  // Two words per click's abilities, after the values and the dial.
  std::size_t AbilitiesStart() const { return FAttributes + FClicks * FRows; }
  std::size_t Words() const { return AbilitiesStart() + 2 * FClicks; }

  std::unique_ptr<std::uint32_t[]> FBlock;
  std::uint32_t FAttributes = 0;
  std::uint32_t FRows = 0;
  std::uint32_t FClicks = 0;
};
