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
  std::array<bool, 256> T{};
  for (unsigned char C : {'&', '<', '>', '\'', '"', '\r'}) T[C] = true;
  return T;
}
constexpr std::array<bool, 256> Escaped = MakeEscaped();

void AppendEscaped(std::string& Out, std::string_view Value) {
  const char* P = Value.data();
  const char* End = P + Value.size();
  while (P < End) {
    const char* Run = P;
    while (P < End && !Escaped[static_cast<unsigned char>(*P)]) ++P;
    Out.append(Run, P);
    if (P == End) break;
    switch (*P) {
      case '&':
        Out += "&amp;";
        break;
      case '<':
        Out += "&lt;";
        break;
      case '>':
        Out += "&gt;";
        break;
      case '\'':
        Out += "&apos;";
        break;
      case '"':
        Out += "&quot;";
        break;
      default:  // CR: only a CR LF pair has an entity; a lone CR stays as it is
        if (P + 1 < End && P[1] == '\n') {
          Out += "&crlf;";
          ++P;
        } else {
          Out += '\r';
        }
    }
    ++P;
  }
}

void AppendAttribute(std::string& Out, const TXmlAttribute& A) {
  Out += ' ';
  Out += A.Name;
  Out += "=\"";
  AppendEscaped(Out, A.Value);
  Out += '"';
}

void AppendAttributes(std::string& Out, const TXmlElement& E) {
  const auto ByName = [](const TXmlAttribute& X, const TXmlAttribute& Y) {
    return X.Name < Y.Name;
  };
  if (std::is_sorted(E.Attributes().begin(), E.Attributes().end(), ByName)) {
    for (const TXmlAttribute& A : E.Attributes()) AppendAttribute(Out, A);
    return;
  }
  std::vector<const TXmlAttribute*> Sorted;
  Sorted.reserve(E.Attributes().size());
  for (const TXmlAttribute& A : E.Attributes()) Sorted.push_back(&A);
  std::stable_sort(Sorted.begin(), Sorted.end(),
                   [&](const TXmlAttribute* X, const TXmlAttribute* Y) { return ByName(*X, *Y); });
  for (const TXmlAttribute* A : Sorted) AppendAttribute(Out, *A);
}

void AppendElement(std::string& Out, const TXmlElement& E, size_t Depth) {
  Out.append(Depth * 2, ' ');
  Out += '<';
  Out += E.Name();
  AppendAttributes(Out, E);
  if (E.Children().empty()) {
    if (E.Text().empty()) {
      Out += "/>\r\n";
      return;
    }
    Out += '>';
    AppendEscaped(Out, E.Text());
  } else {
    // Text beside children goes right after the start tag, where the reader
    // finds it again (the indentation around it is trimmed away).
    Out += '>';
    AppendEscaped(Out, E.Text());
    Out += "\r\n";
    for (const auto& Child : E.Children()) AppendElement(Out, *Child, Depth + 1);
    Out.append(Depth * 2, ' ');
  }
  Out += "</";
  Out += E.Name();
  Out += ">\r\n";
}

}  // namespace

std::string XmlWrite(const TXmlElement& Root) {
  std::string Out;
  Out.reserve(4096);
  AppendElement(Out, Root, 0);
  return Out;
}

std::string XmlEscape(std::string_view Value) {
  std::string Out;
  Out.reserve(Value.size());
  AppendEscaped(Out, Value);
  return Out;
}
