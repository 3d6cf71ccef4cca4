#pragma once
// The registry of every figure the master list loaded: number -> figure, and
// the sorted numbers that give every list its index space.
#include <string>

#include "core/CollectionUtils.h"

class IFigure;

// AllFigures: figure number -> the figure as the key's interface payload.
// AllNumbers: the keys of AllFigures, sorted; replaced at the end of loading.
// Both are references to the registry's own pointers, which SetAllNumbers and
// ClearFigureRegistry replace: keep a copy to hold on to the collection. The figure
// index checks them on every use, so handing them out costs no reference count.
const IStringHashPtr& AllFigures();
const IStringListPtr& AllNumbers();
void SetAllNumbers(IStringListPtr Numbers);
// The registered figure with this number, or null.
std::shared_ptr<IFigure> FindRegisteredFigure(const std::string& Num);
// Empties both (a new master list, or a test's fresh start).
void ClearFigureRegistry();
