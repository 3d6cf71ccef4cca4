#pragma once
// Files embedded in the program at build time, found by name.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The bytes of the resource with exactly this name, or nothing.
std::optional<std::string_view> FindResource(std::string_view Name);
// Picture names match without regard to letter case.
std::optional<std::string_view> FindPicture(std::string_view Name);
// The bytes of a resource that must exist; throws std::runtime_error naming it otherwise.
std::string_view GetResource(std::string_view Name);
