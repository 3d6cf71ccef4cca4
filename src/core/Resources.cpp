#include "core/Resources.h"

#include "core/ResourceTable.h"

namespace {
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::string_view Bytes(const TResourceEntry& e) {
  return {reinterpret_cast<const char*>(e.Begin), static_cast<size_t>(e.End - e.Begin)};
}
}  // namespace

std::optional<std::string_view> FindResource(std::string_view Name) {
  for (const TResourceEntry* e = ResourceTable(); e->Name; ++e)
    if (Name == e->Name) return Bytes(*e);
  return std::nullopt;
}

std::optional<std::string_view> FindPicture(std::string_view Name) {
  if (auto exact = FindResource(Name)) return exact;
  for (const TResourceEntry* e = ResourceTable(); e->Name; ++e)
    if (EqualNoCase(Name, e->Name)) return Bytes(*e);
  return std::nullopt;
}

std::string_view GetResource(std::string_view Name) {
  if (auto r = FindResource(Name)) return *r;
  throw std::runtime_error("Missing resource: " + std::string(Name));
}
