#include "game/AbilitySets.h"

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

std::string AbilitySetToDisplay(TAbilitySet Set) {
  if (Set.Empty()) return {};
  IStringListPtr Names = NewStringList();
  const auto& Details = StatAbilityDetails();
  for (int A = 0; A < StatAbilityCount; ++A)
    if (Set.Contains(A)) Names->Add(Details[A].DisplayName);
  Names->Sort();
  std::string Text;
  for (int I = 0; I < Names->Count(); ++I) {
    if (I > 0) Text += ", ";
    Text += Names->GetString(I);
  }
  return Text;
}
