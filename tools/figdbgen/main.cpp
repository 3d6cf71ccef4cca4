// figdbgen --figures N --seed S --output FILE
// Writes a generated figure database; without --output it goes to standard output.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FigDbGenerator.h"

namespace {

// The defaults named here are only text. The values in force come from TFigDbOptions, so a change
// there needs one here as well.
constexpr std::string_view Usage =
    "usage: figdbgen [--figures N] [--seed S] [--version V] [--output FILE]\n"
    "  --figures N   number of figures (default 656, the shipped database)\n"
    "  --seed S      random seed (default 318)\n"
    "  --version V   database version written on the first line (default 318)\n"
    "  --output FILE file to write (default: standard output)\n";

// T sets the accepted range: int takes a leading minus, std::uint32_t refuses one, and a number
// too large for T is an error instead of wrapping round.
template <class T>
T ParseNumber(std::string_view Option, std::string_view Text) {
  T Value{};
  auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  // from_chars succeeds as soon as it has read some digits, so End must also have reached the end
  // of the text: "12x" yields 12 with no error and is refused for the "x" left over.
  if (Error != std::errc() || End != Text.data() + Text.size())
    throw std::invalid_argument(std::string(Option) + " needs a whole number, not \"" +
                                std::string(Text) + "\"");
  return Value;
}

void WriteFile(const std::string& Path, const std::string& Text) {
  // Written next to the target and renamed over it, so a failed run leaves the old file.
  const std::string Temporary = Path + ".tmp";
  {
    std::ofstream Out(Temporary, std::ios::binary | std::ios::trunc);
    Out.write(Text.data(), static_cast<std::streamsize>(Text.size()));
    // Closing flushes what is still buffered, so a full disk may show only here. The test of Out
    // therefore has to come after it.
    Out.close();
    if (!Out) throw std::runtime_error("cannot write " + Temporary);
  }
  if (std::rename(Temporary.c_str(), Path.c_str()) != 0) {
    std::remove(Temporary.c_str());
    throw std::runtime_error("cannot replace " + Path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    TFigDbOptions Options;
    std::string Output;
    for (int I = 1; I < argc; ++I) {
      const std::string_view Option = argv[I];
      // Help takes no value, so it is handled before the check below that demands one.
      if (Option == "--help" || Option == "-h") {
        std::cout << Usage;
        return 0;
      }
      if (I + 1 >= argc) throw std::invalid_argument("missing value after " + std::string(Option));
      const std::string_view Value = argv[++I];
      if (Option == "--figures") {
        Options.FigureCount = ParseNumber<int>(Option, Value);
      } else if (Option == "--seed") {
        Options.Seed = ParseNumber<std::uint32_t>(Option, Value);
      } else if (Option == "--version") {
        Options.Version = ParseNumber<int>(Option, Value);
      } else if (Option == "--output") {
        Output = Value;
      } else {
        throw std::invalid_argument("unknown option " + std::string(Option));
      }
    }
    // The whole text is built before the output is touched, so a failure in the generator writes
    // nothing.
    const std::string Xml = GenerateFigureDatabase(Options);
    if (Output.empty() || Output == "-") {
      std::cout << Xml;
    } else {
      WriteFile(Output, Xml);
    }
    return 0;
  } catch (const std::invalid_argument& E) {
    std::cerr << "figdbgen: " << E.what() << "\n" << Usage;
    return 2;
  } catch (const std::exception& E) {
    std::cerr << "figdbgen: " << E.what() << "\n";
    return 1;
  }
}
