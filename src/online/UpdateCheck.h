#pragma once
// Asking the update server whether a newer release exists. The server keeps a
// small text file per game: its first line the current release, the lines
// after it the notes shown to the player. Any first line other than this
// program's release counts as an update.
#include <chrono>
#include <string>
#include <vector>

class IConfig;
class THttpClient;

// The release this program is; the main window's caption shows it too.
inline constexpr char ProgramRelease[] = "3.18";

inline constexpr const char* CheckingForUpdatesText = "Checking for Updates...";

// The automatic check runs when "checkforupdates" is on and at least one whole
// day lies between the last successful check and Today.
bool AutomaticUpdateCheckDue(const IConfig& Config, std::chrono::sys_days Today);

// The update file of a game ("HC"), the whole address in lower case.
std::string UpdateFileAddress(const std::string& Server, const std::string& GameCode);
// The installer of the new release, the game code as the game gives it.
std::string InstallerAddress(const std::string& Server, const std::string& GameCode);
// The page of the releases, where a player on a system other than Windows gets a new one.
std::string ReleasePageAddress(const std::string& Server);

struct TUpdateCheckResult {
  bool Connected = false;
  bool NewRelease = false;
  // What the dialog's memo shows once the check is over.
  std::vector<std::string> Lines;
};

// Fetches the update file from the "updateserver" setting's server. On an
// answer (a 2xx reply with a body), stores Today as the last check and gives the release notes or
// the current-release line; on a failure (the setting's address refused too), the "Checking" line
// and the failure message, and the last check stays as it was. Cancelling (EHttpCancelled) passes
// through.
TUpdateCheckResult RunUpdateCheck(THttpClient& Client, IConfig& Config, const std::string& GameCode,
                                  std::chrono::sys_days Today);

// The reply read as the dialog shows it.
TUpdateCheckResult ReadUpdateFile(const std::string& Body);
