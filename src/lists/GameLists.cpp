// The game object's four lists, created on first request and afterwards only
// pointed at other files, and the cache of army quick statistics.
#include "lists/GameLists.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "core/FileUtils.h"
#include "core/MemoryRelease.h"
#include "core/TextHelpers.h"
#include "core/UserPrompts.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"
#include "lists/ListKinds.h"

namespace {

class TArmyQuickStats : public IArmyQuickStats {
 public:
  explicit TArmyQuickStats(TFigListArmy& Army) {
    Army.Validate();
    FHasMissing = Army.GetMissing()->Count() > 0;
    FFileName = Army.GetFileName();
    FValid = Army.GetWarnings().empty();
    FName = Army.DisplayName();
    FPoints = Army.TotalPoints();
  }
  bool HasMissing() const override { return FHasMissing; }
  std::string GetFileName() const override { return FFileName; }
  bool IsValid() const override { return FValid; }
  std::string GetName() const override { return FName; }
  std::int64_t GetPoints() const override { return FPoints; }

 private:
  bool FHasMissing = false;
  std::string FFileName;
  bool FValid = true;
  std::string FName;
  std::int64_t FPoints = 0;
};

// Creates a list on its file. A damaged file does not stop the program: the
// list keeps what it could read (and keeps the file aside before it is first
// saved over) and the user is told why it looks incomplete. A file that cannot
// be read at all stops whatever needed the list: a list made empty in its
// place would be saved over it.
template <class TList>
std::shared_ptr<TList> CreateList(const std::string& FileName) {
  auto List = std::make_shared<TList>();
  try {
    List->Load(FileName);
  } catch (const EFileReadError&) {
    throw;
  } catch (const std::exception& Error) {
    UserPrompts().TellUser(Error.what());  // names the file
  }
  return List;
}

// "Name.xml" -> "Name".
std::string ListNameOf(const std::string& FileName) {
  return FileName.substr(0, FileName.size() - 4);
}

bool IsXmlFile(const std::filesystem::directory_entry& Entry) {
  std::error_code Ec;
  if (!Entry.is_regular_file(Ec)) return false;
  std::string Extension = Entry.path().extension().string();
  std::transform(Extension.begin(), Extension.end(), Extension.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Extension == ".xml";
}

// The file of the list File ("Name.xml") in Folder. The folders list "Name.XML" as a list
// too (the extension is matched without regard to case), so a name whose file is not there
// opens such a file rather than making a new empty one beside it.
std::string ListFilePath(const std::string& Folder, const std::string& File) {
  struct stat Info {};
  if (::lstat((Folder + File).c_str(), &Info) == 0 || errno != ENOENT) return Folder + File;
  std::error_code Ec;
  const std::string Stem = std::filesystem::path(File).stem().string();
  for (const auto& Entry : std::filesystem::directory_iterator(Folder, Ec))
    if (IsXmlFile(Entry) && Entry.path().stem() == Stem) return Entry.path().string();
  return Folder + File;
}

class TGameLists : public IGameLists {
 public:
  explicit TGameLists(IGame& Game) : FGame(Game) {}

  TFigListMaster& GetMaster() override {
    if (!FMaster) {
      std::shared_ptr<TFigListMaster> Master;
      {
        // The figures of a large database are about twice its file's size in small objects.
        const std::string Path = FGame.GetMasterFilePath();
        std::error_code Ec;
        const std::uintmax_t FileSize = std::filesystem::file_size(Path, Ec);
        THugePageHeap Heap(Ec ? 0 : static_cast<std::size_t>(FileSize) * 2);
        Master = std::make_shared<TFigListMaster>(Path);
        const TFigureIndex& Index = FigureIndex();
        for (int I = 0; I < Index.Count(); ++I)
          if (const IFigurePtr& Figure = Index.FigureAt(I)) Figure->AfterLoad();
      }
      FMaster = std::move(Master);
      // Reading took far more than the figures keep (the file's bytes, the
      // document, temporaries); that goes back to the system.
      ReleaseFreeMemory();
    }
    return *FMaster;
  }

  // The other lists are read against the master's figures (their virtual
  // figures are kept in step while loading), so the master comes first.
  TFigListInventory& GetInventory() override { return Created(FInventory, TListKind::Inventory); }
  TFigListArmy& GetArmy() override { return Created(FArmy, TListKind::Army); }
  TFigListTrade& GetTrade() override { return Created(FTrade, TListKind::Trade); }

  // The settings name the file the list was opened on (a name with characters
  // no file name holds would otherwise open another file at the next start),
  // and they change only once the list is open and saved.
  void OpenArmy(const std::string& Name) override { OpenList(GetArmy(), TListKind::Army, Name); }
  void OpenInventory(const std::string& Name) override {
    OpenList(GetInventory(), TListKind::Inventory, Name);
  }
  void OpenTrade(const std::string& Name) override { OpenList(GetTrade(), TListKind::Trade, Name); }

  // Each saved army is read into a list of its own: the current army, its
  // file and the settings stay as they are, and no file is written.
  void LoadArmyStats(bool ShowProgress) override {
    FArmyCache = NewStringList();
    std::vector<std::filesystem::path> Files;
    std::error_code Ec;
    for (const auto& Entry : std::filesystem::directory_iterator(FGame.GetArmyFolder(), Ec))
      if (IsXmlFile(Entry)) Files.push_back(Entry.path());
    const int Total = static_cast<int>(Files.size());
    for (int Done = 0; Done < Total; ++Done) {
      if (ShowProgress) UserPrompts().ShowProgress("Parsing Armies", Total, Done);
      const std::string FileName = Files[Done].string();
      try {
        TFigListArmy Army(FileName);
        FArmyCache->Add(FileName);
        FArmyCache->SetIntf(FArmyCache->Count() - 1, std::make_shared<TArmyQuickStats>(Army));
      } catch (const std::exception& Error) {
        UserPrompts().TellUser(std::string(Error.what()) +
                               " The army is left out of the saved armies.");
      }
    }
    FArmyCache->Sort();
    if (ShowProgress) UserPrompts().CloseProgress();
  }

  int GetArmyStatsCount() override {
    if (!FArmyCache) LoadArmyStats(true);
    return FArmyCache->Count();
  }

  IArmyQuickStatsPtr GetArmyStats(int Index) override {
    if (!FArmyCache) LoadArmyStats(true);
    return IntfAs<IArmyQuickStats>(FArmyCache->GetIntf(Index));
  }

  // Before the cache is first built there is nothing to refresh: building it
  // takes a snapshot of every army anyway.
  void UpdateArmyStats() override {
    if (!FArmyCache) return;
    TFigListArmy& Army = GetArmy();
    int Item = FArmyCache->IndexOf(Army.GetFileName());
    if (Item < 0) {
      FArmyCache->Add(Army.GetFileName());
      FArmyCache->Sort();
      Item = FArmyCache->IndexOf(Army.GetFileName());
    }
    FArmyCache->SetIntf(Item, std::make_shared<TArmyQuickStats>(Army));
  }

  void DeleteArmy() override {
    TFigListArmy& Army = GetArmy();
    std::error_code Ec;
    std::filesystem::remove(Army.GetFileName(), Ec);
    if (FArmyCache) {
      const int Item = FArmyCache->IndexOf(Army.GetFileName());
      if (Item >= 0) FArmyCache->Delete(Item);
    }
    GetConfig()->SetLastArmy("");
    // Opening the next army would otherwise offer to save this one and write
    // the deleted file back.
    Army.DropUnsavedChanges();
  }

 private:
  // The list of the kind on the file its setting names, read on first request.
  template <class TList>
  TList& Created(std::shared_ptr<TList>& List, TListKind Kind) {
    if (!List) {
      GetMaster();
      const TListKindRow& Row = ListKindRow(Kind);
      List = CreateList<TList>(
          ListFilePath((FGame.*Row.Folder)(), MakeListFileName((*GetConfig().*Row.Setting)())));
    }
    return *List;
  }

  void OpenList(TFigList& List, TListKind Kind, const std::string& Name) {
    const TListKindRow& Row = ListKindRow(Kind);
    const std::string File = MakeListFileName(Name);
    List.Load(ListFilePath((FGame.*Row.Folder)(), File));
    List.Save();
    (*GetConfig().*Row.SetSetting)(ListNameOf(File));
  }

  IGame& FGame;
  IStringListPtr FArmyCache;  // null until first used
  std::shared_ptr<TFigListArmy> FArmy;
  std::shared_ptr<TFigListInventory> FInventory;
  std::shared_ptr<TFigListMaster> FMaster;
  std::shared_ptr<TFigListTrade> FTrade;
};

}  // namespace

std::unique_ptr<IGameLists> NewGameLists(IGame& Game) { return std::make_unique<TGameLists>(Game); }
