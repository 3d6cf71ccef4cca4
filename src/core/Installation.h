#pragma once
// The program installs itself: a folder that holds no figure database marks a copy that is
// not installed yet. Installing copies the running executable into a folder of the player's
// choosing, leaves an empty database file there as the marker, and adds the program to the
// applications menu (and, when asked, to the desktop) as freedesktop .desktop entries.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgramLocation.h"

// The file whose presence marks an installed program folder.
inline constexpr char InstalledMarkerName[] = "hcfigdata.xml";
// The installed executable's fixed name.
#ifdef _WIN32
inline constexpr char InstalledExecutableName[] = "TavrolanHC.exe";
#else
inline constexpr char InstalledExecutableName[] = "TavrolanHC";
#endif
// The menu and desktop entry's file name. The package's system-wide entry has the same name,
// so the player's own entry takes its place in the menu once the program is installed.
inline constexpr char DesktopEntryFileName[] = "tavrolan.desktop";
// The program's icon beside the installed executable.
inline constexpr char InstalledIconName[] = "tavrolan.png";
// The icon's name in the icon theme, where the package puts it.
inline constexpr char ThemeIconName[] = "tavrolan";
// The name the menu and the desktop show.
inline constexpr char ShortcutName[] = "Tavrolan - Hero Clix";

// True when the folder holds the marker file.
bool IsInstalledFolder(const std::filesystem::path& Folder);

// The default destination: a "Tavrolan" folder in the home folder (empty when there is none).
std::filesystem::path DefaultInstallFolder(std::string_view HomeFolder);

struct TInstallRequest {
  std::filesystem::path Destination;
  std::filesystem::path RunningExecutable;
  // The icon's bytes (a PNG picture); none written when empty.
  std::string IconBytes;
  // Where the entries go; an empty ApplicationsFolder means the folders could not be located.
  std::filesystem::path ApplicationsFolder;
  std::filesystem::path DesktopFolder;
  bool DesktopShortcut = false;
  // The program runs from a system location (a package): nothing is copied, the folder is
  // remembered in the player's settings file, the menu keeps the package's own entry (an
  // entry an earlier version wrote for its copy goes) and a desktop entry starts the running
  // executable.
  bool SystemLocation = false;
  TPlayerFolders Player;
};

struct TInstallResult {
  // False when the folder, the executable or the marker could not be made: nothing to launch,
  // and the wizard stays open. Errors then holds the one message.
  bool Installed = false;
  // False when the running executable is already the target (installing over itself), and
  // always for a program in a system location, whose target is the running executable.
  bool Copied = false;
  std::filesystem::path Target;
  // What went wrong, one message per failure, in the order it happened. Failed shortcuts do
  // not stop the installation.
  std::vector<std::string> Errors;
};

TInstallResult Install(const TInstallRequest& Request);

// The text of the .desktop entry that starts Executable in its own folder.
std::string DesktopEntryText(const std::filesystem::path& Executable,
                             const std::filesystem::path& Icon);

// The program the Exec line of a .desktop entry starts (its first argument, unquoted and
// unescaped); empty when the text has none.
std::filesystem::path DesktopEntryProgram(std::string_view EntryText);

// An entry an earlier version's wizard wrote starts a copy of the program ("TavrolanHC").
// For a program in a system location, the menu's such entry goes, so that the package's own
// entry takes its place, and the desktop's is written anew to start Executable. Answers one
// message per failure.
std::vector<std::string> RetireOldCopyEntries(const std::filesystem::path& ApplicationsFolder,
                                              const std::filesystem::path& DesktopFolder,
                                              const std::filesystem::path& Executable);

// A program in a system location starts on Folder, an installed folder: the folder is
// remembered when the player's settings file names none yet (it may have been found through
// an earlier version's menu entry), and the entries that start an old copy are retired.
// Answers one message per failure.
std::vector<std::string> AdoptProgramFolder(const TPlayerFolders& Player,
                                            const std::filesystem::path& Folder,
                                            const std::filesystem::path& DesktopFolder,
                                            const std::filesystem::path& Executable);

// The message when the menu and desktop folders cannot be located.
inline constexpr char NoShellFoldersText[] =
    "The program has been installed, but shortcuts could not be created because the menu and "
    "desktop folders could not be located";
