#pragma once
// Qt cannot pass an exception through a slot, so the slots that reach the player's files or a
// server run their work through Guarded, where they are connected: a failure of the world
// outside (a file that cannot be written or read, a damaged file, a server that cannot be
// reached) is shown with the model's message, which names the file or the server; any other
// exception is a fault of ours and asks for a bug report.
#include <functional>
#include <utility>

// Runs Work and shows what it throws; true when nothing was thrown.
bool RunGuarded(const std::function<void()>& Work);

// A slot that runs Function through RunGuarded.
template <class TFunction>
auto Guarded(TFunction Function) {
  return [Function = std::move(Function)] { RunGuarded(Function); };
}

// A slot that runs a member function of Object through RunGuarded.
template <class TObject, class TMember>
auto Guarded(TObject* Object, TMember Member) {
  return [Object, Member] { RunGuarded([Object, Member] { (Object->*Member)(); }); };
}
