#pragma once
// A game object on a temporary program folder, with its own settings file, for
// the game model tests. The figure database written into the folder is a
// small one unless a test gives its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "core/FileUtils.h"
#include "core/Resources.h"
#include "core/XmlDom.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "game/FigureRegistry.h"
#include "game/GlobalSingletons_HC.h"

inline const char* const SmallDatabase = "<heroclix ver=\"318\">\r\n</heroclix>\r\n";

// A fresh empty folder, removed again at the end of the test.
class TTempFolder {
 public:
  TTempFolder() {
    static std::atomic<int> Serial{0};
    Path = std::filesystem::temp_directory_path() /
           ("tavrolan_game_" + std::to_string(::getpid()) + "_" + std::to_string(Serial++));
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~TTempFolder() {
    std::error_code Ec;
    std::filesystem::remove_all(Path, Ec);
  }
  std::filesystem::path Path;
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeGame(); }
  void TearDown() override {
    SetGame(nullptr);
    ClearFigureRegistry();
    ResetConfigForTests();
  }

  // A new game on the shipped descriptor (or Descriptor) and its own settings.
  void MakeGame(const std::string& Descriptor = {}) {
    SetGame(nullptr);
    ResetConfigForTests();
    SetConfigFileName((FFolder.Path / "hcconfig.xml").string());
    TGameOptions Options;
    Options.ProgramFolder = FFolder.Path.string();
    Options.DescriptorText = Descriptor;
    Options.DatabaseText = SmallDatabase;
    FGame = std::make_shared<TGame>(Options);
    SetGame(FGame);
  }

  // A figure from one fig element, as the master list makes it.
  IFigurePtr Fig(const std::string& Xml) { return FGame->CreateFigure(*XmlParse(Xml)); }

  // The same, registered and past AfterLoad.
  IFigurePtr Loaded(const std::string& Xml) {
    IFigurePtr F = Fig(Xml);
    AllFigures()->SetIntf(F->GetNum(), F);
    F->AfterLoad();
    return F;
  }

  std::string Value(const IFigure& F, const std::string& Xml) {
    IAttributePtr A = FGame->FindAttribute(Xml);
    return A ? F.GetValue(*A) : "<no attribute>";
  }

  const IRow& Row(const std::string& Xml) { return *FGame->FindRow(Xml); }

  TTempFolder FFolder;
  std::shared_ptr<TGame> FGame;
};
