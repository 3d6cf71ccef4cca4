// The writer of the program's XML dialect. The stored list and settings files
// are compared as text (a list asks to save only when its text changed), so the
// layout is fixed byte for byte: no declaration, CR LF line ends, two spaces per
// level, attributes sorted by name.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MarkupEscape.h"
#include "core/XmlDom.h"

namespace {

// Attribute values are read as written but for their entities, so they need
// only the markup characters (escaped as every markup writer of the program
// escapes them, which keeps the references of characters the code page lacks)
// and a CR LF pair escaped. Element text is read with
// every raw CR, LF and TAB turned into a space, but a character reference is
// decoded untouched: in text a TAB, a lone LF and a CR without its LF are
// written as references and read back as they were. A CR LF pair keeps its own
// entity, so text that always read back is written as before.
enum class EEscape : uint8_t { Value, Text };

constexpr std::array<bool, 256> MakeEscaped(EEscape Kind) {
  std::array<bool, 256> T{};
  for (unsigned char C : {'&', '<', '>', '\'', '"', '\r'}) T[C] = true;
  if (Kind == EEscape::Text)
    for (unsigned char C : {'\n', '\t'}) T[C] = true;
  return T;
}
constexpr std::array<bool, 256> ValueEscaped = MakeEscaped(EEscape::Value);
constexpr std::array<bool, 256> TextEscaped = MakeEscaped(EEscape::Text);

void AppendEscaped(std::string& Out, std::string_view Value, EEscape Kind) {
  const std::array<bool, 256>& Escaped = Kind == EEscape::Text ? TextEscaped : ValueEscaped;
  const char* P = Value.data();
  const char* End = P + Value.size();
  while (P < End) {
    const char* Run = P;
    while (P < End && !Escaped[static_cast<unsigned char>(*P)]) ++P;
    Out.append(Run, P);
    if (P == End) break;
    if (IsMarkupSpecial(*P)) {
      P += AppendMarkupSpecial(Out, std::string_view(P, End - P));
      continue;
    }
    switch (*P) {
      case '\'':
        Out += "&apos;";
        break;
      case '\n':  // text only, and never the LF of a CR LF pair (that went with its CR)
        Out += "&#10;";
        break;
      case '\t':  // text only
        Out += "&#9;";
        break;
      default:  // CR: a CR LF pair has an entity; a lone CR survives only in a value
        if (P + 1 < End && P[1] == '\n') {
          Out += "&crlf;";
          ++P;
        } else if (Kind == EEscape::Text) {
          Out += "&#13;";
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
  AppendEscaped(Out, A.Value, EEscape::Value);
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
    AppendEscaped(Out, E.Text(), EEscape::Text);
  } else {
    // Text beside children goes right after the start tag, where the reader
    // finds it again (the indentation around it is trimmed away).
    Out += '>';
    AppendEscaped(Out, E.Text(), EEscape::Text);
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
  AppendEscaped(Out, Value, EEscape::Value);
  return Out;
}
