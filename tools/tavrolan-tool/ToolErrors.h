#pragma once
// The kinds of failure the tool tells apart by its exit code: a command line
// that does not make sense (2), anything that goes wrong while a sensible
// command runs (1, nothing written), and settings that could not be saved after
// the command's own work was done and saved (3: running it again would repeat
// the change).
#include <stdexcept>

class EUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitSettingsNotSaved = 3;
