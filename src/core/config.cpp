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

constexpr const char* CurrentVersion = "7";

// Sections whose layout changed in the current version; an older file loses them
// and gets the panel defaults back.
constexpr const char* ResetSections[] = {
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
  static TConfigState Instance;
  return Instance;
}

std::shared_ptr<const IConfigGameInfo> GameInfo() {
  static const IConfigGameInfo Base;
  if (auto Info = State().GameInfo.lock()) return Info;
  return {std::shared_ptr<void>{}, &Base};
}

std::string Sanitise(std::string_view Name) {
  std::string S(Name);
  for (char& C : S) {
    const bool Keep = (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
    if (!Keep) C = '_';
  }
  return S;
}

// Decimal, or hexadecimal after "$" (the descriptor's colour form) or "0x". Hex
// values fill 32 bits and wrap, so "$FFFFFFFF" is -1 as the old files meant it.
std::optional<int> ParseInteger(std::string_view S) {
  bool Negative = false;
  if (!S.empty() && (S.front() == '-' || S.front() == '+')) {
    Negative = S.front() == '-';
    S.remove_prefix(1);
  }
  int Base = 10;
  if (!S.empty() && S.front() == '$') {
    Base = 16;
    S.remove_prefix(1);
  } else if (S.size() > 1 && S[0] == '0' && (S[1] == 'x' || S[1] == 'X')) {
    Base = 16;
    S.remove_prefix(2);
  }
  if (S.empty()) return std::nullopt;
  std::uint64_t V = 0;
  const auto [End, Ec] = std::from_chars(S.data(), S.data() + S.size(), V, Base);
  if (Ec != std::errc() || End != S.data() + S.size()) return std::nullopt;
  if (Base == 16) {
    if (V > 0xFFFFFFFFu) return std::nullopt;
    const auto Bits = static_cast<std::uint32_t>(V);
    return static_cast<std::int32_t>(Negative ? 0u - Bits : Bits);
  }
  if (V > (Negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<int>(Negative ? -static_cast<std::int64_t>(V) : static_cast<std::int64_t>(V));
}

}  // namespace

// Dates are written as ISO "YYYY-MM-DD": the same in every locale, so a file
// moved between machines or users still reads, and it sorts as text.
std::string FormatDate(std::chrono::sys_days Day) {
  const std::chrono::year_month_day Ymd(Day);
  char Buf[32];
  std::snprintf(Buf, sizeof Buf, "%04d-%02u-%02u", static_cast<int>(Ymd.year()),
                static_cast<unsigned>(Ymd.month()), static_cast<unsigned>(Ymd.day()));
  return Buf;
}

namespace {

std::optional<std::chrono::sys_days> ParseDate(std::string_view S) {
  if (S.size() != 10 || S[4] != '-' || S[7] != '-') return std::nullopt;
  auto Number = [&](std::size_t Pos, std::size_t Len) -> std::optional<unsigned> {
    unsigned V = 0;
    const char* First = S.data() + Pos;
    const auto [End, Ec] = std::from_chars(First, First + Len, V);
    if (Ec != std::errc() || End != First + Len) return std::nullopt;
    return V;
  };
  const auto Y = Number(0, 4), M = Number(5, 2), D = Number(8, 2);
  if (!Y || !M || !D) return std::nullopt;
  const std::chrono::year_month_day Ymd{std::chrono::year(static_cast<int>(*Y)),
                                        std::chrono::month(*M), std::chrono::day(*D)};
  if (!Ymd.ok()) return std::nullopt;
  return std::chrono::sys_days(Ymd);
}

std::unique_ptr<TXmlElement> DefaultDocument() {
  auto Root = std::make_unique<TXmlElement>("config");
  Root->AddChild("defaultinventory").SetText("myinventory.xml");
  Root->AddChild("lastarmy").SetText("myarmy.xml");
  return Root;
}

// Raises EXmlError when the bytes are not a settings document at all.
std::unique_ptr<TXmlElement> ParseSettings(std::string_view Bytes, bool& ContentAfterRoot) {
  auto Root = XmlParse(Bytes, ContentAfterRoot);
  if (!Root || Root->Name() != "config")
    throw EXmlError("the file does not hold settings (its root element is not \"config\")");
  return Root;
}

// Messages name the file by its full path: "hcconfig.xml" alone does not say which folder's.
std::string FullPath(const std::string& FileName) {
  std::error_code Ec;
  const std::filesystem::path Absolute = std::filesystem::absolute(FileName, Ec);
  return Ec ? FileName : Absolute.lexically_normal().string();
}

class TConfig final : public IConfig {
 public:
  // A file that is there but cannot be read raises EFileReadError: fresh settings in its
  // place would be saved over it.
  explicit TConfig(const std::string& FileName) : FFileName(FullPath(FileName)) {
    bool Fresh = true;
    if (FileIsPresent(FFileName)) {
      const std::string Bytes = ReadFileBytes(FFileName);
      try {
        bool ContentAfterRoot = false;
        FDocument = ParseSettings(Bytes, ContentAfterRoot);
        Fresh = false;
        // A stray closing tag ends the settings early; the next save would
        // lose everything after it.
        if (ContentAfterRoot) {
          const std::string Kept = KeepCopyAside(
              FFileName, Bytes, "damaged", std::filesystem::path(FFileName).extension().string());
          FRecoveryNotice = "The settings file \"" + FFileName +
                            "\" holds more after the end of its settings, which the program "
                            "cannot read. It was kept as \"" +
                            Kept + "\" and the program goes on with the settings before it.";
        }
      } catch (const EXmlError& E) {
        // A damaged file must not stop every start of the program, nor be
        // overwritten by the fresh settings: keep a copy and tell the user once.
        const std::string Kept = KeepCopyAside(
            FFileName, Bytes, "damaged", std::filesystem::path(FFileName).extension().string());
        FRecoveryNotice = "The settings file \"" + FFileName + "\" could not be read (" + E.what() +
                          "). It was kept as \"" + Kept +
                          "\" and the program starts with fresh settings.";
      }
    }
    if (!FDocument) FDocument = DefaultDocument();
    // New, reset or upgraded settings reach the file at the first Save, which comes only
    // once a command or the program's start has done its work: one that fails writes nothing.
    if (FDocument->ReadProperty("version") != CurrentVersion) {
      ResetToCurrentVersion();
      Fresh = true;
    }
    // An absent value (-1) is cached as 255, a mode the figures treat as best
    // click without bonuses.
    FStatMode = static_cast<std::uint8_t>(ReadInteger("main", "stattype"));
    FFresh = Fresh;
  }

  std::string GetDefaultInventory() const override { return RootText("defaultinventory"); }
  void SetDefaultInventory(std::string_view Name) override {
    SetRootText("defaultinventory", Name);
  }
  std::string GetLastArmy() const override { return RootText("lastarmy"); }
  void SetLastArmy(std::string_view Name) override { SetRootText("lastarmy", Name); }
  std::string GetLastTrade() const override { return RootText("lasttrade"); }
  void SetLastTrade(std::string_view Name) override { SetRootText("lasttrade", Name); }

  std::string ReadString(std::string_view Section, std::string_view Key) const override {
    const TXmlElement* S = FDocument->FindChild(Sanitise(Section));
    return S ? S->ReadProperty(Sanitise(Key)) : std::string();
  }

  void WriteString(std::string_view Section, std::string_view Key,
                   std::string_view Value) override {
    TXmlElement& S = FindOrAdd(*FDocument, Sanitise(Section));
    FindOrAdd(S, Sanitise(Key)).SetText(Value);
  }

  int ReadInteger(std::string_view Section, std::string_view Key) const override {
    return ParseInteger(ReadString(Section, Key)).value_or(-1);
  }

  void WriteInteger(std::string_view Section, std::string_view Key, int Value) override {
    WriteString(Section, Key, std::to_string(Value));
  }

  bool IsFresh() const override { return FFresh; }
  void SetFresh(bool Fresh) override { FFresh = Fresh; }

  int GetHighlightMode() const override {
    const int Mode = ReadInteger("preferences", "highlightby");
    return Mode == -1 ? GameInfo()->GetDefaultHighlightMode() : Mode;
  }
  void SetHighlightMode(int Mode) override { WriteInteger("preferences", "highlightby", Mode); }

  std::uint8_t GetStatMode() const override { return FStatMode; }
  void SetStatMode(std::uint8_t Mode) override {
    FStatMode = Mode;
    WriteInteger("main", "stattype", Mode);
  }

  std::chrono::sys_days GetLastUpdateCheck() const override {
    if (auto Day = ParseDate(ReadString("main", "lastupdatecheck"))) return *Day;
    return LocalToday() - std::chrono::days(10);
  }
  void SetLastUpdateCheck(std::chrono::sys_days Day) override {
    WriteString("main", "lastupdatecheck", FormatDate(Day));
  }

  bool GetCheckForUpdates() const override { return ReadInteger("main", "checkforupdates") > 0; }
  void SetCheckForUpdates(bool Check) override {
    WriteInteger("main", "checkforupdates", Check ? 1 : 0);
  }

  TBounds RestoreBounds(std::string_view Name, const TBounds& Current, int ScreenWidth,
                        int ScreenHeight) const override {
    auto Read = [&](std::string_view Key, int Fallback) -> std::int64_t {
      return ParseInteger(ReadString(Name, Key)).value_or(Fallback);
    };
    // 64-bit arithmetic and non-negative sizes: a damaged file may hold any
    // number, and the sums below must neither overflow nor yield a negative size.
    auto Fit = [](std::int64_t& Pos, std::int64_t& Size, std::int64_t Screen) {
      Screen = std::max<std::int64_t>(0, Screen);
      Pos = std::max<std::int64_t>(0, Pos);
      Size = std::clamp<std::int64_t>(Size, 0, Screen);
      if (Screen < Pos + Size) Pos = Screen - Size;
    };
    std::int64_t Left = Read("LEFT", Current.Left), Width = Read("WIDTH", Current.Width);
    std::int64_t Top = Read("TOP", Current.Top), Height = Read("HEIGHT", Current.Height);
    Fit(Left, Width, ScreenWidth);
    Fit(Top, Height, ScreenHeight);
    const int State = ParseInteger(ReadString(Name, "WINDOWSTATE")).value_or(0);
    return TBounds{static_cast<int>(Left), static_cast<int>(Top), static_cast<int>(Width),
                   static_cast<int>(Height), State >= 0 && State <= 2 ? State : 0};
  }

  void SaveBounds(std::string_view Name, const TBounds& Bounds) override {
    if (Name.empty()) throw EConfigError("unnamed form!");
    WriteInteger(Name, "LEFT", Bounds.Left);
    WriteInteger(Name, "WIDTH", Bounds.Width);
    WriteInteger(Name, "TOP", Bounds.Top);
    WriteInteger(Name, "HEIGHT", Bounds.Height);
    WriteInteger(Name, "WINDOWSTATE", Bounds.WindowState);
  }

  void Reload() override {
    try {
      if (!FileIsPresent(FFileName)) {
        FDocument = DefaultDocument();
        return;
      }
      bool ContentAfterRoot = false;
      FDocument = ParseSettings(ReadFileBytes(FFileName), ContentAfterRoot);
    } catch (const std::exception& E) {
      throw EConfigError("Cannot read the settings file \"" + FFileName + "\": " + E.what());
    }
  }

  void Save() override {
    const std::string Folder = std::filesystem::path(FFileName).parent_path().string();
    RemoveStaleTemporaryFiles(Folder.empty() ? "." : Folder);
    WriteFileAtomic(FFileName, XmlWrite(*FDocument));
  }

  std::uint32_t GetBackground(int Item, int Mode) const override {
    return Colour(Item, Mode, "cbbackground-", true);
  }
  std::uint32_t GetForeground(int Item, int Mode) const override {
    return Colour(Item, Mode, "cbforeground-", false);
  }

  std::string TakeRecoveryNotice() override { return std::exchange(FRecoveryNotice, {}); }

  std::string GetFileName() const override { return FFileName; }

 private:
  static TXmlElement& FindOrAdd(TXmlElement& Parent, const std::string& Name) {
    if (TXmlElement* E = Parent.FindChild(Name)) return *E;
    return Parent.AddChild(Name);
  }

  std::string RootText(std::string_view Name) const {
    const TXmlElement* E = FDocument->FindChild(Name);
    return E ? std::string(E->Text()) : std::string();
  }
  void SetRootText(const char* Name, std::string_view Value) {
    FindOrAdd(*FDocument, Name).SetText(Value);
  }

  void ResetToCurrentVersion() {
    for (const char* Name : ResetSections)
      while (const TXmlElement* S = FDocument->FindChild(Name)) FDocument->RemoveChild(S);
    FDocument->SetAttribute("version", CurrentVersion);
    // The version may also sit in a child element, which is read first; left
    // alone it would reset the settings at every start.
    if (TXmlElement* V = FDocument->FindChild("version")) V->SetText(CurrentVersion);
    WriteString("masterlistview", "filterpanelstatus", "<");
    WriteString("inventorylistview", "filterpanelstatus", "<");
    WriteString("armylistview", "filterpanelstatus", ">");
    WriteString("masterlistview", "statpanelstatus", "<");
    WriteString("inventorylistview", "statpanelstatus", "<");
    WriteString("armylistview", "statpanelstatus", ">");
    WriteString("main", "stattype", "1");
    WriteString("main", "checkforupdates", "1");
  }

  std::uint32_t Colour(int Item, int Mode, const char* KeyPrefix, bool Background) const {
    if (Mode == -1) Mode = GetHighlightMode();
    if (Mode != 0 && Mode != 1) return Background ? 0xFFFFFF : 0;
    const auto Info = GameInfo();
    const bool ByRank = Mode == 1;
    // An entry without a name has no key of its own; it keeps the game's colour.
    const std::string Name = ByRank ? Info->GetRankName(Item) : Info->GetFactionName(Item);
    if (!Name.empty()) {
      const int Stored = ReadInteger("preferences", KeyPrefix + Name);
      if (Stored != -1) return static_cast<std::uint32_t>(Stored);
    }
    if (ByRank) return Background ? Info->GetRankBackground(Item) : Info->GetRankForeground(Item);
    return Background ? Info->GetFactionBackground(Item) : Info->GetFactionForeground(Item);
  }

  std::string FFileName;
  std::unique_ptr<TXmlElement> FDocument;  // the root element `config`
  bool FFresh = false;
  std::uint8_t FStatMode = 255;
  std::string FRecoveryNotice;
};

}  // namespace

void SetConfigGameInfo(const std::shared_ptr<IConfigGameInfo>& Info) { State().GameInfo = Info; }

std::chrono::sys_days LocalToday() {
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&Now, &Local);
#endif
  return std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(Local.tm_year + 1900),
                                                           std::chrono::month(Local.tm_mon + 1),
                                                           std::chrono::day(Local.tm_mday)));
}

std::shared_ptr<IConfig> NewConfig(const std::string& FileName) {
  return std::make_shared<TConfig>(FileName);
}

std::shared_ptr<IConfig> GetConfig() {
  TConfigState& Instance = State();
  if (!Instance.Config) Instance.Config = NewConfig(Instance.FileName);
  return Instance.Config;
}

void SetConfigFileName(const std::string& NewFileName) { State().FileName = NewFileName; }

std::string GetConfigFileName() { return State().FileName; }

void ResetConfigForTests() { State().Config.reset(); }
