#include "ui/platform/IdleProcessing.h"

#include <QCoreApplication>
#include <QPointer>
#include <vector>

namespace {
// A handler that is not done yet is asked again after this pause instead of spinning.
constexpr int RetryMilliseconds = 15;
}  // namespace

namespace {
QPointer<TIdleProcessing> Current;
}  // namespace

TIdleProcessing& TIdleProcessing::Instance() {
  if (!Current) Current = new TIdleProcessing(QCoreApplication::instance());
  return *Current;
}

TIdleProcessing* TIdleProcessing::Existing() { return Current.data(); }

TIdleProcessing::TIdleProcessing(QObject* Parent) : QObject(Parent) {
  Timer.setSingleShot(true);
  connect(&Timer, &QTimer::timeout, this, &TIdleProcessing::Fire);
}

int TIdleProcessing::Add(THandler Handler) {
  const int Id = NextId++;
  Handlers.emplace(Id, std::move(Handler));
  Wake();
  return Id;
}

void TIdleProcessing::Remove(int Id) { Handlers.erase(Id); }

void TIdleProcessing::Wake() {
  if (Handlers.empty() || Running) return;
  if (!Timer.isActive() || Timer.interval() != 0) Timer.start(0);
}

bool TIdleProcessing::RunOnce() {
  if (Running) return false;
  Running = true;
  bool AllDone = true;
  // A handler may remove itself or others while it runs.
  std::vector<int> Ids;
  for (const auto& Entry : Handlers) Ids.push_back(Entry.first);
  try {
    for (int Id : Ids) {
      auto It = Handlers.find(Id);
      if (It == Handlers.end()) continue;
      THandler Handler = It->second;
      if (!Handler()) AllDone = false;
    }
  } catch (...) {
    Running = false;
    throw;
  }
  Running = false;
  return AllDone;
}

void TIdleProcessing::Fire() {
  if (!RunOnce() && !Handlers.empty()) Timer.start(RetryMilliseconds);
}
