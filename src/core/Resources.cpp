/*
 * Finds embedded files by walking the table from its start to the entry with the null name. The
 * results are views of the table's own bytes, so nothing is copied.
 */
#include "core/Resources.h"

#include "core/ResourceTable.h"

namespace {
// Only the letters A to Z are folded, whatever the locale; other bytes must match exactly.
bool EqualNoCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I) {
    unsigned char X = static_cast<unsigned char>(A[I]), Y = static_cast<unsigned char>(B[I]);
    if (X >= 'A' && X <= 'Z') X = static_cast<unsigned char>(X + 32);
    if (Y >= 'A' && Y <= 'Z') Y = static_cast<unsigned char>(Y + 32);
    if (X != Y) return false;
  }
  return true;
}

std::string_view Bytes(const TResourceEntry& E) {
  return {reinterpret_cast<const char*>(E.Begin), static_cast<size_t>(E.End - E.Begin)};
}
}  // namespace

std::optional<std::string_view> FindResource(std::string_view Name) {
  for (const TResourceEntry* E = ResourceTable(); E->Name; ++E)
    if (Name == E->Name) return Bytes(*E);
  return std::nullopt;
}

std::optional<std::string_view> FindPicture(std::string_view Name) {
  // The exact name goes first: if the table holds both "A.png" and "a.png", asking for "a.png"
  // must not return whichever stands earlier.
  if (auto Exact = FindResource(Name)) return Exact;
  for (const TResourceEntry* E = ResourceTable(); E->Name; ++E)
    if (EqualNoCase(Name, E->Name)) return Bytes(*E);
  return std::nullopt;
}

std::string_view GetResource(std::string_view Name) {
  if (auto R = FindResource(Name)) return *R;
  throw std::runtime_error("Missing resource: " + std::string(Name));
}
