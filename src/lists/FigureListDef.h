#pragma once
// Figure lists: a signed whole number for every figure of the game. The master
// list holds every figure once; an inventory counts the figures owned, an army
// the figures fielded, a trade list the figures wanted (positive) or offered
// (negative). Every list is addressed by figure number or by position in
// AllNumbers, and every list spans all positions whatever it holds.
//
// Inventories, armies and trade lists live in small XML files (see
// FigureListFile.h); a list remembers the text of its file as last loaded or
// saved and offers to save its differences before it is replaced.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/CollectionUtils.h"
#include "core/Interfaces.h"
#include "core/ListenerDef.h"
#include "core/UpdateBracket.h"
#include "lists/ListChange.h"
#include "lists/NumberCounts.h"

class TXmlElement;
class TPlayerFigures;
class IGame;
class IFigure;
using IFigurePtr = std::shared_ptr<IFigure>;

class TFigList : public TObject {
 public:
  ~TFigList() override;
  TFigList(const TFigList&) = delete;
  TFigList& operator=(const TFigList&) = delete;

  // A new list of the kind TList holding the source's number for every known
  // figure (0 included), with the source's file name but no notes, no point
  // limit and no saved text, so that it never asks to be saved.
  template <class TList>
  static std::unique_ptr<TList> CreateCopy(const TFigList& Source) {
    auto Copy = std::make_unique<TList>();
    static_cast<TFigList&>(*Copy).CopyCountsFrom(Source);
    return Copy;
  }

  // The index space: positions 0 to FigureCount() - 1 of AllNumbers.
  int FigureCount() const;
  int FirstIndex() const { return 0; }
  int LastIndex() const { return FigureCount() - 1; }
  // Null outside FirstIndex()..LastIndex().
  IFigurePtr FigureAt(int Index) const;
  int CountAt(int Index) const;
  // 0 for a number the list has no entry for.
  int CountOf(const std::string& Num) const;
  // CountAt without the lookup by number: the list keeps its numbers by
  // position too, so that walking the index space costs no hashing.
  int CountAtPosition(int Position) const;
  // CountAtPosition of every position at once, for walks over many positions; valid until
  // the list or the figure index next changes.
  const std::vector<int>& CountsByPosition() const;
  // The positions whose number is not 0, in ascending order. A list that holds a few
  // figures of a large index (an army) finds them from its entries instead of walking
  // every position.
  std::vector<int> HeldPositions() const;
  // The figure, when the number has an entry in this list.
  virtual IFigurePtr GetFigure(const std::string& Num) const;

  // The file name without folder and extension.
  std::string DisplayName() const;
  // "<rank> <name>" for a number below 2, else "<n>x <rank> <name>".
  std::string FigureText(int Index) const;
  // FigureText of every position whose number is not 0, joined with ", ".
  std::string Summary() const;
  // Points times number, over all positions (at most INT_MAX).
  std::int64_t TotalPoints() const;
  bool IsModified() const { return FModified; }

  const std::string& GetFileName() const { return FFileName; }
  const std::string& GetSavedText() const { return FSavedText; }
  const std::string& GetNotes() const { return FNotes; }
  int GetPointLimit() const { return FPointLimit; }
  // Every callback receives the list as the sender.
  const IListenerManagerPtr& GetListeners() const { return FListeners; }
  // While the listeners hear of a change of some figures' numbers (AddCount,
  // RemoveCount, AddFigure), their positions, so that a listener may follow
  // those figures alone; null for any other notification, after which
  // anything may have changed.
  const std::vector<int>* GetChangedPositions() const {
    return FChangeDepth > 0 ? &FChangedPositions : nullptr;
  }

  // Each change marks the list modified. AddCount, RemoveCount and AddFigure
  // notify; SetNotes and SetPointLimit do not.
  virtual void AddCount(const std::string& Num, int N);
  // Never below 0 (a trade list has no lower bound).
  virtual void RemoveCount(const std::string& Num, int N);
  void AddFigure(const IFigure& Figure);
  // Line breaks are stored as CR LF, the form the file keeps them in.
  void SetNotes(const std::string& Text);
  void SetPointLimit(int N);

  // Offers to save the current content (CheckSave), then reads FileName; a
  // missing file gives an empty list. A file that cannot be parsed gives an
  // empty list too, and one with more after its root's end the entries before
  // it; the user is told at once, and before the list is first saved over the
  // file, it is kept aside under a new name; the same for a file holding
  // anything the reader does not take in (UnreadListContent). A count that is
  // not a number or out of range stops the reading with EFileError naming the
  // file, after the entries before it were read. A file that is there but
  // cannot be read at all raises EFileReadError before the list changes. One
  // notification.
  void Load(const std::string& FileName);
  // Writes the file (replacing it whole, or not at all).
  virtual void Save();
  void SaveAs(const std::string& FileName);
  // When the content differs from the saved text, asks "Save Differences?"
  // with one line per changed figure, or saves without asking when no figure
  // line and no notes changed.
  void CheckSave();
  // The file text, one line per item.
  IStringListPtr ToXML() const;
  std::string ToXMLText() const;
  virtual void LoadFromXML(const TXmlElement& Root);

  // Change steps. Every change between BeginUpdate and the matching EndUpdate (use
  // TUpdateBracket) forms one step of the list's history, and the listeners hear of it
  // once, at the end; each change operation outside a bracket is a step of its own. The
  // outermost bracket's caption names the step; without one it is described from what
  // changed. The finished step goes to the history installed with SetHistory.
  void BeginUpdate(const std::string& Caption = std::string());
  void EndUpdate();
  // Takes a step back (Undo) or makes it again: the counts, notes and point target become
  // the step's before or after values, with one notification. The list is modified
  // exactly when it then differs from its saved text. Records no step itself.
  void ApplyChange(const TListChange& Change, bool Undo);
  // Null for none. Load tells the history that its steps are gone.
  void SetHistory(IListHistory* History) { FHistory = History; }

  // Every figure of the index space recomputes its statistics.
  void RecalculateAll();
  // Forgets the saved text and the modified mark, so that nothing offers to
  // save this content or writes it back; for a list whose file was deleted.
  void DropUnsavedChanges();

 protected:
  TFigList();
  void CopyCountsFrom(const TFigList& Source);
  bool HasEntry(const std::string& Num) const { return FCounts.Contains(Num); }
  // A change of some figures' numbers, notified as one when the outermost
  // scope closes, with the positions it changed at hand for the listeners.
  // Inside a step bracket of the list (Trade All, an undo step) the listeners
  // hear of the whole step once, when it closes, instead.
  class TCountChange {
   public:
    explicit TCountChange(TFigList& List);

   private:
    // Entered first and left last, so that the positions stay at hand while
    // the closing bracket notifies.
    struct TScope {
      explicit TScope(TFigList& List);
      ~TScope() { --List.FChangeDepth; }
      TScope(const TScope&) = delete;
      TScope& operator=(const TScope&) = delete;
      TFigList& List;
    } FScope;
    std::optional<TUpdateBracket<IListenerManager>> FBracket;
  };
  // Every change of a number goes through here (or ClearCounts), keeping the
  // numbers by position in step.
  void SetEntry(const std::string& Num, int N);
  void ClearCounts();
  // Gives the figure and all its virtual figures the figure's number.
  void SyncVirtuals(const std::string& Num);
  // Notifies the listeners now, or at the end of the open bracket.
  void NotifyChange();
  // Keeps a copy of a file that could not be read before it is overwritten; the copy's
  // name, or empty when there was nothing to keep.
  std::string KeepDamagedFile();

  // Number -> the list's number for it; absent counts 0.
  TNumberCounts FCounts;
  // The same by position in the figure index of generation FByPositionGeneration;
  // rebuilt from FCounts when the index changed or after ClearCounts.
  mutable std::vector<int> FByPosition;
  mutable unsigned FByPositionGeneration = 0;
  mutable bool FByPositionValid = false;
  // Open TCountChange scopes, and the positions their SetEntry calls touched.
  int FChangeDepth = 0;
  std::vector<int> FChangedPositions;
  std::string FFileName;
  std::string FSavedText;
  IListenerManagerPtr FListeners;
  bool FModified = false;
  std::string FNotes;
  int FPointLimit = 0;
  // The file whose content could not be read at the last Load; empty otherwise.
  std::string FDamagedFile;
  // Entries of the file for figures the figure database does not know, in the
  // order read; they are written back unchanged after the known figures.
  struct TUnknownEntry {
    std::string Id;   // as the file wrote it
    std::string Num;  // the number it stands for, the key of its count
  };
  std::vector<TUnknownEntry> FUnknownEntries;

 private:
  // The list's document, which ToXML and ToXMLText write.
  std::unique_ptr<TXmlElement> ToXMLDocument() const;
  // The step being recorded: the numbers' values before it, notes and point target too.
  struct TPendingChange {
    int Depth = 0;
    std::string Caption;
    std::unordered_map<std::string, int> Before;
    std::vector<std::string> Order;
    std::string NotesBefore;
    int PointLimitBefore = 0;
  };
  void ForgetPendingChange();
  TPendingChange FPending;
  // A change inside a bracket asked to notify; the bracket's end does it once.
  bool FNotifyDue = false;
  IListHistory* FHistory = nullptr;
};

// Every figure known to the program, each with the number 1, loaded from the
// figure database. Loading fills AllFigures and AllNumbers.
class TFigListMaster : public TFigList {
 public:
  // Reads the figure database, then the figures the player added beside it.
  explicit TFigListMaster(const std::string& FileName);
  // The figure database document: figures, their virtual figures and sculpt links.
  void LoadFromXML(const TXmlElement& Root) override;
  // The same with the figures the player added (a document of the same layout) after the
  // database's: a number the database has already keeps the database's figure.
  void LoadFromXML(const TXmlElement& Root, const TXmlElement* PlayerFigures);
  // A figure the player adds while the program runs, shown in every list from now on. Throws
  // for a number a figure has already or a sculpt no figure has.
  IFigurePtr AddPlayerFigure(const TXmlElement& Node);
  // The numbers of the player's figures the database has too, at the last load.
  const std::vector<std::string>& GetPlayerClashes() const { return FPlayerClashes; }
  IFigurePtr GetFigure(const std::string& Num) const override;
  // The master list's file is the figure database, never written by a list.
  void Save() override;

 private:
  // A database figure takes about this much text; the loader reserves room by it.
  static constexpr size_t BytesPerFigure = 700;
  // Loading: the registry emptied, then each figure with its variants, then the player's
  // figures and the links between figures.
  void BeginLoad(size_t ExpectedFigures);
  void AddFigure(IGame& Game, IStringHash& Figures, const TXmlElement& Node, bool PlayerAdded);
  void FinishLoad(const TXmlElement* PlayerFigures);
  void TellAboutPlayerFigures(const TPlayerFigures& Player);
  std::vector<std::string> FPlayerClashes;
  std::vector<std::string> FPlayerFaults;
};

// Figures owned. A figure and its virtual figures always carry the same number.
class TFigListInventory : public TFigList {
 public:
  // An empty list bound to no file.
  TFigListInventory() = default;
  explicit TFigListInventory(const std::string& FileName);
  void LoadFromXML(const TXmlElement& Root) override;
  void AddCount(const std::string& Num, int N) override;
  void RemoveCount(const std::string& Num, int N) override;
  // Stores N and keeps the virtual figures in step; does not notify.
  void SetCount(const std::string& Num, int N);
  using TFigList::SyncVirtuals;
};

// Figures wanted (positive) and offered for trade (negative).
class TFigListTrade : public TFigListInventory {
 public:
  TFigListTrade() = default;
  explicit TFigListTrade(const std::string& FileName);
  void RemoveCount(const std::string& Num, int N) override;
};

// Figures fielded in an army.
class TFigListArmy : public TFigList {
 public:
  TFigListArmy() = default;
  explicit TFigListArmy(const std::string& FileName);
  // Saves, then refreshes the army's quick statistics in the game object.
  void Save() override;
  // The army check against the game's inventory: fills Warnings (empty for a
  // legal army) and Missing (the figures the inventory lacks, sorted).
  void Validate();
  // The warnings joined with ", ", as the status bar shows them.
  const std::string& GetWarnings() const { return FWarnings; }
  // The same one by one; each begins with a blank.
  const std::vector<std::string>& GetWarningList() const { return FWarningList; }
  const IStringListPtr& GetMissing() const { return FMissing; }

 private:
  std::string FWarnings;
  std::vector<std::string> FWarningList;
  IStringListPtr FMissing = NewStringList();
};
