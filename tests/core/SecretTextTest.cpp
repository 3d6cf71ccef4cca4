#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/SecretText.h"

TEST(SecretText, WipingLeavesZerosWhereTheTextWas) {
  char Bytes[] = "Open Sesame";
  WipeBytes(Bytes, sizeof Bytes);
  for (const char C : Bytes) EXPECT_EQ(C, 0);
  WipeBytes(nullptr, 4);  // nothing to wipe is no fault

  TSecretText Secret;
  Secret.Reserve(64);
  Secret.Append("Open ");
  Secret.Append("Sesame");
  EXPECT_EQ(Secret.View(), "Open Sesame");
  EXPECT_STREQ(Secret.CStr(), "Open Sesame");
  // Clearing wipes the block it keeps for the next text.
  const char* Block = Secret.CStr();
  Secret.Clear();
  EXPECT_TRUE(Secret.Empty());
  for (int I = 0; I < 11; ++I) EXPECT_EQ(Block[I], 0) << I;
  EXPECT_EQ(Secret.CStr(), Block);
}

TEST(SecretText, GrowsAndMovesWithoutLosingTheText) {
  TSecretText Secret;
  EXPECT_STREQ(Secret.CStr(), "");
  std::string Expected;
  for (int I = 0; I < 300; ++I) {
    Secret.Append(static_cast<char>('a' + I % 26));
    Expected += static_cast<char>('a' + I % 26);
  }
  EXPECT_EQ(Secret.View(), Expected);
  EXPECT_EQ(Secret.Size(), 300u);

  TSecretText Moved(std::move(Secret));
  EXPECT_EQ(Moved.View(), Expected);
  EXPECT_TRUE(Secret.Empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
  TSecretText Other("other");
  Other = std::move(Moved);
  EXPECT_EQ(Other.View(), Expected);
  // A text may hold any byte, NUL included.
  TSecretText Binary(std::string_view("a\0b", 3));
  EXPECT_EQ(Binary.Size(), 3u);
}
