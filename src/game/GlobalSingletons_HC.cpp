#include "game/GlobalSingletons_HC.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "core/FileUtils.h"
#include "core/Resources.h"
#include "core/UserPrompts.h"
#include "core/config.h"
#include "game/FigureDef_HC.h"

namespace {

// The settings store asks the game for names and default colours through this;
// it holds only a weak reference, so it never keeps the game alive.
class TGameConfigInfo : public IConfigGameInfo {
 public:
  explicit TGameConfigInfo(const IGame& Game) : FGame(Game) {}
  int GetDefaultHighlightMode() const override { return FGame.GetDefaultHighlightMode(); }
  std::string GetRankName(int Rank) const override {
    return IsRank(Rank) ? FGame.GetRankName(Rank) : std::string();
  }
  std::string GetFactionName(int Faction) const override {
    return IsFaction(Faction) ? FGame.GetFactionName(Faction) : std::string();
  }
  std::uint32_t GetRankBackground(int Rank) const override {
    return IsRank(Rank) ? FGame.GetRankBackground(Rank) : 0xFFFFFF;
  }
  std::uint32_t GetRankForeground(int Rank) const override {
    return IsRank(Rank) ? FGame.GetRankForeground(Rank) : 0;
  }
  std::uint32_t GetFactionBackground(int Faction) const override {
    return IsFaction(Faction) ? FGame.GetFactionBackground(Faction) : 0xFFFFFF;
  }
  std::uint32_t GetFactionForeground(int Faction) const override {
    return IsFaction(Faction) ? FGame.GetFactionForeground(Faction) : 0;
  }

 private:
  bool IsRank(int Rank) const { return Rank >= 0 && Rank < FGame.GetRankCount(); }
  bool IsFaction(int F) const { return F >= 0 && F < FGame.GetFactionCount(); }
  const IGame& FGame;
};

TGameDescriptor LoadDescriptor(const TGameOptions& Options) {
  if (!Options.DescriptorText.empty()) return ReadGameDescriptor(Options.DescriptorText);
  return ReadGameDescriptor(GetResource("TVDATA"));
}

std::filesystem::path ResolveProgramFolder(const TGameOptions& Options) {
  return std::filesystem::path(Options.ProgramFolder.empty() ? ProgramFolder()
                                                             : Options.ProgramFolder);
}

// A folder path as text with exactly one trailing separator.
std::string WithSeparator(const std::filesystem::path& Folder) {
  std::string S = (Folder / "").string();
  return S;
}

std::string FirstLineOf(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  if (!In) throw EFileError("Cannot read the figure database file " + FileName);
  std::string Line;
  std::getline(In, Line);
  // A read that failed is no first line: the database would be taken for one without a
  // version and replaced.
  if (In.bad()) throw EFileReadError("Cannot read the figure database file " + FileName);
  return Line;
}

}  // namespace

int ReadDatabaseVersion(std::string_view Text) {
  size_t End = Text.find_first_of("\r\n");
  std::string_view Line = Text.substr(0, End);
  constexpr std::string_view Marker = "ver=\"";
  size_t At = Line.find(Marker);
  if (At == std::string_view::npos) return -1;
  size_t Start = At + Marker.size(), Pos = Start;
  long long Version = 0;
  while (Pos < Line.size() && Line[Pos] >= '0' && Line[Pos] <= '9') {
    // A run of digits too long for a version still states a new enough database.
    Version = std::min<long long>(Version * 10 + (Line[Pos] - '0'), 1000000000);
    ++Pos;
  }
  if (Pos == Start) return -1;
  return static_cast<int>(Version);
}

std::string EnsureFigureDatabase(const std::string& FileName, std::string_view EmbeddedDatabase) {
  // Only a database that is not there at all is made anew; one that cannot be looked at
  // stops the start (FileIsPresent raises, naming it).
  if (!FileIsPresent(FileName)) {
    WriteFileAtomic(FileName, EmbeddedDatabase);
    return {};
  }
  if (ReadDatabaseVersion(FirstLineOf(FileName)) >= TGame::DatabaseVersionThreshold) return {};
  // A database that only lost its version may hold figures the embedded one
  // lacks, and the lists count them; the installation's empty marker holds nothing.
  std::string Kept;
  std::error_code Ec;
  if (std::filesystem::file_size(FileName, Ec) > 0 && !Ec) Kept = KeepAside(FileName);
  WriteFileAtomic(FileName, EmbeddedDatabase);
  return Kept;
}

TGame::TGame(const TGameOptions& Options)
    : TGameBase(LoadDescriptor(Options)), FProgramFolder(ResolveProgramFolder(Options)) {
  for (const char* Folder : {"Teams", "HCInventories", "HCTrades"}) {
    std::error_code Ec;
    std::filesystem::create_directories(FProgramFolder / Folder, Ec);
    if (Ec)
      throw EFileError("Cannot create the folder " + (FProgramFolder / Folder).string() + ": " +
                       Ec.message());
  }
  if (FDescriptor.MasterXml.empty())
    throw std::runtime_error("The game descriptor names no figure database file");
  const std::string Kept = EnsureFigureDatabase(
      GetMasterFilePath(), Options.DatabaseText.empty() ? GetResource("HRCLXML")
                                                        : std::string_view(Options.DatabaseText));
  if (!Kept.empty())
    UserPrompts().TellUser("The figure database file \"" + GetMasterFilePath() +
                           "\" states no version of " + std::to_string(DatabaseVersionThreshold) +
                           " or later, so the program's own database replaced it. The old file "
                           "was kept as \"" +
                           Kept + "\".");
  FConfigInfo = std::make_shared<TGameConfigInfo>(*this);
  SetConfigGameInfo(FConfigInfo);
  if (Options.Lists) FLists = Options.Lists(*this);
}

// The lists go before the rest of the game: closing a list may still ask the game.
TGame::~TGame() { FLists.reset(); }

IGameLists& TGame::Lists() const {
  if (!FLists) throw std::logic_error("The game was created without its lists");
  return *FLists;
}

TFigListMaster& TGame::GetMaster() { return Lists().GetMaster(); }
TFigListInventory& TGame::GetInventory() { return Lists().GetInventory(); }
TFigListArmy& TGame::GetArmy() { return Lists().GetArmy(); }
TFigListTrade& TGame::GetTrade() { return Lists().GetTrade(); }
void TGame::OpenArmy(const std::string& Name) { Lists().OpenArmy(Name); }
void TGame::OpenInventory(const std::string& Name) { Lists().OpenInventory(Name); }
void TGame::OpenTrade(const std::string& Name) { Lists().OpenTrade(Name); }
void TGame::LoadArmyStats(bool ShowProgress) { Lists().LoadArmyStats(ShowProgress); }
int TGame::GetArmyStatsCount() { return Lists().GetArmyStatsCount(); }
IArmyQuickStatsPtr TGame::GetArmyStats(int Index) { return Lists().GetArmyStats(Index); }
void TGame::UpdateArmyStats() { Lists().UpdateArmyStats(); }
void TGame::DeleteArmy() { Lists().DeleteArmy(); }

std::string TGame::GetTitle() const { return "Tavrolan: HeroClix"; }
std::string TGame::GetConfigFileName() const { return "hcconfig.xml"; }
std::string TGame::GetStartFigureNum() const { return "I150"; }

std::string TGame::GetHistoryFileName() {
  std::filesystem::path Path = FProgramFolder / "history.html";
  std::error_code Ec;
  std::filesystem::remove(Path, Ec);
  if (!std::filesystem::exists(Path, Ec) && !Ec) {
    // The page is a convenience: a failure to write it is not worth a message.
    try {
      if (auto Page = FindResource("history")) WriteFileAtomic(Path.string(), *Page);
    } catch (const std::exception&) {
    }
  }
  return Path.string();
}

int TGame::ShowAbout() { return FShowAbout ? FShowAbout() : 0; }
void TGame::SetShowAboutHandler(std::function<int()> Handler) { FShowAbout = std::move(Handler); }
bool TGame::HasVirtualFigures() const { return true; }
std::string TGame::GetArmyFolder() const { return WithSeparator(FProgramFolder / "Teams"); }
bool TGame::HasArchEnemies() const { return true; }
std::string TGame::GetGameCode() const { return "HC"; }
std::string TGame::GetInventoryFolder() const {
  return WithSeparator(FProgramFolder / "HCInventories");
}
std::string TGame::GetTradeFolder() const { return WithSeparator(FProgramFolder / "HCTrades"); }
int TGame::GetDefaultHighlightMode() const { return 1; }

IFigurePtr TGame::CreateFigure(const TXmlElement& Node) { return TFigureHC::Create(*this, Node); }

std::string TGame::GetProgramFolder() const { return WithSeparator(FProgramFolder); }

// The database's bare name is resolved against the program folder, which is the
// current folder in the running program; tests give a temporary folder instead.
std::string TGame::GetMasterFilePath() const {
  return (FProgramFolder / FDescriptor.MasterXml).string();
}
