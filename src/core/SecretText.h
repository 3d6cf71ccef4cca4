#pragma once
// Bytes that must not outlive their use: a password and the request that carries it. The
// text lives in one block that is wiped before it is given back, also when it grows (the
// old block is wiped after the copy) and when the owner goes, so no stale copy of it stays
// behind in the heap of this program's own making.
#include <cstddef>
#include <memory>
#include <string_view>

// Overwrites Size bytes at Data with zeros in a way the compiler cannot drop.
void WipeBytes(void* Data, std::size_t Size);

class TSecretText {
 public:
  TSecretText() = default;
  explicit TSecretText(std::string_view Text) { Append(Text); }
  ~TSecretText();
  TSecretText(TSecretText&& Other) noexcept;
  TSecretText& operator=(TSecretText&& Other) noexcept;
  TSecretText(const TSecretText&) = delete;
  TSecretText& operator=(const TSecretText&) = delete;

  // Room for Capacity bytes without a further move.
  void Reserve(std::size_t Capacity);
  void Append(std::string_view Text);
  void Append(char C) { Append(std::string_view(&C, 1)); }
  // Wipes the text; the block stays for the next text.
  void Clear();

  std::string_view View() const { return {CStr(), FSize}; }
  // Always ends with a NUL byte.
  const char* CStr() const { return FData ? FData.get() : ""; }
  std::size_t Size() const { return FSize; }
  bool Empty() const { return FSize == 0; }

 private:
  void Release();
  std::unique_ptr<char[]> FData;
  std::size_t FSize = 0;
  std::size_t FCapacity = 0;  // without the final NUL
};
