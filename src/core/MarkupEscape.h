#pragma once
// The escaping every writer of markup shares (the XML dialect of the stored files, the HTML
// documents, the generated figure database): the markup characters become entities, and a
// numeric character reference that stands for a character in the program's text (CodePage.h)
// goes out as it is, so that the reader or the browser sees that character.
#include <cstddef>
#include <string>
#include <string_view>

// Whether C is one of the characters escaped here: & < > ".
constexpr bool IsMarkupSpecial(char C) { return C == '&' || C == '<' || C == '>' || C == '"'; }

// Appends what stands for the markup character at the start of Rest (which IsMarkupSpecial)
// and returns how many characters of Rest that took: a kept reference whole, else one.
std::size_t AppendMarkupSpecial(std::string& Out, std::string_view Rest);

// Text with every markup character escaped.
void AppendMarkupEscaped(std::string& Out, std::string_view Text);
std::string MarkupEscape(std::string_view Text);
