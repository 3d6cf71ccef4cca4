/*
 * Words the caption of a history step and decides whether a step can be folded into the one before
 * it. Entries are compared by base figure when one name is to stand for the whole step, but by
 * exact number and position when two steps are to be joined. MergeListChanges checks everything
 * before it writes, so a refusal leaves Previous as it was; after joining, it calls
 * DescribeListChange again on the wider step.
 */
#include "lists/ListChange.h"

#include <cstdlib>

#include "game/FigureDef.h"
#include "lists/FigureIndex.h"

namespace {

// The number a figure's virtual figures share with it: its base figure's.
std::string BaseNumber(const std::string& Num) {
  const IFigurePtr Figure = FigureIndex().Find(Num);
  // A number the index lacks stands for itself, so entries of an unknown figure still count as one
  // figure when their numbers are equal.
  if (!Figure) return Num;
  const IFigurePtr Base = Figure->GetBase();
  return Base ? Base->GetNum() : Num;
}

// True when every entry belongs to the first entry's figure (an inventory moves a figure's
// virtual figures with it).
bool IsOneFigure(const std::vector<TListChange::TEntry>& Entries) {
  if (Entries.empty()) return false;
  const std::string Base = BaseNumber(Entries.front().Num);
  for (const TListChange::TEntry& Entry : Entries)
    if (BaseNumber(Entry.Num) != Base) return false;
  return true;
}

bool SameNumbers(const TListChange& A, const TListChange& B) {
  if (A.Entries.size() != B.Entries.size()) return false;
  for (std::size_t I = 0; I < A.Entries.size(); ++I)
    if (A.Entries[I].Num != B.Entries[I].Num) return false;
  return true;
}

// +1 when every entry grew, -1 when every entry shrank, 0 otherwise.
int Direction(const TListChange& Change) {
  int Sign = 0;
  for (const TListChange::TEntry& Entry : Change.Entries) {
    const int Own = Entry.After > Entry.Before ? 1 : -1;
    if (Sign != 0 && Own != Sign) return 0;
    Sign = Own;
  }
  return Sign;
}

}  // namespace

std::string DescribeListChange(const TListChange& Change) {
  if (Change.Entries.empty()) {
    if (Change.NotesChanged && !Change.PointLimitChanged) return "Edit Notes";
    if (Change.PointLimitChanged && !Change.NotesChanged) return "Set Point Target";
    return "Edit Notes and Point Target";
  }
  if (IsOneFigure(Change.Entries) && !Change.NotesChanged && !Change.PointLimitChanged) {
    const TListChange::TEntry& Entry = Change.Entries.front();
    // The first entry speaks for the virtual figures that moved with it: 1 before and 3 after
    // reads "Add 2" and the figure's name, or its number when the index has no such figure.
    const int Delta = Entry.After - Entry.Before;
    const IFigurePtr Figure = FigureIndex().Find(Entry.Num);
    const std::string Name = Figure ? Figure->GetName() : Entry.Num;
    return (Delta > 0 ? "Add " : "Remove ") + std::to_string(std::abs(Delta)) + " " + Name;
  }
  return "Change " + std::to_string(Change.Entries.size()) + " Figures";
}

bool MergeListChanges(TListChange& Previous, const TListChange& Next) {
  if (Previous.Named || Next.Named) return false;
  const bool NotesOnly =
      Previous.Entries.empty() && Previous.NotesChanged && !Previous.PointLimitChanged;
  const bool LimitOnly =
      Previous.Entries.empty() && Previous.PointLimitChanged && !Previous.NotesChanged;
  if (NotesOnly && Next.Entries.empty() && Next.NotesChanged && !Next.PointLimitChanged) {
    Previous.NotesAfter = Next.NotesAfter;
  } else if (LimitOnly && Next.Entries.empty() && Next.PointLimitChanged && !Next.NotesChanged) {
    Previous.PointLimitAfter = Next.PointLimitAfter;
  } else if (!Previous.Entries.empty() && !Previous.NotesChanged && !Previous.PointLimitChanged &&
             !Next.NotesChanged && !Next.PointLimitChanged && SameNumbers(Previous, Next) &&
             Direction(Previous) != 0 && Direction(Previous) == Direction(Next)) {
    // Previous keeps its Before values and takes Next's After values: 1 to 2 joined with 2 to 3
    // becomes 1 to 3, and the caption grows from "Add 1" to "Add 2". Pairing by index is right
    // because SameNumbers has compared the entries position by position.
    for (std::size_t I = 0; I < Previous.Entries.size(); ++I)
      Previous.Entries[I].After = Next.Entries[I].After;
  } else {
    return false;
  }
  Previous.Caption = DescribeListChange(Previous);
  return true;
}
