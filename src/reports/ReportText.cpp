/*
 * Makes the small pieces of text that the documents are put together from. The functions share no
 * state and may be called in any order; each returns a new string or list and leaves its input
 * alone. HtmlEscape is the gate for outside text: CreditText passes the address through it before
 * placing it in markup, while FillTemplate inserts its values as they are, so they must be escaped
 * beforehand.
 */
#include "reports/ReportText.h"

#include <stdexcept>

#include "core/CollectionUtils.h"
#include "core/MarkupEscape.h"
#include "core/config.h"

std::string HtmlEscape(std::string_view Text) { return MarkupEscape(Text); }

namespace {

// Addresses a document may link to; any other (a "javascript:" one) is shown as text only.
bool IsLinkAddress(std::string_view Address) {
  // Only the address is folded to lower case, so Scheme must be given in lower case. The folding
  // covers A to Z alone and does not depend on the locale.
  const auto Starts = [Address](std::string_view Scheme) {
    if (Address.size() < Scheme.size()) return false;
    for (std::size_t I = 0; I < Scheme.size(); ++I) {
      const char C = Address[I] >= 'A' && Address[I] <= 'Z' ? Address[I] - 'A' + 'a' : Address[I];
      if (C != Scheme[I]) return false;
    }
    return true;
  };
  return Starts("https://") || Starts("http://") || Starts("mailto:");
}

}  // namespace

// Red is the lowest byte of Color, so 0x000073EF gives the bytes EF, 73, 00 and the text "EF7300".
// The top byte is ignored.
std::string HtmlColorText(std::uint32_t Color) {
  static const char Hex[] = "0123456789ABCDEF";
  const std::uint32_t Rgb[3] = {Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF};
  std::string Out;
  for (std::uint32_t Byte : Rgb) {
    Out += Hex[Byte >> 4];
    Out += Hex[Byte & 0xF];
  }
  return Out;
}

std::string FillTemplate(std::string_view Template, const std::vector<std::string>& Values) {
  std::string Out;
  std::size_t Used = 0;
  for (std::size_t I = 0; I < Template.size(); ++I) {
    // A "%" that ends the template has no letter after it and is copied as it stands.
    if (Template[I] != '%' || I + 1 == Template.size()) {
      Out += Template[I];
      continue;
    }
    const char Next = Template[++I];
    if (Next == '%') {
      Out += '%';
    } else if (Next == 's') {
      if (Used == Values.size())
        throw std::logic_error("Template has more placeholders than values");
      // The value goes straight to Out and is not scanned again: "%s of 10%%" with the value "5%s"
      // gives "5%s of 10%".
      Out += Values[Used++];
    } else {
      throw std::logic_error(std::string("Template has an unknown placeholder %") + Next);
    }
  }
  if (Used != Values.size()) throw std::logic_error("Template has fewer placeholders than values");
  return Out;
}

std::string EscapePercent(std::string_view Text) {
  std::string Out;
  for (char C : Text) {
    if (C == '%') Out += '%';
    Out += C;
  }
  return Out;
}

std::string ProductWebSite(const IConfig& Config) {
  std::string Site = Config.ReadString(WebSiteSection, WebSiteKey);
  return Site.empty() ? std::string(DefaultWebSite) : Site;
}

std::string CreditText(std::string_view WebSite) {
  const std::string Site = HtmlEscape(WebSite);
  if (!IsLinkAddress(WebSite)) return "This report created by Tavrolan (" + Site + ")";
  return "This report created by Tavrolan (<a href=\"" + Site + "\">" + Site + "</a>)";
}

std::vector<std::string> SortedStrings(const std::vector<std::string>& Items) {
  IStringListPtr List = NewStringList();
  for (const std::string& S : Items) List->Add(S);
  List->Sort();
  std::vector<std::string> Out;
  Out.reserve(Items.size());
  for (int I = 0; I < List->Count(); ++I) Out.push_back(List->GetString(I));
  return Out;
}

std::vector<std::string> SplitLines(std::string_view Text) {
  std::vector<std::string> Lines;
  std::size_t Start = 0;
  while (Start < Text.size()) {
    std::size_t End = Text.find_first_of("\r\n", Start);
    if (End == std::string_view::npos) End = Text.size();
    Lines.emplace_back(Text.substr(Start, End - Start));
    // CR LF is one break: without this step its LF would add an empty line. "a\r\n\r\nb" gives
    // "a", "" and "b".
    if (End + 1 < Text.size() && Text[End] == '\r' && Text[End + 1] == '\n') ++End;
    Start = End + 1;
  }
  return Lines;
}
