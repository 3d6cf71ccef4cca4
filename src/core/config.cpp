#include "core/config.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>

#include "core/FileUtils.h"
#include "core/XmlDom.h"

namespace {

constexpr const char* kCurrentVersion = "7";

// Sections whose layout changed in the current version; an older file loses them
// and gets the panel defaults back.
constexpr const char* kResetSections[] = {
    "masterlistview",      "inventorylistview",     "armylistview",
    "tradelistview",       "generatereport_master", "generatereport_inventory",
    "generatereport_army", "generatereport_trade",
};

struct TConfigState {
  std::shared_ptr<IConfig> Config;
  std::string FileName = "hcconfig.xml";
  std::weak_ptr<IConfigGameInfo> GameInfo;
};

TConfigState& State() {
  static TConfigState state;
  return state;
}

std::shared_ptr<const IConfigGameInfo> GameInfo() {
  static const IConfigGameInfo base;
  if (auto info = State().GameInfo.lock()) return info;
  return {std::shared_ptr<void>{}, &base};
}

std::string Sanitise(std::string_view name) {
  std::string s(name);
  for (char& c : s) {
    const bool keep = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!keep) c = '_';
  }
  return s;
}

// Decimal, or hexadecimal after "$" (the descriptor's colour form) or "0x". Hex
// values fill 32 bits and wrap, so "$FFFFFFFF" is -1 as the old files meant it.
std::optional<int> ParseInteger(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (base == 16) {
    if (v > 0xFFFFFFFFu) return std::nullopt;
    const auto bits = static_cast<std::uint32_t>(v);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }
  if (v > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<int>(negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v));
}

// Dates are written as ISO "YYYY-MM-DD": the same in every locale, so a file
// moved between machines or users still reads, and it sorts as text.
std::string FormatDate(std::chrono::sys_days day) {
  const std::chrono::year_month_day ymd(day);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return buf;
}

std::optional<std::chrono::sys_days> ParseDate(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  auto number = [&](std::size_t pos, std::size_t len) -> std::optional<unsigned> {
    unsigned v = 0;
    const char* first = s.data() + pos;
    const auto [end, ec] = std::from_chars(first, first + len, v);
    if (ec != std::errc() || end != first + len) return std::nullopt;
    return v;
  };
  const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year(static_cast<int>(*y)),
                                        std::chrono::month(*m), std::chrono::day(*d)};
  if (!ymd.ok()) return std::nullopt;
  return std::chrono::sys_days(ymd);
}

std::unique_ptr<TXmlElement> DefaultDocument() {
  auto root = std::make_unique<TXmlElement>("config");
  root->AddChild("defaultinventory").SetText("myinventory.xml");
  root->AddChild("lastarmy").SetText("myarmy.xml");
  return root;
}

// Raises EXmlError when the file is not a settings document at all.
std::unique_ptr<TXmlElement> ParseSettingsFile(const std::string& fileName,
                                               bool& contentAfterRoot) {
  std::string bytes;
  try {
    bytes = ReadFileBytes(fileName);
  } catch (const EFileError& e) {
    throw EXmlError(e.what());
  }
  auto root = XmlParse(bytes, contentAfterRoot);
  if (!root || root->Name() != "config")
    throw EXmlError("the file does not hold settings (its root element is not \"config\")");
  return root;
}

class TConfig final : public IConfig {
 public:
  explicit TConfig(const std::string& fileName) : FFileName(fileName) {
    bool fresh = true;
    if (FileExists(FFileName)) {
      try {
        bool contentAfterRoot = false;
        FDocument = ParseSettingsFile(FFileName, contentAfterRoot);
        fresh = false;
        // A stray closing tag ends the settings early; the next save would
        // lose everything after it.
        if (contentAfterRoot) {
          const std::string kept = KeepAside(FFileName);
          FRecoveryNotice = "The settings file \"" + FFileName +
                            "\" holds more after the end of its settings, which the program "
                            "cannot read. It was kept as \"" +
                            kept + "\" and the program goes on with the settings before it.";
        }
      } catch (const EXmlError& e) {
        // A damaged file must not stop every start of the program, nor be
        // overwritten by the fresh settings: keep a copy and tell the user once.
        const std::string kept = KeepAside(FFileName);
        FRecoveryNotice = "The settings file \"" + FFileName + "\" could not be read (" + e.what() +
                          "). It was kept as \"" + kept +
                          "\" and the program starts with fresh settings.";
      }
    }
    if (!FDocument) FDocument = DefaultDocument();
    if (FDocument->ReadProperty("version") != kCurrentVersion) {
      ResetToCurrentVersion();
      Save();
      fresh = true;
    }
    // An absent value (-1) is cached as 255, a mode the figures treat as best
    // click without bonuses.
    FStatMode = static_cast<std::uint8_t>(ReadInteger("main", "stattype"));
    FFresh = fresh;
  }

  std::string GetDefaultInventory() const override { return RootText("defaultinventory"); }
  void SetDefaultInventory(std::string_view name) override {
    SetRootText("defaultinventory", name);
  }
  std::string GetLastArmy() const override { return RootText("lastarmy"); }
  void SetLastArmy(std::string_view name) override { SetRootText("lastarmy", name); }
  std::string GetLastTrade() const override { return RootText("lasttrade"); }
  void SetLastTrade(std::string_view name) override { SetRootText("lasttrade", name); }

  std::string ReadString(std::string_view section, std::string_view key) const override {
    const TXmlElement* s = FDocument->FindChild(Sanitise(section));
    return s ? s->ReadProperty(Sanitise(key)) : std::string();
  }

  void WriteString(std::string_view section, std::string_view key,
                   std::string_view value) override {
    TXmlElement& s = FindOrAdd(*FDocument, Sanitise(section));
    FindOrAdd(s, Sanitise(key)).SetText(value);
  }

  int ReadInteger(std::string_view section, std::string_view key) const override {
    return ParseInteger(ReadString(section, key)).value_or(-1);
  }

  void WriteInteger(std::string_view section, std::string_view key, int value) override {
    WriteString(section, key, std::to_string(value));
  }

  bool IsFresh() const override { return FFresh; }
  void SetFresh(bool fresh) override { FFresh = fresh; }

  int GetHighlightMode() const override {
    const int mode = ReadInteger("preferences", "highlightby");
    return mode == -1 ? GameInfo()->GetDefaultHighlightMode() : mode;
  }
  void SetHighlightMode(int mode) override { WriteInteger("preferences", "highlightby", mode); }

  std::uint8_t GetStatMode() const override { return FStatMode; }
  void SetStatMode(std::uint8_t mode) override {
    FStatMode = mode;
    WriteInteger("main", "stattype", mode);
  }

  std::chrono::sys_days GetLastUpdateCheck() const override {
    if (auto day = ParseDate(ReadString("main", "lastupdatecheck"))) return *day;
    return LocalToday() - std::chrono::days(10);
  }
  void SetLastUpdateCheck(std::chrono::sys_days day) override {
    WriteString("main", "lastupdatecheck", FormatDate(day));
  }

  bool GetCheckForUpdates() const override { return ReadInteger("main", "checkforupdates") > 0; }
  void SetCheckForUpdates(bool check) override {
    WriteInteger("main", "checkforupdates", check ? 1 : 0);
  }

  TBounds RestoreBounds(std::string_view name, const TBounds& current, int screenWidth,
                        int screenHeight) const override {
    auto read = [&](std::string_view key, int fallback) -> std::int64_t {
      return ParseInteger(ReadString(name, key)).value_or(fallback);
    };
    // 64-bit arithmetic and non-negative sizes: a damaged file may hold any
    // number, and the sums below must neither overflow nor yield a negative size.
    auto fit = [](std::int64_t& pos, std::int64_t& size, std::int64_t screen) {
      screen = std::max<std::int64_t>(0, screen);
      pos = std::max<std::int64_t>(0, pos);
      size = std::clamp<std::int64_t>(size, 0, screen);
      if (screen < pos + size) pos = screen - size;
    };
    std::int64_t left = read("LEFT", current.Left), width = read("WIDTH", current.Width);
    std::int64_t top = read("TOP", current.Top), height = read("HEIGHT", current.Height);
    fit(left, width, screenWidth);
    fit(top, height, screenHeight);
    const int state = ParseInteger(ReadString(name, "WINDOWSTATE")).value_or(0);
    return TBounds{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                   static_cast<int>(height), state >= 0 && state <= 2 ? state : 0};
  }

  void SaveBounds(std::string_view name, const TBounds& bounds) override {
    if (name.empty()) throw EConfigError("unnamed form!");
    WriteInteger(name, "LEFT", bounds.Left);
    WriteInteger(name, "WIDTH", bounds.Width);
    WriteInteger(name, "TOP", bounds.Top);
    WriteInteger(name, "HEIGHT", bounds.Height);
    WriteInteger(name, "WINDOWSTATE", bounds.WindowState);
  }

  void Reload() override {
    if (!FileExists(FFileName)) {
      FDocument = DefaultDocument();
      return;
    }
    try {
      bool contentAfterRoot = false;
      FDocument = ParseSettingsFile(FFileName, contentAfterRoot);
    } catch (const EXmlError& e) {
      throw EConfigError("Cannot read the settings file \"" + FFileName + "\": " + e.what());
    }
  }

  void Save() override {
    const std::string folder = std::filesystem::path(FFileName).parent_path().string();
    RemoveStaleTemporaryFiles(folder.empty() ? "." : folder);
    WriteFileAtomic(FFileName, XmlWrite(*FDocument));
  }

  std::uint32_t GetBackground(int item, int mode) const override {
    return Colour(item, mode, "cbbackground-", true);
  }
  std::uint32_t GetForeground(int item, int mode) const override {
    return Colour(item, mode, "cbforeground-", false);
  }

  std::string TakeRecoveryNotice() override { return std::exchange(FRecoveryNotice, {}); }

  std::string GetFileName() const override { return FFileName; }

 private:
  static TXmlElement& FindOrAdd(TXmlElement& parent, const std::string& name) {
    if (TXmlElement* e = parent.FindChild(name)) return *e;
    return parent.AddChild(name);
  }

  std::string RootText(std::string_view name) const {
    const TXmlElement* e = FDocument->FindChild(name);
    return e ? std::string(e->Text()) : std::string();
  }
  void SetRootText(const char* name, std::string_view value) {
    FindOrAdd(*FDocument, name).SetText(value);
  }

  void ResetToCurrentVersion() {
    for (const char* name : kResetSections)
      while (const TXmlElement* s = FDocument->FindChild(name)) FDocument->RemoveChild(s);
    FDocument->SetAttribute("version", kCurrentVersion);
    // The version may also sit in a child element, which is read first; left
    // alone it would reset the settings at every start.
    if (TXmlElement* v = FDocument->FindChild("version")) v->SetText(kCurrentVersion);
    WriteString("masterlistview", "filterpanelstatus", "<");
    WriteString("inventorylistview", "filterpanelstatus", "<");
    WriteString("armylistview", "filterpanelstatus", ">");
    WriteString("masterlistview", "statpanelstatus", "<");
    WriteString("inventorylistview", "statpanelstatus", "<");
    WriteString("armylistview", "statpanelstatus", ">");
    WriteString("main", "stattype", "1");
    WriteString("main", "checkforupdates", "1");
  }

  std::uint32_t Colour(int item, int mode, const char* keyPrefix, bool background) const {
    if (mode == -1) mode = GetHighlightMode();
    if (mode != 0 && mode != 1) return background ? 0xFFFFFF : 0;
    const auto info = GameInfo();
    const bool byRank = mode == 1;
    // An entry without a name has no key of its own; it keeps the game's colour.
    const std::string name = byRank ? info->GetRankName(item) : info->GetFactionName(item);
    if (!name.empty()) {
      const int stored = ReadInteger("preferences", keyPrefix + name);
      if (stored != -1) return static_cast<std::uint32_t>(stored);
    }
    if (byRank) return background ? info->GetRankBackground(item) : info->GetRankForeground(item);
    return background ? info->GetFactionBackground(item) : info->GetFactionForeground(item);
  }

  std::string FFileName;
  std::unique_ptr<TXmlElement> FDocument;  // the root element `config`
  bool FFresh = false;
  std::uint8_t FStatMode = 255;
  std::string FRecoveryNotice;
};

}  // namespace

void SetConfigGameInfo(const std::shared_ptr<IConfigGameInfo>& info) { State().GameInfo = info; }

std::chrono::sys_days LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(local.tm_year + 1900),
                                                           std::chrono::month(local.tm_mon + 1),
                                                           std::chrono::day(local.tm_mday)));
}

std::shared_ptr<IConfig> NewConfig(const std::string& fileName) {
  return std::make_shared<TConfig>(fileName);
}

std::shared_ptr<IConfig> GetConfig() {
  TConfigState& state = State();
  if (!state.Config) state.Config = NewConfig(state.FileName);
  return state.Config;
}

void SetConfigFileName(const std::string& fileName) { State().FileName = fileName; }

std::string GetConfigFileName() { return State().FileName; }

void ResetConfigForTests() { State().Config.reset(); }
