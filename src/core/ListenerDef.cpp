#include "core/ListenerDef.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace {

uint64_t SplitMix64(uint64_t X) {
  X += 0x9E3779B97F4A7C15ull;
  X = (X ^ (X >> 30)) * 0xBF58476D1CE4E5B9ull;
  X = (X ^ (X >> 27)) * 0x94D049BB133111EBull;
  return X ^ (X >> 31);
}

// A braced identifier in the usual 8-4-4-4-12 form. The last 64 bits are a run-wide random
// salt plus a counter, so no two identifiers of one run are equal; the first 64 bits are
// scrambled from them so that the identifiers do not look alike.
std::string NewListenerID() {
  static const uint64_t Salt = (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
  static std::atomic<uint64_t> Counter{0};
  const uint64_t Low = Salt + Counter.fetch_add(1);
  const uint64_t High = SplitMix64(Low);
  char Text[39];
  std::snprintf(Text, sizeof Text, "{%08X-%04X-%04X-%04X-%012llX}", unsigned(High >> 32),
                unsigned((High >> 16) & 0xFFFF), unsigned(High & 0xFFFF), unsigned(Low >> 48),
                static_cast<unsigned long long>(Low & 0xFFFFFFFFFFFFull));
  return Text;
}

struct TListenRec {
  TNotifyCallback Callback;
  std::string ID;
};

class TListenerManager final : public IListenerManager {
 public:
  explicit TListenerManager(TObject* Sender) : FSender(Sender) {}

  void AddListener(std::string& ID, TNotifyCallback Callback) override {
    if (ID.empty()) ID = NewListenerID();
    FListeners.push_back({std::move(Callback), ID});
  }
  void RemoveListener(const std::string& ID) override {
    std::erase_if(FListeners, [&](const TListenRec& Rec) { return Rec.ID == ID; });
  }
  void BeginUpdate() override { ++FUpdateCount; }
  void EndUpdate() override {
    if (FUpdateCount-- == 1) Notify();
  }
  void Notify() override {
    if (FUpdateCount != 0) return;
    // A copy: callbacks may register or unregister listeners, which counts from the next
    // notification on.
    const std::vector<TListenRec> Listeners = FListeners;
    for (const TListenRec& Rec : Listeners)
      if (Rec.Callback) Rec.Callback(FSender);
  }

 private:
  TObject* FSender;
  int FUpdateCount = 0;
  std::vector<TListenRec> FListeners;
};

}  // namespace

IListenerManagerPtr NewListenerManager(TObject* Sender) {
  return std::make_shared<TListenerManager>(Sender);
}

TListenerLink::TListenerLink(IListenerManagerPtr Manager, TNotifyCallback Callback)
    : FManager(std::move(Manager)) {
  FManager->AddListener(FID, std::move(Callback));
}

TListenerLink::TListenerLink(TListenerLink&& Other) noexcept
    : FManager(std::move(Other.FManager)), FID(std::move(Other.FID)) {
  Other.FManager = nullptr;
}

TListenerLink& TListenerLink::operator=(TListenerLink&& Other) noexcept {
  if (this != &Other) {
    Reset();
    FManager = std::move(Other.FManager);
    FID = std::move(Other.FID);
    Other.FManager = nullptr;
  }
  return *this;
}

void TListenerLink::Reset() {
  if (!FManager) return;
  FManager->RemoveListener(FID);
  FManager = nullptr;
  FID.clear();
}
