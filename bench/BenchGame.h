#pragma once
// The game of a running benchmark, loaded into a temporary program folder from
// the embedded figure database (Figures 0) or a generated one of that many
// figures. Figures are registered globally, so asking for another database
// replaces the game and its registry; Prepare runs once per loaded game (to
// fill its lists, for example).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "FigDbGenerator.h"
#include "core/config.h"
#include "game/FigureRegistry.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureListDef.h"
#include "lists/GameLists.h"

inline TGame& BenchGame(const std::string& Name, int Figures,
                        const std::function<void(TGame&)>& Prepare = {}) {
  static std::shared_ptr<TGame> Game;
  static int Current = -1;
  if (Current != Figures) {
    SetGame(nullptr);
    Game.reset();
    ClearFigureRegistry();
    const auto Folder = std::filesystem::temp_directory_path() /
                        ("tavrolan_bench_" + Name + "_" + std::to_string(Figures));
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    ResetConfigForTests();
    SetConfigFileName((Folder / "hcconfig.xml").string());
    TGameOptions Options;
    Options.Lists = NewGameLists;
    Options.ProgramFolder = Folder.string();
    if (Figures > 0) {
      TFigDbOptions Db;
      Db.FigureCount = Figures;
      Options.DatabaseText = GenerateFigureDatabase(Db);
    }
    Game = std::make_shared<TGame>(Options);
    SetGame(Game);
    Game->GetMaster();
    if (Prepare) Prepare(*Game);
    Current = Figures;
  }
  return *Game;
}
