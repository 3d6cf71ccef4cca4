#pragma once
// Runs the built tavrolan-tool as a separate process on a temporary program
// folder, and builds the same game in this process on the same folder, so a
// test can compare what the tool printed or wrote with what the model gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IGame;
class TGame;
class IConfig;
class TFigList;

// What one run of the tool left behind.
struct TToolResult {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

// Runs the tool (or a copy of it at Program) with Args in WorkDir and Input
// on its standard input; with Interrupt, presses Ctrl-C (SIGINT) as soon as
// the tool has installed its handler for it.
TToolResult RunTool(const std::vector<std::string>& Args, const std::filesystem::path& WorkDir,
                    const std::filesystem::path& Program = TAVROLAN_TOOL, bool Interrupt = false,
                    const std::string& Input = {});

// Positions in AllNumbers order: C001 C002 H001 H002 I001 I002 X001 X001a X001b.
// Emberlash comes at two ranks of one sculpt; "Vex, the Hollow" and Brightmoor
// are unique arch enemies (a comma in a name must not split a warning);
// Tessaly has a site code of her own; Towering Nine is a giant with two
// virtual start positions.
inline const char* const ToolDatabase = R"(<heroclix ver="318">
  <fig num="C001" name="Emberlash" rank="Rookie" points="30" faction="Avengers" range="0" rarity="1">
    <tip>Keep Emberlash next to the enemy: it has "nothing" to shoot with.</tip>
    <stats speed="8" attack="9" defense="16" damage="2" toughness="true"/>
    <stats speed="7" attack="8" defense="15" damage="2" charge="true"/>
  </fig>
  <fig num="C002" name="Emberlash" rank="Experienced" points="45" faction="Avengers" range="0" rarity="2" sculpt="C001">
    <stats speed="8" attack="10" defense="16" damage="3"/>
  </fig>
  <fig num="H001" name="Vex, the Hollow" rank="Unique" points="100" faction="Mystics" range="6" rangedtargets="1" rarity="6" archlist="H002">
    <stats speed="7" attack="10" defense="17" damage="3" toughness="true"/>
  </fig>
  <fig num="H002" name="Brightmoor" rank="Unique" points="90" faction="Mystics" range="6" rangedtargets="1" rarity="6" archlist="H001">
    <stats speed="7" attack="10" defense="16" damage="3"/>
  </fig>
  <fig num="I001" name="Quillon" rank="Rookie" points="25" faction="X-Men" range="5" rangedtargets="1" rarity="1" fixedabilities="flight">
    <tip>Fly over the walls.</tip>
    <stats speed="9" attack="8" defense="15" damage="1"/>
  </fig>
  <fig num="I002" name="Tessaly" rank="Veteran" points="40" faction="X-Men,Brotherhood" range="5" rangedtargets="1" rarity="3" vexholmscode="zz777">
    <stats speed="9" attack="9" defense="16" damage="2"/>
  </fig>
  <fig num="X001" name="Towering Nine" rank="Limited Edition" points="320" faction="None" range="7" rangedtargets="2" rarity="8" mount="supersuperhero">
    <stats speed="11" attack="12" defense="18" damage="5" superstrength="true"/>
    <stats speed="10" attack="12" defense="18" damage="4" superstrength="true"/>
    <stats speed="10" attack="11" defense="17" damage="4"/>
    <stats speed="9" attack="11" defense="17" damage="4" toughness="true"/>
    <stats speed="9" attack="10" defense="16" damage="3"/>
    <stats speed="8" attack="10" defense="16" damage="3" toughness="true"/>
    <stats speed="7" attack="10" defense="16" damage="3"/>
    <stats speed="7" attack="9" defense="15" damage="2"/>
    <variant num="X001a" clicks="3" points="210"/>
    <variant num="X001b" clicks="6" points="110"/>
  </fig>
</heroclix>
)";

// The game built in this process as the tool builds it: on the program
// folder, with its settings file, the statistics mode at best click, the
// master list and the current inventory loaded. The default prompts save
// where the program would ask.
class TModelGame {
 public:
  explicit TModelGame(const std::filesystem::path& Folder);
  ~TModelGame();
  TModelGame(const TModelGame&) = delete;
  TModelGame& operator=(const TModelGame&) = delete;

  IGame& Game() const;
  IConfig& Config() const;
  // The current list of a kind: master, inventory, army or trade.
  TFigList& List(const std::string& Kind) const;

 private:
  std::shared_ptr<TGame> FGame;
};

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the tool on the program folder: tavrolan-tool --folder <Folder> Args...
  TToolResult Tool(std::vector<std::string> Args, const std::string& Input = {}) const;
  // The same, expecting success; its standard output.
  std::string ToolOut(const std::vector<std::string>& Args, const std::string& Input = {}) const;

  std::filesystem::path InFolder(const std::string& Name) const { return FFolder / Name; }
  void WriteArmy(const std::string& Name, const std::string& Text) const;
  void WriteInventory(const std::string& Name, const std::string& Text) const;
  void WriteTrade(const std::string& Name, const std::string& Text) const;
  // Makes the named lists current, as the settings record them; an empty name
  // leaves that kind as it is.
  void SetCurrentLists(const std::string& Inventory, const std::string& Army,
                       const std::string& Trade) const;
  // Changes the settings file through the settings store.
  void EditSettings(const std::function<void(IConfig&)>& Edit) const;

  // Holds the program folder and the tool's working folder.
  std::filesystem::path FRoot;
  std::filesystem::path FFolder;   // the program folder
  std::filesystem::path FWorkDir;  // where the tool is started
};

std::string ReadText(const std::filesystem::path& File);
// Writes the file, creating its folder when needed.
void WriteText(const std::filesystem::path& File, const std::string& Text);

// A list file holding the given figures and counts.
std::string ListText(const std::vector<std::pair<std::string, int>>& Counts,
                     const std::string& RootAttributes = {});
