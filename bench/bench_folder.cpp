// bench_folder FOLDER FIGURES
// Prepares a program folder for measuring the real program from outside (bench/whole_process.py):
// the figure database (the program's own for 0 figures, else a generated one of that many), an
// inventory that owns every figure, and settings without the automatic update check, whose
// request would time the network instead of the program. The executable is copied in by the
// caller.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string_view>

#include "BenchFolder.h"

int main(int argc, char** argv) {
  int Figures = -1;
  if (argc == 3) {
    const std::string_view Text = argv[2];
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Figures);
    if (Error != std::errc() || End != Text.data() + Text.size()) Figures = -1;
  }
  if (Figures < 0) {
    std::fputs("usage: bench_folder FOLDER FIGURES (0: the program's own database)\n", stderr);
    return 2;
  }
  try {
    PrepareBenchFolder(argv[1], Figures, [](TGame&) { GetConfig()->SetCheckForUpdates(false); });
  } catch (const std::exception& E) {
    std::fprintf(stderr, "bench_folder: %s\n", E.what());
    return 1;
  }
  return 0;
}
