#include "lists/FigureListFile.h"

#include <cstdint>
#include <string>

#include "core/XmlDom.h"
#include "game/TextParsing.h"

int StrToInt(std::string_view Text) {
  std::int32_t Value = 0;
  if (!TryParseDecimal(Text, Value))
    throw EConvertError("'" + std::string(Text) + "' is not a valid integer value");
  return Value;
}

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
    if (!Num) continue;
    const int Count = StrToInt(Entry->GetAttribute("count"));
    if (Count > MaxListCount || Count < -MaxListCount)
      throw EConvertError("the count " + std::to_string(Count) + " of " + *Num +
                          " is out of range (at most " + std::to_string(MaxListCount) +
                          " either way)");
    Store(*Num, Count);
  }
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
    if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
    Out += "\r\n";
  }
  return Out;
}
