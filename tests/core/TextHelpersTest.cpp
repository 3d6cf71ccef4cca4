/*
 * Runs the text helpers over tables of cases: file names and resource names made from free text,
 * and index sets read from and written as comma-separated text. A row holds an input and its exact
 * result, and the input is printed on failure. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextHelpers.h"

namespace {

struct TNameCase {
  std::string In;
  std::string Out;
};

TEST(TextHelpers, MakeListFileNameDropsWhatAFileNameCannotHold) {
  // Dots and slashes go as well, so "a/../../etc" keeps no path. References are decoded first:
  // "&#38;" counts as "&".
  const std::vector<TNameCase> Cases = {
      {"Army: Two.Zero", "Army TwoZero.xml"},
      {"What?", "What.xml"},
      {"\"*./:<>?\\|", ".xml"},
      {"", ".xml"},
      {"  padded  ", "padded.xml"},
      {"tab\there caf\xE9\x7F", "tabhere caf.xml"},
      {"a/../../etc", "aetc.xml"},
      // A character the code page lacks is one character, not the text of its reference.
      {"&#321;\xF3"
       "d&#378; \xE4rmy 2",
       "d rmy 2.xml"},
      {"R&#38;#D", "R&#D.xml"},
  };
  for (const TNameCase& Case : Cases) EXPECT_EQ(MakeListFileName(Case.In), Case.Out) << Case.In;
}

TEST(TextHelpers, ListFileNameNoteNamesTheFileAndTheCharactersLeftOut) {
  // Each character left out is named once, in order of first appearance; trimmed blanks are not
  // worth a note.
  const std::vector<TNameCase> Cases = {
      {"&#321;\xF3"
       "d&#378; \xE4rmy 2",
       "Saved as \"d rmy 2\": a file name cannot hold &#321; \xF3 &#378; \xE4"},
      {"Army: Two.Zero", "Saved as \"Army TwoZero\": a file name cannot hold : ."},
      {"\xE9\xE9\xE9", "Saved as \"\": a file name cannot hold \xE9"},
      {"R&#38;#D?", "Saved as \"R&#38;#D\": a file name cannot hold ?"},
      {"Plain Army 2", ""},
      {"  padded  ", ""},
  };
  for (const TNameCase& Case : Cases) EXPECT_EQ(ListFileNameNote(Case.In), Case.Out) << Case.In;
}

TEST(TextHelpers, MakeResourceNameTrimsAndUnderscores) {
  // Each separator gives its own underscore, so two blanks give two.
  const std::vector<TNameCase> Cases = {
      {"  Iron Warden's Keep-Two.v2 \t\r\n", "Iron_Warden_s_Keep_Two_v2"},
      {"\x01plain\x1F", "plain"},
      {"   ", ""},
      {"in  side", "in__side"},
  };
  for (const TNameCase& Case : Cases) EXPECT_EQ(MakeResourceName(Case.In), Case.Out) << Case.In;
}

struct TSetCase {
  std::string Text;
  int Count;
  std::vector<int> Members;
};

TEST(TextHelpers, IndexSetFromTextReadsOnlyIndicesBelowCount) {
  // Empty text means every index below Count, "nil" means none. Signs, leading zeros and fractions
  // disqualify an entry, so "07,+1,-1,x,1.0,3" leaves 3.
  const std::vector<TSetCase> Cases = {
      {"", 5, {0, 1, 2, 3, 4}},
      {"", 300, {}},  // filled up to 255 below
      {"", 0, {}},
      {"", -3, {}},
      {"nil", 5, {}},
      {"1,7", 5, {1}},
      {"4 2,\"0\"", 5, {0, 2, 4}},
      {"07,+1,-1,x,1.0,3", 5, {3}},
      {"255,256,99999999999", 1000, {255}},
  };
  for (const TSetCase& Case : Cases) {
    TIndexSet Expected;
    for (int M : Case.Members) Expected.set(M);
    // Count lies above the highest index, 255, so the whole set is expected.
    if (Case.Count == 300) Expected.set();
    EXPECT_EQ(IndexSetFromText(Case.Text, Case.Count), Expected) << Case.Text;
  }
}

TEST(TextHelpers, IndexSetToTextListsMembersBelowCount) {
  TIndexSet Set;
  EXPECT_EQ(IndexSetToText(Set, 20), "nil");
  Set.set(0).set(3).set(17);
  EXPECT_EQ(IndexSetToText(Set, 20), "0,3,17");
  // 17 is not below 17, so it drops out.
  EXPECT_EQ(IndexSetToText(Set, 17), "0,3");
  EXPECT_EQ(IndexSetToText(Set, 0), "nil");
  Set.set(255);
  EXPECT_EQ(IndexSetToText(Set, 1000), "0,3,17,255");
  EXPECT_EQ(IndexSetFromText(IndexSetToText(Set, 256), 256), Set);
}

}  // namespace
