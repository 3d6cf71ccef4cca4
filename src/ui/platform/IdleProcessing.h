#pragma once
// "On idle" work: handlers that run once the application has dealt with its pending events,
// the way the statistics panel waits for a quiet moment before redrawing.
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>

class TIdleProcessing : public QObject {
  Q_OBJECT
 public:
  // Returns true when it has nothing more to do; false asks to be called again shortly.
  using THandler = std::function<bool()>;

  // The one instance, made on first use and owned by the application object.
  static TIdleProcessing& Instance();
  // The instance when it exists; null before first use and once the application is gone.
  static TIdleProcessing* Existing();

  int Add(THandler Handler);
  void Remove(int Id);

  // Something happened: run the handlers as soon as the event queue is empty.
  void Wake();
  // Runs every handler once now; true when all of them are done.
  bool RunOnce();
  // True for the timer event that drives the handlers themselves, which must not wake them.
  bool IsOwnEvent(const QObject* Receiver) const { return Receiver == &FTimer; }

 private:
  explicit TIdleProcessing(QObject* Parent);
  void Fire();

  QTimer FTimer;
  std::map<int, THandler> FHandlers;
  int FNextId = 1;
  bool FRunning = false;
};
