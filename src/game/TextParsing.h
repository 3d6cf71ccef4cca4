#pragma once
// Number and letter-case rules shared by the descriptor and figure readers.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

// A whole decimal integer with an optional sign; false for anything else
// (empty, trailing characters, out of the 32-bit range).
inline bool TryParseDecimal(std::string_view Text, std::int32_t& Value) {
  if (!Text.empty() && Text.front() == '+') {
    Text.remove_prefix(1);
    if (Text.empty() || Text.front() == '-') return false;
  }
  if (Text.empty()) return false;
  auto [P, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value, 10);
  return Ec == std::errc() && P == Text.data() + Text.size();
}

inline std::int32_t DecimalOrZero(std::string_view Text) {
  std::int32_t V = 0;
  return TryParseDecimal(Text, V) ? V : 0;
}

inline char LowerAsciiChar(char C) {
  return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

inline std::string LowerAscii(std::string S) {
  for (char& C : S) C = LowerAsciiChar(C);
  return S;
}
