#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <tuple>
#include <vector>

#include "core/FileUtils.h"
#include "core/XmlDom.h"
#include "core/config.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

constexpr const char* kAbsent = "<absent>";

// The text of config/section/key as the file holds it.
std::string StoredText(const TXmlElement& root, const char* section, const char* key) {
  const TXmlElement* s = root.FindChild(section);
  const TXmlElement* k = s ? s->FindChild(key) : nullptr;
  return k ? std::string(k->Text()) : kAbsent;
}

class TFakeGameInfo : public IConfigGameInfo {
 public:
  int DefaultMode = 1;
  int GetDefaultHighlightMode() const override { return DefaultMode; }
  std::string GetRankName(int rank) const override {
    return std::vector<std::string>{"Standard", "Limited Edition", ""}.at(rank);
  }
  std::string GetFactionName(int faction) const override {
    return std::vector<std::string>{"Ashen Court", "Tide-Walkers"}.at(faction);
  }
  // The descriptor's rank colours.
  std::uint32_t GetRankForeground(int rank) const override {
    return rank == 0 ? 0x009999 : 0x0000CC;
  }
};

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tavrolan-config-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    File = (Dir / "hcconfig.xml").string();
  }
  void TearDown() override {
    SetConfigGameInfo(nullptr);
    SetConfigFileName("hcconfig.xml");
    ResetConfigForTests();
    fs::remove_all(Dir);
  }

  void PutSettings(std::string_view text) { WriteFileAtomic(File, text); }
  void PutFixture(const char* name) {
    PutSettings(ReadFileBytes(std::string(TAVROLAN_TEST_DATA) + "/core/config/" + name));
  }
  std::unique_ptr<TXmlElement> OnDisk() const { return XmlParseFile(File); }

  fs::path Dir;
  std::string File;
};

// ---- first use ---------------------------------------------------------------

struct TFirstUseCase {
  const char* Name;
  std::optional<std::string> Content;  // none: no file
  bool Fresh;
  bool Rewritten;
  bool KeptAside;
};

void PrintTo(const TFirstUseCase& c, std::ostream* os) { *os << c.Name; }

class ConfigFirstUseTest : public ConfigTest,
                           public ::testing::WithParamInterface<TFirstUseCase> {};

TEST_P(ConfigFirstUseTest, DecidesFreshResetsOnceAndKeepsDamagedFiles) {
  const TFirstUseCase& c = GetParam();
  if (c.Content) PutSettings(*c.Content);

  auto config = NewConfig(File);
  EXPECT_EQ(config->IsFresh(), c.Fresh);
  const std::string after = ReadFileBytes(File);
  if (c.Rewritten) {
    auto root = OnDisk();
    EXPECT_EQ(root->GetAttribute("version"), "7");
    EXPECT_EQ(root->ReadProperty("version"), "7");
    EXPECT_EQ(StoredText(*root, "masterlistview", "filterpanelstatus"), "<");
    EXPECT_EQ(StoredText(*root, "main", "checkforupdates"), "1");
  } else {
    EXPECT_EQ(after, *c.Content);
  }

  const std::string notice = config->TakeRecoveryNotice();
  EXPECT_EQ(config->TakeRecoveryNotice(), "") << "the notice is given once";
  const std::string kept = (Dir / "hcconfig.damaged-1.xml").string();
  if (c.KeptAside) {
    EXPECT_NE(notice.find(kept), std::string::npos) << notice;
    EXPECT_EQ(ReadFileBytes(kept), *c.Content);
  } else {
    EXPECT_EQ(notice, "");
    EXPECT_FALSE(FileExists(kept));
  }

  // Whatever the first use wrote is current: the next start neither resets nor
  // rewrites it.
  auto again = NewConfig(File);
  EXPECT_FALSE(again->IsFresh());
  EXPECT_EQ(ReadFileBytes(File), after);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigFirstUseTest,
    ::testing::Values(
        TFirstUseCase{"NoFile", std::nullopt, true, true, false},
        TFirstUseCase{"Current",
                      "<config version=\"7\"><main><stattype>0</stattype></main></config>", false,
                      false, false},
        TFirstUseCase{"OlderVersion", "<config version=\"6\"/>", true, true, false},
        TFirstUseCase{"NoVersion", "<config><main/></config>", true, true, false},
        TFirstUseCase{"VersionElement", "<config><version>6</version></config>", true, true, false},
        TFirstUseCase{"Unclosed", "<config version=\"7\"><main>", true, true, true},
        TFirstUseCase{"Empty", "", true, true, true},
        TFirstUseCase{"Binary", std::string("\x01\x02<\0", 4), true, true, true},
        TFirstUseCase{"NotSettings", "<inventory version=\"7\"/>", true, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ConfigTest, FirstRunWritesTheDefaults) {
  auto config = NewConfig(File);
  auto root = OnDisk();
  EXPECT_EQ(root->Name(), "config");
  EXPECT_EQ(root->FindChild("defaultinventory")->Text(), "myinventory.xml");
  EXPECT_EQ(root->FindChild("lastarmy")->Text(), "myarmy.xml");
  const std::vector<std::tuple<const char*, const char*, const char*>> expected = {
      {"masterlistview", "filterpanelstatus", "<"},
      {"inventorylistview", "filterpanelstatus", "<"},
      {"armylistview", "filterpanelstatus", ">"},
      {"masterlistview", "statpanelstatus", "<"},
      {"inventorylistview", "statpanelstatus", "<"},
      {"armylistview", "statpanelstatus", ">"},
      {"tradelistview", "filterpanelstatus", kAbsent},
      {"main", "stattype", "1"},
      {"main", "checkforupdates", "1"},
  };
  for (const auto& [section, key, value] : expected)
    EXPECT_EQ(StoredText(*root, section, key), value) << section << "/" << key;

  EXPECT_EQ(config->GetDefaultInventory(), "myinventory.xml");
  EXPECT_EQ(config->GetLastArmy(), "myarmy.xml");
  EXPECT_EQ(config->GetLastTrade(), "");
  EXPECT_EQ(config->GetStatMode(), 1);
  EXPECT_TRUE(config->GetCheckForUpdates());
}

TEST_F(ConfigTest, OlderVersionLosesOnlyListViewAndReportSections) {
  PutFixture("hcconfig-v6.xml");
  auto config = NewConfig(File);
  ASSERT_TRUE(config->IsFresh());

  auto root = OnDisk();
  for (const char* gone : {"tradelistview", "generatereport_master", "generatereport_trade"})
    EXPECT_EQ(root->FindChild(gone), nullptr) << gone;
  EXPECT_EQ(StoredText(*root, "masterlistview", "factionmask"), kAbsent);
  EXPECT_EQ(StoredText(*root, "masterlistview", "filterpanelstatus"), "<");
  EXPECT_EQ(StoredText(*root, "inventorylistview", "columns"), kAbsent);
  EXPECT_EQ(StoredText(*root, "armylistview", "statpanelstatus"), ">");
  EXPECT_EQ(StoredText(*root, "main", "stattype"), "1");

  EXPECT_EQ(StoredText(*root, "main", "lastupdatecheck"), "2023-11-02");
  EXPECT_EQ(StoredText(*root, "preferences", "cbbackground_Ashen_Court"), "$00FF00");
  EXPECT_EQ(StoredText(*root, "formTips", "LEFT"), "40");
  EXPECT_EQ(StoredText(*root, "formTips", "SHOWTIPS"), "false");
  EXPECT_EQ(config->GetDefaultInventory(), "Vault of Tarrow.xml");
  EXPECT_EQ(config->GetLastArmy(), "Ember Legion.xml");
  EXPECT_EQ(config->GetLastTrade(), "Spares.xml");
  EXPECT_EQ(config->GetHighlightMode(), 0);
}

TEST_F(ConfigTest, CurrentFileIsReadAsItIs) {
  PutFixture("hcconfig-v7.xml");
  auto config = NewConfig(File);
  EXPECT_EQ(config->GetStatMode(), 255) << "no stored stat mode";
  EXPECT_FALSE(config->GetCheckForUpdates());
  EXPECT_EQ(config->GetLastTrade(), "");

  const std::vector<std::tuple<const char*, const char*, const char*>> reads = {
      {"generatereport-army", "reportformat", "2"},
      {"generatereport-army", "showtips", "-1"},  // the section's attribute
      {"generatereport-army", "showclicks", ""},  // an element wins over the attribute
      {"generatereport-army", "statpanelstatus", ""},
      {"formPreferences", "LEFT", "15"},
      {"nosuchsection", "LEFT", ""},
  };
  for (const auto& [section, key, value] : reads)
    EXPECT_EQ(config->ReadString(section, key), value) << section << "/" << key;
}

TEST_F(ConfigTest, SettingsFileThatCannotBeWrittenFailsFirstUse) {
  EXPECT_THROW(NewConfig((Dir / "missing" / "hcconfig.xml").string()), EFileError);

  auto config = NewConfig(File);
  fs::remove_all(Dir);
  EXPECT_THROW(config->Save(), EFileError);
}

// ---- values ------------------------------------------------------------------

TEST_F(ConfigTest, NamesAreSanitisedOnEveryReadAndWrite) {
  struct TCase {
    const char* Section;
    const char* Key;
    const char* StoredSection;
    const char* StoredKey;
  };
  const TCase cases[] = {
      {"generatereport-master", "showtips", "generatereport_master", "showtips"},
      {"preferences", "cbforeground-Limited Edition", "preferences",
       "cbforeground_Limited_Edition"},
      {"form Tips!", "Tutorial1", "form_Tips_", "Tutorial1"},
      {"main", "\xC4mter.x", "main", "_mter_x"},
  };
  auto config = NewConfig(File);
  for (const TCase& c : cases) {
    const std::string value = std::string("value of ") + c.StoredKey;
    config->WriteString(c.Section, c.Key, value);
    EXPECT_EQ(config->ReadString(c.Section, c.Key), value);
    EXPECT_EQ(config->ReadString(c.StoredSection, c.StoredKey), value);
  }
  config->Save();
  auto root = OnDisk();
  for (const TCase& c : cases)
    EXPECT_EQ(StoredText(*root, c.StoredSection, c.StoredKey),
              std::string("value of ") + c.StoredKey);
}

TEST_F(ConfigTest, ReadIntegerTakesDecimalOrDollarHexElseMinusOne) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"12", 12},
      {"-3", -3},
      {"$00FF00", 0x00FF00},
      {"$ff", 255},
      {"0x10", 16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$FFFFFFFF", -1},
      {"", -1},
      {"abc", -1},
      {"12x", -1},
      {"1 2", -1},
      {"$", -1},
      {"-", -1},
      {"2147483648", -1},
      {"99999999999999999999999", -1},
      {"$100000000", -1},
  };
  auto config = NewConfig(File);
  for (const auto& [text, value] : cases) {
    config->WriteString("numbers", "n", text);
    EXPECT_EQ(config->ReadInteger("numbers", "n"), value) << '"' << text << '"';
  }
  EXPECT_EQ(config->ReadInteger("numbers", "absent"), -1);
  config->WriteInteger("numbers", "n", -42);
  EXPECT_EQ(config->ReadString("numbers", "n"), "-42");
}

TEST_F(ConfigTest, SavedValuesSurviveTheNextStart) {
  {
    auto config = NewConfig(File);
    config->SetDefaultInventory("Ash & <Ember> \"1\".xml");
    config->SetLastArmy("Tide's Edge.xml");
    config->SetLastTrade("Spares.xml");
    config->SetHighlightMode(0);
    config->SetStatMode(3);
    config->SetCheckForUpdates(false);
    config->SetLastUpdateCheck(sys_days(2024y / March / 5));
    config->SaveBounds("formTips", TBounds{10, 20, 300, 200, 2});
    config->WriteString("formScoreCardFiller", "name", "Mara Quill");
    config->Save();
  }
  auto config = NewConfig(File);
  EXPECT_FALSE(config->IsFresh());
  EXPECT_EQ(config->GetDefaultInventory(), "Ash & <Ember> \"1\".xml");
  EXPECT_EQ(config->GetLastArmy(), "Tide's Edge.xml");
  EXPECT_EQ(config->GetLastTrade(), "Spares.xml");
  EXPECT_EQ(config->GetHighlightMode(), 0);
  EXPECT_EQ(config->GetStatMode(), 3);
  EXPECT_FALSE(config->GetCheckForUpdates());
  EXPECT_EQ(config->GetLastUpdateCheck(), sys_days(2024y / March / 5));
  EXPECT_EQ(config->RestoreBounds("formTips", TBounds{}, 1024, 768),
            (TBounds{10, 20, 300, 200, 2}));
  EXPECT_EQ(config->ReadString("formScoreCardFiller", "name"), "Mara Quill");
  EXPECT_EQ(StoredText(*OnDisk(), "main", "lastupdatecheck"), "2024-03-05");
}

TEST_F(ConfigTest, UnreadableUpdateCheckDateIsTenDaysOld) {
  auto config = NewConfig(File);
  const std::vector<std::pair<const char*, std::optional<sys_days>>> cases = {
      {"2024-03-05", sys_days(2024y / March / 5)},
      {"1999-12-31", sys_days(1999y / December / 31)},
      {"", std::nullopt},
      {"05/03/2024", std::nullopt},
      {"2024-02-30", std::nullopt},
      {"2024-3-5", std::nullopt},
      {"2024-03-05 10:00", std::nullopt},
      {"+024-03-05", std::nullopt},
      {"yesterday", std::nullopt},
  };
  for (const auto& [text, day] : cases) {
    config->WriteString("main", "lastupdatecheck", text);
    const sys_days before = LocalToday();
    const sys_days got = config->GetLastUpdateCheck();
    const sys_days after = LocalToday();
    if (day) {
      EXPECT_EQ(got, *day) << text;
    } else {
      EXPECT_TRUE(got == before - days(10) || got == after - days(10)) << text;
    }
  }
}

// ---- window bounds -----------------------------------------------------------

TEST_F(ConfigTest, RestoreBoundsKeepsTheWindowOnTheScreen) {
  struct TCase {
    const char* Left;
    const char* Top;
    const char* Width;
    const char* Height;
    const char* State;
    TBounds Expected;
  };
  // Current bounds {100, 50, 400, 300}, screen 1024 x 768; null: not stored.
  const TCase cases[] = {
      {nullptr, nullptr, nullptr, nullptr, nullptr, {100, 50, 400, 300, 0}},
      {"-20", "-5", nullptr, nullptr, nullptr, {0, 0, 400, 300, 0}},
      {"100", nullptr, "2000", nullptr, nullptr, {0, 50, 1024, 300, 0}},
      {"900", nullptr, "300", nullptr, nullptr, {724, 50, 300, 300, 0}},
      {nullptr, "700", nullptr, "200", nullptr, {100, 568, 400, 200, 0}},
      {nullptr, "10", nullptr, "5000", nullptr, {100, 0, 400, 768, 0}},
      {"abc", "", "$64", nullptr, nullptr, {100, 50, 100, 300, 0}},
      {"2147483647", nullptr, "2147483647", nullptr, nullptr, {0, 50, 1024, 300, 0}},
      {"-2147483648", nullptr, "-50", nullptr, nullptr, {0, 50, 0, 300, 0}},
      {nullptr, nullptr, nullptr, nullptr, "2", {100, 50, 400, 300, 2}},
      {nullptr, nullptr, nullptr, nullptr, "1", {100, 50, 400, 300, 1}},
      {nullptr, nullptr, nullptr, nullptr, "9", {100, 50, 400, 300, 0}},
      {nullptr, nullptr, nullptr, nullptr, "max", {100, 50, 400, 300, 0}},
  };
  int n = 0;
  for (const TCase& c : cases) {
    auto config = NewConfig(File);
    const std::string form = "formCase" + std::to_string(n++);
    const std::pair<const char*, const char*> stored[] = {{"LEFT", c.Left},
                                                          {"TOP", c.Top},
                                                          {"WIDTH", c.Width},
                                                          {"HEIGHT", c.Height},
                                                          {"WINDOWSTATE", c.State}};
    for (const auto& [key, value] : stored)
      if (value) config->WriteString(form, key, value);
    EXPECT_EQ(config->RestoreBounds(form, TBounds{100, 50, 400, 300, 0}, 1024, 768), c.Expected)
        << "case " << n - 1;
  }
}

TEST_F(ConfigTest, SaveBoundsNeedsAFormName) {
  auto config = NewConfig(File);
  try {
    config->SaveBounds("", TBounds{1, 2, 3, 4, 0});
    FAIL() << "an unnamed form was saved";
  } catch (const EConfigError& e) {
    EXPECT_STREQ(e.what(), "unnamed form!");
  }
  config->SaveBounds("formReportWizard", TBounds{-8, -8, 1040, 780, 2});
  EXPECT_EQ(config->ReadString("formReportWizard", "LEFT"), "-8");
  EXPECT_EQ(config->ReadString("formReportWizard", "WINDOWSTATE"), "2");
  EXPECT_EQ(config->RestoreBounds("formReportWizard", TBounds{}, 1024, 768),
            (TBounds{0, 0, 1024, 768, 2}));
}

// ---- highlight colours -------------------------------------------------------

TEST_F(ConfigTest, HighlightColoursComeFromSettingsElseFromTheGame) {
  auto game = std::make_shared<TFakeGameInfo>();
  SetConfigGameInfo(game);
  auto config = NewConfig(File);
  config->WriteString("preferences", "cbforeground-Limited Edition", "$00FF00");
  config->WriteString("preferences", "cbbackground-Ashen Court", "$FFCC00");
  config->WriteString("preferences", "cbforeground-Tide-Walkers", "255");
  config->WriteString("preferences", "cbforeground-", "$123456");  // no entry is named ""

  struct TCase {
    int Item;
    int Mode;
    std::uint32_t Background;
    std::uint32_t Foreground;
  };
  const TCase cases[] = {
      {0, 1, 0xFFFFFF, 0x009999},  // rank without own colour: descriptor colour on white
      {1, 1, 0xFFFFFF, 0x00FF00},
      {2, 1, 0xFFFFFF, 0x0000CC},
      {0, 0, 0xFFCC00, 0},
      {1, 0, 0xFFFFFF, 255},
      {1, 2, 0xFFFFFF, 0},
      {1, -1, 0xFFFFFF, 0x00FF00},  // highlight mode from the game's default (rank)
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(config->GetBackground(c.Item, c.Mode), c.Background) << c.Item << "/" << c.Mode;
    EXPECT_EQ(config->GetForeground(c.Item, c.Mode), c.Foreground) << c.Item << "/" << c.Mode;
  }

  game->DefaultMode = 0;
  EXPECT_EQ(config->GetHighlightMode(), 0);
  EXPECT_EQ(config->GetForeground(1, -1), 255u);
  config->SetHighlightMode(1);
  EXPECT_EQ(config->GetHighlightMode(), 1);
  EXPECT_EQ(config->GetForeground(1, -1), 0x00FF00u);

  // The store does not keep the game alive; without it the base answers apply.
  game.reset();
  config->WriteString("preferences", "highlightby", "");
  EXPECT_EQ(config->GetHighlightMode(), 1);
  EXPECT_EQ(config->GetBackground(1, 1), 0xFFFFFFu);
  EXPECT_EQ(config->GetForeground(1, 1), 0u);
}

// ---- reload and the process-wide store ---------------------------------------

TEST_F(ConfigTest, ReloadDropsUnsavedChangesButNeverTheSettingsOnBadFiles) {
  auto config = NewConfig(File);
  config->SetLastTrade("Saved.xml");
  config->Save();
  config->SetLastTrade("Unsaved.xml");
  config->Reload();
  EXPECT_EQ(config->GetLastTrade(), "Saved.xml");

  config->SetLastTrade("Unsaved.xml");
  PutSettings("<config version=\"7\"><main>");
  EXPECT_THROW(config->Reload(), EConfigError);
  EXPECT_EQ(config->GetLastTrade(), "Unsaved.xml");

  fs::remove(File);
  config->Reload();
  EXPECT_EQ(config->GetLastTrade(), "");
  EXPECT_EQ(config->GetDefaultInventory(), "myinventory.xml");
}

TEST_F(ConfigTest, GetConfigOpensTheNamedFileOnce) {
  EXPECT_EQ(GetConfigFileName(), "hcconfig.xml");
  SetConfigFileName(File);
  ResetConfigForTests();
  auto first = GetConfig();
  EXPECT_EQ(first, GetConfig());
  EXPECT_EQ(first->GetFileName(), File);
  EXPECT_TRUE(FileExists(File));
  EXPECT_TRUE(first->IsFresh());

  first->SetFresh(false);
  ResetConfigForTests();
  auto second = GetConfig();
  EXPECT_NE(first, second);
  EXPECT_FALSE(second->IsFresh()) << "the file written by the first store is current";
}

}  // namespace
