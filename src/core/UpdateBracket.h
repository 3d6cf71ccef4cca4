#pragma once
// Holds an update bracket (BeginUpdate ... EndUpdate) of a list map or a listener manager open
// for the lifetime of a scope, so the closing rebuild or notification runs exactly once, also
// when an exception leaves the scope.
#include <exception>

template <class T>
class TUpdateBracket {
 public:
  explicit TUpdateBracket(T& Target) : FTarget(Target), FPending(std::uncaught_exceptions()) {
    FTarget.BeginUpdate();
  }
  // Closing may notify listeners that throw; while another exception is already on its way
  // out, that second one is dropped instead of ending the program.
  ~TUpdateBracket() noexcept(false) {
    if (std::uncaught_exceptions() > FPending) {
      try {
        FTarget.EndUpdate();
      } catch (...) {
      }
    } else {
      FTarget.EndUpdate();
    }
  }
  TUpdateBracket(const TUpdateBracket&) = delete;
  TUpdateBracket& operator=(const TUpdateBracket&) = delete;

 private:
  T& FTarget;
  int FPending;
};
