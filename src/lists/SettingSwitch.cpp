/*
 * Reads a stored switch as a number first, then as a word.
 */
#include "lists/SettingSwitch.h"

#include <cstdint>

#include "game/TextParsing.h"

bool ReadSettingBool(const std::string& Text) {
  std::int32_t Value = 0;
  if (TryParseDecimal(Text, Value)) return Value != 0;
  return LowerAscii(Text) == "true";
}
