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

constexpr std::string_view kUsage =
    "usage: figdbgen [--figures N] [--seed S] [--version V] [--output FILE]\n"
    "  --figures N   number of figures (default 656, the shipped database)\n"
    "  --seed S      random seed (default 318)\n"
    "  --version V   database version written on the first line (default 318)\n"
    "  --output FILE file to write (default: standard output)\n";

template <class T>
T ParseNumber(std::string_view option, std::string_view text) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(std::string(option) + " needs a whole number, not \"" +
                                std::string(text) + "\"");
  return value;
}

void WriteFile(const std::string& path, const std::string& text) {
  // Written next to the target and renamed over it, so a failed run leaves the old file.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    throw std::runtime_error("cannot replace " + path);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    TFigDbOptions options;
    std::string output;
    for (int i = 1; i < argc; ++i) {
      const std::string_view option = argv[i];
      if (option == "--help" || option == "-h") {
        std::cout << kUsage;
        return 0;
      }
      if (i + 1 >= argc) throw std::invalid_argument("missing value after " + std::string(option));
      const std::string_view value = argv[++i];
      if (option == "--figures") {
        options.FigureCount = ParseNumber<int>(option, value);
      } else if (option == "--seed") {
        options.Seed = ParseNumber<std::uint32_t>(option, value);
      } else if (option == "--version") {
        options.Version = ParseNumber<int>(option, value);
      } else if (option == "--output") {
        output = value;
      } else {
        throw std::invalid_argument("unknown option " + std::string(option));
      }
    }
    const std::string xml = GenerateFigureDatabase(options);
    if (output.empty() || output == "-") {
      std::cout << xml;
    } else {
      WriteFile(output, xml);
    }
    return 0;
  } catch (const std::invalid_argument& e) {
    std::cerr << "figdbgen: " << e.what() << "\n" << kUsage;
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "figdbgen: " << e.what() << "\n";
    return 1;
  }
}
