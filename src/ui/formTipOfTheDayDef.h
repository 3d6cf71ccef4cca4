#pragma once
// The tip of the day: one of twelve tips, the next one each time the window is made or asked.
#include <QDialog>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;

inline constexpr int TipCount = 12;
// The text of a tip, 0 to TipCount - 1.
QString TipText(int Index);
// The tip after the one the settings say was shown last (absent, or not a number: none yet).
int NextTipIndex(const std::string& Stored);

class TformTips : public QDialog {
  Q_OBJECT
 public:
  explicit TformTips(QWidget* Parent = nullptr);

  // Shows the next tip and records it as shown.
  void ShowNextTip();
  int CurrentTip() const { return FTip; }

  QFrame* Panel1;
  QFrame* pnWhite;
  QLabel* Image1;
  QScrollArea* pnTipScroll;
  QLabel* lblTip;
  QCheckBox* cbShowTipsOnStartup;
  QPushButton* Button1;
  QPushButton* Button2;

 protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;

 private:
  int FTip = -1;
};

// The settings section of the tips window.
inline constexpr char TipsSection[] = "formTips";
