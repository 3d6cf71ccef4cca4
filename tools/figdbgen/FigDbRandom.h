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
  explicit TRandom(std::uint32_t seed) : Engine(seed) {}

  // Uniform in [0, n); 0 when n is 0.
  std::uint32_t Below(std::uint64_t n) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Engine()) * n) >> 32);
  }
  // Uniform in [lo, hi].
  int Between(int lo, int hi) {
    return lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo + 1)));
  }
  bool Chance(double p) { return static_cast<double>(Engine()) < p * 4294967296.0; }

  template <class T>
  const T& Pick(std::span<const T> items) {
    return items[Below(items.size())];
  }
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(i)]);
  }

 private:
  std::mt19937 Engine;
};

}  // namespace figdb
