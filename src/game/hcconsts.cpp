#include "game/hcconsts.h"

#include <string_view>

#include "core/CollectionUtils.h"
#include "core/Resources.h"

namespace {

// Holds plain pointers to literals so that the table can be constexpr; BuildDetails copies them
// into the std::string fields of TStatAbilityDetail. None may be null, because a std::string
// cannot be made from a null pointer.
struct TRawDetail {
  const char* Row;
  const char* FlagName;
  const char* Image;
  const char* Icon;
  std::uint32_t Background;
  std::uint32_t TextColor;
  const char* DisplayName;
  const char* ColorPicture;
};

// The low byte is red: Orange, 0x0066FF, is red 255, green 102, blue 0. Read as RRGGBB, Red and
// Blue would change places.
constexpr std::uint32_t Purple = 0x800080, Brown = 0x1F758D, DarkBlue = 0x800000, Green = 0x008000,
                        Red = 0x0000FF, Blue = 0xFF0000, Orange = 0x0066FF, Yellow = 0x009999,
                        Black = 0x000000, Grey = 0x808080, White = 0xFFFFFF;

// Three rows come first, then ten each for attack, damage, speed and defense, each ten running
// purple, brown, dark blue, green, red, blue, orange, yellow, black, grey. So saGreenDamage is 3 +
// 10 + 3 = 16, the enhancement row. One row too many fails to compile, but one too few compiles
// and leaves null pointers in the last.
constexpr TRawDetail RawDetails[StatAbilityCount] = {
    {"attack", "archenemy", "", "", 0, 0, "Archenemy", ""},
    {"speed", "aquatic", "aqua_bmp", "aqua", 0, 0, "Aquatic", "aqua_bmp"},
    {"speed", "flight", "flight_bmp", "flight", 0, 0, "Flight", "flight_bmp"},
    {"attack", "smokecloud", "purpleattack_bmp", "purplesword", Purple, White, "Smoke Cloud",
     "Purple_bmp"},
    {"attack", "poison", "brownattack_bmp", "brownsword", Brown, Black, "Poison", "Brown_bmp"},
    {"attack", "psychicblast", "darkblueattack_bmp", "darkbluesword", DarkBlue, White,
     "Psychic Blast", "DarkBlue_bmp"},
    {"attack", "superstrength", "greenattack_bmp", "greensword", Green, White, "Super Strength",
     "Green_bmp"},
    {"attack", "bladesclawsfangs", "redattack_bmp", "redsword", Red, Black, "Blades/Claws/ Fangs",
     "Red_bmp"},
    {"attack", "incapacitate", "blueattack_bmp", "bluesword", Blue, White, "Incapacitate",
     "blue_bmp"},
    {"attack", "explosion", "orangeattack_bmp", "orangesword", Orange, Black, "Energy Explosion",
     "Orange_bmp"},
    {"attack", "pulsewave", "yellowattack_bmp", "yellowsword", Yellow, Black, "Pulse Wave",
     "Yellow_bmp"},
    {"attack", "stealenergy", "blackattack_bmp", "blacksword", Black, White, "Steal Energy",
     "Black_bmp"},
    {"attack", "telekinesis", "greyattack_bmp", "greysword", Grey, White, "Telekinesis",
     "Grey_bmp"},
    {"damage", "closecombatexpert", "purpledamage_bmp", "purplestar", Purple, White,
     "Close Combat Expert", "Purple_bmp"},
    {"damage", "perplex", "browndamage_bmp", "brownstar", Brown, Black, "Perplex", "Brown_bmp"},
    {"damage", "shapechange", "darkbluedamage_bmp", "darkbluestar", DarkBlue, White, "Shape Change",
     "DarkBlue_bmp"},
    {"damage", "enhancement", "greendamage_bmp", "greenstar", Green, White, "Enhancement",
     "Green_bmp"},
    {"damage", "rangedcombatexpert", "reddamage_bmp", "redstar", Red, Black, "Ranged Combat Expert",
     "Red_bmp"},
    {"damage", "probabilitycontrol", "bluedamage_bmp", "bluestar", Blue, White,
     "Probability Control", "blue_bmp"},
    {"damage", "battlefury", "orangedamage_bmp", "orangestar", Orange, Black, "Battle Fury",
     "Orange_bmp"},
    {"damage", "support", "yellowdamage_bmp", "yellowstar", Yellow, Black, "Support", "Yellow_bmp"},
    {"damage", "outwit", "blackdamage_bmp", "blackstar", Black, White, "Outwit", "Black_bmp"},
    {"damage", "leadership", "greydamage_bmp", "greystar", Grey, White, "Leadership", "Grey_bmp"},
    {"speed", "forceblast", "purplemove_bmp", "purpleboot", Purple, White, "Force Blast",
     "Purple_bmp"},
    {"speed", "hypersonicspeed", "brownmove_bmp", "brownboot", Brown, Black, "Hypersonic Speed",
     "Brown_bmp"},
    {"speed", "plasticity", "darkbluemove_bmp", "darkblueboot", DarkBlue, White, "Plasticity",
     "DarkBlue_bmp"},
    {"speed", "charge", "greenmove_bmp", "greenboot", Green, White, "Charge", "Green_bmp"},
    {"speed", "flurry", "redmove_bmp", "redboot", Red, Black, "Flurry", "Red_bmp"},
    {"speed", "mindcontrol", "bluemove_bmp", "blueboot", Blue, White, "Mind Control", "blue_bmp"},
    {"speed", "leapclimb", "orangemove_bmp", "orangeboot", Orange, Black, "Leap/Climb",
     "Orange_bmp"},
    {"speed", "phasing", "yellowmove_bmp", "yellowboot", Yellow, Black, "Phasing", "Yellow_bmp"},
    {"speed", "stealth", "blackmove_bmp", "blackboot", Black, White, "Stealth", "Black_bmp"},
    {"speed", "runningshot", "greymove_bmp", "greyboot", Grey, White, "Running Shot", "Grey_bmp"},
    {"defense", "willpower", "purpledefense_bmp", "purpleshield", Purple, White, "Will Power",
     "Purple_bmp"},
    {"defense", "impervious", "browndefense_bmp", "brownshield", Brown, Black, "Impervious",
     "Brown_bmp"},
    {"defense", "mastermind", "darkbluedefense_bmp", "darkblueshield", DarkBlue, White,
     "Mastermind", "DarkBlue_bmp"},
    {"defense", "energyshielddeflection", "greendefense_bmp", "greenshield", Green, White,
     "Energy Shield/ Deflection", "Green_bmp"},
    {"defense", "supersenses", "reddefense_bmp", "redshield", Red, Black, "Super Senses",
     "Red_bmp"},
    {"defense", "barrier", "bluedefense_bmp", "blueshield", Blue, White, "Barrier", "blue_bmp"},
    {"defense", "toughness", "orangedefense_bmp", "orangeshield", Orange, Black, "Toughness",
     "Orange_bmp"},
    {"defense", "defend", "yellowdefense_bmp", "yellowshield", Yellow, Black, "Defend",
     "Yellow_bmp"},
    {"defense", "regeneration", "blackdefense_bmp", "blackshield", Black, White, "Regeneration",
     "Black_bmp"},
    {"defense", "invulnerability", "greydefense_bmp", "greyshield", Grey, White, "Invulnerability",
     "Grey_bmp"},
};

// One paragraph per line; CR LF and LF line ends both occur in edited text files.
std::array<std::string, StatAbilityCount> ReadRulesTexts() {
  std::array<std::string, StatAbilityCount> Texts;
  auto Bytes = FindResource("AbilityRules");
  // Without the resource the names and colours still work; only the texts stay empty.
  if (!Bytes) return Texts;
  std::string_view Rest = *Bytes;
  // The line number is the ability's index, so a blank line is not skipped: it uses up its index.
  // Lines past the 43rd are ignored.
  for (int I = 0; I < StatAbilityCount && !Rest.empty(); ++I) {
    size_t End = Rest.find('\n');
    std::string_view Line = Rest.substr(0, End);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    Texts[I] = std::string(Line);
    // Steps over the LF. The npos case needs its own branch: npos + 1 wraps to 0, and the last
    // line would be read again for the abilities that follow.
    Rest = End == std::string_view::npos ? std::string_view() : Rest.substr(End + 1);
  }
  return Texts;
}

std::array<TStatAbilityDetail, StatAbilityCount> BuildDetails() {
  std::array<TStatAbilityDetail, StatAbilityCount> Details;
  auto Texts = ReadRulesTexts();
  for (int I = 0; I < StatAbilityCount; ++I) {
    const TRawDetail& R = RawDetails[I];
    // Values go in by field position, so two swapped strings would still compile. Texts[I] is
    // moved because nothing reads it again.
    Details[I] = TStatAbilityDetail{R.Row,         R.FlagName,     R.Image,
                                    R.Icon,        R.Background,   R.TextColor,
                                    R.DisplayName, R.ColorPicture, std::move(Texts[I])};
  }
  return Details;
}

}  // namespace

const std::array<TStatAbilityDetail, StatAbilityCount>& StatAbilityDetails() {
  // Initialised on the first call, even if several threads make it at once; if building throws,
  // the next call tries again.
  static const std::array<TStatAbilityDetail, StatAbilityCount> Details = BuildDetails();
  return Details;
}

const TStatAbilityDetail& StatAbilityDetail(int Ability) {
  // Tested before the table is touched, so a bad index throws without building it. The operator[]
  // below does no check that can be relied on.
  if (Ability < 0 || Ability >= StatAbilityCount) throw EIndexOutOfRange();
  return StatAbilityDetails()[Ability];
}
