#pragma once
// The four kinds of list a command names, and the game object's current list
// of each kind.
#include <string>
#include <vector>

class IGame;
class TFigList;

inline const std::vector<std::string> AllListKinds = {"master", "inventory", "army", "trade"};
inline const std::vector<std::string> EditableListKinds = {"inventory", "army", "trade"};

// Kind is one of AllListKinds.
TFigList& CurrentList(IGame& Game, const std::string& Kind);
