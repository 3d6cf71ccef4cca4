#pragma once
// The fixed table of the simple abilities (powers) the program understands.
// Figures store ability sets by this table's order, so the order never changes.
#include <array>
#include <cstdint>
#include <string>

enum TStatAbilitiesSimple : int {
  saArchEnemy,
  saAquatic,
  saFlight,
  saPurpleAttack,
  saBrownAttack,
  saDarkBlueAttack,
  saGreenAttack,
  saRedAttack,
  saBlueAttack,
  saOrangeAttack,
  saYellowAttack,
  saBlackAttack,
  saGrayAttack,
  saPurpleDamage,
  saBrownDamage,
  saDarkBlueDamage,
  saGreenDamage,
  saRedDamage,
  saBlueDamage,
  saOrangeDamage,
  saYellowDamage,
  saBlackDamage,
  saGrayDamage,
  saPurpleSpeed,
  saBrownSpeed,
  saDarkBlueSpeed,
  saGreenSpeed,
  saRedSpeed,
  saBlueSpeed,
  saOrangeSpeed,
  saYellowSpeed,
  saBlackSpeed,
  saGraySpeed,
  saPurpleDefense,
  saBrownDefense,
  saDarkBlueDefense,
  saGreenDefense,
  saRedDefense,
  saBlueDefense,
  saOrangeDefense,
  saYellowDefense,
  saBlackDefense,
  saGrayDefense,
};

constexpr int StatAbilityCount = 43;

// Colours are 0x00BBGGRR integers throughout the model.
struct TStatAbilityDetail {
  std::string Row;               // xml name of the dial row the ability belongs to
  std::string FlagName;          // attribute name marking the ability in the figure database
  std::string Image;             // picture resource name
  std::string Icon;              // short picture name
  std::uint32_t Background = 0;  // ability colour
  std::uint32_t TextColor = 0;   // colour of text drawn on the ability colour
  std::string DisplayName;       // name shown to people
  std::string ColorPicture;      // picture resource of the plain colour square
  std::string Text;              // rules paragraph (embedded resource "AbilityRules")
};

// The whole table, indexed by TStatAbilitiesSimple. Built on first use: the
// rules texts come from the embedded resource "AbilityRules" (one paragraph per
// line in table order); missing lines leave a text empty.
const std::array<TStatAbilityDetail, StatAbilityCount>& StatAbilityDetails();

// One record; an ability outside 0..42 raises EIndexOutOfRange.
const TStatAbilityDetail& StatAbilityDetail(int Ability);
