#pragma once
// What the window benchmarks share: a program folder with a large generated figure database
// and an inventory that owns every figure, and the program's start-up and shutdown on it.
#include <QApplication>
#include <filesystem>
#include <functional>
#include <memory>

#include "BenchGame.h"
#include "FigDbGenerator.h"
#include "core/FileUtils.h"
#include "core/config.h"
#include "game/FigureDef.h"
#include "game/FigureRegistry.h"
#include "game/GlobalSingletons_HC.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"
#include "lists/GameLists.h"
#include "ui/formBrenmarDef.h"

// Writes the database (the program's own for Figures 0, else a generated one) and the
// inventory (1 to 3 of each figure) once per run; More adds what a benchmark needs besides,
// before the settings are saved.
inline void PrepareBenchFolder(const std::filesystem::path& Folder, int Figures,
                               const std::function<void(TGame&)>& More = {}) {
  std::filesystem::remove_all(Folder);
  std::filesystem::create_directories(Folder);
  if (Figures > 0) {
    TFigDbOptions Db;
    Db.FigureCount = Figures;
    WriteFileAtomic((Folder / "hcfigdata.xml").string(), GenerateFigureDatabase(Db));
  }
  ResetConfigForTests();
  SetConfigFileName((Folder / "hcconfig.xml").string());
  TGameOptions Options;
  Options.Lists = NewGameLists;
  Options.ProgramFolder = Folder.string();
  auto Game = std::make_shared<TGame>(Options);
  SetGame(Game);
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

// The program's start-up on the folder: game, master list and inventory, the main window with
// its panes, the layout restored, the window shown and painted.
inline std::unique_ptr<TformBrenmar> StartBenchProgram(const std::filesystem::path& Folder) {
  SetConfigFileName((Folder / "hcconfig.xml").string());
  TGameOptions Options;
  Options.Lists = NewGameLists;
  Options.ProgramFolder = Folder.string();
  SetGame(std::make_shared<TGame>(Options));
  GetGame().GetMaster();
  GetGame().GetInventory();
  GetConfig()->SetStatMode(1);
  auto MainWindow = std::make_unique<TformBrenmar>();
  MainWindow->RestoreLayout();
  MainWindow->show();
  MainWindow->repaint();
  QApplication::processEvents();
  return MainWindow;
}

// The figure index holds the figures until it is next built; it is built here on the empty
// registry, so that the next start-up, like the program's, finds no figures to free.
inline void StopBenchProgram(std::unique_ptr<TformBrenmar>& MainWindow) {
  MainWindow.reset();
  SetGame(nullptr);
  ClearFigureRegistry();
  FigureIndex();
  ResetConfigForTests();
}
