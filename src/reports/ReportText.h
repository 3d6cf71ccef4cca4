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

// The documents are written in the code page of the program's text (core/CodePage.h); without
// this first element of their head a browser guesses and garbles every accented letter.
// The first line of every HTML document: browsers lay out a page with a document type by the
// standards (tables inherit the body's font, as the style sheet expects).
inline constexpr std::string_view HtmlDocumentStart = "<!DOCTYPE html>\r\n<html>";

inline constexpr std::string_view CharsetMeta = "<meta charset=\"windows-1252\">";

// Names, values, tips, notes and the player's fields come from files, from the
// player and possibly from a downloaded figure database; everything of that
// kind goes through here before it enters an HTML document, so that a "<" in a
// name cannot break or inject markup. The program's own markup never does. A character the
// code page lacks reaches the document as the reference the program's text keeps it in.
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
// The one address of the product's web site: the documents' credit lines and the About box
// show it. The reserved ".example" domain keeps players from a stranger's site until the
// project has one of its own.
inline constexpr std::string_view DefaultWebSite = "https://tavrolan.example";
// The stored address, or the default when none is stored.
std::string ProductWebSite(const IConfig& Config);

// "This report created by Tavrolan (<a href=...>...</a>)": the credit of every document.
// Only an http, https or mailto address becomes a link; any other is shown as text.
std::string CreditText(std::string_view WebSite);

// The lines of a text broken at CR LF, CR or LF; a final line break starts no
// further line.
std::vector<std::string> SplitLines(std::string_view Text);

// Sorted with the string list's sort, as every sorted text of the documents is.
std::vector<std::string> SortedStrings(const std::vector<std::string>& Items);
