#pragma once
// The About box: the title with the version, the credits, the version history and the
// disclaimer. The program entry also shows one without frame or buttons as the start-up splash.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTextBrowser;
class QWidget;

class TformHCAboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TformHCAboutDialog(QWidget* Parent = nullptr);

  // Turns the box into the splash: no frame, above every window, no Close button, shown at once.
  void ShowSplash();

  QFrame* Bevel1;
  QLabel* Image1;
  QLabel* lblTitle;
  QLabel* lblWebSite;
  QLabel* lblEmail;
  QLabel* lblGraphics;
  QLabel* lblGlyphs;
  QWidget* pnBrowser;
  QTextBrowser* wbHistory;
  QLabel* lblDisclaimer;
  QPushButton* btClose;

 protected:
  void showEvent(QShowEvent* Event) override;
};
