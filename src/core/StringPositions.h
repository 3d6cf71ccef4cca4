#pragma once
// Positions of strings that their owner keeps in an array of its own, found by the string:
// an open-addressing table of 32-bit hashes beside the positions. The big tables of the
// program (every figure number, every number a list counts) would otherwise cost a heap
// block per string in a node-based map, and a lookup would chase those blocks all over
// memory. The table never holds the strings: the caller hands over how to read the string
// at a position, and a probe compares bytes only where the hashes match.
#include <cstdint>
#include <string>
#include <vector>

// The slots are a power of two, at most half of them used, so that a probe ends soon.
class TStringPositions {
 public:
  // Empties the table, with room for Expected strings before it grows.
  void Reset(size_t Expected = 0);
  size_t Count() const { return FCount; }

  // The position of Key, -1 when it has none. KeyAt(Position) is the owner's string there.
  template <class TKeyAt>
  int Find(const std::string& Key, const TKeyAt& KeyAt) const {
    if (FSlots.empty()) return -1;
    const std::uint32_t Hash = HashOf(Key);
    for (size_t At = Hash & Mask();; At = (At + 1) & Mask()) {
      const TSlot& Slot = FSlots[At];
      if (Slot.Position < 0) return -1;
      if (Slot.Hash == Hash && KeyAt(Slot.Position) == Key) return Slot.Position;
    }
  }
  // The position of Key; when it has none, Position is recorded for it and comes back, and
  // the caller then keeps Key at Position.
  template <class TKeyAt>
  int Add(const std::string& Key, int Position, const TKeyAt& KeyAt) {
    if ((FCount + 1) * 2 > FSlots.size()) Reserve(FCount + 1);
    const std::uint32_t Hash = HashOf(Key);
    for (size_t At = Hash & Mask();; At = (At + 1) & Mask()) {
      TSlot& Slot = FSlots[At];
      if (Slot.Position < 0) {
        Slot = {Hash, static_cast<std::int32_t>(Position)};
        ++FCount;
        return Position;
      }
      if (Slot.Hash == Hash && KeyAt(Slot.Position) == Key) return Slot.Position;
    }
  }
  // Room for Strings strings in all before the table grows again.
  void Reserve(size_t Strings);

 private:
  struct TSlot {
    std::uint32_t Hash = 0;
    std::int32_t Position = -1;
  };
  // 32-bit FNV-1a: collector numbers are short and much alike, and this spreads them well.
  static std::uint32_t HashOf(const std::string& Key) {
    std::uint32_t Hash = 2166136261u;
    for (char C : Key) Hash = (Hash ^ static_cast<unsigned char>(C)) * 16777619u;
    return Hash;
  }
  size_t Mask() const { return FSlots.size() - 1; }

  std::vector<TSlot> FSlots;
  size_t FCount = 0;
};
