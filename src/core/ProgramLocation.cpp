/*
 * Settles which folder the program works in, from the environment, the running executable's link
 * and two small text files. ChooseProgramFolder consults the player's folders only for a system
 * location, and PlayerProgramFolder then tries the remembered folder, the old copy and the default
 * in that order. An empty path means "not found" and is what sends each step on to the next.
 * RememberProgramFolder writes the line that RememberedProgramFolder looks for, so both depend on
 * the same key.
 */
#include "core/ProgramLocation.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/FileUtils.h"
#include "core/Installation.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view FolderKey = "ProgramFolder=";

// An XDG folder from the environment; a relative one is ignored, as the rules ask.
fs::path XdgFolder(const char* Variable, const fs::path& Fallback) {
  const char* Value = std::getenv(Variable);
  if (Value && *Value && fs::path(Value).is_absolute()) return Value;
  return Fallback;
}

// A file that cannot be opened reads as empty text, so callers treat a missing file like one
// without the entry they want.
std::string ReadSmallFile(const fs::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::ostringstream Out;
  if (In) Out << In.rdbuf();
  return Out.str();
}

}  // namespace

TPlayerFolders TPlayerFolders::FromEnvironment() {
  TPlayerFolders Player;
  const char* Home = std::getenv("HOME");
  // Without a home folder even absolute XDG variables are left unread. Applications and
  // SettingsFile test for the empty paths, since appending to one would give a path relative to
  // the current folder.
  if (!Home || !*Home) return Player;
  Player.Home = Home;
  Player.ConfigHome = XdgFolder("XDG_CONFIG_HOME", Player.Home / ".config");
  Player.DataHome = XdgFolder("XDG_DATA_HOME", Player.Home / ".local" / "share");
  return Player;
}

fs::path TPlayerFolders::Applications() const {
  return DataHome.empty() ? fs::path() : DataHome / "applications";
}

fs::path TPlayerFolders::SettingsFile() const {
  return ConfigHome.empty() ? fs::path() : ConfigHome / "tavrolan" / "tavrolan.conf";
}

fs::path ExecutableFolder() {
  std::error_code Ec;
  const fs::path Exe = fs::read_symlink("/proc/self/exe", Ec);
  return Ec ? fs::current_path(Ec) : Exe.parent_path();
}

bool IsSystemLocation(const fs::path& Folder) {
  const fs::path Absolute = fs::absolute(Folder).lexically_normal();
  // The first element of an absolute path is the root, so the second is the topmost folder:
  // "/usr/bin" gives "usr", while "/opt/usr" gives "opt" and is judged by the write test.
  // Normalizing beforehand resolves "..", so "/opt/../usr/bin" counts as "/usr/bin".
  const auto First = ++Absolute.begin();
  if (First != Absolute.end() && *First == "usr") return true;
  // Any failure counts, so a folder that does not exist is a system location too.
  return ::access(Absolute.c_str(), W_OK) != 0;
}

fs::path RememberedProgramFolder(const TPlayerFolders& Player) {
  if (Player.SettingsFile().empty()) return {};
  std::istringstream In(ReadSmallFile(Player.SettingsFile()));
  fs::path Folder;
  for (std::string Line; std::getline(In, Line);) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    // The last matching line wins, and a relative value there gives an empty result even if an
    // earlier line was absolute.
    if (Line.rfind(FolderKey, 0) == 0) Folder = Line.substr(FolderKey.size());
  }
  return Folder.is_absolute() ? Folder : fs::path();
}

std::string RememberProgramFolder(const TPlayerFolders& Player, const fs::path& Folder) {
  const fs::path File = Player.SettingsFile();
  if (File.empty()) return "The configuration folder could not be located";
  const std::string Text = fs::absolute(Folder).lexically_normal().string();
  // The settings file is read line by line, so a break inside the path would cut it short when it
  // is read back.
  if (Text.find_first_of("\r\n") != std::string::npos)
    return "A folder whose name holds a line break cannot be remembered";
  std::error_code Ec;
  fs::create_directories(File.parent_path(), Ec);
  if (Ec) return "Unable to create " + File.parent_path().string() + "\r" + Ec.message();
  try {
    WriteFileAtomic(File.string(),
                    "# The folder that holds this player's Tavrolan lists and settings.\n" +
                        std::string(FolderKey) + Text + "\n");
  } catch (const EFileError& E) {
    return E.what();
  }
  return {};
}

fs::path OldCopyFolder(const TPlayerFolders& Player) {
  if (Player.Applications().empty()) return {};
  const fs::path Program =
      DesktopEntryProgram(ReadSmallFile(Player.Applications() / DesktopEntryFileName));
  // With no menu entry to read, the search ends here or at the test below, and the caller goes on
  // to the default folder.
  if (Program.filename() != InstalledExecutableName) return {};
  return IsInstalledFolder(Program.parent_path()) ? Program.parent_path() : fs::path();
}

fs::path PlayerProgramFolder(const TPlayerFolders& Player) {
  if (fs::path Folder = RememberedProgramFolder(Player); !Folder.empty()) return Folder;
  if (fs::path Folder = OldCopyFolder(Player); !Folder.empty()) return Folder;
  return DefaultInstallFolder(Player.Home.string());
}

fs::path ChooseProgramFolder(const fs::path& ExecutableFolder, bool SystemLocation,
                             const TPlayerFolders& Player) {
  if (!SystemLocation) return ExecutableFolder;
  const fs::path Folder = PlayerProgramFolder(Player);
  return Folder.empty() ? ExecutableFolder : Folder;
}
