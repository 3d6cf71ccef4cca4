#pragma once
// The two kinds of failure the tool tells apart by its exit code: a command
// line that does not make sense (2) and anything that goes wrong while a
// sensible command runs (1).
#include <stdexcept>

class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;
