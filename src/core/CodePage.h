#pragma once
// The Windows-1252 code page the program's text is kept in, the numeric character references
// that keep every character the code page lacks, and the ways in from UTF-8 (the other encoding
// files from elsewhere come in) and out to it.
//
// The program's text holds a character the code page lacks as its numeric character reference
// ("&#321;" for "Ł"), exactly as the stored files and the documents hold it, so that lists,
// settings and documents keep every character a player types while their bytes stay in the
// code page older files were written in. An ampersand that would begin such a reference is
// itself kept as "&#38;", so that no typed text turns into another character on its way back.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The characters of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1. The
// five bytes the code page leaves undefined stand for the control characters of the same
// value, as Windows does, so that they survive a round trip.
extern const std::array<char16_t, 32> Windows1252HighBlock;

// Whether the code page holds C.
bool InWindows1252(char32_t C);

// The Windows-1252 byte of a character; "?" for one the code page cannot hold.
char Windows1252Byte(char32_t C);

// The character of a Windows-1252 byte.
char32_t Windows1252Character(unsigned char Byte);

// The longest numeric character reference read: "&#x10FFFF;" with a few leading zeros.
inline constexpr std::size_t MaxCharacterReference = 16;

// The length of the numeric character reference ("&#233;", "&#xE9;") at the start of Text and
// its character in C; 0 when Text does not start with a well-formed one (or with one of NUL, a
// surrogate or a number beyond Unicode).
std::size_t ParseCharacterReference(std::string_view Text, char32_t& C);

// The length of the reference at the start of Text that stands in the program's text for one
// character (one the code page lacks, or the ampersand), and that character; 0 otherwise.
std::size_t KeptReferenceAt(std::string_view Text, char32_t& C);

// The character of the program's text at At (a byte, or a kept reference), advancing At past it.
char32_t NextCharacter(std::string_view Text, std::size_t& At);

// Builds the program's text from characters: the code page's byte where it has one, a numeric
// character reference otherwise, and an ampersand before "#" as "&#38;".
class TWindows1252Builder {
 public:
  void Add(char32_t C);
  // The text so far; the builder is empty afterwards.
  std::string Take();

 private:
  void AddPlain(char32_t C);
  std::string FText;
  bool FAmpersand = false;
};

// UTF-8 text as the program's text; nothing when Bytes is not valid UTF-8 (then it is most
// likely Windows-1252 already).
std::optional<std::string> Utf8ToWindows1252(const std::string& Bytes);

// The program's text as UTF-8, every kept reference turned into its character.
std::string Windows1252ToUtf8(std::string_view Text);
