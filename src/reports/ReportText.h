#pragma once
// Small text pieces shared by the document builders: HTML escaping, CSV
// quoting, colour texts, template filling and the product web site setting.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextHelpers.h"  // CsvQuote

class IConfig;

inline constexpr std::string_view CRLF = "\r\n";

// Names, values, tips, notes and the player's fields come from files, from the
// player and possibly from a downloaded figure database; everything of that
// kind goes through here before it enters an HTML document, so that a "<" in a
// name cannot break or inject markup. The program's own markup never does.
std::string HtmlEscape(std::string_view Text);

// A 0x00BBGGRR colour as six upper-case hexadecimal digits RRGGBB.
std::string HtmlColorText(std::uint32_t Color);

// Fills the "%s" placeholders of a formatting template in order, in one pass
// (inserted values are never read as placeholders), and turns "%%" into "%".
// A template whose placeholders do not match the values in number raises
// std::logic_error: templates are the program's own.
std::string FillTemplate(std::string_view Template, const std::vector<std::string>& Values);

// Doubles every "%" so that a text can be built into a formatting template.
std::string EscapePercent(std::string_view Text);

// The settings key of the product web site shown in every credit line.
inline constexpr std::string_view WebSiteSection = "main";
inline constexpr std::string_view WebSiteKey = "website";
inline constexpr std::string_view DefaultWebSite = "https://tavrolan.example.com";
// The stored address, or the default when none is stored.
std::string ProductWebSite(const IConfig& Config);

// "This report created by Tavrolan (<a href=...>...</a>)": the credit of every document.
std::string CreditText(std::string_view WebSite);

// The lines of a text broken at CR LF, CR or LF; a final line break starts no
// further line.
std::vector<std::string> SplitLines(std::string_view Text);

// Sorted with the string list's sort, as every sorted text of the documents is.
std::vector<std::string> SortedStrings(const std::vector<std::string>& Items);
