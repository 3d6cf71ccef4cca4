#pragma once
// Where the program keeps its folder (settings, lists, figure database). A program that runs
// from a folder of its own (an unpacked copy, a build folder) keeps them beside its
// executable. A program that runs from a system location (a package's /usr/bin, a folder the
// player may not write into) keeps them in the player's data folder instead, chosen once in
// the installation wizard and remembered in the player's configuration folder, so that a
// package upgrade reaches the player without any copy of the executable.
#include <filesystem>
#include <string>
#include <string_view>

// The player's folders after the XDG base directory rules.
struct TPlayerFolders {
  std::filesystem::path Home;
  // $XDG_CONFIG_HOME, else Home/.config.
  std::filesystem::path ConfigHome;
  // $XDG_DATA_HOME, else Home/.local/share; its "applications" folder holds the menu entries.
  std::filesystem::path DataHome;

  // Read from the environment ($HOME, $XDG_CONFIG_HOME, $XDG_DATA_HOME); a relative XDG
  // folder counts as unset, as the rules say. Empty paths when there is no home folder.
  static TPlayerFolders FromEnvironment();
  std::filesystem::path Applications() const;
  // The file that remembers the chosen folder: ConfigHome/tavrolan/tavrolan.conf.
  std::filesystem::path SettingsFile() const;
};

// The folder of the running executable (no trailing separator).
std::filesystem::path ExecutableFolder();

// True when a program in Folder runs from a system location: the player may not write into
// the folder, or it lies in /usr, which belongs to the system whoever runs the program.
bool IsSystemLocation(const std::filesystem::path& Folder);

// The folder a program in a system location uses: the one remembered in the player's
// settings file, else the folder of a copy an earlier version's wizard installed (found
// through the menu entry it wrote), else the default "Tavrolan" in the home folder. Empty
// when there is no home folder.
std::filesystem::path PlayerProgramFolder(const TPlayerFolders& Player);

// The folder a copy an earlier version's wizard installed, found through the menu entry it
// wrote (an entry that starts "TavrolanHC" in a folder that is installed); empty when none.
std::filesystem::path OldCopyFolder(const TPlayerFolders& Player);

// The folder the program uses: ExecutableFolder itself unless it is a system location, then
// the player's (falling back to ExecutableFolder when the player has no home folder).
std::filesystem::path ChooseProgramFolder(const std::filesystem::path& ExecutableFolder,
                                          bool SystemLocation, const TPlayerFolders& Player);

// The folder remembered in the player's settings file; empty when there is none (no file, or
// a file without an absolute folder).
std::filesystem::path RememberedProgramFolder(const TPlayerFolders& Player);

// Writes Folder into the player's settings file. Empty on success, else the message.
std::string RememberProgramFolder(const TPlayerFolders& Player,
                                  const std::filesystem::path& Folder);
