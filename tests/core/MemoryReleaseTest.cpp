#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MemoryRelease.h"

namespace {

// The room taken and given back around a large read leaves the objects made meanwhile, and
// those made after it, whole; the heap works on as before.
TEST(MemoryRelease, ObjectsMadeInTheHugePageRoomOutliveIt) {
  std::vector<std::unique_ptr<std::string>> Made;
  {
    THugePageHeap Heap(std::size_t{96} << 20);
    for (int I = 0; I < 200000; ++I)
      Made.push_back(std::make_unique<std::string>("figure number " + std::to_string(I)));
  }
  ReleaseFreeMemory();
  for (int I = 0; I < 1000; ++I)
    Made.push_back(std::make_unique<std::string>(std::string(5000, 'x') + std::to_string(I)));
  for (int I = 0; I < 200000; I += 1999) EXPECT_EQ(*Made[I], "figure number " + std::to_string(I));
  EXPECT_EQ(Made.back()->size(), 5003u);
}

}  // namespace
