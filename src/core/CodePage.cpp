/*
 * Converts text between UTF-8 and Windows-1252 by way of Unicode numbers. Both directions share
 * one table for the bytes 0x80 to 0x9F: going out it is read by index, coming in it is searched.
 * Invalid UTF-8 gives no result at all, while a valid character without a byte becomes "?".
 */
#include "core/CodePage.h"

const std::array<char16_t, 32> Windows1252HighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char Windows1252Byte(char32_t C) {
  if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return static_cast<char>(C);
  // The position gives the byte: U+2019 stands at index 18, so it becomes 0x92.
  for (std::size_t I = 0; I < Windows1252HighBlock.size(); ++I)
    if (Windows1252HighBlock[I] == C) return static_cast<char>(0x80 + I);
  return '?';
}

std::optional<std::string> Utf8ToWindows1252(const std::string& Bytes) {
  std::string Result;
  Result.reserve(Bytes.size());
  for (std::size_t I = 0; I < Bytes.size();) {
    const auto Lead = static_cast<unsigned char>(Bytes[I]);
    int Length = 0;
    char32_t C = 0;
    if (Lead < 0x80) {
      Length = 1;
      // 0xC0, 0xC1 and bytes above 0xF4 cannot start a character, and a stray continuation byte
      // cannot either.
      C = Lead;
    } else if (Lead >= 0xC2 && Lead <= 0xDF) {
      Length = 2;
      C = Lead & 0x1F;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
      Length = 3;
      C = Lead & 0x0F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
      Length = 4;
      C = Lead & 0x07;
    } else {
      return std::nullopt;
    }
    if (I + Length > Bytes.size()) return std::nullopt;
    for (int K = 1; K < Length; ++K) {
      const auto Next = static_cast<unsigned char>(Bytes[I + K]);
      if ((Next & 0xC0) != 0x80) return std::nullopt;
      // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, which Windows1252Byte
      // turns into 0x80.
      C = (C << 6) | (Next & 0x3F);
    }
    // Overlong forms, surrogates and numbers beyond Unicode are no UTF-8.
    static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (C < Least[Length] || (C >= 0xD800 && C <= 0xDFFF) || C > 0x10FFFF) return std::nullopt;
    Result.push_back(Windows1252Byte(C));
    I += static_cast<std::size_t>(Length);
  }
  return Result;
}

std::string Windows1252ToUtf8(const std::string& Text) {
  std::string Result;
  Result.reserve(Text.size());
  for (const char Byte : Text) {
    const auto B = static_cast<unsigned char>(Byte);
    const char32_t C = (B >= 0x80 && B < 0xA0) ? Windows1252HighBlock[B - 0x80] : B;
    if (C < 0x80) {
      Result += static_cast<char>(C);
    } else if (C < 0x800) {
      Result += static_cast<char>(0xC0 | (C >> 6));
      Result += static_cast<char>(0x80 | (C & 0x3F));
    } else {
      // Three bytes are enough, as the largest number in the table is 0x2122.
      Result += static_cast<char>(0xE0 | (C >> 12));
      Result += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
      Result += static_cast<char>(0x80 | (C & 0x3F));
    }
  }
  return Result;
}
