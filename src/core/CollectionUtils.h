#pragma once
// Reference-counted collections passed around the whole program: a list of
// strings, a list of integers and a string-keyed hash. Every item (or key) can
// carry four optional payloads: Data (int), Info (string), Object and Intf.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/Interfaces.h"

// Raised for an index at or beyond Count (or negative); message "Index out of range".
class EIndexOutOfRange : public std::out_of_range {
 public:
  EIndexOutOfRange() : std::out_of_range("Index out of range") {}
};

class IStringList;
class IIntList;
class IStringHash;
using IStringListPtr = std::shared_ptr<IStringList>;
using IIntListPtr = std::shared_ptr<IIntList>;
using IStringHashPtr = std::shared_ptr<IStringHash>;

// Compare function of CustomSort: negative, 0 or positive for items Index1, Index2.
using TStringListCompare = std::function<int(IStringList& List, int Index1, int Index2)>;
using TIntListCompare = std::function<int(IIntList& List, int Index1, int Index2)>;

class IStringList : public IInterface {
 public:
  virtual const std::string& GetString(int Index) const = 0;
  virtual void SetString(int Index, const std::string& S) = 0;
  virtual TObject* GetObject(int Index) const = 0;
  virtual void SetObject(int Index, TObject* Obj) = 0;
  virtual int GetData(int Index) const = 0;
  virtual void SetData(int Index, int Value) = 0;
  virtual std::string GetInfo(int Index) const = 0;
  virtual void SetInfo(int Index, const std::string& S) = 0;
  virtual IInterfacePtr GetIntf(int Index) const = 0;
  virtual void SetIntf(int Index, IInterfacePtr Intf) = 0;
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& S) = 0;
  virtual std::string GetCommaText() const = 0;
  virtual void SetCommaText(const std::string& S) = 0;
  virtual bool GetOwnsObjects() const = 0;
  virtual void SetOwnsObjects(bool B) = 0;
  virtual int Count() const = 0;
  // The room the list promises before it grows: Count + max(Capacity div 3, 20) when full.
  // The slots themselves are made as items come.
  virtual int Capacity() const = 0;
  virtual int Add(const std::string& S) = 0;
  virtual int AddObject(const std::string& S, TObject* Obj) = 0;
  virtual int AddData(const std::string& S, int Value) = 0;
  virtual int AddInfo(const std::string& S, const std::string& Info) = 0;
  virtual int AddIntf(const std::string& S, IInterfacePtr Intf) = 0;
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Exchange(int Index1, int Index2) = 0;
  virtual void LoadFromFile(const std::string& FileName) = 0;
  // Moves the items from FromIndex to the end so that they start at ToIndex, within the
  // capacity; Count stays, so the caller accounts for items moved past it (Insert does).
  virtual void ShiftItems(int FromIndex, int ToIndex) = 0;
  virtual void SaveToFile(const std::string& FileName) = 0;
  virtual void Sort() = 0;
  virtual void CustomSort(const TStringListCompare& Compare) = 0;
  virtual int IndexOf(const std::string& S) const = 0;
  virtual void Clear() = 0;
};

class IIntList : public IInterface {
 public:
  virtual int GetInteger(int Index) const = 0;
  virtual void SetInteger(int Index, int Value) = 0;
  virtual TObject* GetObject(int Index) const = 0;
  virtual void SetObject(int Index, TObject* Obj) = 0;
  virtual int GetData(int Index) const = 0;
  virtual void SetData(int Index, int Value) = 0;
  virtual std::string GetInfo(int Index) const = 0;
  virtual void SetInfo(int Index, const std::string& S) = 0;
  virtual IInterfacePtr GetIntf(int Index) const = 0;
  virtual void SetIntf(int Index, IInterfacePtr Intf) = 0;
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& S) = 0;
  virtual std::string GetCommaText() const = 0;
  virtual void SetCommaText(const std::string& S) = 0;
  virtual bool GetOwnsObjects() const = 0;
  virtual void SetOwnsObjects(bool B) = 0;
  virtual int Count() const = 0;
  virtual int Capacity() const = 0;
  virtual int Add(int Value) = 0;
  virtual int AddObject(int Value, TObject* Obj) = 0;
  virtual int AddData(int Value, int Data) = 0;
  virtual int AddInfo(int Value, const std::string& Info) = 0;
  virtual int AddIntf(int Value, IInterfacePtr Intf) = 0;
  virtual void Insert(int Index, int Value) = 0;
  virtual void Delete(int Index) = 0;
  virtual void ShiftItems(int FromIndex, int ToIndex) = 0;
  virtual void Sort() = 0;
  virtual void CustomSort(const TIntListCompare& Compare) = 0;
  virtual int IndexOf(int Value) const = 0;
  virtual void Clear() = 0;
};

class IStringHash : public IInterface {
 public:
  virtual bool Contains(const std::string& Key) const = 0;
  virtual void SetContains(const std::string& Key, bool Present) = 0;
  virtual std::string GetInfo(const std::string& Key) const = 0;
  virtual void SetInfo(const std::string& Key, const std::string& S) = 0;
  virtual int GetData(const std::string& Key) const = 0;
  virtual void SetData(const std::string& Key, int Value) = 0;
  virtual TObject* GetObject(const std::string& Key) const = 0;
  virtual void SetObject(const std::string& Key, TObject* Obj) = 0;
  virtual IInterfacePtr GetIntf(const std::string& Key) const = 0;
  virtual void SetIntf(const std::string& Key, IInterfacePtr Intf) = 0;
  virtual bool GetOwnsObjects() const = 0;
  virtual void SetOwnsObjects(bool B) = 0;
  virtual IStringListPtr GetKeys() const = 0;
  virtual void Clear() = 0;
};

IStringListPtr NewStringList();
IIntListPtr NewIntList();
IStringHashPtr NewStringHash();

// The string sort's collation: deterministic, independent of the machine's locale, and
// close to the word sort Windows users know. Levels, each deciding only on a tie of the one
// before: letters without regard to case or accent (Windows-1252 accented letters count as
// their base letter; hyphens and apostrophes are skipped, other punctuation sorts before
// digits and digits before letters), then accents, then case (lower before upper), then
// the bytes. The result is a total order, so it is safe for any sort.
int CompareStringsCollated(const std::string& A, const std::string& B);
