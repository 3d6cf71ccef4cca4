#pragma once
// Observer mechanism of lists and maps: callbacks registered under a text ID,
// with update brackets that collapse a compound change into one notification.
#include <functional>
#include <memory>
#include <string>

#include "core/Interfaces.h"

using TNotifyCallback = std::function<void(TObject* Sender)>;

class IListenerManager : public IInterface {
 public:
  // Fills an empty ID with a new braced unique identifier; registering twice calls twice.
  virtual void AddListener(std::string& ID, TNotifyCallback Callback) = 0;
  virtual void RemoveListener(const std::string& ID) = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void Notify() = 0;
};
using IListenerManagerPtr = std::shared_ptr<IListenerManager>;

IListenerManagerPtr NewListenerManager(TObject* Sender);

// One registration that removes itself when the link goes or is reset, so that a callback is
// never heard after its owner is gone. The link holds the manager, which may outlive the
// object that notifies through it. Declare a link after whatever its callback uses, so that
// it goes first.
class TListenerLink {
 public:
  TListenerLink() = default;
  TListenerLink(IListenerManagerPtr Manager, TNotifyCallback Callback);
  ~TListenerLink() { Reset(); }
  TListenerLink(TListenerLink&& Other) noexcept;
  TListenerLink& operator=(TListenerLink&& Other) noexcept;
  TListenerLink(const TListenerLink&) = delete;
  TListenerLink& operator=(const TListenerLink&) = delete;

  void Reset();
  bool IsLinked() const { return FManager != nullptr; }

 private:
  IListenerManagerPtr FManager;
  std::string FID;
};
