#include "reports/ReportText.h"

#include <stdexcept>

#include "core/CollectionUtils.h"
#include "core/config.h"

std::string HtmlEscape(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (char c : Text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string CsvQuote(std::string_view Text) {
  std::string out;
  out.reserve(Text.size() + 2);
  out += '"';
  for (char c : Text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string HtmlColorText(std::uint32_t Color) {
  static const char Hex[] = "0123456789ABCDEF";
  const std::uint32_t rgb[3] = {Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF};
  std::string out;
  for (std::uint32_t byte : rgb) {
    out += Hex[byte >> 4];
    out += Hex[byte & 0xF];
  }
  return out;
}

std::string FillTemplate(std::string_view Template, const std::vector<std::string>& Values) {
  std::string out;
  std::size_t used = 0;
  for (std::size_t i = 0; i < Template.size(); ++i) {
    if (Template[i] != '%' || i + 1 == Template.size()) {
      out += Template[i];
      continue;
    }
    const char next = Template[++i];
    if (next == '%') {
      out += '%';
    } else if (next == 's') {
      if (used == Values.size())
        throw std::logic_error("Template has more placeholders than values");
      out += Values[used++];
    } else {
      throw std::logic_error(std::string("Template has an unknown placeholder %") + next);
    }
  }
  if (used != Values.size()) throw std::logic_error("Template has fewer placeholders than values");
  return out;
}

std::string EscapePercent(std::string_view Text) {
  std::string out;
  for (char c : Text) {
    if (c == '%') out += '%';
    out += c;
  }
  return out;
}

std::string ProductWebSite(const IConfig& Config) {
  std::string site = Config.ReadString(WebSiteSection, WebSiteKey);
  return site.empty() ? std::string(DefaultWebSite) : site;
}

std::string CreditText(std::string_view WebSite) {
  const std::string site = HtmlEscape(WebSite);
  return "This report created by Tavrolan (<a href=\"" + site + "\">" + site + "</a>)";
}

std::vector<std::string> SortedStrings(const std::vector<std::string>& Items) {
  IStringListPtr list = NewStringList();
  for (const std::string& s : Items) list->Add(s);
  list->Sort();
  std::vector<std::string> out;
  out.reserve(Items.size());
  for (int i = 0; i < list->Count(); ++i) out.push_back(list->GetString(i));
  return out;
}

std::vector<std::string> SplitLines(std::string_view Text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < Text.size()) {
    std::size_t end = Text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = Text.size();
    lines.emplace_back(Text.substr(start, end - start));
    if (end + 1 < Text.size() && Text[end] == '\r' && Text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}
