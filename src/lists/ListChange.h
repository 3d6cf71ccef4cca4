#pragma once
// One step of a figure list's history: what a change did to the counts, the notes and the
// point target, kept as before and after values so that the step can be taken back and
// made again. A list hands each finished step to the history installed on it; the window
// keeps the steps on its undo stack.
#include <string>
#include <vector>

struct TListChange {
  struct TEntry {
    std::string Num;
    int Before = 0;
    int After = 0;
  };
  // What the Edit menu calls the step ("Add 2 Thunderwick", "Trade All").
  std::string Caption;
  // The caption was given by the code that made the change; such a step is never joined
  // with the next one.
  bool Named = false;
  // Every number the step changed, once, in the order first changed.
  std::vector<TEntry> Entries;
  bool NotesChanged = false;
  std::string NotesBefore;
  std::string NotesAfter;
  bool PointLimitChanged = false;
  int PointLimitBefore = 0;
  int PointLimitAfter = 0;

  bool IsEmpty() const { return Entries.empty() && !NotesChanged && !PointLimitChanged; }
};

// The caption of a step no code named: "Add N <name>" or "Remove N <name>" for one figure
// (with the virtual figures that follow it), "Edit Notes", "Set Point Target", or
// "Change N Figures".
std::string DescribeListChange(const TListChange& Change);

// Joins Next into Previous when a player repeats the same thing: the same figures' counts
// moved the same way again, the notes typed on, the point target typed on. Previous then
// spans both and is described anew; false leaves both as they are.
bool MergeListChanges(TListChange& Previous, const TListChange& Next);

// Where a list hands its steps. Installed on a list by whoever keeps its history.
class IListHistory {
 public:
  virtual ~IListHistory() = default;
  // A change of the list is complete (never called for an empty step).
  virtual void ChangeMade(TListChange Change) = 0;
  // The list was loaded afresh (another list opened, or a new one): earlier steps no
  // longer apply to it.
  virtual void HistoryReset() = 0;
};
