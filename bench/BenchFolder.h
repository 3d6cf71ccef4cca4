#pragma once
// A program folder for the benchmarks that start the program: a large generated figure
// database and an inventory that owns every figure. The window benchmarks start the program
// in it in their own process; bench_folder prepares one for the real executable.
#include <filesystem>
#include <functional>
#include <memory>

#include "FigDbGenerator.h"
#include "core/FileUtils.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "game/FigureRegistry.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"
#include "lists/GameLists.h"

// Empties Folder and writes a generated database of Figures figures into it; for Figures 0
// it stays without one, and the program installs its own.
inline void WriteBenchDatabase(const std::filesystem::path& Folder, int Figures) {
  std::filesystem::remove_all(Folder);
  std::filesystem::create_directories(Folder);
  if (Figures > 0) {
    TFigDbOptions Db;
    Db.FigureCount = Figures;
    WriteFileAtomic((Folder / "hcfigdata.xml").string(), GenerateFigureDatabase(Db));
  }
}

// The game on the program folder Folder with fresh settings, made the current one; it reads
// its lists when they are first asked for.
inline std::shared_ptr<TGame> OpenBenchGame(const std::filesystem::path& Folder) {
  ResetConfigForTests();
  SetConfigFileName((Folder / "hcconfig.xml").string());
  TGameOptions Options;
  Options.Lists = NewGameLists;
  Options.ProgramFolder = Folder.string();
  auto Game = std::make_shared<TGame>(Options);
  SetGame(Game);
  return Game;
}

// Writes the database (the program's own for Figures 0, else a generated one) and the
// inventory (1 to 3 of each figure) once per run; More adds what a benchmark needs besides,
// before the settings are saved.
inline void PrepareBenchFolder(const std::filesystem::path& Folder, int Figures,
                               const std::function<void(TGame&)>& More = {}) {
  WriteBenchDatabase(Folder, Figures);
  const std::shared_ptr<TGame> Game = OpenBenchGame(Folder);
  TFigListMaster& Master = Game->GetMaster();
  TFigListInventory& Inventory = Game->GetInventory();
  for (int I = 0; I < Master.FigureCount(); ++I)
    Inventory.SetCount(Master.FigureAt(I)->GetNum(), 1 + I % 3);
  Inventory.Save();
  if (More) More(*Game);
  GetConfig()->Save();
  SetGame(nullptr);
  ClearFigureRegistry();
  FigureIndex();  // frees the figures, as StopBenchProgram does
  ResetConfigForTests();
}
