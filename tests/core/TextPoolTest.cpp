#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextPool.h"

namespace {

TEST(TextPool, EqualTextsShareOneNumberAndDifferentOnesDoNot) {
  TTextPool Pool;
  EXPECT_EQ(Pool.Intern(""), TTextPool::EmptyId);
  EXPECT_EQ(Pool.Text(TTextPool::EmptyId), "");
  const auto Rookie = Pool.Intern("Rookie");
  EXPECT_EQ(Pool.Intern(std::string("Rook") + "ie"), Rookie);
  EXPECT_NE(Pool.Intern("rookie"), Rookie);
  // A text with a zero byte inside is its whole length, not its first part.
  const auto WithZero = Pool.Intern(std::string_view("Rookie\0x", 8));
  EXPECT_NE(WithZero, Rookie);
  EXPECT_EQ(Pool.Text(WithZero).size(), 8u);
  EXPECT_EQ(Pool.Count(), 4u);
}

// A number is its decimal text, whether it is small enough to be looked up by value or not.
TEST(TextPool, NumbersAreTheirDecimalTexts) {
  TTextPool Pool;
  const auto Seven = Pool.Intern("7");
  EXPECT_EQ(Pool.InternNumber(7), Seven);
  EXPECT_EQ(Pool.InternNumber(7), Seven);
  for (const long long Number : {0LL, 1023LL, 1024LL, -1LL, -2147483648LL, 9000000000LL}) {
    const auto Id = Pool.InternNumber(Number);
    EXPECT_EQ(Pool.Text(Id), std::to_string(Number));
    EXPECT_EQ(Pool.Intern(std::to_string(Number)), Id);
  }
}

// The table grows many times over while the texts handed out before stay where they were
// and every text is still found under its first number.
TEST(TextPool, ReferencesAndNumbersOutliveGrowth) {
  TTextPool Pool;
  const std::string& First = Pool.Text(Pool.Intern("a figure name longer than fifteen"));
  const std::string* Where = &First;
  std::vector<TTextPool::TId> Ids;
  for (int I = 0; I < 50000; ++I) Ids.push_back(Pool.Intern("text " + std::to_string(I)));
  EXPECT_EQ(&Pool.Text(Pool.Intern("a figure name longer than fifteen")), Where);
  EXPECT_EQ(*Where, "a figure name longer than fifteen");
  for (int I = 0; I < 50000; I += 997) {
    EXPECT_EQ(Pool.Intern("text " + std::to_string(I)), Ids[static_cast<size_t>(I)]);
    EXPECT_EQ(Pool.Text(Ids[static_cast<size_t>(I)]), "text " + std::to_string(I));
  }
  EXPECT_EQ(Pool.Count(), 50002u);
}

}  // namespace
