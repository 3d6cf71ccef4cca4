#pragma once
// Sets of simple abilities and their text forms.
#include <cstdint>
#include <string>

#include "game/hcconsts.h"

// A set of TStatAbilitiesSimple values. Stored in the low 43 bits of a 48-bit
// (6-byte) field; bits 43 to 47 are always clear, so a set never holds a value
// above 42.
class TAbilitySet {
 public:
  static constexpr uint64_t UsedMask = (uint64_t{1} << StatAbilityCount) - 1;

  constexpr TAbilitySet() = default;
  // Bits beyond the table are dropped.
  static constexpr TAbilitySet FromBits(uint64_t Bits) {
    TAbilitySet S;
    S.FBits = Bits & UsedMask;
    return S;
  }
  constexpr uint64_t Bits() const { return FBits; }

  constexpr bool Contains(int Ability) const {
    return Ability >= 0 && Ability < StatAbilityCount && ((FBits >> Ability) & 1) != 0;
  }
  // Values outside 0..42 are ignored.
  constexpr void Include(int Ability) {
    if (Ability >= 0 && Ability < StatAbilityCount) FBits |= uint64_t{1} << Ability;
  }
  constexpr void Exclude(int Ability) {
    if (Ability >= 0 && Ability < StatAbilityCount) FBits &= ~(uint64_t{1} << Ability);
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr int Count() const {
    int N = 0;
    for (uint64_t B = FBits; B != 0; B &= B - 1) ++N;
    return N;
  }

  constexpr TAbilitySet& operator|=(TAbilitySet Other) {
    FBits |= Other.FBits;
    return *this;
  }
  constexpr TAbilitySet& operator&=(TAbilitySet Other) {
    FBits &= Other.FBits;
    return *this;
  }
  friend constexpr TAbilitySet operator|(TAbilitySet A, TAbilitySet B) { return A |= B; }
  friend constexpr TAbilitySet operator&(TAbilitySet A, TAbilitySet B) { return A &= B; }
  friend constexpr bool operator==(TAbilitySet A, TAbilitySet B) = default;

 private:
  uint64_t FBits = 0;
};

// The abilities whose flag name equals one of the comma-text pieces exactly
// (letter case counts); empty text gives the empty set.
TAbilitySet AbilitySetFromText(const std::string& Text);
// Flag names of the members in table order, joined with "," (no spaces).
std::string AbilitySetToText(TAbilitySet Set);
// Display names of the members, sorted with the string list sort, joined with ", ".
std::string AbilitySetToDisplay(TAbilitySet Set);
