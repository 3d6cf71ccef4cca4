/*
 * Checks how listener managers deliver notifications: registrations kept under string IDs, update
 * brackets that hold notifications back, and links that own one registration. The fixture gives
 * each of its tests a fresh manager. Callbacks made by Record append their name to Calls, so a
 * test compares Calls with the expected sequence after Notify or the end of a bracket. The link
 * test builds its own manager and drops it at the end.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ListenerDef.h"
#include "core/UpdateBracket.h"

namespace {

struct ListenerManager : ::testing::Test {
  TObject Owner;
  // Members are built in declaration order, so Owner has to stand before Manager, which receives
  // its address.
  IListenerManagerPtr Manager = NewListenerManager(&Owner);
  std::vector<std::string> Calls;

  TNotifyCallback Record(const std::string& Name) {
    return [this, Name](TObject* Sender) {
      EXPECT_EQ(Sender, &Owner);
      Calls.push_back(Name);
    };
  }
};

TEST_F(ListenerManager, FillsAnEmptyIDWithAUniqueBracedIdentifier) {
  std::string ID;
  // The ID is an in-out argument: an empty one is replaced with a generated ID.
  Manager->AddListener(ID, Record("a"));
  EXPECT_TRUE(std::regex_match(
      ID, std::regex("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}")))
      << ID;
  const std::string First = ID;
  // ID is filled by now, so "b" joins "a" under the same ID instead of replacing it.
  Manager->AddListener(ID, Record("b"));
  EXPECT_EQ(ID, First);

  std::set<std::string> Seen{First};
  for (int I = 0; I < 1000; ++I) {
    std::string Next;
    // Notify below has to pass over these null callbacks.
    Manager->AddListener(Next, nullptr);
    EXPECT_TRUE(Seen.insert(Next).second) << Next;
  }
  Manager->Notify();
  EXPECT_EQ(Calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ListenerManager, RemoveDropsEveryRegistrationOfTheIDAndKeepsTheOrder) {
  std::string A, B, C = "{caller-chosen}";
  Manager->AddListener(A, Record("a1"));
  Manager->AddListener(B, Record("b"));
  Manager->AddListener(A, Record("a2"));
  Manager->AddListener(C, Record("c"));
  Manager->Notify();
  EXPECT_EQ(Calls, (std::vector<std::string>{"a1", "b", "a2", "c"}));

  Calls.clear();
  // One call drops both "a1" and "a2"; the two IDs after it match nothing and change nothing.
  Manager->RemoveListener(A);
  Manager->RemoveListener("{unknown}");
  Manager->RemoveListener("{CALLER-CHOSEN}");  // IDs are case-sensitive
  Manager->Notify();
  EXPECT_EQ(Calls, (std::vector<std::string>{"b", "c"}));
}

TEST_F(ListenerManager, BracketsCollapseIntoOneNotificationAtTheOutermostEnd) {
  std::string ID;
  Manager->AddListener(ID, Record("a"));
  Manager->BeginUpdate();
  Manager->Notify();
  Manager->Notify();
  EXPECT_TRUE(Calls.empty());
  Manager->EndUpdate();
  EXPECT_EQ(Calls.size(), 1u);

  Manager->BeginUpdate();  // an empty bracket notifies too
  Manager->EndUpdate();
  EXPECT_EQ(Calls.size(), 2u);

  // The inner end takes the count from 2 to 1 and stays silent; the outer one reaches 0 and
  // notifies.
  Manager->BeginUpdate();
  Manager->BeginUpdate();
  Manager->EndUpdate();
  EXPECT_EQ(Calls.size(), 2u);
  Manager->EndUpdate();
  EXPECT_EQ(Calls.size(), 3u);

  // An unmatched EndUpdate keeps it silent until the count is back at zero.
  Manager->EndUpdate();
  // The count stands at -1. BeginUpdate below brings it to 0 without notifying, so only the Notify
  // after that is heard.
  Manager->Notify();
  EXPECT_EQ(Calls.size(), 3u);
  Manager->BeginUpdate();
  Manager->Notify();
  EXPECT_EQ(Calls.size(), 4u);
}

TEST_F(ListenerManager, UpdateBracketClosesAlsoWhenAnExceptionPasses) {
  std::string ID;
  Manager->AddListener(ID, Record("a"));
  EXPECT_THROW(
      {
        TUpdateBracket Bracket(*Manager);
        Manager->Notify();
        throw std::runtime_error("half way");
      },
      std::runtime_error);
  EXPECT_EQ(Calls.size(), 1u);
  Manager->Notify();  // the bracket is closed: notifications flow again
  EXPECT_EQ(Calls.size(), 2u);

  // A failing notification at the close reaches the caller; while another
  // exception passes, that first one is reported.
  std::string Failing;
  Manager->AddListener(Failing, [](TObject*) { throw std::logic_error("listener"); });
  // Destructors are noexcept by default, so this needs one that is allowed to throw. During
  // unwinding a second exception leaving it would end the program, so there it has to be held
  // back.
  EXPECT_THROW({ TUpdateBracket Bracket(*Manager); }, std::logic_error);
  EXPECT_THROW(
      {
        TUpdateBracket Bracket(*Manager);
        throw std::runtime_error("first");
      },
      std::runtime_error);
}

TEST_F(ListenerManager, CallbacksThatChangeRegistrationsAffectOnlyTheNextNotify) {
  std::string Self, Other, Late;
  // The lambda still reads its captures after RemoveListener, so Notify must keep the running
  // callback alive until it returns.
  Manager->AddListener(Self, [&](TObject*) {
    Calls.push_back("self");
    Manager->RemoveListener(Self);
    Manager->AddListener(Late, Record("late"));
  });
  Manager->AddListener(Other, Record("other"));
  Manager->Notify();
  EXPECT_EQ(Calls, (std::vector<std::string>{"self", "other"}));
  Calls.clear();
  Manager->Notify();
  EXPECT_EQ(Calls, (std::vector<std::string>{"other", "late"}));
}

}  // namespace

TEST(ListenerLink, ARegistrationEndsWithItsLinkWhereverTheLinkGoes) {
  TObject Sender;
  IListenerManagerPtr Manager = NewListenerManager(&Sender);
  int Heard = 0;
  {
    TListenerLink Link(Manager, [&](TObject*) { ++Heard; });
    Manager->Notify();
    EXPECT_EQ(Heard, 1);
  }
  Manager->Notify();
  EXPECT_EQ(Heard, 1);

  // Moved, the registration goes with the new link; a reset ends it at once.
  TListenerLink Moved;
  {
    TListenerLink Link(Manager, [&](TObject*) { ++Heard; });
    // The emptied Link dies at the brace below and must leave the registration alone.
    Moved = std::move(Link);
  }
  Manager->Notify();
  EXPECT_EQ(Heard, 2);
  EXPECT_TRUE(Moved.IsLinked());
  Moved.Reset();
  EXPECT_FALSE(Moved.IsLinked());
  Manager->Notify();
  EXPECT_EQ(Heard, 2);

  // A link that outlives everyone else's hold on the manager still ends cleanly.
  TListenerLink Last(Manager, [&](TObject*) { ++Heard; });
  // Last is destroyed after this reset, but before Heard and Sender.
  Manager.reset();
}
