#pragma once
// The Windows-1252 code page the program's text is kept in, and the way in from UTF-8,
// the other encoding files from elsewhere (spreadsheets) come in.
#include <array>
#include <optional>
#include <string>

// The characters of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1. The
// five bytes the code page leaves undefined stand for the control characters of the same
// value, as Windows does, so that they survive a round trip.
extern const std::array<char16_t, 32> Windows1252HighBlock;

// The Windows-1252 byte of a character; "?" for one the code page cannot hold.
char Windows1252Byte(char32_t C);

// UTF-8 text as Windows-1252 bytes; nothing when Bytes is not valid UTF-8 (then it is
// most likely Windows-1252 already).
std::optional<std::string> Utf8ToWindows1252(const std::string& Bytes);

// Windows-1252 text as UTF-8, for text that leaves the program for a terminal or a web page.
std::string Windows1252ToUtf8(const std::string& Text);
