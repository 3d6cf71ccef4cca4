#pragma once
// The two roots of everything the collections can carry as payloads:
// reference-counted interfaces (held by std::shared_ptr) and plain objects
// (raw pointers that a list may own).
#include <memory>

class IInterface {
 public:
  virtual ~IInterface() = default;
};
using IInterfacePtr = std::shared_ptr<IInterface>;

class TObject {
 public:
  virtual ~TObject() = default;
};

// Casts an interface payload back to the interface it was stored as.
template <class T>
std::shared_ptr<T> IntfAs(const IInterfacePtr& P) {
  return std::dynamic_pointer_cast<T>(P);
}
