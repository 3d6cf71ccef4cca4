/*
 * Checks the string and integer lists, the string hash, the collated string compare and the table
 * of string positions against expected results. Items and DataOf turn a list into a vector, so a
 * test compares the whole state at once, and TCounted turns the freeing of objects into a number.
 * Each test makes its own containers, while the steps inside one build on the state the earlier
 * steps left. Where a hand-written result would not do, a plain model stands beside the container:
 * a sorted vector for the integer sort, a std::map with an order vector for the hash.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/CollectionUtils.h"
#include "core/FileUtils.h"
#include "core/StringPositions.h"

namespace {

// Reads through Count and GetString only, so positions that lie in the capacity but past Count do
// not show.
std::vector<std::string> Items(const IStringList& List) {
  std::vector<std::string> Result;
  for (int I = 0; I < List.Count(); ++I) Result.push_back(List.GetString(I));
  return Result;
}

std::vector<int> Items(const IIntList& List) {
  std::vector<int> Result;
  for (int I = 0; I < List.Count(); ++I) Result.push_back(List.GetInteger(I));
  return Result;
}

// The integer payloads in list order; with each item's original position stored as its payload,
// they show how a sort moved the items.
std::vector<int> DataOf(const IStringList& List) {
  std::vector<int> Result;
  for (int I = 0; I < List.Count(); ++I) Result.push_back(List.GetData(I));
  return Result;
}

// Counts its own destruction, to see when a list frees an owned object.
struct TCounted : TObject {
  explicit TCounted(int& Freed) : Freed(Freed) {}
  ~TCounted() override { ++Freed; }
  // Refers to the test's own counter, which therefore has to outlive every list or hash that may
  // still free the object.
  int& Freed;
};

// One text and the items it stands for. The comma text test uses the pairs in both directions, the
// others only for reading.
struct TTextCase {
  std::string Text;
  std::vector<std::string> Items;
};

TEST(SafeStringList, SetTextSplitsAtEveryKindOfLineBreak) {
  // "\r\n" is one break but "\n\r" is two, which gives the empty item between a and b. A break
  // ends an item rather than starting one, so "a\r\n" is a single item and "\r\n" is a single
  // empty one.
  const std::vector<TTextCase> Cases = {
      {"", {}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\r\n", {"a"}},
      {"\r\n", {""}},
      {"a\n\rb", {"a", "", "b"}},
      {"last line", {"last line"}},
  };
  // One list serves all cases, so each SetText also has to drop the items of the case before.
  auto List = NewStringList();
  for (const TTextCase& Case : Cases) {
    List->SetText(Case.Text);
    EXPECT_EQ(Items(*List), Case.Items) << Case.Text;
  }
  List->SetText("a\nb");
  // Every item is written with "\r\n" after it, the last one too, whatever break it was read with.
  EXPECT_EQ(List->GetText(), "a\r\nb\r\n");
  List->Clear();
  EXPECT_EQ(List->GetText(), "");
}

TEST(SafeStringList, CommaTextQuotesOnlyWhatNeedsIt) {
  // A single empty item needs its quotes, as an empty text already means no items; two empty items
  // are told by the comma alone. Spaces, tabs, commas and quotes force quoting, with inner quotes
  // doubled. Bytes above 0x7F stay bare, which a comparison as signed characters against the space
  // would get wrong.
  const std::vector<TTextCase> Cases = {
      {"", {}},
      {"\"\"", {""}},
      {"\"x y\",z", {"x y", "z"}},
      {"a,,b", {"a", "", "b"}},
      {",", {"", ""}},
      {"\"say \"\"hi\"\"\",\"a,b\",\"tab\tin\"", {"say \"hi\"", "a,b", "tab\tin"}},
      {"caf\xE9,\xFF", {"caf\xE9", "\xFF"}},
  };
  auto List = NewStringList();
  for (const TTextCase& Case : Cases) {
    // Add appends, so the items of the last case have to go first; SetCommaText below replaces the
    // content by itself.
    List->Clear();
    for (const std::string& Item : Case.Items) List->Add(Item);
    EXPECT_EQ(List->GetCommaText(), Case.Text);
    List->SetCommaText(Case.Text);
    EXPECT_EQ(Items(*List), Case.Items) << Case.Text;
  }
}

TEST(SafeStringList, SetCommaTextReadsLooseInput) {
  // Spaces, control characters and the zero byte separate items like a comma does, but a run of
  // them makes no empty items. A comma at the end does add one. An open quote runs to the end of
  // the text, and a closing quote ends its item even when more text follows directly, so "ab"cd
  // gives two.
  const std::vector<TTextCase> Cases = {
      {"a b", {"a", "b"}},  {"  a ,  b  ", {"a", "b"}},           {"a,", {"a", ""}},
      {"a , ", {"a", ""}},  {"\"open ended", {"open ended"}},     {"\"ab\"cd", {"ab", "cd"}},
      {"\"\"\"\"", {"\""}}, {std::string("a\0b", 3), {"a", "b"}}, {"\x01\x1F", {}},
  };
  auto List = NewStringList();
  for (const TTextCase& Case : Cases) {
    List->SetCommaText(Case.Text);
    EXPECT_EQ(Items(*List), Case.Items) << Case.Text;
  }
  // The text may be an item of the list it replaces.
  List->SetCommaText("\"x, y\",z");
  // Item 0 is the text x, y without quotes, so reading it as comma text splits it into x and y.
  List->SetCommaText(List->GetString(0));
  EXPECT_EQ(Items(*List), (std::vector<std::string>{"x", "y"}));
  List->SetText(List->GetString(1));
  EXPECT_EQ(Items(*List), (std::vector<std::string>{"y"}));

  // A zero byte inside an item survives the way through comma text.
  List->Clear();
  // The length is given so the zero byte is kept. As a bare zero byte separates items, this one
  // only survives because GetCommaText puts the item in quotes.
  List->Add(std::string("a\0b", 3));
  List->SetCommaText(List->GetCommaText());
  ASSERT_EQ(List->Count(), 1);
  EXPECT_EQ(List->GetString(0), std::string("a\0b", 3));
}

TEST(SafeIntList, TextFormsReadDecimalNumbersOnly) {
  auto List = NewIntList();
  // A line that is no number becomes 0 instead of being left out, so the items keep their line
  // positions. That covers letters, a leading space, a double sign and a value too large for an
  // int.
  List->SetText("12\r\nabc\n-7\n+5\n 3\n99999999999\n+-1\n");
  EXPECT_EQ(Items(*List), (std::vector<int>{12, 0, -7, 5, 0, 0, 0}));
  EXPECT_EQ(List->GetText(), "12\r\n0\r\n-7\r\n5\r\n0\r\n0\r\n0\r\n");
  // Here the space before 2 is a separator and not part of the item, so it reads as 2, unlike the
  // line " 3" above. The lowest int is still in range.
  List->SetCommaText("1, 2 \"3\",x,,-2147483648");
  EXPECT_EQ(Items(*List), (std::vector<int>{1, 2, 3, 0, 0, -2147483648}));
  EXPECT_EQ(List->GetCommaText(), "1,2,3,0,0,-2147483648");
}

// Growing moves the items: every value and every payload, including the kinds
// first stored after the list had grown, stays with its item.
TEST(SafeStringList, ItemsAndPayloadsSurviveGrowth) {
  auto List = NewStringList();
  // A new list reserves nothing before its first item.
  EXPECT_EQ(List->Capacity(), 0);
  for (int I = 0; I < 500; ++I) {
    List->AddData(std::to_string(I), I * 3);
    if (I == 30) List->SetInfo(7, "seven");  // the first text payload, after a growth
    ASSERT_LE(List->Count(), List->Capacity());
  }
  ASSERT_EQ(List->Count(), 500);
  for (int I = 0; I < 500; ++I) {
    EXPECT_EQ(List->GetString(I), std::to_string(I));
    EXPECT_EQ(List->GetData(I), I * 3);
    EXPECT_EQ(List->GetInfo(I), I == 7 ? "seven" : "");
  }

  // A full list grows before an insert moves anything.
  auto Full = NewIntList();
  for (int I = 0; I < 20; ++I) Full->AddData(I, I * 10);
  // The insert below is meant to meet a full list. Should the growth steps change so that 20 items
  // no longer fill it, this stops the test rather than letting it check something else.
  ASSERT_EQ(Full->Capacity(), Full->Count());
  // The items from 5 on move up by one with their payloads: value 5 with 50 goes to position 6,
  // and the last payload, 190, to position 20. The new item starts with payload 0 and does not
  // inherit the 50.
  Full->Insert(5, -1);
  EXPECT_EQ(Full->Count(), 21);
  EXPECT_EQ(Full->GetInteger(5), -1);
  EXPECT_EQ(Full->GetData(5), 0);
  EXPECT_EQ(Full->GetInteger(6), 5);
  EXPECT_EQ(Full->GetData(6), 50);
  EXPECT_EQ(Full->GetData(20), 190);
}

TEST(SafeStringList, AddAndInsertCopyAnItemOfTheSameList) {
  auto List = NewStringList();
  // The texts are too long for the buffer that common string implementations keep inside the
  // object, so they live in memory of their own and a reference read after the move would show.
  for (int I = 0; I < 20; ++I) List->Add("item number " + std::to_string(I) + " with a long text");
  List->Add(List->GetString(3));        // the add grows the storage the argument lives in
  List->Insert(0, List->GetString(7));  // the insert moves the item the argument is
  List->Insert(0, List->GetString(0));
  // The copy of item 3 was added at position 20 and the two inserts in front moved it to 22. Both
  // inserts put in item 7, the second by copying the first.
  EXPECT_EQ(List->GetString(22), "item number 3 with a long text");
  EXPECT_EQ(List->GetString(0), "item number 7 with a long text");
  EXPECT_EQ(List->GetString(1), "item number 7 with a long text");
  EXPECT_EQ(List->GetString(2), "item number 0 with a long text");
}

TEST(SafeStringList, BadIndicesFailWithoutChangingTheList) {
  auto List = NewStringList();
  List->AddData("a", 1);
  List->AddData("b", 2);
  // With two items, 0 and 1 are valid, and Insert also takes 2. Shifting fails when the moved
  // items would end beyond the capacity. The last call first adds "c" and fails only at the
  // Delete, so it is the one call that leaves a change.
  const std::vector<std::function<void()>> Calls = {
      [&] { List->GetString(2); },      [&] { List->SetString(-1, "x"); },
      [&] { List->GetObject(2); },      [&] { List->SetObject(2, nullptr); },
      [&] { List->GetData(-1); },       [&] { List->SetData(2, 5); },
      [&] { List->GetInfo(2); },        [&] { List->SetInfo(2, "x"); },
      [&] { List->GetIntf(2); },        [&] { List->SetIntf(-1, nullptr); },
      [&] { List->Insert(3, "x"); },    [&] { List->Insert(-1, "x"); },
      [&] { List->Delete(2); },         [&] { List->Delete(-1); },
      [&] { List->Exchange(0, 2); },    [&] { List->ShiftItems(1, 30); },
      [&] { List->ShiftItems(-1, 0); }, [&] { List->AddObject("c", nullptr), List->Delete(5); },
  };
  for (size_t C = 0; C < Calls.size(); ++C) {
    // Taken anew for each call, as the last one adds an item before it fails; for that reason the
    // check below allows growth too.
    const int CountBefore = List->Count();
    try {
      Calls[C]();
      ADD_FAILURE() << "call " << C << " did not fail";
    } catch (const EIndexOutOfRange& E) {
      EXPECT_STREQ(E.what(), "Index out of range");
    }
    EXPECT_GE(List->Count(), CountBefore) << C;
  }
  EXPECT_EQ(Items(*List), (std::vector<std::string>{"a", "b", "c"}));
  // "c" came in through AddObject, so its integer payload is the default 0.
  EXPECT_EQ(DataOf(*List), (std::vector<int>{1, 2, 0}));

  auto Ints = NewIntList();
  EXPECT_THROW(Ints->GetInteger(0), EIndexOutOfRange);
  EXPECT_THROW(Ints->SetInteger(0, 1), EIndexOutOfRange);
  Ints->Insert(0, 4);  // Insert at Count appends
  EXPECT_THROW(Ints->Insert(2, 1), EIndexOutOfRange);
  EXPECT_EQ(Items(*Ints), (std::vector<int>{4}));
}

TEST(SafeStringList, PayloadsDefaultToEmptyAndTravelWithTheirItem) {
  auto List = NewStringList();
  List->Add("a");
  EXPECT_EQ(List->GetData(0), 0);
  EXPECT_EQ(List->GetInfo(0), "");
  EXPECT_EQ(List->GetObject(0), nullptr);
  EXPECT_EQ(List->GetIntf(0), nullptr);

  auto Intf = std::make_shared<IInterface>();
  // The list is not told to own its objects, so an object on the stack can serve; the list only
  // hands the pointer back.
  TObject Obj;
  List->AddInfo("b", "info b");
  List->AddIntf("c", Intf);
  List->AddObject("d", &Obj);
  // The list goes from a b c d to first a b c d, then to first b c d without a, and the exchange
  // of 0 and 2 gives c b first d. Each payload has to follow its item through all three steps.
  List->Insert(0, "first");
  List->Delete(1);
  List->Exchange(0, 2);
  EXPECT_EQ(Items(*List), (std::vector<std::string>{"c", "b", "first", "d"}));
  EXPECT_EQ(List->GetIntf(0), Intf);
  EXPECT_EQ(List->GetInfo(1), "info b");
  EXPECT_EQ(List->GetInfo(2), "");
  EXPECT_EQ(List->GetIntf(2), nullptr);
  EXPECT_EQ(List->GetObject(3), &Obj);

  // SetInteger keeps the payloads, SetString drops them.
  auto Ints = NewIntList();
  Ints->AddInfo(1, "kept");
  Ints->SetInteger(0, 2);
  EXPECT_EQ(Ints->GetInfo(0), "kept");
  List->SetString(1, "b2");
  EXPECT_EQ(List->GetInfo(1), "");

  // The list holds a reference to an interface until the item goes.
  std::weak_ptr<IInterface> Watch = Intf;
  // With the test's own reference gone, the list holds the last one, so deleting item 0, which is
  // "c", has to end the interface's life.
  Intf.reset();
  EXPECT_FALSE(Watch.expired());
  List->Delete(0);
  EXPECT_TRUE(Watch.expired());
}

TEST(SafeStringList, FreesOwnedObjectsItDropsAndOnlyThose) {
  // Declared outside the block, so it still exists when the list goes at the block's end and frees
  // what it holds.
  int Freed = 0;
  {
    auto List = NewStringList();
    List->SetOwnsObjects(true);
    for (int I = 0; I < 5; ++I) List->AddObject(std::to_string(I), new TCounted(Freed));
    List->AddData("no object", 3);

    // SetString drops the payloads along with the old text, which for an owning list means freeing
    // the object.
    List->SetString(0, "renamed");
    EXPECT_EQ(Freed, 1);
    EXPECT_EQ(List->GetObject(0), nullptr);
    EXPECT_EQ(List->GetString(0), "renamed");

    TObject* Same = List->GetObject(1);
    List->SetObject(1, Same);  // storing it again must not free it
    EXPECT_EQ(Freed, 1);
    // Storing a different object frees the one it replaces.
    List->SetObject(1, new TCounted(Freed));
    EXPECT_EQ(Freed, 2);

    List->Delete(2);
    EXPECT_EQ(Freed, 3);
    // Ownership is a matter of the list at the moment an object is dropped, not of when it was
    // added: this delete leaves the object to the test, which has to free it.
    List->SetOwnsObjects(false);
    TObject* Kept = List->GetObject(2);
    List->Delete(2);
    EXPECT_EQ(Freed, 3);
    delete Kept;
    EXPECT_EQ(Freed, 4);
    // Two objects are left, the replacement at 1 and the one added as "4", now at 2. They bring
    // the count from 4 to 6, which equals the number of objects made.
    List->SetOwnsObjects(true);
  }  // the last reference frees the remaining objects: the ones at 1 and 2
  EXPECT_EQ(Freed, 6);

  auto List = NewIntList();
  List->SetOwnsObjects(true);
  List->AddObject(1, new TCounted(Freed));
  // Clear frees the objects and gives up the storage as well, so the capacity returns to 0.
  List->Clear();
  EXPECT_EQ(Freed, 7);
  EXPECT_EQ(List->Count(), 0);
  EXPECT_EQ(List->Capacity(), 0);
}

TEST(SafeStringList, ShiftItemsMovesTheTailAndEmptiesWhatItLeaves) {
  auto List = NewStringList();
  // The letter in each payload shows whether text and payload moved together.
  for (const char* S : {"a", "b", "c", "d"}) List->AddInfo(S, std::string("i") + S);
  List->ShiftItems(1, 3);  // b c d -> positions 3 4 5, inside the capacity
  // Shifting does not change Count, so of the moved items only b, now at 3, is still inside the
  // list. The places left at 1 and 2 are emptied, payloads included.
  EXPECT_EQ(List->Count(), 4);
  EXPECT_EQ(Items(*List), (std::vector<std::string>{"a", "", "", "b"}));
  EXPECT_EQ(List->GetInfo(1), "");
  EXPECT_EQ(List->GetInfo(3), "ib");
  // Moving back from 3 brings only b. c and d had gone past Count and do not return, so 2 and 3
  // are empty.
  List->ShiftItems(3, 1);
  EXPECT_EQ(Items(*List), (std::vector<std::string>{"a", "b", "", ""}));
  EXPECT_EQ(List->GetInfo(1), "ib");
  EXPECT_EQ(List->GetInfo(3), "");
  // The tail would start where the capacity ends, so the shift is refused.
  EXPECT_THROW(List->ShiftItems(0, List->Capacity()), EIndexOutOfRange);
}

TEST(SafeStringList, IndexOfIsCaseSensitive) {
  auto List = NewStringList();
  List->SetCommaText("ABC,abc,abc");
  // With equal items the first position counts, here 1 and not 2.
  EXPECT_EQ(List->IndexOf("abc"), 1);
  EXPECT_EQ(List->IndexOf("Abc"), -1);
  auto Ints = NewIntList();
  Ints->SetCommaText("3,5,5");
  EXPECT_EQ(Ints->IndexOf(5), 1);
  EXPECT_EQ(Ints->IndexOf(4), -1);
}

// The order of equal keys is the one the middle-pivot quicksort gives, not a stable one.
TEST(SafeStringList, SortOrdersEqualKeysAsTheQuicksortDoes) {
  // A compare function gets the list and two positions rather than two values, so it can look at
  // payloads too.
  auto ByKey = [](IStringList& L, int A, int B) { return L.GetString(A).compare(L.GetString(B)); };
  auto List = NewStringList();
  // Count is read before the item is added, so each payload is the item's starting position.
  for (const char* S : {"2", "1", "2", "1"}) List->AddData(S, List->Count());
  List->CustomSort(ByKey);
  EXPECT_EQ(Items(*List), (std::vector<std::string>{"1", "1", "2", "2"}));
  // A stable sort would give 1 3 0 2. Here the pivot is the "1" at position 1: the "2" at 0 and
  // the "1" at 3 change places, then the two "2" at the end are swapped although equal, which
  // gives 3 1 0 2. The three equal items below come out reversed for the same reason: the scans
  // stop at equal keys and swap them.
  EXPECT_EQ(DataOf(*List), (std::vector<int>{3, 1, 0, 2}));

  List->Clear();
  for (int I = 0; I < 3; ++I) List->AddData("same", I);
  List->Sort();
  EXPECT_EQ(DataOf(*List), (std::vector<int>{2, 1, 0}));
}

TEST(SafeIntList, SortKeepsEveryItemWithItsPayloads) {
  std::mt19937 Random(7);
  auto List = NewIntList();
  std::vector<int> Expected;
  for (int I = 0; I < 3000; ++I) {
    // Values run from -250 to 249, so 3000 of them are bound to repeat, and the subtraction in the
    // descending compare below cannot overflow.
    const int Value = static_cast<int>(Random() % 500) - 250;
    // The payload spells out its value, so an item parted from its payload shows after the sort.
    List->AddInfo(Value, std::to_string(Value));
    Expected.push_back(Value);
  }
  List->Sort();
  std::sort(Expected.begin(), Expected.end());
  EXPECT_EQ(Items(*List), Expected);
  for (int I = 0; I < List->Count(); ++I)
    ASSERT_EQ(List->GetInfo(I), std::to_string(List->GetInteger(I)));

  // Descending through CustomSort, on already sorted input.
  List->CustomSort([](IIntList& L, int A, int B) { return L.GetInteger(B) - L.GetInteger(A); });
  std::reverse(Expected.begin(), Expected.end());
  EXPECT_EQ(Items(*List), Expected);
}

TEST(SafeIntList, BrokenCompareFunctionsNeitherCrashNorHang) {
  // The first two call every pair less or greater, even an item and itself, so a scan that relies
  // on the pivot to stop it would run off the list. The third contradicts itself: for positions 1
  // and 0 it gives 0, for 0 and 1 it gives 1.
  const std::vector<TIntListCompare> Broken = {
      [](IIntList&, int, int) { return -1; },
      [](IIntList&, int, int) { return 1; },
      [](IIntList&, int A, int B) { return (A * 31 + B * 17) % 3 - 1; },
  };
  for (const auto& Compare : Broken) {
    auto List = NewIntList();
    for (int I = 0; I < 200; ++I) List->Add(I);
    List->CustomSort(Compare);
    std::vector<int> After = Items(*List);
    // No order can be expected from such a compare. Sorting the result shows what must hold all
    // the same: each number from 0 to 199 is still there exactly once.
    std::sort(After.begin(), After.end());
    ASSERT_EQ(After.size(), 200u);
    for (int I = 0; I < 200; ++I) ASSERT_EQ(After[I], I);
  }
}

// Digits compare as characters, so "10" comes before "9". Case and accents count only when the
// letters are otherwise equal, lower case first, and hyphens and apostrophes are passed over until
// nothing else differs: "co-op" stands directly before "coop", and both before "Coop".
TEST(CompareStringsCollated, OrdersNamesTheWayAWindowsUserExpects) {
  // Each entry sorts before the next one.
  const std::vector<std::string> Ordered = {
      "",     " x",   "!bang",     "_under", "1",      "10",      "9",      "a",    "A",
      "a b",  "ab",   "Ab",        "abc",    "co-op",  "coop",    "Coop",   "e",    "E",
      "\xE9", "\xC9", "\xE9t\xE9", "f",      "Obrien", "O'Brien", "OBrien", "zeta", "z\xFF",
  };
  for (size_t I = 0; I + 1 < Ordered.size(); ++I)
    EXPECT_LT(CompareStringsCollated(Ordered[I], Ordered[I + 1]), 0)
        << Ordered[I] << " / " << Ordered[I + 1];

  // A total order: antisymmetric, reflexive only on equal bytes, transitive on every triple.
  for (const auto& A : Ordered)
    for (const auto& B : Ordered) {
      const int AB = CompareStringsCollated(A, B);
      ASSERT_EQ(AB, -CompareStringsCollated(B, A));
      // Only equal bytes compare as 0. That leaves a single possible sorted order, on which the
      // last check of this test depends, since the list's sort is not stable.
      ASSERT_EQ(AB == 0, A == B);
      for (const auto& C : Ordered) {
        if (AB < 0 && CompareStringsCollated(B, C) < 0) {
          ASSERT_LT(CompareStringsCollated(A, C), 0) << A << " " << B << " " << C;
        }
      }
    }

  auto List = NewStringList();
  // Added from last to first. The index is tested before it is decremented, so the unsigned
  // counter ends at 0 without wrapping inside the loop.
  for (size_t I = Ordered.size(); I-- > 0;) List->Add(Ordered[I]);
  List->Sort();
  EXPECT_EQ(Items(*List), Ordered);
}

// Where two strings first differ decides as the whole strings would, whatever bytes they
// share before it (skipped hyphens among them), and the weights decide there, not the bytes.
TEST(CompareStringsCollated, TheFirstDifferenceDecidesByWeightAfterASharedStart) {
  // In several pairs the bytes alone would decide the other way: 'Z' is below 'b' as a byte, yet
  // "ab" comes before "aZ", and 0xE9 is above 'f', yet it sorts before it as a kind of e.
  const std::vector<std::pair<std::string, std::string>> Less = {
      {"ab", "aZ"},          {"a_", "a1"},         {"a\xE9", "af"}, {"X-1-b", "X-1-C"},
      {"X-1-b", "X-1-b0"},   {"co-op", "coop"},    {"ab-c", "abd"}, {"A1000", "A999"},
      {"O'Brien", "OBrien"}, {"e-\xE9", "e-\xC9"}, {"ab", "a-c"},
  };
  // Each pair has to keep its order behind every one of these starts. Two of them contain
  // characters the comparison passes over, so a shortcut that skips the shared bytes must not lose
  // track of them.
  for (const std::string Start : {"", "-", "x-'", "Q7"})
    for (const auto& [A, B] : Less) {
      EXPECT_LT(CompareStringsCollated(Start + A, Start + B), 0) << Start << A << " / " << B;
      EXPECT_GT(CompareStringsCollated(Start + B, Start + A), 0) << Start << B << " / " << A;
    }
}

TEST(SafeStringList, FilesHoldTheLineText) {
  const std::string Folder = std::string(TAVROLAN_BINARY_DIR) + "/test_collections";
  std::filesystem::create_directories(Folder);
  const std::string FileName = Folder + "/lines.txt";
  auto List = NewStringList();
  List->SetCommaText("one,\"two words\",three");
  List->SaveToFile(FileName);
  EXPECT_EQ(ReadFileBytes(FileName), "one\r\ntwo words\r\nthree\r\n");
  auto Loaded = NewStringList();
  // The old item shows that loading replaces the content instead of adding to it.
  Loaded->Add("old");
  Loaded->LoadFromFile(FileName);
  EXPECT_EQ(Items(*Loaded), Items(*List));
  EXPECT_THROW(Loaded->LoadFromFile(Folder + "/missing.txt"), EFileError);
}

TEST(SafeStringHash, KeysAreExactAndGettersNeverAdd) {
  auto Hash = NewStringHash();
  EXPECT_FALSE(Hash->Contains(""));
  EXPECT_EQ(Hash->GetData("absent"), 0);
  EXPECT_EQ(Hash->GetInfo("absent"), "");
  EXPECT_EQ(Hash->GetObject("absent"), nullptr);
  EXPECT_EQ(Hash->GetIntf("absent"), nullptr);
  // Removing a key that is not there must not create it either; the empty key list below covers
  // this call and the getters before it.
  Hash->SetContains("absent", false);
  EXPECT_EQ(Hash->GetKeys()->Count(), 0);

  Hash->SetData("ab", 1);  // anagrams stay apart
  Hash->SetData("ba", 2);
  Hash->SetInfo("AB", "upper");
  // The empty string is a key like any other.
  Hash->SetContains("", true);
  EXPECT_EQ(Hash->GetData("ab"), 1);
  EXPECT_EQ(Hash->GetData("ba"), 2);
  EXPECT_EQ(Hash->GetData("AB"), 0);
  EXPECT_EQ(Hash->GetInfo("AB"), "upper");
  EXPECT_TRUE(Hash->Contains(""));
  EXPECT_FALSE(Hash->Contains("Ab"));
  // Keys come in the order they were first set. The comma at the end stands for the fourth key,
  // the empty one.
  EXPECT_EQ(Hash->GetKeys()->GetCommaText(), "ab,ba,AB,");
}

// The table is rebuilt as keys arrive: every key stays found (anagrams share a
// bucket), and a cleared hash forgets them all and takes new ones.
TEST(SafeStringHash, EveryKeyStaysFoundAsTheTableGrows) {
  auto Hash = NewStringHash();
  std::vector<std::string> Keys;
  for (int I = 0; I < 300; ++I) {
    std::string Key = "k" + std::to_string(I);
    Keys.push_back(Key);
    Hash->SetData(Key, I);
    // A reversed key such as "21k" starts with a digit, so it never equals one of the "k" keys,
    // and the hash ends up with 600 keys.
    std::reverse(Key.begin(), Key.end());
    Hash->SetInfo(Key, "anagram");
    // Looks up a sample of the earlier keys after each step, so a failure names the step at which
    // a key was lost; the full check follows the loop.
    for (int J = 0; J <= I; J += 37) ASSERT_EQ(Hash->GetData(Keys[J]), J) << "after " << I;
  }
  for (int I = 0; I < 300; ++I) EXPECT_EQ(Hash->GetData(Keys[I]), I);
  EXPECT_EQ(Hash->GetInfo("0k"), "anagram");
  Hash->Clear();
  EXPECT_FALSE(Hash->Contains("k1"));
  EXPECT_EQ(Hash->GetKeys()->Count(), 0);
  Hash->SetContains("k1", true);
  EXPECT_TRUE(Hash->Contains("k1"));
}

// Random adds, changes and removals against a std::map: every key keeps its payloads
// through the purges, and the key list keeps insertion order without removed keys.
TEST(SafeStringHash, BehavesLikeAMapThroughRemovalsAndPurges) {
  std::mt19937 Random(11);
  auto Hash = NewStringHash();
  std::map<std::string, int> Model;
  std::vector<std::string> Order;
  for (int Step = 0; Step < 20000; ++Step) {
    const std::string Key = "key" + std::to_string(Random() % 400);
    // Read before the change, because only a key that is new goes to the end of Order. Setting a
    // present key keeps its place, while one removed and set again moves to the end.
    const bool Present = Model.count(Key) > 0;
    // About a third of the steps remove, often a key that is absent at the time, which must change
    // nothing.
    if (Random() % 3 == 0) {
      Hash->SetContains(Key, false);
      Model.erase(Key);
      std::erase(Order, Key);
    } else {
      Hash->SetData(Key, Step);
      Hash->SetInfo(Key, Key);
      Model[Key] = Step;
      if (!Present) Order.push_back(Key);
    }
  }
  for (int I = 0; I < 400; ++I) {
    const std::string Key = "key" + std::to_string(I);
    const auto It = Model.find(Key);
    ASSERT_EQ(Hash->Contains(Key), It != Model.end()) << Key;
    // A removed key has to read as its default again, not as the payload it had before.
    ASSERT_EQ(Hash->GetData(Key), It == Model.end() ? 0 : It->second) << Key;
    ASSERT_EQ(Hash->GetInfo(Key), It == Model.end() ? "" : Key) << Key;
  }
  auto Keys = Hash->GetKeys();
  EXPECT_EQ(Items(*Keys), Order);
  EXPECT_EQ(Keys->GetData(0), 0);  // keys come without payloads
}

TEST(SafeStringHash, FreesOwnedObjectsOnRemovalReplacementAndClear) {
  int Freed = 0;
  {
    auto Hash = NewStringHash();
    Hash->SetOwnsObjects(true);
    EXPECT_TRUE(Hash->GetOwnsObjects());
    for (int I = 0; I < 10; ++I) Hash->SetObject(std::to_string(I), new TCounted(Freed));
    // Setting an object on a present key frees the one it replaces.
    Hash->SetObject("0", new TCounted(Freed));
    EXPECT_EQ(Freed, 1);
    Hash->SetContains("1", false);
    EXPECT_EQ(Freed, 2);
    EXPECT_EQ(Hash->GetObject("1"), nullptr);
    // Ten keys less the removed "1" leave nine objects, which brings the count from 2 to 11.
    Hash->Clear();
    EXPECT_EQ(Freed, 11);
    // Clearing keeps the ownership setting, so this object is freed when the hash goes at the end
    // of the block.
    Hash->SetObject("again", new TCounted(Freed));
  }
  EXPECT_EQ(Freed, 12);
}

// The table of positions keeps every string through its growth, finds each at the position
// it was given (a string given twice keeps the first), and finds nothing for a string it does
// not hold, also among thousands of collector numbers that differ in one character.
TEST(StringPositions, FindsEveryStringAtItsFirstPosition) {
  // Positions 0 to 8999 hold three letters with 3000 numbers each, 9000 repeats the string at 0,
  // and 9001 is the empty string.
  std::vector<std::string> Keys;
  for (char Letter : {'A', 'a', 'X'})
    for (int N = 0; N < 3000; ++N) Keys.push_back(Letter + std::to_string(1000 + N));
  Keys.push_back("A1000");  // again, at the end
  Keys.push_back("");
  // The table is given positions and asks for the string at one through this function, so Keys has
  // to keep its order for as long as the table is used.
  const auto KeyAt = [&](int At) -> const std::string& { return Keys[At]; };
  TStringPositions Table;
  EXPECT_EQ(Table.Find("A1000", KeyAt), -1);
  // Add returns the position the string is held at: its own when new, the earlier one when it is
  // already there, so 9000 gives 0.
  for (int I = 0; I < static_cast<int>(Keys.size()); ++I)
    EXPECT_EQ(Table.Add(Keys[I], I, KeyAt), I == 9000 ? 0 : I);
  EXPECT_EQ(Table.Count(), Keys.size() - 1);
  for (int I = 0; I < 9000; ++I) ASSERT_EQ(Table.Find(Keys[I], KeyAt), I) << Keys[I];
  EXPECT_EQ(Table.Find("", KeyAt), 9001);
  // Near misses: just below and just above the numbers used, a letter not used, a space added, and
  // a letter alone.
  for (const char* Absent : {"A999", "A4000", "b1000", "A1000 ", "a"})
    EXPECT_EQ(Table.Find(Absent, KeyAt), -1) << Absent;
  // Keys still holds every string, so the failed search afterwards shows that the table itself was
  // emptied.
  Table.Reset(10);
  EXPECT_EQ(Table.Count(), 0u);
  EXPECT_EQ(Table.Find("A1000", KeyAt), -1);
}

}  // namespace
