/*
 * Puts list tests on a working TGame and takes over the state it shares with the rest of the
 * process: settings, current game, user prompts and figure registry. SetUp fills that state before
 * a test and TearDown clears it, so tests in one process must run one after another. A test writes
 * and reads list files through the path helpers, while questions raised on the way go to the
 * scripted prompts, which answer at once. The notification counter and the history recorder are
 * separate observers that a test attaches itself.
 */
#pragma once
// A game on a temporary program folder with a small figure database of its
// own, its own settings file and scripted answers to the user prompts.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/UserPrompts.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "game/FigureRegistry.h"
#include "game/GameFixture.h"  // TTempFolder
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureListDef.h"
#include "lists/GameLists.h"
#include "lists/ListChange.h"

// Positions in AllNumbers order: C001 C002 C003 H001 H002 I001 I002 X001 X001a X001b.
// Ashfall comes at three ranks of one sculpt; Gloomwarden and Brightmoor are
// unique arch enemies; Colossus Nine is a giant with two virtual start
// positions (X001a three clicks in, X001b six).
inline const char* const ListsDatabase = R"(<heroclix ver="318">
  <fig num="C001" name="Ashfall" rank="Rookie" points="30" faction="Avengers" range="0" rarity="1">
    <stats speed="8" attack="9" defense="16" damage="2"/>
    <stats speed="7" attack="8" defense="15" damage="2"/>
  </fig>
  <fig num="C002" name="Ashfall" rank="Experienced" points="45" faction="Avengers" range="0" rarity="2" sculpt="C001">
    <stats speed="8" attack="10" defense="16" damage="3"/>
  </fig>
  <fig num="C003" name="Ashfall" rank="Veteran" points="60" faction="Avengers" range="0" rarity="4" sculpt="C001">
    <stats speed="9" attack="10" defense="17" damage="3"/>
  </fig>
  <fig num="H001" name="Gloomwarden" rank="Unique" points="100" faction="Mystics" range="6" rangedtargets="1" rarity="6" archlist="H002">
    <stats speed="7" attack="10" defense="17" damage="3" toughness="true"/>
  </fig>
  <fig num="H002" name="Brightmoor" rank="Unique" points="90" faction="Mystics" range="6" rangedtargets="1" rarity="6" archlist="H001">
    <stats speed="7" attack="10" defense="16" damage="3"/>
  </fig>
  <fig num="I001" name="Quill" rank="Rookie" points="25" faction="X-Men" range="5" rangedtargets="1" rarity="1" keywords="feather">
    <stats speed="9" attack="8" defense="15" damage="1"/>
  </fig>
  <fig num="I002" name="Tessellate" rank="Rookie" points="25" faction="X-Men,Brotherhood" range="5" rangedtargets="1" rarity="1" fixedabilities="flight">
    <stats speed="9" attack="8" defense="15" damage="1"/>
  </fig>
  <fig num="X001" name="Colossus Nine" rank="Limited Edition" points="300" faction="None" range="8" rangedtargets="2" rarity="8" mount="supersuperhero">
    <stats speed="10" attack="11" defense="18" damage="4"/>
    <stats speed="10" attack="11" defense="18" damage="4"/>
    <stats speed="9" attack="11" defense="17" damage="4"/>
    <stats speed="9" attack="10" defense="17" damage="3"/>
    <stats speed="8" attack="10" defense="17" damage="3"/>
    <stats speed="8" attack="10" defense="16" damage="3"/>
    <stats speed="7" attack="9" defense="16" damage="2"/>
    <stats speed="6" attack="9" defense="15" damage="2"/>
    <variant num="X001a" clicks="3" points="200"/>
    <variant num="X001b" clicks="6" points="100"/>
  </fig>
</heroclix>
)";

// Answers the model's questions from a script and records what was asked.
class TScriptedPrompts : public IUserPrompts {
 public:
  // Asked and AskedLines grow together, so the same index in both belongs to one question. The
  // answer is whatever SaveAnswer holds at that moment; a test that wants a refusal sets it to
  // false beforehand.
  bool AskSaveDifferences(const std::string& DisplayName,
                          const std::vector<std::string>& Lines) override {
    Asked.push_back(DisplayName);
    AskedLines.push_back(Lines);
    return SaveAnswer;
  }
  bool ShowProgress(const std::string& Caption, int Maximum, int Position) override {
    // Position comes before Maximum here, the reverse of the parameters: caption "Reading",
    // maximum 10 and position 3 are kept as "Reading 3/10".
    Progress.push_back(Caption + " " + std::to_string(Position) + "/" + std::to_string(Maximum));
    return false;
  }
  // Closing goes into the same list as the steps, so a test can check that it came after the last
  // of them.
  void CloseProgress() override { Progress.push_back("closed"); }
  bool ProgressCancelled() override { return false; }
  std::string AskName(const std::string&) override { return {}; }
  void TellUser(const std::string& Text) override { Told.push_back(Text); }

  bool SaveAnswer = true;
  std::vector<std::string> Asked;
  std::vector<std::vector<std::string>> AskedLines;
  std::vector<std::string> Progress;
  std::vector<std::string> Told;
};

// Base for tests that need a game. A derived fixture overrides Database or Descriptor to start
// from other data; its own SetUp must call this one first, since FGame is null until then.
class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConfigForTests();
    // The settings file is redirected after the reset and before the game is built, so that the
    // game works with the file in the temporary folder.
    SetConfigFileName((FFolder.Path / "hcconfig.xml").string());
    TGameOptions Options;
    Options.Lists = NewGameLists;
    Options.ProgramFolder = FFolder.Path.string();
    // Calling the virtual functions here, not in a constructor, lets the overrides of a derived
    // fixture take effect.
    Options.DatabaseText = Database();
    Options.DescriptorText = Descriptor();
    FGame = std::make_shared<TGame>(Options);
    SetGame(FGame);
    FPrompts = std::make_shared<TScriptedPrompts>();
    SetUserPrompts(FPrompts);
    FGame->GetMaster();
  }
  // Runs after a failed test too. The global pointers are cleared and the fixture's own reference
  // dropped before the registry is emptied, so the game is let go ahead of the figures it was
  // using.
  void TearDown() override {
    SetUserPrompts(nullptr);
    SetGame(nullptr);
    FGame.reset();
    ClearFigureRegistry();
    ResetConfigForTests();
  }
  virtual std::string Database() const { return ListsDatabase; }
  // Empty: the embedded descriptor.
  virtual std::string Descriptor() const { return {}; }

  std::string InFolder(const std::string& Name) const { return (FFolder.Path / Name).string(); }
  // The name needs its extension, and it is joined without a separator, so the folder must already
  // end in one.
  std::string Army(const std::string& Name) const { return FGame->GetArmyFolder() + Name; }
  std::string Inventory(const std::string& Name) const {
    return FGame->GetInventoryFolder() + Name;
  }
  std::string Trade(const std::string& Name) const { return FGame->GetTradeFolder() + Name; }
  static void Write(const std::string& File, const std::string& Text) {
    WriteFileAtomic(File, Text);
  }
  static std::string Read(const std::string& File) { return ReadFileBytes(File); }
  IFigurePtr Figure(const std::string& Num) const { return FGame->GetMaster().GetFigure(Num); }

  // Declared first and therefore destroyed last, after the game and the prompts.
  TTempFolder FFolder;
  std::shared_ptr<TGame> FGame;
  std::shared_ptr<TScriptedPrompts> FPrompts;
};

// Counts the notifications of a listener manager.
class TNotifyCounter {
 public:
  explicit TNotifyCounter(const IListenerManagerPtr& Listeners) : FListeners(Listeners) {
    // The callback keeps the address of this counter, so the object must stay where it was made
    // until its destructor removes the listener.
    FListeners->AddListener(FID, [this](TObject*) { ++Count; });
  }
  ~TNotifyCounter() { FListeners->RemoveListener(FID); }
  int Count = 0;

 private:
  IListenerManagerPtr FListeners;
  std::string FID;
};

// Records the undoable steps a list hands its history.
class TRecordedHistory : public IListHistory {
 public:
  void ChangeMade(TListChange Change) override { Steps.push_back(std::move(Change)); }
  // Steps recorded before a reset stay in the list; only the number of resets goes up.
  void HistoryReset() override { ++Resets; }
  std::vector<TListChange> Steps;
  int Resets = 0;
};
