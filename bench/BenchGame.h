#pragma once
// The game of a running benchmark, loaded into a temporary program folder from
// the embedded figure database (Figures 0) or a generated one of that many
// figures. Figures are registered globally, so asking for another database
// replaces the game and its registry; Prepare runs once per loaded game (to
// fill its lists, for example).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "FigDbGenerator.h"
#include "core/config.h"
#include "game/FigureDef.h"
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

// The figure counts the scale benchmarks run at: the program's own database (0, 656 figures)
// and generated ones of 20,000 and 100,000 figures.
inline void BenchSizes(benchmark::internal::Benchmark* Bench) {
  Bench->ArgName("figures")->Arg(0)->Arg(20000)->Arg(100000);
}

// The name of saved army I: "Army 000" and on.
inline std::string BenchArmyName(int I) {
  char Name[16];
  std::snprintf(Name, sizeof Name, "Army %03d", I % 1000);
  return Name;
}

// Saves Armies armies of Size figures each (one or two of each), spread over the database.
inline void SaveBenchArmies(TGame& Game, int Armies, int Size) {
  TFigListMaster& Master = Game.GetMaster();
  const int Count = Master.FigureCount();
  for (int A = 0; A < Armies; ++A) {
    TFigListArmy Army;
    for (int F = 0; F < Size; ++F)
      Army.AddCount(Master.FigureAt((A * 97 + F * 2503) % Count)->GetNum(), 1 + F % 2);
    Army.SetPointLimit(300);
    Army.SaveAs(Game.GetArmyFolder() + BenchArmyName(A) + ".xml");
  }
}
