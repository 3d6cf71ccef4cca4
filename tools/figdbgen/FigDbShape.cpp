#include <map>
#include <stdexcept>
#include <string>

#include "FigDbGenerator.h"

namespace {

size_t CountOf(std::string_view text, std::string_view needle) {
  size_t count = 0;
  for (size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, at + needle.size()))
    ++count;
  return count;
}

void Expect(std::string& problems, std::string_view what, size_t found, size_t wanted) {
  if (found == wanted) return;
  problems += "\n  " + std::string(what) + ": " + std::to_string(found) + " instead of " +
              std::to_string(wanted);
}

}  // namespace

void CheckShippedShape(std::string_view xml, int version) {
  std::string problems;
  const std::string firstLine = "<heroclix ver=\"" + std::to_string(version) + "\">";
  if (xml.substr(0, xml.find('\n')) != firstLine)
    problems += "\n  the first line is not " + firstLine;
  std::string_view body = xml.substr(0, xml.find_last_not_of("\r\n") + 1);
  if (!body.ends_with("</mechwarrior>")) problems += "\n  the root is not closed as </mechwarrior>";

  std::map<char, size_t> letters;
  const std::string_view figTag = "<fig num=\"";
  for (size_t at = xml.find(figTag); at != std::string_view::npos; at = xml.find(figTag, at + 1))
    if (at + figTag.size() < xml.size()) ++letters[xml[at + figTag.size()]];
  size_t figs = 0;
  for (auto& [letter, count] : letters) figs += count;
  Expect(problems, "fig elements", figs, kShippedFigureCount);
  for (auto [letter, wanted] :
       {std::pair{'I', 175}, {'H', 142}, {'C', 116}, {'X', 113}, {'J', 109}, {'D', 1}})
    Expect(problems, std::string("figures numbered ") + letter, letters[letter], wanted);
  Expect(problems, "stats elements", CountOf(xml, "<stats "), 4020);
  Expect(problems, "tip elements", CountOf(xml, "<tip>"), 195);
  Expect(problems, "flavor elements", CountOf(xml, "<flavor>"), 2);
  Expect(problems, "variant elements", CountOf(xml, "<variant "), 4);
  Expect(problems, "giant figures", CountOf(xml, "mount=\"supersuperhero\""), 2);
  Expect(problems, "start-up figure I150", CountOf(xml, "<fig num=\"I150\""), 1);
  if (!problems.empty())
    throw std::runtime_error("the figure database does not have the shipped shape:" + problems);
}
