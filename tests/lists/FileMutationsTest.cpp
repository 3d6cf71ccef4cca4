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

  std::string ListFile() const { return (FDir / "list.xml").string(); }

  // A load, one more I001 and a save, as the tool's count does. True when the file was
  // kept aside, whole, and the player told where.
  bool LoadChangeAndSave(const std::function<std::unique_ptr<TFigList>()>& NewList,
                         const std::string& Mutant) {
    const std::string Kept = (FDir / "list.damaged-1.bak").string();
    fs::remove(Kept);
    WriteFileAtomic(ListFile(), Mutant);
    FPrompts->Told.clear();
    std::unique_ptr<TFigList> List = NewList();
    try {
      List->Load(ListFile());
    } catch (const EFileError&) {
    }
    List->AddCount("I001", 1);
    List->Save();
    if (!FileExists(Kept)) return false;
    EXPECT_EQ(ReadFileBytes(Kept), Mutant);
    EXPECT_TRUE(Told(Kept)) << Mutant;
    return true;
  }

  void CheckList(const std::function<std::unique_ptr<TFigList>()>& NewList,
                 const std::string& Mutant) {
    const std::string File = ListFile();
    if (LoadChangeAndSave(NewList, Mutant)) return;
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

// Damage that leaves a document the reader can parse but an entry or the notes it does not
// take in, made on every entry line of every sample: the entry (or the notes) is in the
// saved file, or the file was kept aside and the player told.
struct TEntryDamage {
  const char* What;
  // The damaged text of Line (an entry line of Text, at Begin), or nothing when this kind
  // does not apply there.
  std::function<std::optional<std::string>(const std::string& Text, size_t Begin, size_t End)> Make;
};

std::string Replaced(std::string Text, size_t At, size_t Size, const std::string& By) {
  return Text.replace(At, Size, By);
}

const std::vector<TEntryDamage>& EntryDamages() {
  static const std::vector<TEntryDamage> Kinds = {
      {"the entry lost its '<'",
       [](const std::string& Text, size_t Begin, size_t) -> std::optional<std::string> {
         return Replaced(Text, Text.find('<', Begin), 1, "");
       }},
      {"a damaged id attribute name",
       [](const std::string& Text, size_t Begin, size_t End) -> std::optional<std::string> {
         const size_t At = Text.find(" id=", Begin);
         if (At >= End) return std::nullopt;
         return Replaced(Text, At + 1, 1, "h");
       }},
      {"another attribute beside count and id",
       [](const std::string& Text, size_t Begin, size_t End) -> std::optional<std::string> {
         const size_t At = Text.find(" id=", Begin);
         if (At >= End) return std::nullopt;
         return Replaced(Text, At, 0, " name=\"x\"");
       }},
      {"the entry inside the one before it",
       [](const std::string& Text, size_t Begin, size_t End) -> std::optional<std::string> {
         // The line before must be an entry too.
         const size_t Close = Text.rfind("/>", Begin);
         if (Close == std::string::npos || Text.find(" id=", Text.rfind('\n', Close)) > Close)
           return std::nullopt;
         std::string Damaged = Text;
         Damaged.insert(End, "</figure>\r\n");
         return Replaced(Damaged, Close, 2, ">");
       }},
      {"an id one character long",
       [](const std::string& Text, size_t Begin, size_t End) -> std::optional<std::string> {
         const size_t At = Text.find(" id=", Begin);
         if (At >= End) return std::nullopt;
         const char Quote = Text[At + 4];
         const size_t Close = Text.find(Quote, At + 5);
         return Replaced(Text, At + 6, Close - At - 6, "");
       }},
      {"the entry alone, with no root",
       [](const std::string& Text, size_t Begin, size_t End) -> std::optional<std::string> {
         return Text.substr(Begin, End - Begin);
       }},
  };
  return Kinds;
}

TEST_F(FileMutations, EntriesTheReaderSkipsAreNeverDroppedQuietly) {
  struct TSample {
    std::string Text;
    std::function<std::unique_ptr<TFigList>()> NewList;
  };
  const std::vector<TSample> Samples = {
      {SampleFile("core/xml/army.xml"), [] { return std::make_unique<TFigListArmy>(); }},
      {SampleFile("core/xml/trade_old.xml"), [] { return std::make_unique<TFigListTrade>(); }},
      {"<army pointlimit=\"50\">\r\n  <figure count=\"2\" id=\"C001\"/>\r\n"
       "  <figure count=\"1\" id=\"H002\"/>\r\n  <figure count=\"3\" id=\"I001\"/>\r\n"
       "  <figure count=\"5\" id=\"Z999\"/>\r\n</army>\r\n",
       [] { return std::make_unique<TFigListInventory>(); }},
  };
  int Made = 0;
  for (const TSample& Sample : Samples) {
    const auto Original = ListEntries(Sample.Text);
    ASSERT_TRUE(Original);
    for (size_t Begin = Sample.Text.find('\n') + 1; Begin < Sample.Text.size();) {
      const size_t End = Sample.Text.find('\n', Begin) + 1;
      const std::string Line = Sample.Text.substr(Begin, End - Begin);
      const size_t IdAt = Line.find(" id=");
      if (IdAt != std::string::npos) {
        const char Quote = Line[IdAt + 4];
        const std::string Id = Line.substr(IdAt + 5, Line.find(Quote, IdAt + 5) - IdAt - 5);
        const std::string Num = *ListIdToNumber(Id);
        for (const TEntryDamage& Kind : EntryDamages()) {
          const std::optional<std::string> Mutant = Kind.Make(Sample.Text, Begin, End);
          if (!Mutant) continue;
          SCOPED_TRACE(std::string(Kind.What) + " (" + Id + "):\n" + *Mutant);
          ++Made;
          if (LoadChangeAndSave(Sample.NewList, *Mutant)) continue;
          const auto After = ListEntries(ReadFileBytes(ListFile()));
          ASSERT_TRUE(After);
          const auto It = After->find(Num);
          EXPECT_EQ(It == After->end() ? 0 : It->second,
                    Original->at(Num) + (Num == "I001" ? 1 : 0))
              << Num << " lost; saved as:\n"
              << ReadFileBytes(ListFile());
        }
      }
      Begin = End;
    }
  }
  EXPECT_GT(Made, 30);

  // The notes under a damaged attribute name.
  const std::string Notes = SampleFile("core/xml/army.xml");
  EXPECT_TRUE(LoadChangeAndSave([] { return std::make_unique<TFigListArmy>(); },
                                Replaced(Notes, Notes.find("notes="), 1, "m")));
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
