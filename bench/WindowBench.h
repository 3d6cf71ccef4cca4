#pragma once
// What the window benchmarks share: a program folder with a large generated figure database
// and an inventory that owns every figure, and the program's start-up and shutdown on it.
#include <QApplication>
#include <filesystem>
#include <functional>
#include <memory>

#include "BenchFolder.h"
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
