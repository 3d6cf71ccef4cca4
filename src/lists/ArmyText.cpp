/*
 * Writes an army as plain text, Markdown or BBCode, and reads such a text, or a list typed by
 * hand, back in. For writing, PartsOf collects the pieces and ArmyAsText lays them out. For
 * reading, ReadArmyText strips the dressing from the lines, finds the header, splits each figure
 * line and matches it against the names of the figure index; lines that fit no figure are kept
 * with a reason. Reading changes no army: ApplyArmyText adds the accepted figures afterwards.
 */
#include "lists/ArmyText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "core/UpdateBracket.h"
#include "game/FigureDef.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"
#include "lists/FigureListFile.h"
#include "lists/TextFold.h"

namespace {

// ReadArmyText finds its sections by these labels, so a changed label also stops texts written
// earlier from being recognised.
constexpr char PointTargetLabel[] = "Point target:";
// Used for reading; PartsOf spells out "Total: " itself, and the two have to agree.
constexpr char TotalLabel[] = "Total:";
constexpr char WarningsLabel[] = "Warnings:";
constexpr char NotesLabel[] = "Notes:";

bool StartsWithFolded(const std::string& Text, const std::string& Prefix) {
  return Text.size() >= Prefix.size() && Folded(Text.substr(0, Prefix.size())) == Folded(Prefix);
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// The whole text must be one number: "", "12a", "+5" and values beyond an int give nothing, while
// "-5" is accepted.
std::optional<int> WholeNumber(const std::string& Text) {
  int Value = 0;
  const char* End = Text.data() + Text.size();
  auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
  if (Text.empty() || Error != std::errc() || Stop != End) return std::nullopt;
  return Value;
}

// --- writing ----------------------------------------------------------------------------

// Markdown would read these as emphasis, links or headings inside a name.
std::string MarkdownEscaped(const std::string& Text) {
  std::string Result;
  for (char C : Text) {
    // The backslash is in the set too, so Undressed can take exactly one off each escaped
    // character: "A_B" is written "A\_B" and read back as "A_B".
    if (std::string_view("\\*_[]#`<>").find(C) != std::string_view::npos) Result += '\\';
    Result += C;
  }
  return Result;
}

// The pieces of an army text in the order they are printed. Their contents are already escaped for
// the format, so the layout must not escape them again.
struct TArmyTextParts {
  std::string Name;
  std::string Totals;
  std::vector<std::string> Figures;
  std::string Warnings;
  std::vector<std::string> Notes;
};

TArmyTextParts PartsOf(TFigListArmy& Army, const std::string& Name, TArmyTextFormat Format) {
  const auto Text = [&](const std::string& Plain) {
    return Format == TArmyTextFormat::Markdown ? MarkdownEscaped(Plain) : Plain;
  };
  TArmyTextParts Parts;
  Parts.Name = Text(Name);
  const std::string Total = "total: " + std::to_string(Army.TotalPoints()) + " pts";
  // With a limit of 300 this gives "Point target: 300, total: 290 pts". Without one, substr(7)
  // cuts off "total: " so that the line can start with the capitalised label. Either way the line
  // begins with a label the reader looks for.
  Parts.Totals = Army.GetPointLimit() > 0 ? std::string(PointTargetLabel) + " " +
                                                std::to_string(Army.GetPointLimit()) + ", " + Total
                                          : "Total: " + Total.substr(7);
  const TFigureIndex& Index = FigureIndex();
  for (const int Position : Army.HeldPositions()) {
    const IFigurePtr& Figure = Index.FigureAt(Position);
    const int Count = Army.CountAtPosition(Position);
    if (!Figure || Count <= 0) continue;
    // Widened before the multiplication, so a large count cannot overflow an int.
    const long long Points = static_cast<long long>(Figure->GetPoints()) * Count;
    Parts.Figures.push_back(std::to_string(Count) + " x " + Text(Figure->GetTitle()) + " (" +
                            Text(Figure->GetNum()) + ") - " + std::to_string(Points) + " pts");
  }
  // The check comes before the warnings are read from the army.
  Army.Validate();
  Parts.Warnings = Text(Army.GetWarnings());
  std::string Line;
  for (char C : Army.GetNotes()) {
    // Dropping the carriage return makes notes with either kind of line ending split alike.
    if (C == '\r') continue;
    if (C == '\n') {
      Parts.Notes.push_back(Text(Line));
      Line.clear();
    } else {
      Line += C;
    }
  }
  // Notes that do not end in a line break still have their last line waiting here. Blank lines at
  // the end are then removed, so notes of blanks alone print no notes section.
  if (!Line.empty()) Parts.Notes.push_back(Text(Line));
  while (!Parts.Notes.empty() && Trimmed(Parts.Notes.back()).empty()) Parts.Notes.pop_back();
  return Parts;
}

}  // namespace

// Names are compared with their case, and Format keeps its value when the name is unknown.
bool ArmyTextFormatByName(const std::string& Name, TArmyTextFormat& Format) {
  if (Name == "text")
    Format = TArmyTextFormat::Plain;
  else if (Name == "markdown")
    Format = TArmyTextFormat::Markdown;
  else if (Name == "bbcode")
    Format = TArmyTextFormat::BBCode;
  else
    return false;
  return true;
}

std::string ArmyAsText(TFigListArmy& Army, const std::string& Name, TArmyTextFormat Format) {
  const TArmyTextParts Parts = PartsOf(Army, Name, Format);
  std::string Out;
  const auto Line = [&](const std::string& Text) { Out += Text + "\n"; };
  // All formats keep one order that ReadArmyText depends on: the name stands before the totals
  // line, and the notes come last because everything after their label is read as notes.
  switch (Format) {
    case TArmyTextFormat::Plain:
      Line(Parts.Name);
      Line(Parts.Totals);
      Line("");
      for (const std::string& Figure : Parts.Figures) Line(Figure);
      if (!Parts.Warnings.empty()) {
        Line("");
        Line(std::string(WarningsLabel) + " " + Parts.Warnings);
      }
      if (!Parts.Notes.empty()) {
        Line("");
        Line(NotesLabel);
        for (const std::string& Note : Parts.Notes) Line(Note);
      }
      break;
    case TArmyTextFormat::Markdown:
      Line("## " + Parts.Name);
      Line("");
      Line(Parts.Totals);
      Line("");
      for (const std::string& Figure : Parts.Figures) Line("- " + Figure);
      if (!Parts.Warnings.empty()) {
        Line("");
        // Undressed removes the doubled stars, so the reader still finds the label at the start of
        // the line.
        Line("**" + std::string(WarningsLabel) + "** " + Parts.Warnings);
      }
      if (!Parts.Notes.empty()) {
        Line("");
        Line("**" + std::string(NotesLabel) + "**");
        Line("");
        // Two spaces keep a line break inside the paragraph.
        for (const std::string& Note : Parts.Notes) Line(Note + "  ");
      }
      break;
    case TArmyTextFormat::BBCode:
      Line("[b]" + Parts.Name + "[/b]");
      Line(Parts.Totals);
      // On reading, a line holding just this tag becomes empty and is skipped.
      Line("[list]");
      for (const std::string& Figure : Parts.Figures) Line("[*]" + Figure);
      Line("[/list]");
      if (!Parts.Warnings.empty())
        Line("[b]" + std::string(WarningsLabel) + "[/b] " + Parts.Warnings);
      if (!Parts.Notes.empty()) {
        Line("[b]" + std::string(NotesLabel) + "[/b]");
        for (const std::string& Note : Parts.Notes) Line(Note);
      }
      break;
  }
  return Out;
}

// --- reading ----------------------------------------------------------------------------

namespace {

// [b], [/b], [*], [list], [color=red]: the tags forums use to dress a list; other text in
// square brackets belongs to the line.
bool IsBBCodeTag(std::string Tag) {
  if (!Tag.empty() && Tag.front() == '/') Tag.erase(0, 1);
  // Cuts an attribute off, so "color=red" is looked up as "color"; without an equals sign find
  // returns npos and the whole tag stays.
  Tag = Folded(Tag.substr(0, Tag.find('=')));
  static constexpr std::string_view Tags[] = {
      "*", "b", "i", "u", "s", "list", "color", "size", "font", "quote", "code", "url", "center"};
  return std::find(std::begin(Tags), std::end(Tags), Tag) != std::end(Tags);
}

// A line without its Markdown or BBCode dressing: heading marks, list bullets, tags in square
// brackets, emphasis, and the backslashes that kept a character literal.
std::string Undressed(const std::string& Line) {
  std::string Raw = Trimmed(Line);
  while (!Raw.empty() && Raw.front() == '#') Raw.erase(0, 1);
  // Taking the marks off "## Name" leaves a leading space, which would hide a bullet from the test
  // below.
  Raw = Trimmed(Raw);
  // A bullet needs a space after it; "**Notes:**" therefore keeps its stars for the scan below,
  // which drops them in pairs.
  if (Raw.size() >= 2 && (Raw[0] == '-' || Raw[0] == '*' || Raw[0] == '+') && Raw[1] == ' ')
    Raw = Trimmed(Raw.substr(2));
  std::string Text;
  for (std::size_t I = 0; I < Raw.size(); ++I) {
    const char C = Raw[I];
    // Handled before tags and emphasis, so "\*\*" yields two literal stars. A lone backslash at
    // the end of the line is kept.
    if (C == '\\' && I + 1 < Raw.size()) {
      Text += Raw[++I];
      continue;
    }
    if (C == '[') {
      const std::size_t Close = Raw.find(']', I);
      // For an unknown tag such as "[Rookie]" just the bracket is copied below and the scan goes
      // on inside it.
      if (Close != std::string::npos && IsBBCodeTag(Raw.substr(I + 1, Close - I - 1))) {
        I = Close;
        continue;
      }
    }
    // Only doubled marks count as emphasis; a single star or underscore may belong to a name.
    if ((C == '*' || C == '_') && I + 1 < Raw.size() && Raw[I + 1] == C) {
      ++I;
      continue;
    }
    Text += C;
  }
  return Trimmed(Text);
}

// A figure line taken apart but not yet looked up. Id and Points are guesses from the line's
// shape, and Match may put either back into the name.
struct TFigureLine {
  int Count = 1;
  std::string Key;                // the rest of the line: a number or a name
  std::optional<int> Points;      // a point cost at the line's end
  std::optional<std::string> Id;  // a number in brackets at the line's end
};

// The values of one figure, copied out of the index for matching and for the text of a refusal.
struct TCandidate {
  std::string Num;
  int Points = 0;
  int Rank = 0;
  std::string Title;
};

// Numbers and names of the figures of the index space, folded for a lookup without regard to
// case. A name stands for its actual figures; a virtual figure is named by its number.
class TFigureNames {
 public:
  TFigureNames() {
    const TFigureIndex& Index = FigureIndex();
    for (int I = 0; I < Index.Count(); ++I) {
      const IFigurePtr& Figure = Index.FigureAt(I);
      if (!Figure) continue;
      const TCandidate Candidate{Index.NumberAt(I), Figure->GetPoints(), Figure->GetRank(),
                                 Figure->GetTitle()};
      // emplace keeps the first figure should two numbers fold to the same text.
      FByNumber.emplace(Folded(Index.NumberAt(I)), Candidate);
      if (Figure->IsVirtual()) continue;
      // Several figures can share a name, so each key holds a list, which Match has to narrow
      // down.
      FByName[Folded(Figure->GetName())].push_back(Candidate);
      FByName[Folded(Figure->GetTitle())].push_back(Candidate);
    }
  }
  // The pointer leads into the map and lives no longer than this object; null means there is no
  // such number.
  const TCandidate* Number(const std::string& Text) const {
    auto It = FByNumber.find(Folded(Trimmed(Text)));
    return It == FByNumber.end() ? nullptr : &It->second;
  }
  const std::vector<TCandidate>* Name(const std::string& Text) const {
    auto It = FByName.find(Folded(Trimmed(Text)));
    return It == FByName.end() ? nullptr : &It->second;
  }
  // The figure a line names: by number first, then by name; Reason says why there is none.
  std::optional<TCandidate> Match(const TFigureLine& Line, std::string& Reason) const;

 private:
  std::unordered_map<std::string, TCandidate> FByNumber;
  std::unordered_map<std::string, std::vector<TCandidate>> FByName;
};

// "2 x Name (X113) - 90 pts", "2x Name", "2 Name", "Name 52", "X113".
TFigureLine SplitFigureLine(const std::string& Text) {
  TFigureLine Line;
  // The line is consumed from both ends: "2 x Name (X113) - 90 pts" gives Count 2, then Points 90,
  // then Id "X113", and leaves "Name" as Key. The points must go before the brackets, which are
  // recognised only at the very end.
  std::string Rest = Text;
  std::size_t Digits = 0;
  while (Digits < Rest.size() && IsDigit(Rest[Digits])) ++Digits;
  // Digits that fill the whole line are no count; they stay as the key and may be a figure number.
  if (Digits > 0 && Digits < Rest.size()) {
    std::size_t After = Digits;
    while (After < Rest.size() && Rest[After] == ' ') ++After;
    // The x must be followed by a space or the end, so "2 Xavier" loses just its count and keeps
    // the name whole.
    const bool Times = After < Rest.size() && (Rest[After] == 'x' || Rest[After] == 'X') &&
                       (After + 1 == Rest.size() || Rest[After + 1] == ' ');
    const bool TimesGlued = !Times && After == Digits &&
                            (Rest[After] == 'x' || Rest[After] == 'X') && After + 1 < Rest.size() &&
                            Rest[After + 1] == ' ';
    // Without an x, a space has to follow the digits: "2 Name" has a count, "3D Man" does not.
    if (Times || TimesGlued || After > Digits) {
      if (const std::optional<int> Count = WholeNumber(Rest.substr(0, Digits))) {
        Line.Count = *Count;
        Rest = Trimmed(Rest.substr((Times || TimesGlued) ? After + 1 : After));
      }
    }
  }
  // " - 90 pts", " 90 pts", " 52": the points at the end.
  std::string Tail = Rest;
  // The unit is cut from Tail alone. Rest changes only once a number is found before it, so a name
  // that merely ends in these letters stays complete.
  for (const char* Unit : {"points", "pts.", "pts", "pt"}) {
    const std::string U = Unit;
    if (Tail.size() > U.size() && Folded(Tail.substr(Tail.size() - U.size())) == U) {
      Tail = Trimmed(Tail.substr(0, Tail.size() - U.size()));
      break;
    }
  }
  std::size_t Start = Tail.size();
  while (Start > 0 && IsDigit(Tail[Start - 1])) --Start;
  // The number needs a space before it, so "X113" is not split into a letter and a cost. For "Name
  // - 90" the dash left at the end of Rest is removed as well.
  if (Start < Tail.size() && Start > 0 && Tail[Start - 1] == ' ') {
    Line.Points = WholeNumber(Tail.substr(Start));
    Rest = Trimmed(Tail.substr(0, Start));
    if (!Rest.empty() && Rest.back() == '-') Rest = Trimmed(Rest.substr(0, Rest.size() - 1));
  }
  if (!Rest.empty() && Rest.back() == ')') {
    // The last opening bracket counts: "Name (Classic) (X113)" gives Id "X113" and leaves "Name
    // (Classic)".
    const std::size_t Open = Rest.rfind('(');
    if (Open != std::string::npos) {
      // The 2 stands for both brackets: "Name (X113)" has 11 characters and Open is 5, so 4 are
      // taken.
      Line.Id = Trimmed(Rest.substr(Open + 1, Rest.size() - Open - 2));
      Rest = Trimmed(Rest.substr(0, Open));
    }
  }
  Line.Key = Rest;
  return Line;
}

// Gives the number of each figure, which the user can type instead of the ambiguous name.
std::string CandidateList(const std::vector<TCandidate>& Candidates) {
  std::string Text;
  for (const TCandidate& C : Candidates) {
    if (!Text.empty()) Text += ", ";
    Text += C.Num + " (" + C.Title + ", " + std::to_string(C.Points) + " pts)";
  }
  return Text;
}

// Goes from the surest reading to the loosest and stops at the first that finds something. Reason
// is written only when nothing is returned.
std::optional<TCandidate> TFigureNames::Match(const TFigureLine& Line, std::string& Reason) const {
  if (Line.Id)
    if (const TCandidate* Found = Number(*Line.Id)) return *Found;
  // "Spider-Man (Classic)": brackets that hold no number belong to the name.
  const std::string Key = Line.Id ? Line.Key + " (" + *Line.Id + ")" : Line.Key;
  if (const TCandidate* Found = Number(Key)) return *Found;
  std::vector<TCandidate> Candidates;
  if (const auto* ByName = Name(Key)) Candidates = *ByName;
  // "Agent 13": the number at the end belongs to the name.
  bool PointsInName = false;
  if (Candidates.empty() && Line.Points)
    if (const auto* ByName = Name(Key + " " + std::to_string(*Line.Points))) {
      Candidates = *ByName;
      // Keeps the number from being used a second time, as a cost, when several figures bear this
      // name.
      PointsInName = true;
    }
  // Points only choose among several figures; a single match is taken even if its cost differs
  // from the line.
  if (Candidates.size() > 1 && Line.Points && !PointsInName) {
    // The line may give the cost of one copy or of all: for "2 x Name - 90 pts" a figure of 90
    // points fits, and so does one of 45, as 45 * 2 = 90. If no figure fits, the full list stays
    // and is named in the reason.
    std::vector<TCandidate> ByPoints;
    for (const TCandidate& C : Candidates)
      if (C.Points == *Line.Points || C.Points * Line.Count == *Line.Points) ByPoints.push_back(C);
    if (!ByPoints.empty()) Candidates = std::move(ByPoints);
  }
  if (Candidates.empty()) {
    Reason = "matches no figure";
    return std::nullopt;
  }
  if (Candidates.size() > 1) {
    Reason = "names several figures: " + CandidateList(Candidates);
    return std::nullopt;
  }
  return Candidates.front();
}

}  // namespace

TArmyTextImport ReadArmyText(const std::string& Text) {
  std::vector<std::string> Lines;
  {
    std::string Line;
    for (char C : Text) {
      if (C == '\n') {
        Lines.push_back(Line);
        Line.clear();
      } else if (C != '\r') {
        Line += C;
      }
    }
    // Adds the last line even without a line break, so there is at least one line, and index plus
    // 1 is its number in the pasted text.
    Lines.push_back(Line);
  }
  // Done for all lines first, because the labels below may stand behind stars or tags.
  for (std::string& Line : Lines) Line = Undressed(Line);

  TArmyTextImport Import;
  // The header of a text we wrote: the name, then the point target and total. What stands
  // before that line is the header, not figures.
  std::size_t First = 0;
  // Looks for the first totals line. If there is none, First stays 0 and the reading of figures
  // starts at the top, with no name and no target.
  for (std::size_t I = 0; I < Lines.size(); ++I) {
    const bool Target = StartsWithFolded(Lines[I], PointTargetLabel);
    if (!Target && !StartsWithFolded(Lines[I], TotalLabel)) continue;
    // Takes the first line above that is not empty as the name.
    for (std::size_t J = 0; J < I && Import.Name.empty(); ++J) Import.Name = Lines[J];
    if (Target) {
      std::string Number = Trimmed(Lines[I].substr(std::string(PointTargetLabel).size()));
      // Cuts "300, total: 290 pts" down to "300". Anything that is no number becomes 0, which
      // ApplyArmyText takes as no target.
      Number = Number.substr(0, Number.find(','));
      Import.PointTarget = WholeNumber(Trimmed(Number)).value_or(0);
    }
    First = I + 1;
    break;
  }

  // Built once before the loop, since it walks the whole figure index.
  const TFigureNames Names;
  // Maps a figure number to its place in Import.Figures, for merging repeated lines.
  std::unordered_map<std::string, std::size_t> Seen;
  bool InNotes = false;
  for (std::size_t I = First; I < Lines.size(); ++I) {
    const std::string& Line = Lines[I];
    // Tested before the other cases, so blank lines and label-like lines within the notes are kept
    // as text.
    if (InNotes) {
      if (!Import.Notes.empty()) Import.Notes += "\r\n";
      Import.Notes += Line;
      continue;
    }
    // Warnings are not imported, as the army check produces them anew.
    if (Line.empty() || StartsWithFolded(Line, WarningsLabel)) continue;
    if (StartsWithFolded(Line, NotesLabel)) {
      InNotes = true;
      continue;
    }
    const int LineNumber = static_cast<int>(I) + 1;
    const auto Refuse = [&](const std::string& Reason) {
      Import.Rejected.push_back({LineNumber, Line, Reason});
    };
    const TFigureLine Parts = SplitFigureLine(Line);
    // Split accepts any whole number, so "0 x Name" is stopped here, before a lookup.
    if (Parts.Count < 1 || Parts.Count > MaxListCount) {
      Refuse("has no count from 1 to " + std::to_string(MaxListCount));
      continue;
    }
    std::string Reason;
    const std::optional<TCandidate> Found = Names.Match(Parts, Reason);
    if (!Found) {
      Refuse(Reason);
      continue;
    }
    Import.Figures.push_back({LineNumber, Line, Found->Num, Parts.Count});
    // The figure is appended first and taken off again if its number is already there. "2 x X113"
    // followed by "3 x X113" leaves one entry with count 5 and the earlier line's number and text;
    // the sum is capped at MaxListCount.
    auto [It, New] = Seen.emplace(Import.Figures.back().Num, Import.Figures.size() - 1);
    if (!New) {
      TArmyTextFigure& Earlier = Import.Figures[It->second];
      Earlier.Count = std::min(MaxListCount, Earlier.Count + Import.Figures.back().Count);
      Import.Figures.pop_back();
    }
  }
  // Blank lines at the end of the notes have each added a line break, and these come off here.
  while (Import.Notes.size() >= 2 && Import.Notes.ends_with("\r\n"))
    Import.Notes.resize(Import.Notes.size() - 2);
  return Import;
}

std::vector<std::string> DescribeRejected(const TArmyTextImport& Import) {
  std::vector<std::string> Lines;
  for (const TArmyTextRejected& Line : Import.Rejected)
    Lines.push_back("Line " + std::to_string(Line.Line) + ": \"" + Line.Text + "\" " + Line.Reason);
  return Lines;
}

void ApplyArmyText(TFigListArmy& Army, const TArmyTextImport& Import) {
  // The named object lives until the function returns, so all changes below are made inside the
  // bracket; an unnamed temporary would end it at once.
  TUpdateBracket Bracket(Army, std::string("Paste Army"));
  // Counts are added to what the army already holds and clipped to the room left: with
  // MaxListCount - 1 copies present, an import of 5 adds 1.
  for (const TArmyTextFigure& Figure : Import.Figures)
    Army.AddCount(Figure.Num, std::min(Figure.Count, MaxListCount - Army.CountOf(Figure.Num)));
  // A missing target or empty notes leave the army's own values in place.
  if (Import.PointTarget > 0) Army.SetPointLimit(Import.PointTarget);
  if (!Import.Notes.empty()) Army.SetNotes(Import.Notes);
}
