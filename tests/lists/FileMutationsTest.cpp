// Mutated list and settings files, a few thousand of them made from files of
// ours: after a load, a change and a save, either every entry of the file is
// still there, or its bytes were kept aside and the player was told where.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ListsFixture.h"
#include "core/XmlDom.h"
#include "lists/FigureListFile.h"

namespace fs = std::filesystem;

namespace {

constexpr int MutantsPerFile = 700;

std::string SampleFile(const std::string& Name) {
  return ReadFileBytes(std::string(TAVROLAN_TEST_DATA) + "/" + Name);
}

// Small damage of every kind a disk, an editor or a half-finished save does.
std::string Mutate(std::string Text, std::mt19937& Random) {
  static const std::string Bytes = std::string("<>/\"'=&;  \r\n0123456789-xLZ*") + '\0';
  auto Pick = [&](size_t N) {
    return N == 0 ? 0 : std::uniform_int_distribution<size_t>(0, N - 1)(Random);
  };
  auto LineStarts = [&] {
    std::vector<size_t> Starts = {0};
    for (size_t I = 0; I < Text.size(); ++I)
      if (Text[I] == '\n' && I + 1 < Text.size()) Starts.push_back(I + 1);
    return Starts;
  };
  const size_t At = Pick(Text.size() + 1);
  switch (Pick(8)) {
    case 0:
      if (At < Text.size()) Text[At] = Bytes[Pick(Bytes.size())];
      break;
    case 1:
      if (At < Text.size()) Text.erase(At, 1);
      break;
    case 2:
      Text.insert(At, 1, Bytes[Pick(Bytes.size())]);
      break;
    case 3:
      Text.resize(At);
      break;
    case 4: {
      const std::vector<size_t> Starts = LineStarts();
      Text.insert(Starts[Pick(Starts.size())], Pick(2) ? "</x>\r\n" : "<army/>");
      break;
    }
    default: {
      // A line doubled, dropped or moved one down.
      const std::vector<size_t> Starts = LineStarts();
      const size_t Line = Pick(Starts.size());
      const size_t Begin = Starts[Line];
      const size_t End = Line + 1 < Starts.size() ? Starts[Line + 1] : Text.size();
      const std::string Copy = Text.substr(Begin, End - Begin);
      if (Pick(3) == 0)
        Text.insert(Begin, Copy);
      else if (Pick(2) == 0)
        Text.erase(Begin, End - Begin);
      else if (Line + 2 < Starts.size())
        Text.insert(Starts[Line + 2], Copy), Text.erase(Begin, End - Begin);
      break;
    }
  }
  return Text;
}

// Number -> count of every entry the program can read from a list file, the
// later entry winning; nothing when the file is not a document at all.
std::optional<std::map<std::string, int>> ListEntries(const std::string& Text) {
  std::unique_ptr<TXmlElement> Root;
  try {
    Root = XmlParse(Text);
  } catch (const EXmlError&) {
    return std::nullopt;
  }
  std::map<std::string, int> Entries;
  for (const TXmlElement* Entry : Root->Children()) {
    const std::optional<std::string> Num = ListIdToNumber(Entry->GetAttribute("id"));
    if (!Num) continue;
    try {
      Entries[*Num] = StrToInt(Entry->GetAttribute("count"));
    } catch (const EConvertError&) {
      return std::nullopt;
    }
  }
  return Entries;
}

// Every value of a settings file: "path=text" of each element with text and
// "path@name=value" of each attribute, the version aside.
void CollectSettings(const TXmlElement& Element, const std::string& Path,
                     std::set<std::string>& Values) {
  if (!Element.Text().empty()) Values.insert(Path + "=" + std::string(Element.Text()));
  for (const TXmlAttribute& A : Element.Attributes())
    if (A.Name != "version")
      Values.insert(Path + "@" + std::string(A.Name) + "=" + std::string(A.Value));
  for (const TXmlElement* Child : Element.Children())
    if (!(Path == "config" && Child->Name() == "version"))
      CollectSettings(*Child, Path + "/" + std::string(Child->Name()), Values);
}

class FileMutations : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    // Thousands of saves: a memory file system spares the disk the syncs.
    const fs::path Base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    FDir = Base / ("tavrolan_mutants_" + std::to_string(::getpid()));
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  void TearDown() override {
    fs::remove_all(FDir);
    ListsTest::TearDown();
  }

  bool Told(const std::string& Part) const {
    return std::any_of(FPrompts->Told.begin(), FPrompts->Told.end(),
                       [&](const std::string& T) { return T.find(Part) != std::string::npos; });
  }

  // A load, one more I001 and a save, as the tool's count does.
  void CheckList(const std::function<std::unique_ptr<TFigList>()>& NewList,
                 const std::string& Mutant) {
    const std::string File = (FDir / "list.xml").string();
    const std::string Kept = (FDir / "list.damaged-1.bak").string();
    fs::remove(Kept);
    WriteFileAtomic(File, Mutant);
    FPrompts->Told.clear();
    std::unique_ptr<TFigList> List = NewList();
    try {
      List->Load(File);
    } catch (const EFileError&) {
    }
    List->AddCount("I001", 1);
    List->Save();
    if (FileExists(Kept)) {
      EXPECT_EQ(ReadFileBytes(Kept), Mutant);
      EXPECT_TRUE(Told(Kept)) << Mutant;
      return;
    }
    const auto Before = ListEntries(Mutant);
    ASSERT_TRUE(Before) << "neither read nor kept aside:\n" << Mutant;
    const auto After = ListEntries(ReadFileBytes(File));
    ASSERT_TRUE(After);
    for (const auto& [Num, Count] : *Before) {
      const auto It = After->find(Num);
      EXPECT_EQ(It == After->end() ? 0 : It->second, Num == "I001" ? Count + 1 : Count)
          << Num << " lost from:\n"
          << Mutant << "\nsaved as:\n"
          << ReadFileBytes(File);
    }
  }

  void CheckSettings(const std::string& Mutant) {
    const std::string File = (FDir / "hcconfig.xml").string();
    const std::string Kept = (FDir / "hcconfig.damaged-1.xml").string();
    fs::remove(Kept);
    WriteFileAtomic(File, Mutant);
    auto Config = NewConfig(File);
    const std::string Notice = Config->TakeRecoveryNotice();
    Config->WriteString("main", "mutation", "1");
    Config->Save();
    if (FileExists(Kept)) {
      EXPECT_EQ(ReadFileBytes(Kept), Mutant);
      EXPECT_NE(Notice.find(Kept), std::string::npos) << Mutant;
      return;
    }
    std::unique_ptr<TXmlElement> Before;
    try {
      Before = XmlParse(Mutant);
    } catch (const EXmlError&) {
      FAIL() << "neither read nor kept aside:\n" << Mutant;
    }
    // Settings of another version are reset to this one's on purpose.
    if (Before->ReadProperty("version") != "7") return;
    std::set<std::string> Old, New;
    CollectSettings(*Before, "config", Old);
    CollectSettings(*XmlParse(ReadFileBytes(File)), "config", New);
    for (const std::string& Value : Old)
      EXPECT_TRUE(New.count(Value)) << Value << " lost from:\n" << Mutant;
  }

  fs::path FDir;
};

TEST_F(FileMutations, ListFilesLoseNoEntryWithoutKeepingACopy) {
  // An inventory as the program writes it, with notes and a figure this
  // database does not know.
  TFigListInventory Written;
  for (const auto& [Num, Count] :
       std::vector<std::pair<std::string, int>>{{"C001", 2}, {"H002", 1}, {"I001", 3}, {"I002", 4}})
    Written.AddCount(Num, Count);
  Written.SetNotes("Shelf 2\n\"top\" & <left>");
  std::string Inventory = Written.ToXMLText();
  Inventory.insert(Inventory.find("</army>"), "  <figure count=\"5\" id=\"Z999\"/>\r\n");

  struct TSample {
    std::string Text;
    std::function<std::unique_ptr<TFigList>()> NewList;
  };
  const std::vector<TSample> Samples = {
      {Inventory, [] { return std::make_unique<TFigListInventory>(); }},
      {SampleFile("core/xml/army.xml"), [] { return std::make_unique<TFigListArmy>(); }},
      {SampleFile("core/xml/trade_old.xml"), [] { return std::make_unique<TFigListTrade>(); }},
  };
  std::mt19937 Random(20261215);
  for (const TSample& Sample : Samples)
    for (int I = 0; I < MutantsPerFile && !HasFatalFailure(); ++I) {
      std::string Mutant = Mutate(Sample.Text, Random);
      if (I % 3 == 0) Mutant = Mutate(Mutant, Random);
      CheckList(Sample.NewList, Mutant);
    }
}

TEST_F(FileMutations, SettingsFilesLoseNoValueWithoutKeepingACopy) {
  const std::string Settings = SampleFile("core/config/hcconfig-v7.xml");
  std::mt19937 Random(7);
  for (int I = 0; I < MutantsPerFile && !HasFatalFailure(); ++I) {
    std::string Mutant = Mutate(Settings, Random);
    if (I % 3 == 0) Mutant = Mutate(Mutant, Random);
    CheckSettings(Mutant);
  }
}

}  // namespace
