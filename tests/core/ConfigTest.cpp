/*
 * Drives the settings store from outside: a store is opened on a file in a temporary folder,
 * changed through its setters, and then judged by its getters, by the XML on disk or by a second
 * store opened on the same file. Opening a store writes nothing, so a test that wants to look at
 * the file calls Save first. The game info, the settings file name and the shared store belong to
 * the whole process, and the fixture puts them back after a test so that the next one starts
 * clean. Most rules are checked by tables whose rows name the input and the expected answer.
 */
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

// Tells an element that is not there from one that is there but empty, which reads as "".
constexpr const char* Absent = "<absent>";

// The text of config/section/key as the file holds it.
std::string StoredText(const TXmlElement& Root, const char* Section, const char* Key) {
  // A missing section leaves S null and the key is then not looked up, so a missing section and a
  // missing key both give Absent.
  const TXmlElement* S = Root.FindChild(Section);
  const TXmlElement* K = S ? S->FindChild(Key) : nullptr;
  return K ? std::string(K->Text()) : Absent;
}

// A game with three ranks and two factions, handed to the store through SetConfigGameInfo. The
// names are chosen for the colour test, where they become part of a settings key: one has a space,
// one a hyphen, and the last rank has none.
class TFakeGameInfo : public IConfigGameInfo {
 public:
  // Changed by a test while a store is open, to show that the store asks for it anew.
  int DefaultMode = 1;
  int GetDefaultHighlightMode() const override { return DefaultMode; }
  std::string GetRankName(int Rank) const override {
    // at() throws for a rank outside 0 to 2, so a store that asks for one fails the test instead
    // of reading past the end.
    return std::vector<std::string>{"Standard", "Limited Edition", ""}.at(Rank);
  }
  std::string GetFactionName(int Faction) const override {
    return std::vector<std::string>{"Ashen Court", "Tide-Walkers"}.at(Faction);
  }
  // The descriptor's rank colours.
  std::uint32_t GetRankForeground(int Rank) const override {
    // Rank 0 differs from the others, so an answer shows whether the right rank was asked about.
    return Rank == 0 ? 0x009999 : 0x0000CC;
  }
};

// Gives a test a folder of its own and the path of a settings file in it, which does not exist
// until the test or a Save makes it.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so it needs a writable buffer; Pattern holds the real
    // folder name only after the call.
    std::string Pattern = (fs::temp_directory_path() / "tavrolan-config-XXXXXX").string();
    ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
    FDir = Pattern;
    FFile = (FDir / "hcconfig.xml").string();
  }
  void TearDown() override {
    // These three outlive a test. GetConfigOpensTheNamedFileOnce, for one, expects the default
    // file name at its start, whichever test ran before it.
    SetConfigGameInfo(nullptr);
    SetConfigFileName("hcconfig.xml");
    ResetConfigForTests();
    // A test may have removed the folder itself; remove_all takes a missing path as nothing to do.
    fs::remove_all(FDir);
  }

  // Writes behind the back of a store that is already open: that store sees the new text at its
  // next Reload.
  void PutSettings(std::string_view Text) { WriteFileAtomic(FFile, Text); }
  // Copies the fixture into the test's folder, so a Save changes the copy and leaves the test data
  // as it is.
  void PutFixture(const char* Name) {
    PutSettings(ReadFileBytes(std::string(TAVROLAN_TEST_DATA) + "/core/config/" + Name));
  }
  // Parses the file anew on every call, so it shows what was saved and not what a store holds in
  // memory.
  std::unique_ptr<TXmlElement> OnDisk() const { return XmlParseFile(FFile); }

  fs::path FDir;
  std::string FFile;
};

// ---- first use ---------------------------------------------------------------

struct TFirstUseCase {
  const char* Name;
  std::optional<std::string> Content;  // none: no file
  // What IsFresh must answer right after opening, before any Save.
  bool Fresh;
  // Whether the test saves and then expects a version 7 file. A row without Content needs true
  // here, because the test reads the file afterwards and nothing else creates it.
  bool Rewritten;
  // Whether the old bytes must be found again in a copy named damaged-1.
  bool KeptAside;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TFirstUseCase; without it a failure prints the raw bytes of the struct.
void PrintTo(const TFirstUseCase& C, std::ostream* Os) { *Os << C.Name; }

class ConfigFirstUseTest : public ConfigTest,
                           public ::testing::WithParamInterface<TFirstUseCase> {};

TEST_P(ConfigFirstUseTest, DecidesFreshResetsOnceAndKeepsDamagedFiles) {
  const TFirstUseCase& C = GetParam();
  // An empty string is content too: the Empty row makes a file of no bytes, while NoFile makes
  // none.
  if (C.Content) PutSettings(*C.Content);

  auto Config = NewConfig(FFile);
  EXPECT_EQ(Config->IsFresh(), C.Fresh);
  // The first use writes nothing (a command that then fails must leave the file as it
  // was): new, reset and upgraded settings reach the file at the first Save.
  if (C.Content)
    EXPECT_EQ(ReadFileBytes(FFile), *C.Content);
  else
    EXPECT_FALSE(FileExists(FFile));
  if (C.Rewritten) Config->Save();
  const std::string After = ReadFileBytes(FFile);
  if (C.Rewritten) {
    auto Root = OnDisk();
    // Both ways of asking must give 7, also for the VersionElement row, whose file held a version
    // element of 6.
    EXPECT_EQ(Root->GetAttribute("version"), "7");
    EXPECT_EQ(Root->ReadProperty("version"), "7");
    EXPECT_EQ(StoredText(*Root, "masterlistview", "filterpanelstatus"), "<");
    EXPECT_EQ(StoredText(*Root, "main", "checkforupdates"), "1");
  } else {
    EXPECT_EQ(After, *C.Content);
  }

  // Taken after the Save, so the test does not fix whether the copy is made at opening or at
  // saving.
  const std::string Notice = Config->TakeRecoveryNotice();
  EXPECT_EQ(Config->TakeRecoveryNotice(), "") << "the notice is given once";
  // The folder is new, so the first free number is 1.
  const std::string Kept = (FDir / "hcconfig.damaged-1.xml").string();
  if (C.KeptAside) {
    // The notice has to give the full path of the copy, so that the user can find it.
    EXPECT_NE(Notice.find(Kept), std::string::npos) << Notice;
    EXPECT_EQ(ReadFileBytes(Kept), *C.Content);
  } else {
    EXPECT_EQ(Notice, "");
    EXPECT_FALSE(FileExists(Kept));
  }

  // Whatever the first Save wrote is current: the next start neither resets nor
  // rewrites it.
  auto Again = NewConfig(FFile);
  EXPECT_FALSE(Again->IsFresh());
  EXPECT_EQ(ReadFileBytes(FFile), After);
}

// A file that parses as settings but is outdated is reset without a copy; one that does not parse,
// or has another root element, is kept aside first. Binary passes its length of 4 because a string
// built from the bare literal would end before the zero byte. The names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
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

TEST_F(ConfigTest, FirstRunWritesTheDefaultsAtTheFirstSave) {
  auto Config = NewConfig(FFile);
  EXPECT_FALSE(FileExists(FFile));
  Config->Save();
  auto Root = OnDisk();
  EXPECT_EQ(Root->Name(), "config");
  EXPECT_EQ(Root->FindChild("defaultinventory")->Text(), "myinventory.xml");
  EXPECT_EQ(Root->FindChild("lastarmy")->Text(), "myarmy.xml");
  // Compared after parsing, so it does not matter how the file escapes the angle brackets. The
  // tradelistview row shows that this section gets no default panel state.
  const std::vector<std::tuple<const char*, const char*, const char*>> Expected = {
      {"masterlistview", "filterpanelstatus", "<"},
      {"inventorylistview", "filterpanelstatus", "<"},
      {"armylistview", "filterpanelstatus", ">"},
      {"masterlistview", "statpanelstatus", "<"},
      {"inventorylistview", "statpanelstatus", "<"},
      {"armylistview", "statpanelstatus", ">"},
      {"tradelistview", "filterpanelstatus", Absent},
      {"main", "stattype", "1"},
      {"main", "checkforupdates", "1"},
  };
  for (const auto& [Section, Key, Value] : Expected)
    EXPECT_EQ(StoredText(*Root, Section, Key), Value) << Section << "/" << Key;

  // The last trade has no default name and stays empty, unlike the inventory and the army.
  EXPECT_EQ(Config->GetDefaultInventory(), "myinventory.xml");
  EXPECT_EQ(Config->GetLastArmy(), "myarmy.xml");
  EXPECT_EQ(Config->GetLastTrade(), "");
  EXPECT_EQ(Config->GetStatMode(), 1);
  EXPECT_TRUE(Config->GetCheckForUpdates());
}

TEST_F(ConfigTest, OlderVersionLosesOnlyListViewAndReportSections) {
  PutFixture("hcconfig-v6.xml");
  const std::string Older = ReadFileBytes(FFile);
  auto Config = NewConfig(FFile);
  // Without the reset the checks below would mean nothing, so the test stops here.
  ASSERT_TRUE(Config->IsFresh());
  EXPECT_EQ(ReadFileBytes(FFile), Older);  // until the first Save

  Config->Save();
  auto Root = OnDisk();
  // FindChild is given names as the file holds them, hence the underscores; the store's own
  // methods also take the hyphenated form.
  for (const char* Gone : {"tradelistview", "generatereport_master", "generatereport_trade"})
    EXPECT_EQ(Root->FindChild(Gone), nullptr) << Gone;
  // An old value is gone while a default is present: the section was dropped and then filled again
  // from the defaults.
  EXPECT_EQ(StoredText(*Root, "masterlistview", "factionmask"), Absent);
  EXPECT_EQ(StoredText(*Root, "masterlistview", "filterpanelstatus"), "<");
  EXPECT_EQ(StoredText(*Root, "inventorylistview", "columns"), Absent);
  EXPECT_EQ(StoredText(*Root, "armylistview", "statpanelstatus"), ">");
  EXPECT_EQ(StoredText(*Root, "main", "stattype"), "1");

  // From here on the values come from the old file and must have passed through the reset
  // unchanged.
  EXPECT_EQ(StoredText(*Root, "main", "lastupdatecheck"), "2023-11-02");
  EXPECT_EQ(StoredText(*Root, "preferences", "cbbackground_Ashen_Court"), "$00FF00");
  EXPECT_EQ(StoredText(*Root, "formTips", "LEFT"), "40");
  EXPECT_EQ(StoredText(*Root, "formTips", "SHOWTIPS"), "false");
  EXPECT_EQ(Config->GetDefaultInventory(), "Vault of Tarrow.xml");
  EXPECT_EQ(Config->GetLastArmy(), "Ember Legion.xml");
  EXPECT_EQ(Config->GetLastTrade(), "Spares.xml");
  // Must come from the file: with neither a stored mode nor a game the answer would be 1, as the
  // highlight colour test shows.
  EXPECT_EQ(Config->GetHighlightMode(), 0);
}

TEST_F(ConfigTest, CurrentFileIsReadAsItIs) {
  PutFixture("hcconfig-v7.xml");
  auto Config = NewConfig(FFile);
  EXPECT_EQ(Config->GetStatMode(), 255) << "no stored stat mode";
  EXPECT_FALSE(Config->GetCheckForUpdates());
  EXPECT_EQ(Config->GetLastTrade(), "");

  // A section or key that is not there reads as "" and is no error.
  const std::vector<std::tuple<const char*, const char*, const char*>> Reads = {
      {"generatereport-army", "reportformat", "2"},
      {"generatereport-army", "showtips", "-1"},  // the section's attribute
      {"generatereport-army", "showclicks", ""},  // an element wins over the attribute
      {"generatereport-army", "statpanelstatus", ""},
      {"formPreferences", "LEFT", "15"},
      {"nosuchsection", "LEFT", ""},
  };
  for (const auto& [Section, Key, Value] : Reads)
    EXPECT_EQ(Config->ReadString(Section, Key), Value) << Section << "/" << Key;
}

TEST_F(ConfigTest, SettingsFileThatCannotBeWrittenFailsTheSave) {
  const std::string Missing = (FDir / "missing" / "hcconfig.xml").string();
  // Opening succeeds although the folder is missing, since a missing file counts as new; the error
  // is due at Save.
  auto InMissingFolder = NewConfig(Missing);
  try {
    InMissingFolder->Save();
    ADD_FAILURE() << "saved into a missing folder";
  } catch (const EFileError& Error) {
    EXPECT_NE(std::string(Error.what()).find(Missing), std::string::npos) << Error.what();
  }

  auto Config = NewConfig(FFile);
  // Here the folder existed at opening and vanishes before the Save.
  fs::remove_all(FDir);
  EXPECT_THROW(Config->Save(), EFileError);
}

// ---- values ------------------------------------------------------------------

TEST_F(ConfigTest, NamesAreSanitisedOnEveryReadAndWrite) {
  // The names a caller uses, followed by the names the file must hold for them.
  struct TCase {
    const char* Section;
    const char* Key;
    const char* StoredSection;
    const char* StoredKey;
  };
  const TCase Cases[] = {
      {"generatereport-master", "showtips", "generatereport_master", "showtips"},
      {"preferences", "cbforeground-Limited Edition", "preferences",
       "cbforeground_Limited_Edition"},
      {"form Tips!", "Tutorial1", "form_Tips_", "Tutorial1"},
      {"main", "\xC4mter.x", "main", "_mter_x"},
  };
  auto Config = NewConfig(FFile);
  for (const TCase& C : Cases) {
    // Built from the stored key, which differs in every row, so no row can pass by reading another
    // row's value.
    const std::string Value = std::string("value of ") + C.StoredKey;
    Config->WriteString(C.Section, C.Key, Value);
    // Read under both spellings: reading replaces characters just as writing does, and a name
    // already in stored form stays as it is.
    EXPECT_EQ(Config->ReadString(C.Section, C.Key), Value);
    EXPECT_EQ(Config->ReadString(C.StoredSection, C.StoredKey), Value);
  }
  Config->Save();
  auto Root = OnDisk();
  for (const TCase& C : Cases)
    EXPECT_EQ(StoredText(*Root, C.StoredSection, C.StoredKey),
              std::string("value of ") + C.StoredKey);
}

TEST_F(ConfigTest, ReadIntegerTakesDecimalOrDollarHexElseMinusOne) {
  // Dollar hex may fill 32 bits, so $FFFFFFFF gives -1 as a valid value, while $100000000 is one
  // digit too long and gives -1 as a failure. A caller cannot tell the two apart. The smallest int
  // is written as a subtraction because 2147483648 does not fit an int.
  const std::vector<std::pair<const char*, int>> Cases = {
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
  auto Config = NewConfig(FFile);
  for (const auto& [Text, Value] : Cases) {
    // The same key is written again for each text, so a write must replace the value before it.
    Config->WriteString("numbers", "n", Text);
    EXPECT_EQ(Config->ReadInteger("numbers", "n"), Value) << '"' << Text << '"';
  }
  EXPECT_EQ(Config->ReadInteger("numbers", "absent"), -1);
  Config->WriteInteger("numbers", "n", -42);
  EXPECT_EQ(Config->ReadString("numbers", "n"), "-42");
}

TEST_F(ConfigTest, SavedValuesSurviveTheNextStart) {
  {
    // The block ends this store before the next one opens, so the values read below come from the
    // file.
    auto Config = NewConfig(FFile);
    // Holds characters that XML reserves, so it survives only if writing escapes them and reading
    // undoes it.
    Config->SetDefaultInventory("Ash & <Ember> \"1\".xml");
    Config->SetLastArmy("Tide's Edge.xml");
    Config->SetLastTrade("Spares.xml");
    Config->SetHighlightMode(0);
    Config->SetStatMode(3);
    Config->SetCheckForUpdates(false);
    Config->SetLastUpdateCheck(sys_days(2024y / March / 5));
    Config->SaveBounds("formTips", TBounds{10, 20, 300, 200, 2});
    Config->WriteString("formScoreCardFiller", "name", "Mara Quill");
    Config->Save();
  }
  auto Config = NewConfig(FFile);
  EXPECT_FALSE(Config->IsFresh());
  EXPECT_EQ(Config->GetDefaultInventory(), "Ash & <Ember> \"1\".xml");
  EXPECT_EQ(Config->GetLastArmy(), "Tide's Edge.xml");
  EXPECT_EQ(Config->GetLastTrade(), "Spares.xml");
  EXPECT_EQ(Config->GetHighlightMode(), 0);
  EXPECT_EQ(Config->GetStatMode(), 3);
  EXPECT_FALSE(Config->GetCheckForUpdates());
  EXPECT_EQ(Config->GetLastUpdateCheck(), sys_days(2024y / March / 5));
  // The bounds passed in are zeros, so the numbers must come from the file. They fit the screen
  // (10 + 300 is below 1024, 20 + 200 below 768) and return unclamped.
  EXPECT_EQ(Config->RestoreBounds("formTips", TBounds{}, 1024, 768),
            (TBounds{10, 20, 300, 200, 2}));
  EXPECT_EQ(Config->ReadString("formScoreCardFiller", "name"), "Mara Quill");
  EXPECT_EQ(StoredText(*OnDisk(), "main", "lastupdatecheck"), "2024-03-05");
}

// A scorecard name with letters beyond the code page: the file holds their references and the
// byte of the one it has, and the next start reads the same name.
TEST_F(ConfigTest, ANameBeyondTheCodePageSurvivesTheNextStart) {
  const std::string Name = "&#321;ukasz &#937;mega &#1055;&#1105;&#1090;&#1088; No\xEBl";
  {
    auto Config = NewConfig(FFile);
    Config->WriteString("formScoreCardFiller", "name", Name);
    Config->Save();
  }
  // Looks at the raw bytes: the ampersands of the references must not be escaped a second time.
  EXPECT_NE(ReadFileBytes(FFile).find("<name>" + Name + "</name>"), std::string::npos);
  EXPECT_EQ(NewConfig(FFile)->ReadString("formScoreCardFiller", "name"), Name);
}

TEST_F(ConfigTest, UnreadableUpdateCheckDateIsTenDaysOld) {
  auto Config = NewConfig(FFile);
  // No date means that the answer must be ten days before today. 2024-02-30 has the right form but
  // is no day of the calendar, and 2024-3-5 lacks the leading zeros.
  const std::vector<std::pair<const char*, std::optional<sys_days>>> Cases = {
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
  for (const auto& [Text, Day] : Cases) {
    Config->WriteString("main", "lastupdatecheck", Text);
    // Midnight may pass during the call, so today is taken on both sides of it. With 15 March
    // before and 16 March after, both 5 and 6 March are accepted.
    const sys_days Before = LocalToday();
    const sys_days Got = Config->GetLastUpdateCheck();
    const sys_days After = LocalToday();
    if (Day) {
      EXPECT_EQ(Got, *Day) << Text;
    } else {
      EXPECT_TRUE(Got == Before - days(10) || Got == After - days(10)) << Text;
    }
  }
}

// ---- window bounds -----------------------------------------------------------

TEST_F(ConfigTest, RestoreBoundsKeepsTheWindowOnTheScreen) {
  // Stored values are given as text, so malformed ones can be tried too.
  struct TCase {
    const char* Left;
    const char* Top;
    const char* Width;
    const char* Height;
    const char* State;
    TBounds Expected;
  };
  // Current bounds {100, 50, 400, 300}, screen 1024 x 768; null: not stored.
  const TCase Cases[] = {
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
  int N = 0;
  for (const TCase& C : Cases) {
    // Nothing is saved, so a new store knows nothing of the rows before it.
    auto Config = NewConfig(FFile);
    const std::string Form = "formCase" + std::to_string(N++);
    const std::pair<const char*, const char*> Stored[] = {{"LEFT", C.Left},
                                                          {"TOP", C.Top},
                                                          {"WIDTH", C.Width},
                                                          {"HEIGHT", C.Height},
                                                          {"WINDOWSTATE", C.State}};
    for (const auto& [Key, Value] : Stored)
      if (Value) Config->WriteString(Form, Key, Value);
    // The size is cut to the screen first, then the window is moved inside. Left 900 with width
    // 300 would end at 1200, so left becomes 1024 - 300 = 724; width 2000 is cut to 1024, which
    // leaves 0 for left. Two values of 2147483647 must give the same although their sum overflows
    // an int. Text that is no number keeps the current value, and an unknown state gives 0.
    EXPECT_EQ(Config->RestoreBounds(Form, TBounds{100, 50, 400, 300, 0}, 1024, 768), C.Expected)
        << "case " << N - 1;
  }
}

TEST_F(ConfigTest, SaveBoundsNeedsAFormName) {
  auto Config = NewConfig(FFile);
  try {
    Config->SaveBounds("", TBounds{1, 2, 3, 4, 0});
    FAIL() << "an unnamed form was saved";
  } catch (const EConfigError& E) {
    EXPECT_STREQ(E.what(), "unnamed form!");
  }
  // Saving keeps the numbers as they are, even off the screen; the clamping happens at
  // RestoreBounds, which knows the screen size.
  Config->SaveBounds("formReportWizard", TBounds{-8, -8, 1040, 780, 2});
  EXPECT_EQ(Config->ReadString("formReportWizard", "LEFT"), "-8");
  EXPECT_EQ(Config->ReadString("formReportWizard", "WINDOWSTATE"), "2");
  EXPECT_EQ(Config->RestoreBounds("formReportWizard", TBounds{}, 1024, 768),
            (TBounds{0, 0, 1024, 768, 2}));
}

// ---- highlight colours -------------------------------------------------------

TEST_F(ConfigTest, HighlightColoursComeFromSettingsElseFromTheGame) {
  auto Game = std::make_shared<TFakeGameInfo>();
  SetConfigGameInfo(Game);
  auto Config = NewConfig(FFile);
  Config->WriteString("preferences", "cbforeground-Limited Edition", "$00FF00");
  Config->WriteString("preferences", "cbbackground-Ashen Court", "$FFCC00");
  Config->WriteString("preferences", "cbforeground-Tide-Walkers", "255");
  // Rank 2 has the empty name, so this key would match it if the store looked it up; the table
  // expects the game's 0x0000CC instead.
  Config->WriteString("preferences", "cbforeground-", "$123456");  // no entry is named ""

  // Item is a rank in mode 1 and a faction in mode 0.
  struct TCase {
    int Item;
    int Mode;
    std::uint32_t Background;
    std::uint32_t Foreground;
  };
  // Factions have no colour from the game, so without a setting their text is black (0). Mode 2
  // stands for neither ranks nor factions and gives black on white even where settings exist for
  // item 1.
  const TCase Cases[] = {
      {0, 1, 0xFFFFFF, 0x009999},  // rank without own colour: descriptor colour on white
      {1, 1, 0xFFFFFF, 0x00FF00},
      {2, 1, 0xFFFFFF, 0x0000CC},
      {0, 0, 0xFFCC00, 0},
      {1, 0, 0xFFFFFF, 255},
      {1, 2, 0xFFFFFF, 0},
      {1, -1, 0xFFFFFF, 0x00FF00},  // highlight mode from the game's default (rank)
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(Config->GetBackground(C.Item, C.Mode), C.Background) << C.Item << "/" << C.Mode;
    EXPECT_EQ(Config->GetForeground(C.Item, C.Mode), C.Foreground) << C.Item << "/" << C.Mode;
  }

  // No mode is stored yet, so the game's new default shows at once; the mode set below then wins
  // over it.
  Game->DefaultMode = 0;
  EXPECT_EQ(Config->GetHighlightMode(), 0);
  EXPECT_EQ(Config->GetForeground(1, -1), 255u);
  Config->SetHighlightMode(1);
  EXPECT_EQ(Config->GetHighlightMode(), 1);
  EXPECT_EQ(Config->GetForeground(1, -1), 0x00FF00u);

  // The store does not keep the game alive; without it the base answers apply.
  Game.reset();
  Config->WriteString("preferences", "highlightby", "");
  EXPECT_EQ(Config->GetHighlightMode(), 1);
  EXPECT_EQ(Config->GetBackground(1, 1), 0xFFFFFFu);
  // The green stored for Limited Edition is out of reach now: without a game there is no rank name
  // to build the key from.
  EXPECT_EQ(Config->GetForeground(1, 1), 0u);
}

// ---- reload and the process-wide store ---------------------------------------

TEST_F(ConfigTest, ReloadDropsUnsavedChangesButNeverTheSettingsOnBadFiles) {
  auto Config = NewConfig(FFile);
  Config->SetLastTrade("Saved.xml");
  Config->Save();
  Config->SetLastTrade("Unsaved.xml");
  Config->Reload();
  EXPECT_EQ(Config->GetLastTrade(), "Saved.xml");

  Config->SetLastTrade("Unsaved.xml");
  PutSettings("<config version=\"7\"><main>");
  // The file is checked before the settings in memory are given up, so a failed Reload leaves even
  // the unsaved change in place.
  EXPECT_THROW(Config->Reload(), EConfigError);
  EXPECT_EQ(Config->GetLastTrade(), "Unsaved.xml");

  // A missing file, unlike a damaged one, is no error: Reload goes back to the defaults.
  fs::remove(FFile);
  Config->Reload();
  EXPECT_EQ(Config->GetLastTrade(), "");
  EXPECT_EQ(Config->GetDefaultInventory(), "myinventory.xml");
}

TEST_F(ConfigTest, GetConfigOpensTheNamedFileOnce) {
  EXPECT_EQ(GetConfigFileName(), "hcconfig.xml");
  SetConfigFileName(FFile);
  // Drops a store that may have been opened earlier in the process, so that GetConfig opens the
  // name just set.
  ResetConfigForTests();
  auto First = GetConfig();
  EXPECT_EQ(First, GetConfig());
  EXPECT_EQ(First->GetFileName(), FFile);
  EXPECT_TRUE(First->IsFresh());
  EXPECT_FALSE(FileExists(FFile));
  First->Save();

  First->SetFresh(false);
  ResetConfigForTests();
  auto Second = GetConfig();
  // First is still held here, so its address cannot have been used again for the second store.
  EXPECT_NE(First, Second);
  EXPECT_FALSE(Second->IsFresh()) << "the file written by the first store is current";
}

}  // namespace
