/*
 * Plain stretches of text are copied whole, and each markup character between them goes to
 * AppendMarkupSpecial, whose return value moves the scan on.
 */
#include "core/MarkupEscape.h"

#include "core/CodePage.h"

std::size_t AppendMarkupSpecial(std::string& Out, std::string_view Rest) {
  switch (Rest.front()) {
    case '<':
      Out += "&lt;";
      return 1;
    case '>':
      Out += "&gt;";
      return 1;
    case '"':
      Out += "&quot;";
      return 1;
    default:
      break;
  }
  char32_t C;
  // Given a markup character, only '&' gets this far. Length zero means no reference to keep: the
  // ampersand alone is escaped and what follows is scanned as ordinary text.
  if (const std::size_t Length = KeptReferenceAt(Rest, C)) {
    Out.append(Rest.substr(0, Length));
    return Length;
  }
  Out += "&amp;";
  return 1;
}

void AppendMarkupEscaped(std::string& Out, std::string_view Text) {
  std::size_t At = 0;
  while (At < Text.size()) {
    const std::size_t Run = At;
    while (At < Text.size() && !IsMarkupSpecial(Text[At])) ++At;
    Out.append(Text.substr(Run, At - Run));
    if (At < Text.size()) At += AppendMarkupSpecial(Out, Text.substr(At));
  }
}

std::string MarkupEscape(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size());
  AppendMarkupEscaped(Out, Text);
  return Out;
}
