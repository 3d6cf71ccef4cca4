#include "game/AbilitySets.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

#include "core/CollectionUtils.h"

TAbilitySet AbilitySetFromText(const std::string& Text) {
  TAbilitySet Set;
  if (Text.empty()) return Set;
  IStringListPtr Pieces = NewStringList();
  Pieces->SetCommaText(Text);
  const auto& Details = StatAbilityDetails();
  for (int P = 0; P < Pieces->Count(); ++P) {
    const std::string& Piece = Pieces->GetString(P);
    for (int A = 0; A < StatAbilityCount; ++A)
      if (Details[A].FlagName == Piece) Set.Include(A);
  }
  return Set;
}

std::string AbilitySetToText(TAbilitySet Set) {
  std::string Text;
  const auto& Details = StatAbilityDetails();
  for (int A = 0; A < StatAbilityCount; ++A) {
    if (!Set.Contains(A)) continue;
    if (!Text.empty()) Text += ',';
    Text += Details[A].FlagName;
  }
  return Text;
}

// The names in the string lists' sorted order. The collation is a total order, so the names of
// any set come out in the order they have among all names; every figure's abilities are shown
// this way, so that order is found once.
std::string AbilitySetToDisplay(TAbilitySet Set) {
  if (Set.Empty()) return {};
  const auto& Details = StatAbilityDetails();
  static const std::array<int, StatAbilityCount> Order = [&Details] {
    std::array<int, StatAbilityCount> Sorted{};
    std::iota(Sorted.begin(), Sorted.end(), 0);
    std::sort(Sorted.begin(), Sorted.end(), [&Details](int X, int Y) {
      return CompareStringsCollated(Details[X].DisplayName, Details[Y].DisplayName) < 0;
    });
    return Sorted;
  }();
  std::string Text;
  bool First = true;
  for (int A : Order) {
    if (!Set.Contains(A)) continue;
    if (!First) Text += ", ";
    First = false;
    Text += Details[A].DisplayName;
  }
  return Text;
}
