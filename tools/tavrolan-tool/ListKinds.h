#pragma once
// The kinds of list a command names: the words of the model's table of list kinds.
#include <string>
#include <vector>

#include "lists/ListKinds.h"

// "master", "inventory", "army" and "trade".
std::vector<std::string> ListKindNames();
// The kinds a command may open and change: all but the master list.
std::vector<std::string> EditableListKindNames();
// The row of the kind a command named; the argument's check admits only the table's words.
const TListKindRow& ListKindNamed(const std::string& Kind);
