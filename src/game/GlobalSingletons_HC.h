#pragma once
// The HeroClix game object: file layout, the HeroClix answers, and the four
// lists through the installed IGameLists.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/GameListsIntf.h"
#include "game/GlobalSingletons.h"

struct TGameOptions {
  // The program folder. Empty: ProgramFolder() (the executable's folder, which
  // the program makes the current folder at start-up). The figure database's
  // bare name is resolved against this folder, so tests can run in a
  // temporary folder without changing the process's current folder.
  std::string ProgramFolder;
  // Descriptor and figure database bytes. Empty: the embedded resources
  // "TVDATA" and "HRCLXML".
  std::string DescriptorText;
  std::string DatabaseText;
  // Makes the four lists and the army cache (NewGameLists in lists/GameLists.h).
  // Empty: a game without lists, whose list operations raise std::logic_error;
  // enough for the descriptor and the figures alone.
  TGameListsFactory Lists;
};

class TGame : public TGameBase {
 public:
  // Reads the descriptor, creates the three list folders and puts the figure
  // database file in place (written when missing or older than version 318).
  explicit TGame(const TGameOptions& Options = {});
  ~TGame() override;

  static constexpr int DatabaseVersionThreshold = 318;

  std::string GetTitle() const override;
  IArmyQuickStatsPtr GetArmyStats(int Index) override;
  int GetArmyStatsCount() override;
  TFigListArmy& GetArmy() override;
  std::string GetConfigFileName() const override;
  std::string GetStartFigureNum() const override;
  std::string GetHistoryFileName() override;
  TFigListInventory& GetInventory() override;
  TFigListMaster& GetMaster() override;
  TFigListTrade& GetTrade() override;
  int ShowAbout() override;
  bool HasVirtualFigures() const override;
  std::string GetArmyFolder() const override;
  void LoadArmyStats(bool ShowProgress) override;
  void DeleteArmy() override;
  void UpdateArmyStats() override;
  void OpenArmy(const std::string& Name) override;
  bool HasArchEnemies() const override;
  std::string GetGameCode() const override;
  std::string GetInventoryFolder() const override;
  void OpenInventory(const std::string& Name) override;
  void OpenTrade(const std::string& Name) override;
  std::string GetTradeFolder() const override;
  int GetDefaultHighlightMode() const override;
  IFigurePtr CreateFigure(const TXmlElement& Node) override;
  std::string GetProgramFolder() const override;
  std::string GetMasterFilePath() const override;

  // The window layer installs the About box here.
  void SetShowAboutHandler(std::function<int()> Handler);

 private:
  IGameLists& Lists() const;

 protected:
  std::filesystem::path FProgramFolder;
  std::function<int()> FShowAbout;
  // The list operations forward here; null when the creator installed none.
  std::unique_ptr<IGameLists> FLists;
  // Answers the settings store's questions about ranks, factions and colours.
  std::shared_ptr<class IConfigGameInfo> FConfigInfo;
};

// The version stated on the first line of a figure database text: the digits
// right after the first `ver="`; -1 when there is no such marker or no digit.
int ReadDatabaseVersion(std::string_view Text);

// Writes the embedded database over FileName unless it exists and states
// version 318 or later. A file it replaces that is not empty is first kept
// aside beside it; returns the kept copy's path (empty when none was kept).
// Raises EFileError when it cannot write.
[[nodiscard]] std::string EnsureFigureDatabase(const std::string& FileName,
                                               std::string_view EmbeddedDatabase);
