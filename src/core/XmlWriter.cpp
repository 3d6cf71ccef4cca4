// The writer of the program's XML dialect. The stored list and settings files
// are compared as text (a list asks to save only when its text changed), so the
// layout is fixed byte for byte: no declaration, CR LF line ends, two spaces per
// level, attributes sorted by name.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/XmlDom.h"

namespace {

constexpr std::array<bool, 256> MakeEscaped() {
  std::array<bool, 256> t{};
  for (unsigned char c : {'&', '<', '>', '\'', '"', '\r'}) t[c] = true;
  return t;
}
constexpr std::array<bool, 256> kEscaped = MakeEscaped();

void AppendEscaped(std::string& out, std::string_view value) {
  const char* p = value.data();
  const char* end = p + value.size();
  while (p < end) {
    const char* run = p;
    while (p < end && !kEscaped[static_cast<unsigned char>(*p)]) ++p;
    out.append(run, p);
    if (p == end) break;
    switch (*p) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:  // CR: only a CR LF pair has an entity; a lone CR stays as it is
        if (p + 1 < end && p[1] == '\n') {
          out += "&crlf;";
          ++p;
        } else {
          out += '\r';
        }
    }
    ++p;
  }
}

void AppendAttribute(std::string& out, const TXmlAttribute& a) {
  out += ' ';
  out += a.Name;
  out += "=\"";
  AppendEscaped(out, a.Value);
  out += '"';
}

void AppendAttributes(std::string& out, const TXmlElement& e) {
  const auto byName = [](const TXmlAttribute& x, const TXmlAttribute& y) {
    return x.Name < y.Name;
  };
  if (std::is_sorted(e.Attributes().begin(), e.Attributes().end(), byName)) {
    for (const TXmlAttribute& a : e.Attributes()) AppendAttribute(out, a);
    return;
  }
  std::vector<const TXmlAttribute*> sorted;
  sorted.reserve(e.Attributes().size());
  for (const TXmlAttribute& a : e.Attributes()) sorted.push_back(&a);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const TXmlAttribute* x, const TXmlAttribute* y) { return byName(*x, *y); });
  for (const TXmlAttribute* a : sorted) AppendAttribute(out, *a);
}

void AppendElement(std::string& out, const TXmlElement& e, size_t depth) {
  out.append(depth * 2, ' ');
  out += '<';
  out += e.Name();
  AppendAttributes(out, e);
  if (e.Children().empty()) {
    if (e.Text().empty()) {
      out += "/>\r\n";
      return;
    }
    out += '>';
    AppendEscaped(out, e.Text());
  } else {
    // Text beside children goes right after the start tag, where the reader
    // finds it again (the indentation around it is trimmed away).
    out += '>';
    AppendEscaped(out, e.Text());
    out += "\r\n";
    for (const auto& child : e.Children()) AppendElement(out, *child, depth + 1);
    out.append(depth * 2, ' ');
  }
  out += "</";
  out += e.Name();
  out += ">\r\n";
}

}  // namespace

std::string XmlWrite(const TXmlElement& root) {
  std::string out;
  out.reserve(4096);
  AppendElement(out, root, 0);
  return out;
}

std::string XmlEscape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  AppendEscaped(out, value);
  return out;
}
