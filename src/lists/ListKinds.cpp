/*
 * Holds the constant table of list kinds and finds its rows by kind, by name or by pane section.
 * The pointers and references given out point into that table, so callers must not free them.
 */
#include "lists/ListKinds.h"

#include <array>

#include "core/config.h"
#include "game/GlobalSingletons.h"
#include "lists/FigureListDef.h"

namespace {

// The rows must stand in the order of TListKind, since ListKindRow uses the enum's value as an
// index: Trade is 3 and must be the fourth row. The master row's null members must be tested
// before a call through them.
const std::array<TListKindRow, 4> Rows = {{
    {TListKind::Master, "master", "masterlistview", false, false,
     [](IGame& Game) -> TFigList& { return Game.GetMaster(); }, nullptr, nullptr, nullptr, nullptr},
    {TListKind::Inventory, "inventory", "inventorylistview", true, true,
     [](IGame& Game) -> TFigList& { return Game.GetInventory(); }, &IGame::GetInventoryFolder,
     &IGame::OpenInventory, &IConfig::GetDefaultInventory, &IConfig::SetDefaultInventory},
    {TListKind::Army, "army", "armylistview", true, true,
     [](IGame& Game) -> TFigList& { return Game.GetArmy(); }, &IGame::GetArmyFolder,
     &IGame::OpenArmy, &IConfig::GetLastArmy, &IConfig::SetLastArmy},
    {TListKind::Trade, "trade", "tradelistview", true, false,
     [](IGame& Game) -> TFigList& { return Game.GetTrade(); }, &IGame::GetTradeFolder,
     &IGame::OpenTrade, &IConfig::GetLastTrade, &IConfig::SetLastTrade},
}};

}  // namespace

std::span<const TListKindRow> ListKindRows() { return Rows; }

const TListKindRow& ListKindRow(TListKind Kind) { return Rows[static_cast<std::size_t>(Kind)]; }

const TListKindRow* FindListKind(std::string_view Name) {
  for (const TListKindRow& Row : Rows)
    if (Row.Name == Name) return &Row;
  return nullptr;
}

const TListKindRow* FindListKindOfSection(std::string_view Section) {
  for (const TListKindRow& Row : Rows)
    if (Row.Section == Section) return &Row;
  return nullptr;
}
