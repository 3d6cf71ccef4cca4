#pragma once
// The one way to bracket a compound change: BeginUpdate on construction,
// EndUpdate when the scope closes, also when an exception leaves it. Works with
// anything that has BeginUpdate/EndUpdate (listener managers, list maps, figure
// lists); arguments after the target go to BeginUpdate (a figure list's step caption).
#include <exception>
#include <utility>

template <class T>
class TUpdateBracket {
 public:
  template <class... TArgs>
  explicit TUpdateBracket(T& Target, TArgs&&... Args) : FTarget(Target) {
    FTarget.BeginUpdate(std::forward<TArgs>(Args)...);
  }
  // The closing EndUpdate notifies or rebuilds, which may throw; that failure
  // reaches the caller unless another exception is already passing, which is
  // then the one to report.
  ~TUpdateBracket() noexcept(false) {
    if (std::uncaught_exceptions() == FPending) {
      FTarget.EndUpdate();
      return;
    }
    try {
      FTarget.EndUpdate();
    } catch (...) {
    }
  }
  TUpdateBracket(const TUpdateBracket&) = delete;
  TUpdateBracket& operator=(const TUpdateBracket&) = delete;

 private:
  T& FTarget;
  int FPending = std::uncaught_exceptions();
};
