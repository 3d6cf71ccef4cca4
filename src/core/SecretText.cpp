/*
 * Keeps text in one owned block of FCapacity + 1 bytes, the extra one for the final NUL. Release,
 * Clear and a growing Reserve wipe the whole block, not just the FSize bytes in use, before it is
 * freed or reused.
 */
#include "core/SecretText.h"

#include <algorithm>
#include <cstring>
#include <utility>
#if defined(_WIN32)
#include <windows.h>
#endif

void WipeBytes(void* Data, std::size_t Size) {
  if (!Data || Size == 0) return;
#if defined(_WIN32)
  SecureZeroMemory(Data, Size);
#else
  explicit_bzero(Data, Size);
#endif
}

TSecretText::~TSecretText() { Release(); }

// The sizes are zeroed along with the pointer, so the emptied object can be appended to again and
// allocates anew.
TSecretText::TSecretText(TSecretText&& Other) noexcept
    : FData(std::move(Other.FData)),
      FSize(std::exchange(Other.FSize, 0)),
      FCapacity(std::exchange(Other.FCapacity, 0)) {}

TSecretText& TSecretText::operator=(TSecretText&& Other) noexcept {
  if (this != &Other) {
    Release();
    FData = std::move(Other.FData);
    FSize = std::exchange(Other.FSize, 0);
    FCapacity = std::exchange(Other.FCapacity, 0);
  }
  return *this;
}

void TSecretText::Release() {
  if (FData) WipeBytes(FData.get(), FCapacity + 1);
  FData.reset();
  FSize = FCapacity = 0;
}

void TSecretText::Reserve(std::size_t Capacity) {
  if (FData && Capacity <= FCapacity) return;
  auto Grown = std::make_unique<char[]>(Capacity + 1);  // zeroed
  if (FData) {
    std::memcpy(Grown.get(), FData.get(), FSize);
    WipeBytes(FData.get(), FCapacity + 1);
  }
  FData = std::move(Grown);
  FCapacity = Capacity;
}

void TSecretText::Append(std::string_view Text) {
  if (Text.empty()) return;
  // Doubling keeps moves rare: a first text of 10 bytes gets room for 32, and outgrowing that by a
  // little gives 96.
  if (FSize + Text.size() > FCapacity) Reserve(std::max(FSize + Text.size(), 2 * FCapacity + 32));
  std::memcpy(FData.get() + FSize, Text.data(), Text.size());
  FSize += Text.size();
  FData[FSize] = 0;
}

void TSecretText::Clear() {
  if (FData) WipeBytes(FData.get(), FCapacity + 1);
  // The wipe has already put a NUL at the start, so CStr reads as empty.
  FSize = 0;
}
