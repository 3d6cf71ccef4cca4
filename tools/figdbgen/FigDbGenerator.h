#pragma once
// Deterministic generator of figure databases in the program's XML layout.
//
// The shipped database (data/HRCLXML.xml) is this generator's output with the
// default options; benchmarks and scale tests call it for much larger databases.
// The same options always give the same bytes, on every platform: the generator
// uses its own random number mapping rather than the standard distributions,
// whose results differ between standard libraries.
#include <cstdint>
#include <string>
#include <string_view>

struct TFigDbOptions {
  // Number of fig elements. The default is the shape of the shipped database.
  int FigureCount = 656;
  std::uint32_t Seed = 318;
  // Written as the root's ver attribute on the first line.
  int Version = 318;
};

inline constexpr int ShippedFigureCount = 656;
// Upper bound on FigureCount, to refuse absurd requests with a message instead of
// exhausting memory.
inline constexpr int MaxGeneratedFigures = 2'000'000;

// Builds the whole database text. Throws std::invalid_argument for a figure count
// outside 1..MaxGeneratedFigures. With the shipped figure count the result is
// checked against the shipped shape (CheckShippedShape) before it is returned.
std::string GenerateFigureDatabase(const TFigDbOptions& Options = {});

// Checks that a database text has the shape of the shipped file: 656 figures
// (I 175, H 142, C 116, X 113, J 109, D 1), 4020 stats, 195 tips, 2 flavors and
// 4 variants, the root start tag on the first line and the file closed as
// </mechwarrior>. Throws std::runtime_error listing every difference.
void CheckShippedShape(std::string_view Xml, int Version = 318);
