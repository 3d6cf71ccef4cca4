/*
 * Keeps one figure hash and one number list for the whole program, each created on first use and
 * replaced as a whole on a reset.
 */
#include "game/FigureRegistry.h"

#include <utility>

#include "game/FigureDef.h"

namespace {

IStringHashPtr& Figures() {
  static IStringHashPtr Hash = NewStringHash();
  return Hash;
}

IStringListPtr& Numbers() {
  static IStringListPtr List = NewStringList();
  return List;
}

}  // namespace

const IStringHashPtr& AllFigures() { return Figures(); }
const IStringListPtr& AllNumbers() { return Numbers(); }

// A null list becomes a new empty one.
void SetAllNumbers(IStringListPtr List) { Numbers() = List ? std::move(List) : NewStringList(); }

std::shared_ptr<IFigure> FindRegisteredFigure(const std::string& Num) {
  return IntfAs<IFigure>(Figures()->GetIntf(Num));
}

void ClearFigureRegistry() {
  Figures() = NewStringHash();
  Numbers() = NewStringList();
}
