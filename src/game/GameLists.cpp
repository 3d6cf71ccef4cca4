// The game object's list operations. They need the figure lists, which live in
// the lists layer; until those are in place they report that they are missing.
#include <stdexcept>

#include "game/GlobalSingletons_HC.h"

namespace {
[[noreturn]] void NotAvailable() { throw std::logic_error("not available"); }
}  // namespace

TGame::~TGame() = default;

IArmyQuickStatsPtr TGame::GetArmyStats(int) { NotAvailable(); }
int TGame::GetArmyStatsCount() { NotAvailable(); }
TFigListArmy& TGame::GetArmy() { NotAvailable(); }
TFigListInventory& TGame::GetInventory() { NotAvailable(); }
TFigListMaster& TGame::GetMaster() { NotAvailable(); }
TFigListTrade& TGame::GetTrade() { NotAvailable(); }
void TGame::LoadArmyStats(bool) { NotAvailable(); }
void TGame::DeleteArmy() { NotAvailable(); }
void TGame::UpdateArmyStats() { NotAvailable(); }
void TGame::OpenArmy(const std::string&) { NotAvailable(); }
void TGame::OpenInventory(const std::string&) { NotAvailable(); }
void TGame::OpenTrade(const std::string&) { NotAvailable(); }
