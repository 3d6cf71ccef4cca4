#include <gtest/gtest.h>

#include "game/FigureStore.h"

namespace {

TAbilitySet Set(std::uint64_t Bits) { return TAbilitySet::FromBits(Bits); }

// Values, dial cells and abilities (also those in the high half of their bits) keep their
// places while the dial is made, copied and cut from the front.
TEST(FigureStore, PartsKeepTheirPlacesThroughDialChangesAndCopies) {
  TFigureStore Store(3);
  EXPECT_EQ(Store.Value(2), 0u);
  Store.Value(0) = 7;
  Store.Value(2) = 9;
  Store.SetDial(2, 3, -1);
  ASSERT_EQ(Store.ClickCount(), 3u);
  EXPECT_EQ(Store.Value(0), 7u);
  EXPECT_EQ(Store.Value(2), 9u);
  EXPECT_EQ(Store.Cell(2, 1), -1);
  for (std::size_t C = 0; C < 3; ++C) {
    Store.SetCell(C, 0, static_cast<std::int32_t>(10 * C));
    Store.SetCell(C, 1, -2147483647 + static_cast<std::int32_t>(C));
    Store.SetAbilities(C, Set((std::uint64_t{1} << (40 + C)) | C));
  }

  TFigureStore Copy = Store;
  Store.DropFirstClicks(1);
  ASSERT_EQ(Store.ClickCount(), 2u);
  EXPECT_EQ(Store.Value(2), 9u);
  EXPECT_EQ(Store.Cell(0, 0), 10);
  EXPECT_EQ(Store.Cell(1, 1), -2147483645);
  EXPECT_EQ(Store.Abilities(1), Set((std::uint64_t{1} << 42) | 2));

  // The copy is a copy: it still has every click.
  ASSERT_EQ(Copy.ClickCount(), 3u);
  EXPECT_EQ(Copy.Cell(0, 1), -2147483647);
  EXPECT_EQ(Copy.Abilities(0), Set(std::uint64_t{1} << 40));

  Store.DropFirstClicks(5);
  EXPECT_EQ(Store.ClickCount(), 0u);
  EXPECT_EQ(Store.Value(0), 7u);
}

}  // namespace
