/*
 * Checks a database text by searching for fixed substrings, with no XML parsing. Each mismatch is
 * appended to one string, and a single exception at the end carries them all, so one run shows the
 * whole damage.
 */
#include <map>
#include <stdexcept>
#include <string>

#include "FigDbGenerator.h"

namespace {

// Resumes after the whole match, so hits never overlap. Needle must not be empty: the search would
// stay on one spot forever.
size_t CountOf(std::string_view Text, std::string_view Needle) {
  size_t Count = 0;
  for (size_t At = Text.find(Needle); At != std::string_view::npos;
       At = Text.find(Needle, At + Needle.size()))
    ++Count;
  return Count;
}

void Expect(std::string& Problems, std::string_view What, size_t Found, size_t Wanted) {
  if (Found == Wanted) return;
  Problems += "\n  " + std::string(What) + ": " + std::to_string(Found) + " instead of " +
              std::to_string(Wanted);
}

}  // namespace

void CheckShippedShape(std::string_view Xml, int Version) {
  std::string Problems;
  const std::string FirstLine = "<heroclix ver=\"" + std::to_string(Version) + "\">";
  if (Xml.substr(0, Xml.find('\n')) != FirstLine)
    Problems += "\n  the first line is not " + FirstLine;
  // Trailing line ends are ignored; a text of nothing else gives npos + 1 = 0, an empty Body, and
  // is reported.
  std::string_view Body = Xml.substr(0, Xml.find_last_not_of("\r\n") + 1);
  if (!Body.ends_with("</mechwarrior>")) Problems += "\n  the root is not closed as </mechwarrior>";

  std::map<char, size_t> Letters;
  const std::string_view FigTag = "<fig num=\"";
  // Tallies by the first character of the number: I150 counts under I.
  for (size_t At = Xml.find(FigTag); At != std::string_view::npos; At = Xml.find(FigTag, At + 1))
    if (At + FigTag.size() < Xml.size()) ++Letters[Xml[At + FigTag.size()]];
  size_t Figs = 0;
  for (auto& [Letter, Count] : Letters) Figs += Count;
  Expect(Problems, "fig elements", Figs, ShippedFigureCount);
  // An absent letter reads as 0 here. Figs was summed earlier, so an unlisted letter still upsets
  // the total.
  for (auto [Letter, Wanted] :
       {std::pair{'I', 175}, {'H', 142}, {'C', 116}, {'X', 113}, {'J', 109}, {'D', 1}})
    Expect(Problems, std::string("figures numbered ") + Letter, Letters[Letter], Wanted);
  Expect(Problems, "stats elements", CountOf(Xml, "<stats "), 4020);
  Expect(Problems, "tip elements", CountOf(Xml, "<tip>"), 195);
  Expect(Problems, "flavor elements", CountOf(Xml, "<flavor>"), 2);
  Expect(Problems, "variant elements", CountOf(Xml, "<variant "), 4);
  Expect(Problems, "giant figures", CountOf(Xml, "mount=\"supersuperhero\""), 2);
  Expect(Problems, "start-up figure I150", CountOf(Xml, "<fig num=\"I150\""), 1);
  if (!Problems.empty())
    throw std::runtime_error("the figure database does not have the shipped shape:" + Problems);
}
