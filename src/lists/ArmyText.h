#pragma once
// An army as text to post on a forum or send to a friend, and such text read back.
//
// The text names the army, its point target and total, one line per figure
// ("2 x Veteran Megalith (X113) - 90 pts": count, rank and name, number, the points the line
// costs), the army check's warnings and the notes, as plain text, Markdown or BBCode. Reading
// takes any of the three and lines a player types by hand ("2 Megalith", "X113",
// "1x Thunderwick 52"), and tells which lines it could not match before anything changes.
#include <string>
#include <vector>

class TFigListArmy;

enum class TArmyTextFormat { Plain, Markdown, BBCode };

// "text", "markdown" or "bbcode"; false for any other name.
bool ArmyTextFormatByName(const std::string& Name, TArmyTextFormat& Format);

// The army's text; Name is the army's name (its file's display name). Runs the army check for
// the warnings.
std::string ArmyAsText(TFigListArmy& Army, const std::string& Name, TArmyTextFormat Format);

struct TArmyTextFigure {
  int Line = 0;  // 1-based
  std::string Text;
  std::string Num;
  int Count = 0;
};

struct TArmyTextRejected {
  int Line = 0;  // 1-based
  std::string Text;
  std::string Reason;
};

struct TArmyTextImport {
  // The name and point target the text gives; empty and 0 for typed lines.
  std::string Name;
  int PointTarget = 0;
  std::vector<TArmyTextFigure> Figures;
  std::vector<TArmyTextRejected> Rejected;
  std::string Notes;
};

// Matches every figure line of Text (Windows-1252) against the figures of the index space: a
// number in brackets or standing alone, without regard to case, first; then a name without
// regard to case, the rank leading or not. A name several figures share is matched when a rank
// or a point cost on the line tells them apart; otherwise the line is refused and the
// candidates are named. Headings, list markup, the warnings and blank lines are passed over.
TArmyTextImport ReadArmyText(const std::string& Text);

// "Line 4: "Zorn" matches no figure" for each refused line.
std::vector<std::string> DescribeRejected(const TArmyTextImport& Import);

// Puts the matched figures into Army, added to what it holds, with the point target and the
// notes the text gives, as one step of its history named "Paste Army".
void ApplyArmyText(TFigListArmy& Army, const TArmyTextImport& Import);
