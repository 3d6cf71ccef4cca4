/*
 * Lists what a backup holds and makes the daily one. MakeDailyBackup compares the day in the
 * settings with Today, writes the archive, records the day and then thins out old archives;
 * because of that order, a throw while writing leaves the day unrecorded.
 */
#include "lists/ProgramBackup.h"

#include <algorithm>
#include <filesystem>

#include "core/FileUtils.h"
#include "core/config.h"
#include "game/GlobalSingletons.h"

namespace fs = std::filesystem;

namespace {

constexpr char Section[] = "backup";
constexpr char DailyPrefix[] = "tavrolan-";
constexpr char DailySuffix[] = ".zip";

// A folder of the game as a path relative to the program folder.
std::string Relative(const IGame& Game, const std::string& Folder) {
  // Works on the path text alone, so nothing need exist on disk. Trailing slashes and dots are
  // cut, which turns "lists/" into "lists" and the program folder itself, ".", into an empty path.
  std::string Path = fs::path(Folder).lexically_relative(Game.GetProgramFolder()).generic_string();
  while (!Path.empty() && (Path.back() == '/' || Path.back() == '.')) Path.pop_back();
  return Path;
}

bool IsDailyBackupName(const std::string& Name) {
  // "tavrolan-YYYY-MM-DD.zip"
  const size_t Prefix = sizeof DailyPrefix - 1;
  const size_t Suffix = sizeof DailySuffix - 1;
  // The length test, 9 + 10 + 4 = 23 characters, comes first and keeps the indexing below in
  // range. Files with names of another shape are neither counted nor removed by the clean-up.
  if (Name.size() != Prefix + 10 + Suffix || Name.compare(0, Prefix, DailyPrefix) != 0 ||
      Name.compare(Name.size() - Suffix, Suffix, DailySuffix) != 0)
    return false;
  for (size_t I = 0; I < 10; ++I) {
    const char C = Name[Prefix + I];
    if ((I == 4 || I == 7) ? C != '-' : (C < '0' || C > '9')) return false;
  }
  return true;
}

}  // namespace

std::vector<TBackupArea> ProgramBackupAreas(const IGame& Game, bool Pictures) {
  std::vector<TBackupArea> Areas = {
      {Relative(Game, Game.GetInventoryFolder()), true, "lists", ".bak"},
      {Relative(Game, Game.GetArmyFolder()), true, "lists", ".bak"},
      {Relative(Game, Game.GetTradeFolder()), true, "lists", ".bak"},
      {Game.GetConfigFileName(), false, "settings", ""},
  };
  if (Pictures) {
    // The descriptor names the pictures folder the Windows way ("hcpics\").
    std::string Folder = Game.GetPicturesFolder();
    std::replace(Folder.begin(), Folder.end(), '\\', '/');
    while (!Folder.empty() && Folder.back() == '/') Folder.pop_back();
    if (!Folder.empty()) Areas.push_back({Folder, true, "pictures", ""});
  }
  return Areas;
}

std::string DailyBackupFolder(const IGame& Game) { return Game.GetProgramFolder() + "backups/"; }

int DailyBackupsKept(const IConfig& Config) {
  const int Kept = Config.ReadInteger(Section, "keepdaily");
  // Zero and negative values fall back to 7 as well, so the clean-up does not run with a count
  // below 1.
  return Kept < 1 ? 7 : Kept;
}

std::string MakeDailyBackup(const IGame& Game, IConfig& Config, const std::string& Version,
                            std::chrono::sys_days Today) {
  const std::string Day = FormatDate(Today);
  if (Config.ReadString(Section, "lastdaily") == Day) return {};
  const std::string Folder = DailyBackupFolder(Game);
  std::error_code Ec;
  fs::create_directories(Folder, Ec);
  if (Ec) throw EFileError("Cannot create the folder \"" + Folder + "\": " + Ec.message());
  const std::string Archive = Folder + DailyPrefix + Day + DailySuffix;
  WriteBackup(Game.GetProgramFolder(), ProgramBackupAreas(Game, false), Archive, Version);
  Config.WriteString(Section, "lastdaily", Day);

  std::vector<fs::path> Daily;
  for (const auto& Entry : fs::directory_iterator(Folder, Ec))
    if (IsDailyBackupName(Entry.path().filename().string())) Daily.push_back(Entry.path());
  // The names sort by their day.
  std::sort(Daily.begin(), Daily.end());
  const size_t Kept = static_cast<size_t>(DailyBackupsKept(Config));
  for (size_t I = 0; I + Kept < Daily.size(); ++I) fs::remove(Daily[I], Ec);
  return Archive;
}
