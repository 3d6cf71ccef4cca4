#include "core/StringPositions.h"

#include <utility>

namespace {

size_t SlotsFor(size_t Strings) {
  size_t Slots = 16;
  while (Slots < Strings * 2) Slots *= 2;
  return Slots;
}

}  // namespace

void TStringPositions::Reset(size_t Expected) {
  // A new vector, so that a smaller table gives back the memory of a larger one.
  FSlots = std::vector<TSlot>(SlotsFor(Expected));
  FCount = 0;
}

// The entries move by the hashes they keep, without reading a string.
void TStringPositions::Reserve(size_t Strings) {
  const size_t Slots = SlotsFor(Strings);
  if (Slots <= FSlots.size()) return;
  std::vector<TSlot> Old = std::exchange(FSlots, std::vector<TSlot>(Slots));
  for (const TSlot& Slot : Old) {
    if (Slot.Position < 0) continue;
    size_t At = Slot.Hash & Mask();
    while (FSlots[At].Position >= 0) At = (At + 1) & Mask();
    FSlots[At] = Slot;
  }
}
