/*
 * Looks up and edits the elements of a document, and loads a document from a file. Lookups go
 * through an element's list from the front, so the first match wins. Edits that need room take it
 * from the arena the whole document shares, and an outgrown list or string stays there unused
 * until the root goes.
 */
#include "core/XmlDom.h"

#include <algorithm>
#include <cstring>

#include "core/FileUtils.h"
#include "core/XmlArena.h"

namespace {

// A small document (a list, the settings) starts with one block this size.
constexpr size_t OwnArenaBlock = 4096;

// Makes room for one more item in an arena array, doubling it when full.
template <class T>
void Grow(TXmlArena& Arena, T*& Items, uint32_t Count, uint32_t& Capacity) {
  if (Count < Capacity) return;
  // An empty list starts with room for 4. The reader leaves lists exactly full, so the first
  // addition to a read list of 5 moves it to room for 10, and spans taken earlier still show the
  // old array.
  const uint32_t NewCapacity = std::max<uint32_t>(4, Capacity * 2);
  T* NewItems = Arena.AllocateArray<T>(NewCapacity);
  std::copy(Items, Items + Count, NewItems);
  Items = NewItems;
  Capacity = NewCapacity;
}

}  // namespace

TXmlElement::TXmlElement(std::string_view Name) : FArena(new TXmlArena(OwnArenaBlock)) {
  FArena->Owner = this;
  FName = FArena->Copy(Name);
}

TXmlElement::~TXmlElement() {
  // Only the root is the arena's owner; its name, lists and descendants all go with the arena.
  if (FArena && FArena->Owner == this) delete FArena;
}

void TXmlElement::Store(std::string_view& Target, std::string_view Value) {
  // The length shown is the only record of the room: after "100" becomes "12", storing "100" again
  // takes a new copy.
  if (Value.size() <= Target.size()) {
    // Every string of a document is its own, so its bytes may be written over.
    char* At = const_cast<char*>(Target.data());
    // The new value may be a view into the very string it replaces, so the ranges can overlap.
    if (!Value.empty()) std::memmove(At, Value.data(), Value.size());
    Target = {At, Value.size()};
  } else {
    Target = FArena->Copy(Value);
  }
}

void TXmlElement::SetText(std::string_view Text) { Store(FText, Text); }

const std::string_view* TXmlElement::FindAttribute(std::string_view Name) const {
  for (const TXmlAttribute& A : Attributes())
    if (A.Name == Name) return &A.Value;
  return nullptr;
}

std::string TXmlElement::GetAttribute(std::string_view Name) const {
  const std::string_view* Value = FindAttribute(Name);
  return Value ? std::string(*Value) : std::string();
}

void TXmlElement::SetAttribute(std::string_view Name, std::string_view Value) {
  for (TXmlAttribute& A : std::span(FAttributes, FAttributeCount))
    if (A.Name == Name) {
      Store(A.Value, Value);
      return;
    }
  Grow(*FArena, FAttributes, FAttributeCount, FAttributeCapacity);
  FAttributes[FAttributeCount++] = {FArena->Copy(Name), FArena->Copy(Value)};
}

void TXmlElement::RemoveAttribute(std::string_view Name) {
  const auto Kept = std::remove_if(FAttributes, FAttributes + FAttributeCount,
                                   [Name](const TXmlAttribute& A) { return A.Name == Name; });
  FAttributeCount = static_cast<uint32_t>(Kept - FAttributes);
}

TXmlElement* TXmlElement::FindChild(std::string_view Name) const {
  for (TXmlElement* Child : std::span(FChildren, FChildCount))
    if (Child->FName == Name) return Child;
  return nullptr;
}

TXmlElement& TXmlElement::AddChild(std::string_view Name) {
  auto* Child = new (FArena->AllocateArray<TXmlElement>(1)) TXmlElement(*FArena, {});
  Child->FName = FArena->Copy(Name);
  Grow(*FArena, FChildren, FChildCount, FChildCapacity);
  // The list holds pointers, so the returned reference stays good when the list later moves.
  FChildren[FChildCount++] = Child;
  return *Child;
}

void TXmlElement::RemoveChild(const TXmlElement* Child) {
  // The removed element stays in the arena until the document goes.
  const auto Kept = std::remove(FChildren, FChildren + FChildCount, Child);
  FChildCount = static_cast<uint32_t>(Kept - FChildren);
}

std::string TXmlElement::ReadProperty(std::string_view Name) const {
  return std::string(PropertyView(Name));
}

std::string_view TXmlElement::PropertyView(std::string_view Name) const {
  // A child wins even when its text is empty; the attribute is then not looked at.
  if (const TXmlElement* Child = FindChild(Name)) return Child->FText;
  const std::string_view* Value = FindAttribute(Name);
  return Value ? *Value : std::string_view();
}

std::unique_ptr<TXmlElement> XmlParseFile(const std::string& FileName) {
  std::string Bytes;
  try {
    Bytes = ReadFileBytes(FileName);
  } catch (const EFileError& E) {
    throw EXmlError(E.what());
  }
  try {
    return XmlParse(Bytes);
  } catch (const EXmlError& E) {
    // The parser knows only line and column, so the file's name is added here.
    throw EXmlError("\"" + FileName + "\": " + E.what());
  }
}
