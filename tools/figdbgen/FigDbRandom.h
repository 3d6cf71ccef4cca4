#pragma once
// Random choices that give the same results with every standard library: the
// Mersenne Twister's raw output is fixed by the standard, the distributions are
// not, so the mapping to ranges is our own.
#include <cstdint>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace figdb {

class TRandom {
 public:
  explicit TRandom(std::uint32_t Seed) : FEngine(Seed) {}

  // Uniform in [0, n); 0 when n is 0.
  std::uint32_t Below(std::uint64_t N) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(FEngine()) * N) >> 32);
  }
  // Uniform in [lo, hi].
  int Between(int Lo, int Hi) {
    return Lo + static_cast<int>(Below(static_cast<std::uint64_t>(Hi - Lo + 1)));
  }
  bool Chance(double P) { return static_cast<double>(FEngine()) < P * 4294967296.0; }

  template <class T>
  const T& Pick(std::span<const T> Items) {
    return Items[Below(Items.size())];
  }
  template <class T>
  void Shuffle(std::vector<T>& Items) {
    for (std::size_t I = Items.size(); I > 1; --I) std::swap(Items[I - 1], Items[Below(I)]);
  }

 private:
  std::mt19937 FEngine;
};

}  // namespace figdb
