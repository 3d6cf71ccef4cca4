/*
 * Sums up an army for the pane and words the result, and reads colours back out of those words.
 * ArmyStatusOf adds copies and points over the held positions, takes the target from the typed
 * text through PointTargetOf, and then runs the army check for the warnings and missing figures.
 * IsIllegalText and IsOverTargetText look only at the finished texts, so the wording and the
 * leading space built here are part of their contract.
 */
#include "lists/ArmyStatus.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/FigureDef.h"
#include "lists/FigureIndex.h"
#include "lists/FigureListDef.h"

int PointTargetOf(const std::string& Text) {
  int Value = 0;
  const char* First = Text.data();
  const char* Last = First + Text.size();
  // A leading plus is a number the way people type it; from_chars takes only a minus.
  if (First != Last && *First == '+' && Last - First > 1 && First[1] != '-') ++First;
  // from_chars stops at the first character it cannot use, so "300 pts" leaves End short of Last
  // and counts as 0.
  const auto [End, Error] = std::from_chars(First, Last, Value);
  if (Error != std::errc() || End != Last) return 0;
  return Value;
}

std::string PointTargetText(const TFigListArmy& Army) {
  return Army.GetPointLimit() != 0 ? std::to_string(Army.GetPointLimit()) : std::string("100");
}

TArmyStatus ArmyStatusOf(TFigListArmy& Army, const std::string& TargetText) {
  TArmyStatus Status;
  const TFigureIndex& Index = FigureIndex();
  long long Points = 0;
  for (const int I : Army.HeldPositions()) {
    const int C = Army.CountAtPosition(I);
    Status.Figures += C;
    if (const IFigurePtr& Figure = Index.FigureAt(I))
      Points += static_cast<long long>(C) * Figure->GetPoints();
  }
  // The true sums: counts of up to a million copies add up beyond an int.
  Status.Points = Points;
  Status.Target = PointTargetOf(TargetText);
  Status.PointsLeft = Status.Target - Status.Points;

  // The check runs before its warnings and missing figures are read below.
  Army.Validate();
  Status.Warnings = Army.GetWarnings();
  const IStringListPtr& Missing = Army.GetMissing();
  for (int I = 0; I < Missing->Count(); ++I) Status.Missing.push_back(Missing->GetString(I));

  Status.LegalText = Status.Warnings.empty() ? " Army is legal" : " Army is illegal";
  Status.FiguresText = " " + std::to_string(Status.Figures) + " figs at " +
                       std::to_string(Status.Points) + " points";
  Status.LeftText = " " + std::to_string(Status.PointsLeft) + " points left";
  return Status;
}

bool IsIllegalText(const std::string& Text) {
  std::string Lower = Text;
  // The unsigned char parameter matters: std::tolower is undefined for most negative values.
  std::transform(Lower.begin(), Lower.end(), Lower.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Lower.find("illegal") != std::string::npos;
}

// LeftText begins with a space, so the sign of " -20 points left" stands at index 1.
bool IsOverTargetText(const std::string& Text) { return Text.size() > 1 && Text[1] == '-'; }
