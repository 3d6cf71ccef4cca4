#include "core/XmlDom.h"

#include <algorithm>

#include "core/FileUtils.h"

const std::string* TXmlElement::FindAttribute(std::string_view name) const {
  for (const TXmlAttribute& a : Attributes)
    if (a.Name == name) return &a.Value;
  return nullptr;
}

std::string TXmlElement::GetAttribute(std::string_view name) const {
  const std::string* value = FindAttribute(name);
  return value ? *value : std::string();
}

void TXmlElement::SetAttribute(std::string_view name, std::string_view value) {
  for (TXmlAttribute& a : Attributes)
    if (a.Name == name) {
      a.Value.assign(value);
      return;
    }
  Attributes.push_back({std::string(name), std::string(value)});
}

void TXmlElement::RemoveAttribute(std::string_view name) {
  std::erase_if(Attributes, [name](const TXmlAttribute& a) { return a.Name == name; });
}

TXmlElement* TXmlElement::FindChild(std::string_view name) const {
  for (const auto& child : Children)
    if (child->Name == name) return child.get();
  return nullptr;
}

TXmlElement& TXmlElement::AddChild(std::string name) {
  Children.push_back(std::make_unique<TXmlElement>(std::move(name)));
  return *Children.back();
}

void TXmlElement::RemoveChild(const TXmlElement* child) {
  std::erase_if(Children, [child](const auto& c) { return c.get() == child; });
}

std::string TXmlElement::ReadProperty(std::string_view name) const {
  if (const TXmlElement* child = FindChild(name)) return child->Text;
  return GetAttribute(name);
}

std::unique_ptr<TXmlElement> XmlParseFile(const std::string& fileName) {
  std::string bytes;
  try {
    bytes = ReadFileBytes(fileName);
  } catch (const EFileError& e) {
    throw EXmlError(e.what());
  }
  try {
    return XmlParse(bytes);
  } catch (const EXmlError& e) {
    throw EXmlError("\"" + fileName + "\": " + e.what());
  }
}
