#pragma once
// Matching what a player typed against the figures' numbers and names: without regard to
// case and to the blanks around it.
#include <string>

// Letters of ASCII and of the Windows-1252 Latin-1 half in lower case.
inline std::string Folded(std::string Text) {
  for (char& C : Text) {
    const auto B = static_cast<unsigned char>(C);
    if ((B >= 'A' && B <= 'Z') || (B >= 0xC0 && B <= 0xDE && B != 0xD7))
      C = static_cast<char>(B + 0x20);
  }
  return Text;
}

// Without the spaces and tabs at its ends.
inline std::string Trimmed(const std::string& Text) {
  const auto First = Text.find_first_not_of(" \t");
  if (First == std::string::npos) return {};
  return Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
}
