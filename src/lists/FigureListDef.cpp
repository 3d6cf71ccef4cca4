#include "lists/FigureListDef.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "core/FileUtils.h"
#include "core/UpdateBracket.h"
#include "core/UserPrompts.h"
#include "core/XmlDom.h"
#include "game/FigureDef.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListFile.h"

TFigList::TFigList() : FListeners(NewListenerManager(this)) {}

TFigList::~TFigList() = default;

void TFigList::CopyCountsFrom(const TFigList& Source) {
  FFileName = Source.FFileName;
  const TFigureIndex& Index = FigureIndex();
  for (int I = 0; I < Index.Count(); ++I) SetEntry(Index.NumberAt(I), Source.CountAtPosition(I));
}

int TFigList::FigureCount() const { return FigureIndex().Count(); }

IFigurePtr TFigList::FigureAt(int Index) const { return FigureIndex().FigureAt(Index); }

int TFigList::CountAt(int Index) const {
  if (Index < 0 || Index >= FigureIndex().Count()) throw EIndexOutOfRange();
  return CountAtPosition(Index);
}

int TFigList::CountAtPosition(int Position) const { return CountsByPosition()[Position]; }

const std::vector<int>& TFigList::CountsByPosition() const {
  const TFigureIndex& Index = FigureIndex();
  if (!FByPositionValid || FByPositionGeneration != Index.Generation()) {
    FByPosition.assign(static_cast<size_t>(Index.Count()), 0);
    for (const auto& [Num, N] : FCounts.Entries()) {
      const int At = Index.PositionOf(Num);
      if (At >= 0) FByPosition[At] = N;
    }
    FByPositionGeneration = Index.Generation();
    FByPositionValid = true;
  }
  return FByPosition;
}

std::vector<int> TFigList::HeldPositions() const {
  const TFigureIndex& Index = FigureIndex();
  std::vector<int> Held;
  // Each number has one position, and CountAtPosition is built from the entries.
  if (FCounts.Count() * 8 < static_cast<size_t>(Index.Count())) {
    for (const auto& [Num, N] : FCounts.Entries())
      if (N != 0)
        if (const int At = Index.PositionOf(Num); At >= 0) Held.push_back(At);
    std::sort(Held.begin(), Held.end());
    return Held;
  }
  for (int I = 0; I < Index.Count(); ++I)
    if (CountAtPosition(I) != 0) Held.push_back(I);
  return Held;
}

TFigList::TCountChange::TScope::TScope(TFigList& TheList) : List(TheList) {
  if (List.FChangeDepth++ == 0) List.FChangedPositions.clear();
}

TFigList::TCountChange::TCountChange(TFigList& List) : FScope(List) {
  if (List.FPending.Depth == 0) FBracket.emplace(*List.FListeners);
}

void TFigList::SetEntry(const std::string& Num, int N) {
  if (FPending.Depth > 0 && FPending.Before.emplace(Num, CountOf(Num)).second)
    FPending.Order.push_back(Num);
  FCounts.Set(Num, N);
  if (!FByPositionValid && FChangeDepth == 0) return;
  const TFigureIndex& Index = FigureIndex();
  const int At = Index.PositionOf(Num);
  if (FChangeDepth > 0 && At >= 0) FChangedPositions.push_back(At);
  if (!FByPositionValid) return;
  if (FByPositionGeneration != Index.Generation()) {
    FByPositionValid = false;
    return;
  }
  if (At >= 0) FByPosition[At] = N;
}

void TFigList::ClearCounts() {
  FCounts.Clear();
  FByPositionValid = false;
}

int TFigList::CountOf(const std::string& Num) const { return FCounts.CountOf(Num); }

IFigurePtr TFigList::GetFigure(const std::string& Num) const {
  return HasEntry(Num) ? FigureIndex().Find(Num) : nullptr;
}

std::string TFigList::DisplayName() const {
  // A list of the empty name is the file ".xml", which a path takes for a name without an
  // extension.
  const std::filesystem::path Path(FFileName);
  const std::string Name = Path.filename().string();
  constexpr std::string_view Extension = ".xml";
  if (Name.size() >= Extension.size() &&
      Name.compare(Name.size() - Extension.size(), Extension.size(), Extension) == 0)
    return Name.substr(0, Name.size() - Extension.size());
  return Path.stem().string();
}

std::string TFigList::FigureText(int Index) const {
  IFigurePtr Figure = FigureAt(Index);
  if (!Figure) return {};
  const int N = CountAt(Index);
  if (N < 2) return Figure->GetTitle();
  return std::to_string(N) + "x " + Figure->GetTitle();
}

std::string TFigList::Summary() const {
  std::string Text;
  for (int I = FirstIndex(); I <= LastIndex(); ++I) {
    if (CountAt(I) == 0) continue;
    if (!Text.empty()) Text += ", ";
    Text += FigureText(I);
  }
  return Text;
}

std::int64_t TFigList::TotalPoints() const {
  const TFigureIndex& Index = FigureIndex();
  std::int64_t Total = 0;
  // Most positions hold 0: an army of ten figures among twenty thousand asks the points of
  // ten figures, not of all of them.
  for (const int I : HeldPositions())
    if (const IFigurePtr& Figure = Index.FigureAt(I))
      Total += std::int64_t{Figure->GetPoints()} * CountAtPosition(I);
  return Total;
}

void TFigList::AddCount(const std::string& Num, int N) {
  TCountChange Change(*this);
  TUpdateBracket Bracket(*this);
  SetEntry(Num, CountOf(Num) + N);
  FModified = true;
  NotifyChange();
}

void TFigList::RemoveCount(const std::string& Num, int N) {
  TCountChange Change(*this);
  TUpdateBracket Bracket(*this);
  SetEntry(Num, std::max(0, CountOf(Num) - N));
  FModified = true;
  NotifyChange();
}

void TFigList::AddFigure(const IFigure& Figure) { AddCount(Figure.GetNum(), 1); }

void TFigList::SetNotes(const std::string& Text) {
  // A lone CR or LF would come back from the file as a different text and
  // make the notes look changed for ever.
  std::string Notes = CrLfLineBreaks(Text);
  // The notes memo hands its text back when it is refilled; that is no change.
  if (Notes == FNotes) return;
  TUpdateBracket Bracket(*this);
  FNotes = std::move(Notes);
  FModified = true;
}

void TFigList::SetPointLimit(int N) {
  if (N == FPointLimit) return;
  TUpdateBracket Bracket(*this);
  FPointLimit = N;
  FModified = true;
}

void TFigList::NotifyChange() {
  if (FPending.Depth > 0)
    FNotifyDue = true;
  else
    FListeners->Notify();
}

void TFigList::BeginUpdate(const std::string& Caption) {
  if (FPending.Depth++ > 0) return;
  FPending.Caption = Caption;
  FPending.NotesBefore = FNotes;
  FPending.PointLimitBefore = FPointLimit;
}

void TFigList::EndUpdate() {
  if (FPending.Depth == 0 || --FPending.Depth > 0) return;
  TListChange Change;
  Change.Entries.reserve(FPending.Order.size());
  for (const std::string& Num : FPending.Order) {
    const int Before = FPending.Before[Num];
    const int After = CountOf(Num);
    if (Before != After) Change.Entries.push_back({Num, Before, After});
  }
  if (FPending.NotesBefore != FNotes) {
    Change.NotesChanged = true;
    Change.NotesBefore = FPending.NotesBefore;
    Change.NotesAfter = FNotes;
  }
  if (FPending.PointLimitBefore != FPointLimit) {
    Change.PointLimitChanged = true;
    Change.PointLimitBefore = FPending.PointLimitBefore;
    Change.PointLimitAfter = FPointLimit;
  }
  Change.Named = !FPending.Caption.empty();
  Change.Caption = Change.Named ? FPending.Caption : std::string();
  ForgetPendingChange();
  const bool Notify = FNotifyDue;
  FNotifyDue = false;
  if (!Change.IsEmpty() && FHistory) {
    if (!Change.Named) Change.Caption = DescribeListChange(Change);
    FHistory->ChangeMade(std::move(Change));
  }
  if (Notify) FListeners->Notify();
}

void TFigList::ForgetPendingChange() {
  FPending.Caption.clear();
  FPending.Before.clear();
  FPending.Order.clear();
}

void TFigList::ApplyChange(const TListChange& Change, bool Undo) {
  // The listeners get the positions, so that a map moves the rows of an undone + key instead
  // of building every row again.
  TCountChange Counts(*this);
  for (const TListChange::TEntry& Entry : Change.Entries)
    SetEntry(Entry.Num, Undo ? Entry.Before : Entry.After);
  if (Change.NotesChanged) FNotes = Undo ? Change.NotesBefore : Change.NotesAfter;
  if (Change.PointLimitChanged)
    FPointLimit = Undo ? Change.PointLimitBefore : Change.PointLimitAfter;
  // Back at the saved content the list no longer offers to save; a list with no saved
  // text has nothing to be back at.
  FModified = FSavedText.empty() || ToXMLText() != FSavedText;
  NotifyChange();
}

void TFigList::Load(const std::string& FileName) {
  CheckSave();
  // A file that is there but cannot be read (an input/output error, no file handle left)
  // says nothing about its content: the load fails before the list changes, and nothing is
  // written over the file.
  std::optional<std::string> Bytes;
  if (FileIsPresent(FileName)) Bytes = ReadFileBytes(FileName);
  // Steps of the list before belong to another file's content.
  ForgetPendingChange();
  if (FHistory) FHistory->HistoryReset();
  {
    TUpdateBracket Bracket(*FListeners);
    ClearCounts();
    FFileName = FileName;
    FDamagedFile.clear();
    FUnknownEntries.clear();
    // Nothing of the list before may pass for part of this file.
    FNotes.clear();
    FPointLimit = 0;
    std::unique_ptr<TXmlElement> Document;
    if (Bytes) {
      try {
        bool ContentAfterRoot = false;
        Document = XmlParse(*Bytes, ContentAfterRoot);
        // A stray closing tag ends the list early; what follows it would be
        // lost at the next save.
        std::string Unread = ContentAfterRoot ? "more after the end of its list"
                                              : UnreadListContent(*Document, *Bytes);
        if (!Unread.empty()) {
          FDamagedFile = FileName;
          UserPrompts().TellUser("The list file \"" + FileName + "\" holds " + Unread +
                                 ", which the program cannot read. It will be kept under a new "
                                 "name before the list is saved over it.");
        }
      } catch (const std::exception& Error) {
        FDamagedFile = FileName;
        UserPrompts().TellUser("The list file \"" + FileName + "\" could not be read (" +
                               Error.what() +
                               "), so the list shows nothing of it. It will be kept under a new "
                               "name before the list is saved over it.");
      }
    }
    if (!Document) Document = XmlParse("<army/>");
    try {
      LoadFromXML(*Document);
    } catch (const std::exception& Error) {
      // Part of the file was not read; writing the list back would lose the rest.
      FDamagedFile = FileName;
      throw EFileError("The list file \"" + FileName +
                       "\" could not be read completely: " + Error.what());
    }
  }
  FSavedText = ToXMLText();
  FModified = false;
}

std::string TFigList::KeepDamagedFile() {
  if (FDamagedFile.empty() || FDamagedFile != FFileName || !FileIsPresent(FFileName)) return {};
  // Not ".xml": the panes list every ".xml" file of a folder as a list.
  return KeepAside(FFileName, ".bak");
}

void TFigList::Save() {
  std::string Text = ToXMLText();
  const std::string Kept = KeepDamagedFile();
  const std::string Folder = std::filesystem::path(FFileName).parent_path().string();
  RemoveStaleTemporaryFiles(Folder.empty() ? "." : Folder);
  try {
    WriteFileAtomic(FFileName, Text);
  } catch (const EFileError&) {
    if (!Kept.empty())
      UserPrompts().TellUser("The list file \"" + FFileName +
                             "\" could not be read completely; it was kept as \"" + Kept +
                             "\". The list could not be saved over it and the file is as it was.");
    throw;
  }
  if (!Kept.empty())
    UserPrompts().TellUser("The list file \"" + FFileName +
                           "\" could not be read completely, so the list did not show all of "
                           "it. Before the list was saved over it, the file was kept as \"" +
                           Kept + "\".");
  FDamagedFile.clear();
  FSavedText = std::move(Text);
  FModified = false;
}

void TFigList::SaveAs(const std::string& FileName) {
  FFileName = FileName;
  Save();
}

void TFigList::CheckSave() {
  if (FSavedText.empty() || ToXMLText() == FSavedText) return;
  std::unique_ptr<TXmlElement> Saved = XmlParse(FSavedText);
  std::unordered_map<std::string, int> Old;
  ReadCounts(*Saved, [&](const std::string& Num, int Count) { Old[Num] = Count; });

  // Virtual figures of an inventory only follow their base figure.
  const bool FollowsVirtuals = dynamic_cast<const TFigListInventory*>(this) != nullptr;
  std::vector<std::string> Lines;
  const TFigureIndex& Index = FigureIndex();
  for (int I = 0; I < Index.Count(); ++I) {
    const IFigurePtr& Figure = Index.FigureAt(I);
    if (!Figure) continue;
    const int Now = CountAtPosition(I);
    auto It = Old.find(Figure->GetNum());
    const int Was = It == Old.end() ? 0 : It->second;
    if (Now == Was || (Figure->IsVirtual() && FollowsVirtuals)) continue;
    char Difference[16];
    std::snprintf(Difference, sizeof Difference, "%3d", Now - Was);
    Lines.push_back(std::string(Difference) + " " + Figure->GetTitle());
  }
  if (Saved->GetAttribute("notes") != FNotes) Lines.push_back("<Update to notes>");

  if (Lines.empty() || UserPrompts().AskSaveDifferences(DisplayName(), Lines)) Save();
}

namespace {

// True when a CR stands without its LF, or an LF without its CR.
bool HasLoneLineBreak(std::string_view Text) {
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '\r' && (I + 1 == Text.size() || Text[I + 1] != '\n')) return true;
    if (Text[I] == '\n' && (I == 0 || Text[I - 1] != '\r')) return true;
  }
  return false;
}

}  // namespace

IStringListPtr TFigList::ToXML() const {
  IStringListPtr Lines = NewStringList();
  Lines->SetText(XmlWrite(*ToXMLDocument()));
  return Lines;
}

// ToXML's lines joined, without making a string of each line: the written text ends every
// line with CR LF already, and only a lone CR in a value makes a line break of its own.
std::string TFigList::ToXMLText() const {
  std::string Text = XmlWrite(*ToXMLDocument());
  return HasLoneLineBreak(Text) ? CrLfLineBreaks(Text) : Text;
}

std::unique_ptr<TXmlElement> TFigList::ToXMLDocument() const {
  auto Document = std::make_unique<TXmlElement>("army");
  TXmlElement& Root = *Document;
  if (!FNotes.empty()) Root.SetAttribute("notes", FNotes);
  if (FPointLimit != 0) Root.SetAttribute("pointlimit", std::to_string(FPointLimit));
  const TFigureIndex& Index = FigureIndex();
  for (const int I : HeldPositions()) {
    const int Count = CountAtPosition(I);
    TXmlElement& Entry = Root.AddChild("figure");
    Entry.SetAttribute("count", std::to_string(Count));
    Entry.SetAttribute("id", Index.NumberAt(I));
  }
  for (const TUnknownEntry& Unknown : FUnknownEntries) {
    const int Count = CountOf(Unknown.Num);
    // A figure the player added since the list was read is written with the known ones.
    if (Count == 0 || Index.PositionOf(Unknown.Num) >= 0) continue;
    TXmlElement& Entry = Root.AddChild("figure");
    Entry.SetAttribute("count", std::to_string(Count));
    Entry.SetAttribute("id", Unknown.Id);
  }
  return Document;
}

void TFigList::LoadFromXML(const TXmlElement& Root) {
  const std::string PointLimit = Root.GetAttribute("pointlimit");
  if (!PointLimit.empty()) FPointLimit = StrToInt(PointLimit);
  // As SetNotes: the file's lines would turn a lone CR or LF into CR LF at the
  // next save, and the notes would read back as another text.
  FNotes = CrLfLineBreaks(Root.GetAttribute("notes"));
  FCounts.Reserve(FCounts.Count() + Root.Children().size());
  ReadCounts(Root, [this](const std::string& Num, int Count) { SetEntry(Num, Count); });
  // A figure of a newer or larger database keeps its count while a smaller
  // one is loaded.
  const TFigureIndex& Index = FigureIndex();
  // By number, so that a list of many unknown figures loads in time linear in its size.
  std::unordered_set<std::string> Unknown;
  for (const TUnknownEntry& Known : FUnknownEntries) Unknown.insert(Known.Num);
  for (const TXmlElement* Entry : Root.Children()) {
    const std::string Id = Entry->GetAttribute("id");
    std::optional<std::string> Num = ListIdToNumber(Id);
    if (!Num || Index.PositionOf(*Num) >= 0) continue;
    // The file's lines would break such an id in two, and it would come back
    // as another number.
    if (Id.find_first_of("\r\n") != std::string::npos)
      throw EConvertError("the figure number '" + CrLfLineBreaks(Id) + "' holds a line break");
    if (Unknown.insert(*Num).second) FUnknownEntries.push_back({Id, std::move(*Num)});
  }
}

void TFigList::RecalculateAll() {
  const TFigureIndex& Index = FigureIndex();
  for (int I = 0; I < Index.Count(); ++I)
    if (const IFigurePtr& Figure = Index.FigureAt(I)) Figure->Recalculate();
  FigureValuesChanged();
}

void TFigList::DropUnsavedChanges() {
  FSavedText.clear();
  FModified = false;
}

void TFigList::SyncVirtuals(const std::string& Num) {
  IFigurePtr Figure = GetFigure(Num);
  if (!Figure) return;
  IStringListPtr Virtuals = Figure->GetVirtuals();
  if (!Figure->IsVirtual() && (!Virtuals || Virtuals->Count() == 0)) return;
  const int N = CountOf(Num);
  if (Figure->IsVirtual()) {
    Figure = GetFigure(Figure->GetBase()->GetNum());
    if (!Figure) return;
    Virtuals = Figure->GetVirtuals();
  }
  SetEntry(Figure->GetNum(), N);
  if (Virtuals)
    for (int I = 0; I < Virtuals->Count(); ++I) SetEntry(Virtuals->GetString(I), N);
}
