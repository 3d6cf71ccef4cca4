#pragma once
// The application object: shows an exception that reaches the event loop in the error box
// and lets the program go on, and wakes the idle handlers after each event.
#include <QApplication>

class TApplication : public QApplication {
  Q_OBJECT
 public:
  TApplication(int& Argc, char** Argv);
  bool notify(QObject* Receiver, QEvent* Event) override;
};
