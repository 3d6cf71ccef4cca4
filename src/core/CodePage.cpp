#include "core/CodePage.h"

const std::array<char16_t, 32> Windows1252HighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

namespace {

// The byte of C, or -1 when the code page lacks it.
int ByteOf(char32_t C) {
  if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return static_cast<int>(C);
  for (std::size_t I = 0; I < Windows1252HighBlock.size(); ++I)
    if (Windows1252HighBlock[I] == C) return static_cast<int>(0x80 + I);
  return -1;
}

void AppendUtf8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

}  // namespace

bool InWindows1252(char32_t C) { return ByteOf(C) >= 0; }

char Windows1252Byte(char32_t C) {
  const int Byte = ByteOf(C);
  return Byte < 0 ? '?' : static_cast<char>(Byte);
}

char32_t Windows1252Character(unsigned char Byte) {
  return Byte >= 0x80 && Byte < 0xA0 ? Windows1252HighBlock[Byte - 0x80] : Byte;
}

std::size_t ParseCharacterReference(std::string_view Text, char32_t& C) {
  if (Text.size() < 4 || Text[0] != '&' || Text[1] != '#') return 0;
  std::size_t At = 2;
  int Base = 10;
  if (Text[At] == 'x' || Text[At] == 'X') {
    Base = 16;
    ++At;
  }
  const std::size_t Digits = At;
  char32_t Value = 0;
  for (; At < Text.size() && At < MaxCharacterReference && Text[At] != ';'; ++At) {
    const char D = Text[At];
    int Digit;
    if (D >= '0' && D <= '9')
      Digit = D - '0';
    else if (Base == 16 && D >= 'a' && D <= 'f')
      Digit = D - 'a' + 10;
    else if (Base == 16 && D >= 'A' && D <= 'F')
      Digit = D - 'A' + 10;
    else
      return 0;
    Value = Value * Base + static_cast<char32_t>(Digit);
    if (Value > 0x10FFFF) return 0;
  }
  if (At == Digits || At >= Text.size() || At >= MaxCharacterReference || Text[At] != ';') return 0;
  // A NUL would cut the text short wherever it goes next; surrogates are no characters.
  if (Value == 0 || (Value >= 0xD800 && Value <= 0xDFFF)) return 0;
  C = Value;
  return At + 1;
}

std::size_t KeptReferenceAt(std::string_view Text, char32_t& C) {
  char32_t Found;
  const std::size_t Length = ParseCharacterReference(Text, Found);
  if (Length == 0 || (Found != '&' && InWindows1252(Found))) return 0;
  C = Found;
  return Length;
}

char32_t NextCharacter(std::string_view Text, std::size_t& At) {
  if (Text[At] == '&') {
    char32_t C;
    if (const std::size_t Length = KeptReferenceAt(Text.substr(At), C)) {
      At += Length;
      return C;
    }
  }
  return Windows1252Character(static_cast<unsigned char>(Text[At++]));
}

void TWindows1252Builder::Add(char32_t C) {
  if (FAmpersand) {
    FAmpersand = false;
    FText += C == '#' ? "&#38;" : "&";
  }
  if (C == '&')
    FAmpersand = true;
  else
    AddPlain(C);
}

void TWindows1252Builder::AddPlain(char32_t C) {
  const int Byte = ByteOf(C);
  if (Byte >= 0) {
    FText += static_cast<char>(Byte);
  } else {
    FText += "&#";
    FText += std::to_string(static_cast<unsigned long>(C));
    FText += ';';
  }
}

std::string TWindows1252Builder::Take() {
  if (FAmpersand) FText += '&';
  FAmpersand = false;
  return std::move(FText);
}

std::optional<std::string> Utf8ToWindows1252(const std::string& Bytes) {
  TWindows1252Builder Result;
  for (std::size_t I = 0; I < Bytes.size();) {
    const auto Lead = static_cast<unsigned char>(Bytes[I]);
    int Length = 0;
    char32_t C = 0;
    if (Lead < 0x80) {
      Length = 1;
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
      C = (C << 6) | (Next & 0x3F);
    }
    // Overlong forms, surrogates and numbers beyond Unicode are no UTF-8.
    static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (C < Least[Length] || (C >= 0xD800 && C <= 0xDFFF) || C > 0x10FFFF) return std::nullopt;
    Result.Add(C);
    I += static_cast<std::size_t>(Length);
  }
  return Result.Take();
}

std::string Windows1252ToUtf8(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size() + Text.size() / 4);
  for (std::size_t At = 0; At < Text.size();) AppendUtf8(Out, NextCharacter(Text, At));
  return Out;
}
