#pragma once
// The figure statistics panel: picture, team, set, rank, number, points, range and targets,
// powers, combat dial, play tips and flavour of one figure. The main window docks it at its
// right (compact layout), at its bottom (wide layout) or lets it float (compact). List views
// tell it the current figure; it redraws once the selection has rested for 200 ms.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/FigureStatsLink.h"

class QLabel;
class QScrollArea;
class QToolButton;
class IFigureDrawManager;

class TformFigureStats : public QWidget, public IFigureStatsPanel {
  Q_OBJECT
 public:
  static constexpr int AbilitySlotCount = 16;
  static constexpr qint64 RestMilliseconds = 200;

  explicit TformFigureStats(QWidget* Parent = nullptr);
  ~TformFigureStats() override;

  // Prepare the rich hint of one power or one team (the filter panel uses them too).
  void ShowAbilityHint(int Ability);
  void ShowFactionHint(int Faction);
  // Prepares the hint of a knocked-out cell with the quotation of that index.
  void ShowDeathHint(int Quote);
  void ShowFigureHint();

  QWidget* Window() override { return this; }
  bool IsWideLayout() const { return FWide; }
  IFigurePtr DisplayedFigure() const { return FDisplayed; }
  IFigurePtr RequestedFigure() const { return FRequested; }
  // How many times the display step has drawn a figure (or emptied the panel).
  int RedrawCount() const { return FRedraws; }
  // The deferred display step, run on idle; true when nothing waits.
  bool aeMainIdle();
  // Milliseconds of a steady clock; tests give their own.
  void SetClock(std::function<qint64()> Clock);

  QScrollArea* Scroll;
  QWidget* pnContent;
  QLabel* lblCaption;
  QLabel* imgBackground;
  QLabel* ImgFigure;
  QLabel* ImgExpansion;
  QLabel* ImgFaction;
  QLabel* ImgStars;
  QLabel* ImgArrow;
  QLabel* lblRange;
  QLabel* lblNumber;
  QLabel* lblPoints;
  QToolButton* sbfront;
  QToolButton* sbLeft;
  QToolButton* sbRight;
  QToolButton* sbBack;
  QLabel* ArcImage;
  QLabel* lblHover;
  QLabel* lblPlayTips;
  QLabel* lblInTheWorld;
  QLabel* MiscInfoImage;
  QLabel* MiscInfoLabel;
  QLabel* lblPlaytip;
  std::array<QLabel*, AbilitySlotCount> AbilityImages{};
  std::array<QLabel*, AbilitySlotCount> AbilityCaptions{};

 public slots:
  // Records the figure (may be none) as requested; shown once the request has rested.
  void RequestFigure(const IFigurePtr& Figure) override;
  // The display step, at once.
  void ShowFigure(const IFigurePtr& Figure, bool Force) override;
  // Wide for the bottom dock, compact for the right dock and floating.
  void SetWideLayout(bool Wide) override;

 signals:
  // Shown or hidden: the main window refreshes its show/hide action.
  void VisibilityChanged();

 protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void BuildControls();
  void PlaceControls();
  void FitContent();
  void UpdateInfoLayout();
  void NameForReading(const IFigure& Figure);
  void OnFacingClicked(int Facing);
  // The tag dispatcher of dial cells and power pictures.
  void DispatchHint(QWidget* Sender);
  qint64 Now() const;

  std::unique_ptr<IFigureDrawManager> FDrawManager;
  std::function<qint64()> FClock;
  IFigurePtr FRequested;
  qint64 FRequestTime = 0;
  IFigurePtr FProcessed;
  IFigurePtr FShownRequested;
  IFigurePtr FDisplayed;
  IFigurePtr FFacingFigure;
  int FFacing = 0;
  bool FWide = false;
  bool FForceRefresh = false;
  bool FBusy = false;
  bool FSwitching = false;
  bool FFacingBusy = false;
  bool FFitting = false;
  int FRedraws = 0;
  int FIdleId = 0;
};

// The game-variant hook for the panel's extra picture and label; figures of this game have
// nothing to show there, so both stay hidden.
void ShowMiscInfo(const IFigure& Figure, QLabel* Label, QLabel* Image);
// The death hint's text for one quotation.
QString DeathHintText(int Quote);
