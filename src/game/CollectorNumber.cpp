/*
 * Skips the first character unchecked and takes the run of ASCII digits after it.
 */
#include "game/CollectorNumber.h"

std::string CollectorNumber(const std::string& Num) {
  std::size_t End = 1;
  while (End < Num.size() && Num[End] >= '0' && Num[End] <= '9') ++End;
  if (End > 1) return Num.substr(1, End - 1);
  return Num.size() > 1 ? Num.substr(1, 3) : std::string();
}
