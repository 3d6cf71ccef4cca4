/*
 * Keeps numbered handlers and runs them from one single-shot timer. Wake starts the timer at zero,
 * Fire runs a round through RunOnce, and an unfinished round is repeated after a pause. FRunning
 * blocks nested rounds and wake-ups made by the handlers themselves.
 */
#include "ui/platform/IdleProcessing.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

namespace {
// A handler that is not done yet is asked again after this pause instead of spinning.
constexpr int RetryMilliseconds = 15;
}  // namespace

namespace {
// The application object owns the instance, so this pointer clears itself when the instance is
// deleted with it.
QPointer<TIdleProcessing> Current;
}  // namespace

TIdleProcessing& TIdleProcessing::Instance() {
  if (!Current) Current = new TIdleProcessing(QCoreApplication::instance());
  return *Current;
}

TIdleProcessing* TIdleProcessing::Existing() { return Current.data(); }

TIdleProcessing::TIdleProcessing(QObject* Parent) : QObject(Parent) {
  FTimer.setSingleShot(true);
  connect(&FTimer, &QTimer::timeout, this, &TIdleProcessing::Fire);
}

int TIdleProcessing::Add(THandler Handler) {
  const int Id = FNextId++;
  FHandlers.emplace(Id, std::move(Handler));
  Wake();
  return Id;
}

void TIdleProcessing::Remove(int Id) { FHandlers.erase(Id); }

void TIdleProcessing::Wake() {
  if (FHandlers.empty() || FRunning) return;
  // A pending 15 ms retry is shortened to 0, while a timer already set to 0 is left running.
  if (!FTimer.isActive() || FTimer.interval() != 0) FTimer.start(0);
}

bool TIdleProcessing::RunOnce() {
  if (FRunning) return false;
  FRunning = true;
  bool AllDone = true;
  // A handler may remove itself or others while it runs.
  std::vector<int> Ids;
  for (const auto& Entry : FHandlers) Ids.push_back(Entry.first);
  try {
    for (int Id : Ids) {
      auto It = FHandlers.find(Id);
      if (It == FHandlers.end()) continue;
      // The copy keeps the callable alive if the handler removes its own id during the call.
      THandler Handler = It->second;
      if (!Handler()) AllDone = false;
    }
  } catch (...) {
    // Left set, the flag would make later Wake and RunOnce calls return without running anything.
    FRunning = false;
    throw;
  }
  FRunning = false;
  return AllDone;
}

void TIdleProcessing::Fire() {
  if (!RunOnce() && !FHandlers.empty()) FTimer.start(RetryMilliseconds);
}
