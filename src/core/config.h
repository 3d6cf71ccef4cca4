#pragma once
// The settings store: every user setting of the program in one small XML file
// ("hcconfig.xml" by default), read on first use and written back only by Save:
// new settings, and settings of an older version brought up to this one, reach
// the file at the first Save.
//
// Values live in section elements below the root (config -> section -> key ->
// text); three list names sit directly below the root. Callers pass section and
// key names as they think of them ("generatereport-" + kind, "cbforeground-" +
// rank name); the store turns every character that is not an ASCII letter or
// digit into "_" on every read and write.
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class EConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A window's geometry without any window framework: the ui converts to and from
// its own rectangle and state.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int WindowState = 0;  // 0 normal, 1 minimised, 2 maximised
  bool operator==(const TBounds&) const = default;
};

// What the store needs to know of the game: the highlight defaults and the names
// that colour keys are made of. The game object installs one; the answers below
// are used while none is installed.
class IConfigGameInfo {
 public:
  virtual ~IConfigGameInfo() = default;
  virtual int GetDefaultHighlightMode() const { return 1; }
  virtual std::string GetRankName(int Rank) const { return {}; }
  virtual std::string GetFactionName(int Faction) const { return {}; }
  virtual std::uint32_t GetRankBackground(int Rank) const { return 0xFFFFFF; }
  virtual std::uint32_t GetRankForeground(int Rank) const { return 0; }
  virtual std::uint32_t GetFactionBackground(int Faction) const { return 0xFFFFFF; }
  virtual std::uint32_t GetFactionForeground(int Faction) const { return 0; }
};

// Installs the game's answers. The store keeps only a weak reference, so it never
// keeps the game alive; once the game is gone the base answers apply again.
void SetConfigGameInfo(const std::shared_ptr<IConfigGameInfo>& Info);

// Dates are calendar days (no time of day) counted in the local time zone.
std::chrono::sys_days LocalToday();
// "YYYY-MM-DD", the form the settings keep days in.
std::string FormatDate(std::chrono::sys_days Day);

class IConfig {
 public:
  virtual ~IConfig() = default;

  virtual std::string GetDefaultInventory() const = 0;
  virtual void SetDefaultInventory(std::string_view Name) = 0;

  // The key's text; when the section exists but has no such key element, the
  // section's attribute of that name; else empty.
  virtual std::string ReadString(std::string_view Section, std::string_view Key) const = 0;
  // Creates the section and key elements when missing.
  virtual void WriteString(std::string_view Section, std::string_view Key,
                           std::string_view Value) = 0;
  // Decimal, or hexadecimal after "$"; -1 when empty or not a number.
  virtual int ReadInteger(std::string_view Section, std::string_view Key) const = 0;
  virtual void WriteInteger(std::string_view Section, std::string_view Key, int Value) = 0;

  virtual std::string GetLastArmy() const = 0;
  virtual void SetLastArmy(std::string_view Name) = 0;
  virtual std::string GetLastTrade() const = 0;
  virtual void SetLastTrade(std::string_view Name) = 0;

  // True when the file did not exist, could not be read or was reset at this run.
  virtual bool IsFresh() const = 0;
  virtual void SetFresh(bool Fresh) = 0;

  // 0 by faction, 1 by rank; the game's default when nothing valid is stored.
  virtual int GetHighlightMode() const = 0;
  virtual void SetHighlightMode(int Mode) = 0;

  // 0 first click, 1 best click, 2 with close combat, 3 with ranged abilities;
  // 255 when the file holds none.
  virtual std::uint8_t GetStatMode() const = 0;
  virtual void SetStatMode(std::uint8_t Mode) = 0;

  // Stored as "YYYY-MM-DD"; ten days before today when absent or unreadable.
  virtual std::chrono::sys_days GetLastUpdateCheck() const = 0;
  virtual void SetLastUpdateCheck(std::chrono::sys_days Day) = 0;

  virtual bool GetCheckForUpdates() const = 0;
  virtual void SetCheckForUpdates(bool Check) = 0;

  // The stored bounds of the window called `name` (each missing value taken from
  // `current`), kept on a screen of the given size; window state 0 unless a
  // valid one is stored.
  virtual TBounds RestoreBounds(std::string_view Name, const TBounds& Current, int ScreenWidth,
                                int ScreenHeight) const = 0;
  // Raises EConfigError "unnamed form!" for an empty name.
  virtual void SaveBounds(std::string_view Name, const TBounds& Bounds) = 0;

  // Reads the file again, dropping every change since the last Save. A file that
  // cannot be read raises EConfigError and leaves the settings as they were.
  virtual void Reload() = 0;
  // Writes the file; raises EFileError when it cannot.
  virtual void Save() = 0;

  // Highlight colours (0x00BBGGRR) of a faction (mode 0) or rank (mode 1) index;
  // mode -1 means the current highlight mode; other modes give white and black.
  virtual std::uint32_t GetBackground(int Item, int Mode) const = 0;
  virtual std::uint32_t GetForeground(int Item, int Mode) const = 0;

  // When the settings file could not be read at first use it is kept aside and
  // fresh settings are started; this returns, once, a message for the user that
  // names the kept copy. Empty when nothing happened.
  virtual std::string TakeRecoveryNotice() = 0;

  virtual std::string GetFileName() const = 0;
};

// Opens the settings file `FileName` (named by its full path from then on). Raises
// EFileReadError when the file is there but cannot be read, and EFileError when
// a damaged file cannot be kept aside; writes nothing else.
std::shared_ptr<IConfig> NewConfig(const std::string& FileName);

// The process-wide store, opened on the first call.
std::shared_ptr<IConfig> GetConfig();

// The file the next GetConfig opens ("hcconfig.xml", resolved against the current
// folder, unless set before first use).
void SetConfigFileName(const std::string& FileName);
std::string GetConfigFileName();

// Drops the process-wide store so that the next GetConfig opens the file again;
// for tests that each want their own settings file.
void ResetConfigForTests();
