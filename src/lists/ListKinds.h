#pragma once
// The four kinds of figure list, one row each: what the program, the command-line tool and
// the list maps need to know about a kind is read from its row, never chosen by its name.
#include <span>
#include <string>
#include <string_view>

class IConfig;
class IGame;
class TFigList;

enum class TListKind { Master, Inventory, Army, Trade };

struct TListKindRow {
  TListKind Kind;
  // The word for the kind: the tool's argument and the report wizard's kind.
  std::string_view Name;
  // The settings section of the kind's pane (its filters, columns and sort keys).
  std::string_view Section;
  // The list's numbers show (and change) in its pane; the master list holds every figure once.
  bool CountsShown;
  // Its pane lists only the figures the list holds until the player changes the count filter.
  bool HeldOnly;
  // The game object's current list of the kind.
  TFigList& (*Current)(IGame& Game);
  // The rest is null for the master list, which is neither opened by name nor saved.
  // The folder of the kind's files.
  std::string (IGame::*Folder)() const;
  // Makes the named list the current one, loaded from its file and saved at once.
  void (IGame::*Open)(const std::string& Name);
  // The setting that names the current list's file ("defaultinventory", "lastarmy",
  // "lasttrade"), read and written.
  std::string (IConfig::*Setting)() const;
  void (IConfig::*SetSetting)(std::string_view Name);
};

// In the order of TListKind.
std::span<const TListKindRow> ListKindRows();
const TListKindRow& ListKindRow(TListKind Kind);
// The row of the kind called Name, or of the pane section Section; null when none is.
const TListKindRow* FindListKind(std::string_view Name);
const TListKindRow* FindListKindOfSection(std::string_view Section);
