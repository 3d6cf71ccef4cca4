// The army check: arch enemies, duplicate uniques and the figures the
// inventory lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListsFixture.h"

namespace {

using ArmyCheck = ListsTest;

std::vector<std::string> Lines(const IStringListPtr& List) {
  std::vector<std::string> Out;
  for (int I = 0; I < List->Count(); ++I) Out.push_back(List->GetString(I));
  return Out;
}

TEST_F(ArmyCheck, Table) {
  const struct {
    const char* Name;
    std::vector<std::pair<const char*, int>> Army, Inventory;
    const char* Warnings;
    std::vector<std::string> Missing;
  } Cases[] = {
      {"legal and owned", {{"C001", 1}, {"C002", 1}}, {{"C001", 1}, {"C002", 3}}, "", {}},
      {"lacking",
       {{"C001", 3}, {"I001", 1}},
       {{"C001", 1}},
       "",
       {"1 Rookie Quill", "2 Rookie Ashfall"}},
      {"duplicate unique", {{"H001", 2}}, {{"H001", 2}}, " Army contains duplicate uniques", {}},
      // Gloomwarden comes first by position, and the pair is named once.
      {"arch enemies",
       {{"H001", 1}, {"H002", 1}},
       {{"H001", 1}, {"H002", 1}},
       " Team contains arch enemies! (Gloomwarden and Brightmoor)",
       {}},
      {"both",
       {{"H001", 2}, {"H002", 1}},
       {},
       " Team contains arch enemies! (Gloomwarden and Brightmoor),  Army contains duplicate "
       "uniques",
       {"1 Unique Brightmoor", "2 Unique Gloomwarden"}},
      // A figure and its virtual figures draw on the same pieces.
      {"base and virtual",
       {{"X001", 1}, {"X001b", 1}},
       {{"X001", 1}},
       " Army contains duplicate uniques",
       {"1 Limited Edition Colossus Nine"}},
  };
  for (const auto& Case : Cases) {
    TFigListInventory& Inventory = FGame->GetInventory();
    for (int I = 0; I < Inventory.FigureCount(); ++I)
      Inventory.SetCount(Inventory.FigureAt(I)->GetNum(), 0);
    for (auto [Num, N] : Case.Inventory) Inventory.SetCount(Num, N);
    TFigListArmy Army;
    for (auto [Num, N] : Case.Army) Army.AddCount(Num, N);
    Army.Validate();
    EXPECT_EQ(Army.GetWarnings(), Case.Warnings) << Case.Name;
    // The list holds the same warnings one by one, with no need to cut the joined text.
    std::string Joined;
    for (const std::string& Warning : Army.GetWarningList())
      Joined += (Joined.empty() ? "" : ", ") + Warning;
    EXPECT_EQ(Joined, Case.Warnings) << Case.Name;
    EXPECT_EQ(Army.GetWarningList().size(), std::string(Case.Name) == "both"     ? 2u
                                            : std::string(Case.Warnings).empty() ? 0u
                                                                                 : 1u)
        << Case.Name;
    EXPECT_EQ(Lines(Army.GetMissing()), Case.Missing) << Case.Name;
  }
}

}  // namespace
