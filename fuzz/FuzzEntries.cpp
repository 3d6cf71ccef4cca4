#include "FuzzEntries.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/XmlDom.h"
#include "core/config.h"
#include "game/FigureRegistry.h"
#include "game/GameDescriptor.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureListDef.h"
#include "lists/GameLists.h"
#include "lists/PlayerFigures.h"
#include "online/ImportFile.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Finding(const std::string& What) {
  std::fprintf(stderr, "fuzz finding: %s\n", What.c_str());
  std::fflush(stderr);
  std::abort();
}

// Runs one reading. A runtime error is how the program tells the player about
// bad input; a logic error (an index out of range, a broken invariant) is a
// fault in the program whatever the input.
template <class TBody>
void Guarded(TBody&& Body) {
  try {
    Body();
  } catch (const std::logic_error& Error) {
    Finding(std::string("logic error: ") + Error.what());
  } catch (const std::exception&) {
  }
}

void WriteBytes(const fs::path& File, std::string_view Bytes) {
  std::ofstream Out(File, std::ios::binary | std::ios::trunc);
  Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  if (!Out) Finding("cannot write " + File.string());
}

// A program folder of its own for this process, removed at exit.
const fs::path& WorkFolder() {
  static const fs::path Folder = [] {
    fs::path Path = fs::temp_directory_path() / ("tavrolan_fuzz_" + std::to_string(::getpid()));
    fs::remove_all(Path);
    fs::create_directories(Path);
    std::atexit([] {
      std::error_code Ignored;
      fs::remove_all(fs::temp_directory_path() / ("tavrolan_fuzz_" + std::to_string(::getpid())),
                     Ignored);
    });
    return Path;
  }();
  return Folder;
}

// The games the entries read against, one of them the global game at a time.
// The shipped game (embedded descriptor and figure database, with its lists
// and its master list loaded) serves the list and site entries; the figure
// database entry reads into a bare game (the shipped descriptor, no lists),
// which replaces the registered figures, so the shipped game is built anew
// when it is next needed.
class TFuzzGames {
 public:
  static TFuzzGames& Get() {
    static TFuzzGames Games;
    return Games;
  }

  TGame& Shipped() {
    if (!FShipped) {
      FBare.reset();
      FShipped = MakeGame(NewGameLists);
      SetGame(FShipped);
      FSiteCodes = BuildSiteCodeIndex(FShipped->GetMaster());
    }
    SetGame(FShipped);
    return *FShipped;
  }
  const IStringHash& SiteCodes() {
    Shipped();
    return *FSiteCodes;
  }
  TGame& Bare() {
    if (FShipped) {
      SetGame(nullptr);
      FShipped.reset();
      FSiteCodes.reset();
    }
    if (!FBare) FBare = MakeGame(nullptr);
    SetGame(FBare);
    return *FBare;
  }

 private:
  std::shared_ptr<TGame> MakeGame(const TGameListsFactory& Lists) {
    SetGame(nullptr);
    ClearFigureRegistry();
    ResetConfigForTests();
    const fs::path Folder = WorkFolder() / ("game" + std::to_string(++FBuilds));
    fs::create_directories(Folder);
    SetConfigFileName((Folder / "hcconfig.xml").string());
    TGameOptions Options;
    Options.Lists = Lists;
    Options.ProgramFolder = Folder.string();
    return std::make_shared<TGame>(Options);
  }

  std::shared_ptr<TGame> FShipped;
  std::shared_ptr<TGame> FBare;
  IStringHashPtr FSiteCodes;
  int FBuilds = 0;
};

// The attributes of an element in the writer's order: by name, those of one
// name as they stand.
std::vector<TXmlAttribute> ByName(const TXmlElement& Element) {
  std::vector<TXmlAttribute> Sorted(Element.Attributes().begin(), Element.Attributes().end());
  std::stable_sort(Sorted.begin(), Sorted.end(),
                   [](const TXmlAttribute& X, const TXmlAttribute& Y) { return X.Name < Y.Name; });
  return Sorted;
}

// Whether two documents hold the same names, texts, attribute values and
// children; the order of attributes of different names carries nothing (the
// writer sorts them). The path of the first difference goes to Where.
bool SameDocument(const TXmlElement& A, const TXmlElement& B, std::string& Where) {
  Where += "/" + std::string(A.Name());
  if (A.Name() != B.Name() || A.Text() != B.Text()) return false;
  const std::vector<TXmlAttribute> AttributesA = ByName(A);
  const std::vector<TXmlAttribute> AttributesB = ByName(B);
  if (!std::equal(AttributesA.begin(), AttributesA.end(), AttributesB.begin(), AttributesB.end(),
                  [](const TXmlAttribute& X, const TXmlAttribute& Y) {
                    return X.Name == Y.Name && X.Value == Y.Value;
                  }))
    return false;
  if (A.Children().size() != B.Children().size()) return false;
  for (size_t I = 0; I < A.Children().size(); ++I)
    if (!SameDocument(*A.Children()[I], *B.Children()[I], Where)) return false;
  Where.resize(Where.size() - A.Name().size() - 1);
  return true;
}

}  // namespace

void FuzzXmlReader(std::string_view Bytes) {
  std::unique_ptr<TXmlElement> First;
  Guarded([&] {
    bool After = false;
    First = XmlParse(Bytes, After);
  });
  if (!First) return;
  // A document read, written and read again is the document first read: the
  // writer carries every text and value through the reader's folding.
  const std::string Written = XmlWrite(*First);
  std::unique_ptr<TXmlElement> Second;
  try {
    bool After = false;
    Second = XmlParse(Written, After);
    if (After) Finding("the written document has content after its root");
  } catch (const std::exception& Error) {
    Finding(std::string("the written document does not read back: ") + Error.what());
  }
  if (std::string Where; !SameDocument(*First, *Second, Where))
    Finding("the written document reads back as another one at " + Where + ":\n" + Written +
            "\n-- read back as --\n" + XmlWrite(*Second));
}

void FuzzListFile(std::string_view Bytes) {
  const std::string File = TFuzzGames::Get().Shipped().GetInventoryFolder() + "fuzz.xml";
  WriteBytes(File, Bytes);
  std::string Text;
  Guarded([&] {
    TFigListInventory List;
    List.Load(File);
    Text = List.ToXMLText();
  });
  if (Text.empty()) return;
  // What a save would write reads back as the same list.
  WriteBytes(File, Text);
  std::string Again;
  try {
    TFigListInventory List;
    List.Load(File);
    Again = List.ToXMLText();
  } catch (const std::exception& Error) {
    Finding(std::string("a saved list does not read back: ") + Error.what());
  }
  if (Again != Text)
    Finding("a saved list reads back as another one:\n" + Text + "\n-- read back as --\n" + Again);
}

void FuzzFigureDatabase(std::string_view Bytes) {
  const std::string File = TFuzzGames::Get().Bare().GetProgramFolder() + "fuzz-figdata.xml";
  WriteBytes(File, Bytes);
  Guarded([&] {
    TFigListMaster Master(File);
    Master.RecalculateAll();
  });
}

void FuzzPlayerFigures(std::string_view Bytes) {
  TGame& Game = TFuzzGames::Get().Bare();
  const std::string File = PlayerFiguresFileOf(Game.GetMasterFilePath());
  WriteBytes(File, Bytes);
  try {
    TFigListMaster Master(Game.GetMasterFilePath());
    Master.RecalculateAll();
  } catch (const std::exception& Error) {
    Finding(std::string("the player's figures make the figure database unreadable: ") +
            Error.what());
  }
  std::error_code Ignored;
  fs::remove(File, Ignored);
}

void FuzzDescriptor(std::string_view Bytes) {
  Guarded([&] { ReadGameDescriptor(Bytes); });
}

void FuzzSettings(std::string_view Bytes) {
  const fs::path Folder = WorkFolder() / "settings";
  std::error_code Ignored;
  fs::remove_all(Folder, Ignored);
  fs::create_directories(Folder);
  const std::string File = (Folder / "hcconfig.xml").string();
  WriteBytes(File, Bytes);
  bool Saved = false;
  Guarded([&] {
    const std::shared_ptr<IConfig> Config = NewConfig(File);
    Config->TakeRecoveryNotice();
    Config->GetDefaultInventory();
    Config->GetLastArmy();
    Config->GetLastTrade();
    Config->GetHighlightMode();
    Config->GetStatMode();
    Config->GetLastUpdateCheck();
    Config->GetCheckForUpdates();
    Config->RestoreBounds("formBrenmar", TBounds{10, 10, 800, 600, 0}, 1920, 1080);
    Config->ReadInteger("formBrenmar", "width");
    for (int Mode = -1; Mode < 2; ++Mode) {
      Config->GetBackground(0, Mode);
      Config->GetForeground(3, Mode);
    }
    Config->Save();
    Saved = true;
  });
  if (!Saved) return;
  // What the store saved, it reads at the next start without keeping it aside.
  try {
    if (const std::string Notice = NewConfig(File)->TakeRecoveryNotice(); !Notice.empty())
      Finding("saved settings do not read back: " + Notice);
  } catch (const std::exception& Error) {
    Finding(std::string("saved settings do not read back: ") + Error.what());
  }
}

void FuzzSiteCollection(std::string_view Bytes) {
  const IStringHash& SiteCodes = TFuzzGames::Get().SiteCodes();
  Guarded([&] {
    TFigListInventory Inventory;
    ParseCollectionBody(Bytes, SiteCodes, Inventory);
    Inventory.TotalPoints();
  });
}

TFuzzEntry FindFuzzEntry(std::string_view Name) {
  if (Name == "xml") return FuzzXmlReader;
  if (Name == "list") return FuzzListFile;
  if (Name == "database") return FuzzFigureDatabase;
  if (Name == "descriptor") return FuzzDescriptor;
  if (Name == "settings") return FuzzSettings;
  if (Name == "site") return FuzzSiteCollection;
  if (Name == "myfigures") return FuzzPlayerFigures;
  return nullptr;
}
