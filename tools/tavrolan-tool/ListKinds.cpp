/*
 * Serves the commands from the model's table of list kinds: it collects the names, counting a kind
 * as editable when its row has an Open function, and finds a row by name.
 */
#include "ListKinds.h"

#include <stdexcept>

std::vector<std::string> ListKindNames() {
  std::vector<std::string> Names;
  for (const TListKindRow& Row : ListKindRows()) Names.emplace_back(Row.Name);
  return Names;
}

std::vector<std::string> EditableListKindNames() {
  std::vector<std::string> Names;
  for (const TListKindRow& Row : ListKindRows())
    if (Row.Open) Names.emplace_back(Row.Name);
  return Names;
}

const TListKindRow& ListKindNamed(const std::string& Kind) {
  if (const TListKindRow* Row = FindListKind(Kind)) return *Row;
  throw std::logic_error("unknown list kind " + Kind);
}
