/*
 * Turns the entries of a parsed list document into figure numbers with counts, and names what such
 * a document holds beyond them. ReadCounts passes an entry's id through ListIdToNumber and its
 * count through StrToInt before handing both to a callback. UnreadListContent walks the same tree
 * with the same id rule, so an entry it names for its id is one that ReadCounts skips. The
 * functions share no state: a bad count surfaces as EConvertError, while unread content comes back
 * as message text.
 */
#include "lists/FigureListFile.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/XmlDom.h"
#include "game/TextParsing.h"

int StrToInt(std::string_view Text) {
  std::int32_t Value = 0;
  if (!TryParseDecimal(Text, Value))
    throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
  return Value;
}

// "*001L" becomes "V001L", loses its fifth character and ends as "V001 Lite"; "*001" gives "V001",
// too short for a suffix; "001" becomes "R001".
std::optional<std::string> ListIdToNumber(const std::string& Id) {
  if (Id.size() < 2) return std::nullopt;
  if (Id[0] == '*') {
    std::string Num = "V" + Id.substr(1);
    if (Num.size() >= 5) {
      const char Fifth = Num[4];
      Num.erase(4, 1);
      switch (Fifth) {
        case 'L':
        case 'l':
          Num += " Lite";
          break;
        case 'M':
        case 'm':
          Num += " Mature";
          break;
        case 'Y':
        case 'y':
          Num += " Young";
          break;
        default:
          break;
      }
    }
    return Num;
  }
  if (Id[0] >= '0' && Id[0] <= '9') return "R" + Id;
  return Id;
}

void ReadCounts(const TXmlElement& Root,
                const std::function<void(const std::string& Num, int Count)>& Store) {
  for (const TXmlElement* Entry : Root.Children()) {
    std::optional<std::string> Num = ListIdToNumber(Entry->GetAttribute("id"));
    // Skipped before its count is read, so a damaged count under an unusable id raises nothing.
    if (!Num) continue;
    const int Count = StrToInt(Entry->GetAttribute("count"));
    if (Count > MaxListCount || Count < -MaxListCount)
      throw EConvertError("the count " + std::to_string(Count) + " of " + *Num +
                          " is out of range (at most " + std::to_string(MaxListCount) +
                          " either way)");
    Store(*Num, Count);
  }
}

namespace {

// A piece of the file for a message: its first characters on one line.
std::string Quoted(std::string_view Text) {
  std::string Out(Text.substr(0, 40));
  // Compared as unsigned char: where char is signed, the bytes of a non-ASCII UTF-8 letter are
  // negative and would be blanked like control characters.
  for (char& C : Out)
    if (static_cast<unsigned char>(C) < ' ') C = ' ';
  return "'" + Out + (Text.size() > 40 ? "...'" : "'");
}

// The first attribute of Element that is not one of Known, or one of them given twice.
std::string UnknownAttribute(const TXmlElement& Element,
                             std::initializer_list<std::string_view> Known) {
  const auto Attributes = Element.Attributes();
  for (size_t I = 0; I < Attributes.size(); ++I) {
    const std::string_view Name = Attributes[I].Name;
    if (std::find(Known.begin(), Known.end(), Name) == Known.end())
      return "an attribute " + Quoted(Name);
    // Looks only at earlier attributes, so a repeat is reported at its second occurrence.
    for (size_t J = 0; J < I; ++J)
      if (Attributes[J].Name == Name) return "the attribute " + Quoted(Name) + " twice";
  }
  return {};
}

}  // namespace

std::string UnreadListContent(const TXmlElement& Root, std::string_view Bytes) {
  // The reader skips comments, and a save would too.
  if (Bytes.find("<!--") != std::string_view::npos) return "a comment";
  if (std::string Unknown = UnknownAttribute(Root, {"notes", "pointlimit"}); !Unknown.empty())
    return Unknown + " on its root element " + Quoted(Root.Name());
  if (!Root.Text().empty()) return "the text " + Quoted(Root.Text());
  for (const TXmlElement* Entry : Root.Children()) {
    const std::string Id = Entry->GetAttribute("id");
    // Tested before the id's length, so that a missing id gets its own message.
    if (!Entry->HasAttribute("id")) return "an entry without an id";
    if (!ListIdToNumber(Id)) return "an entry with the id " + Quoted(Id);
    if (std::string Unknown = UnknownAttribute(*Entry, {"count", "id"}); !Unknown.empty())
      return Unknown + " in the entry of " + Quoted(Id);
    if (!Entry->Children().empty()) return "an element inside the entry of " + Quoted(Id);
    if (!Entry->Text().empty()) return "the text " + Quoted(Entry->Text());
  }
  return {};
}

std::string CrLfLineBreaks(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  for (size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C != '\r' && C != '\n') {
      Out += C;
      continue;
    }
    // Steps over the LF of a CR LF pair, so the pair gives one break and text already in this form
    // comes back unchanged.
    if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
    Out += "\r\n";
  }
  return Out;
}
