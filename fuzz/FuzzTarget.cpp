// One libFuzzer target: the build names its entry (TAVROLAN_FUZZ_TARGET).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const TFuzzEntry Entry = FindFuzzEntry(TAVROLAN_FUZZ_TARGET);
  Entry(std::string_view(reinterpret_cast<const char*>(Data), Size));
  return 0;
}
