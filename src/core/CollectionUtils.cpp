#include "core/CollectionUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/FileUtils.h"
#include "core/QuickSort.h"

namespace {

void CheckIndex(int Index, int Limit) {
  if (Index < 0 || Index >= Limit) throw EIndexOutOfRange();
}

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 32; }

// ---------------------------------------------------------------------------------------------
// Collation

struct TCollationKey {
  uint16_t Primary;  // 0: skipped (hyphen, apostrophe)
  uint8_t Accent;    // 0 for a plain letter; else the lower-case byte of the accented letter
  uint8_t Upper;     // 1 for an upper-case letter
};

// Base letter (lower case) of the Windows-1252 letters 0x80..0xFF, '\0' for the symbols.
using namespace std::string_view_literals;
constexpr std::string_view HighLetters =
    "\0\0\0\0\0\0\0\0\0\0s\0o\0z\0"     // 80..8F
    "\0\0\0\0\0\0\0\0\0\0s\0o\0zy"      // 90..9F
    "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"  // A0..AF
    "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"  // B0..BF
    "aaaaaaaceeeeiiii"                  // C0..CF
    "dnooooo\0ouuuuyts"                 // D0..DF
    "aaaaaaaceeeeiiii"                  // E0..EF
    "dnooooo\0ouuuuyty"sv;              // F0..FF
static_assert(HighLetters.size() == 128);

constexpr std::array<TCollationKey, 256> MakeCollationTable() {
  std::array<TCollationKey, 256> T{};
  for (int C = 0; C < 256; ++C) {
    TCollationKey K{static_cast<uint16_t>(1 + C), 0, 0};  // punctuation: by byte, before digits
    if (C == '-' || C == '\'') {
      K.Primary = 0;
    } else if (C >= '0' && C <= '9') {
      K.Primary = static_cast<uint16_t>(300 + C - '0');
    } else if (C >= 'a' && C <= 'z') {
      K.Primary = static_cast<uint16_t>(400 + C - 'a');
    } else if (C >= 'A' && C <= 'Z') {
      K.Primary = static_cast<uint16_t>(400 + C - 'A');
      K.Upper = 1;
    } else if (C >= 0x80 && HighLetters[C - 0x80] != '\0') {
      K.Primary = static_cast<uint16_t>(400 + HighLetters[C - 0x80] - 'a');
      // The upper-case letters sit 0x10 (Š Œ Ž), 0x20 (À..Þ) or 0x60 (Ÿ) below their lower case.
      int Lower = C;
      if (C == 0x8A || C == 0x8C || C == 0x8E) Lower = C + 0x10;
      if (C >= 0xC0 && C <= 0xDE) Lower = C + 0x20;
      if (C == 0x9F) Lower = 0xFF;
      K.Accent = static_cast<uint8_t>(Lower);
      K.Upper = Lower != C ? 1 : 0;
    }
    T[C] = K;
  }
  return T;
}

constexpr std::array<TCollationKey, 256> Collation = MakeCollationTable();

// Compares the two strings by one level of their keys, skipping the characters without a
// primary weight; a string that ends first is the smaller.
template <class TLevel>
int CompareLevel(const std::string& A, const std::string& B, TLevel Level) {
  size_t I = 0, J = 0;
  for (;;) {
    while (I < A.size() && Collation[static_cast<unsigned char>(A[I])].Primary == 0) ++I;
    while (J < B.size() && Collation[static_cast<unsigned char>(B[J])].Primary == 0) ++J;
    if (I == A.size() || J == B.size()) return (I == A.size() ? 0 : 1) - (J == B.size() ? 0 : 1);
    const int WA = Level(Collation[static_cast<unsigned char>(A[I])]);
    const int WB = Level(Collation[static_cast<unsigned char>(B[J])]);
    if (WA != WB) return WA < WB ? -1 : 1;
    ++I;
    ++J;
  }
}

// ---------------------------------------------------------------------------------------------
// Item values: what differs between the string list and the integer list

template <class T>
struct TValueTraits;

template <>
struct TValueTraits<std::string> {
  static std::string FromText(std::string_view S) { return std::string(S); }
  template <class TFunc>
  static void WithText(const std::string& V, TFunc Func) {
    Func(std::string_view(V));
  }
  static int Compare(const std::string& A, const std::string& B) {
    return CompareStringsCollated(A, B);
  }
  static void Empty(std::string& V) { V.clear(); }
};

template <>
struct TValueTraits<int> {
  // A decimal integer with an optional sign and nothing around it; 0 for anything else.
  static int FromText(std::string_view S) {
    if (!S.empty() && S[0] == '+') {
      S.remove_prefix(1);
      if (!S.empty() && S[0] == '-') return 0;
    }
    int V = 0;
    const auto [End, Error] = std::from_chars(S.data(), S.data() + S.size(), V);
    if (S.empty() || Error != std::errc() || End != S.data() + S.size()) return 0;
    return V;
  }
  template <class TFunc>
  static void WithText(int V, TFunc Func) {
    char Buffer[16];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, V);
    Func(std::string_view(Buffer, Result.ptr - Buffer));
  }
  static int Compare(int A, int B) { return A < B ? -1 : (A > B ? 1 : 0); }
  static void Empty(int& V) { V = 0; }
};

// Empties the slots [From, To) of a payload array that exists.
template <class U>
void EmptySlots(std::vector<U>& Array, int From, int To) {
  if (Array.empty()) return;
  for (int I = From; I < To; ++I) Array[I] = U();
}

// Moves the Run slots starting at From so that they start at To.
template <class U>
void MoveSlots(std::vector<U>& Array, int From, int To, int Run) {
  if (Array.empty() || Run <= 0 || From == To) return;
  if (To > From)
    std::move_backward(Array.begin() + From, Array.begin() + From + Run, Array.begin() + To + Run);
  else
    std::move(Array.begin() + From, Array.begin() + From + Run, Array.begin() + To);
}

template <class U>
void SwapSlots(std::vector<U>& Array, int A, int B) {
  if (!Array.empty()) std::swap(Array[A], Array[B]);
}

// ---------------------------------------------------------------------------------------------
// The list storage shared by the string and integer lists

template <class TIntf, class T>
class TSafeList : public TIntf {
 public:
  using TArg = std::conditional_t<std::is_same_v<T, int>, int, const T&>;
  using TCompare = std::function<int(TIntf&, int, int)>;
  using Traits = TValueTraits<T>;

  TSafeList() = default;
  TSafeList(const TSafeList&) = delete;
  TSafeList& operator=(const TSafeList&) = delete;
  ~TSafeList() override { ClearAll(); }

  TObject* GetObject(int Index) const override {
    CheckIndex(Index, FCount);
    return HasSlots(&TPayloads::Objects) ? FPayloads->Objects[Index] : nullptr;
  }
  void SetObject(int Index, TObject* Obj) override {
    CheckIndex(Index, FCount);
    TObject* Old = std::exchange(Allocate(&TPayloads::Objects)[Index], Obj);
    // Storing the object it already holds must not free it.
    if (FOwnsObjects && Old != nullptr && Old != Obj) delete Old;
  }
  int GetData(int Index) const override {
    CheckIndex(Index, FCount);
    return HasSlots(&TPayloads::Data) ? FPayloads->Data[Index] : 0;
  }
  void SetData(int Index, int Value) override {
    CheckIndex(Index, FCount);
    Allocate(&TPayloads::Data)[Index] = Value;
  }
  std::string GetInfo(int Index) const override {
    CheckIndex(Index, FCount);
    return HasSlots(&TPayloads::Infos) ? FPayloads->Infos[Index] : std::string();
  }
  void SetInfo(int Index, const std::string& S) override {
    CheckIndex(Index, FCount);
    Allocate(&TPayloads::Infos)[Index] = S;
  }
  IInterfacePtr GetIntf(int Index) const override {
    CheckIndex(Index, FCount);
    return HasSlots(&TPayloads::Intfs) ? FPayloads->Intfs[Index] : nullptr;
  }
  void SetIntf(int Index, IInterfacePtr Intf) override {
    CheckIndex(Index, FCount);
    Allocate(&TPayloads::Intfs)[Index] = std::move(Intf);
  }

  std::string GetText() const override {
    std::string Result;
    for (int I = 0; I < FCount; ++I)
      Traits::WithText(FValues[I], [&](std::string_view Text) {
        Result.append(Text);
        Result.append("\r\n");
      });
    return Result;
  }
  void SetText(const std::string& Text) override {
    const std::string S = Text;  // the text may be one of the items that Clear drops
    ClearAll();
    size_t P = 0;
    while (P < S.size()) {
      const size_t Start = P;
      while (P < S.size() && S[P] != '\r' && S[P] != '\n') ++P;
      AddValue(Traits::FromText(std::string_view(S).substr(Start, P - Start)));
      if (P < S.size()) P += (S[P] == '\r' && P + 1 < S.size() && S[P + 1] == '\n') ? 2 : 1;
    }
  }

  std::string GetCommaText() const override {
    if (FCount == 1) {
      bool Empty = false;
      Traits::WithText(FValues[0], [&](std::string_view Text) { Empty = Text.empty(); });
      if (Empty) return "\"\"";
    }
    std::string Result;
    for (int I = 0; I < FCount; ++I) {
      Traits::WithText(FValues[I], [&](std::string_view Text) {
        // Code 0 is quoted too, so that every text survives the way back.
        const bool Quote = std::any_of(Text.begin(), Text.end(),
                                       [](char C) { return IsBlank(C) || C == '"' || C == ','; });
        if (!Quote) {
          Result.append(Text);
        } else {
          Result += '"';
          for (char C : Text) {
            if (C == '"') Result += '"';
            Result += C;
          }
          Result += '"';
        }
      });
      Result += ',';
    }
    if (!Result.empty()) Result.pop_back();
    return Result;
  }
  void SetCommaText(const std::string& Text) override {
    const std::string S = Text;  // the text may be one of the items that Clear drops
    ClearAll();
    const size_t N = S.size();
    size_t P = 0;
    auto SkipBlanks = [&] {
      while (P < N && IsBlank(S[P])) ++P;
    };
    SkipBlanks();
    while (P < N) {
      if (S[P] == '"') {
        std::string Piece;
        for (++P; P < N; ++P) {
          if (S[P] == '"') {
            if (P + 1 < N && S[P + 1] == '"') {
              ++P;
            } else {
              ++P;
              break;
            }
          }
          Piece += S[P];
        }
        AddValue(Traits::FromText(Piece));
      } else {
        const size_t Start = P;
        while (P < N && !IsBlank(S[P]) && S[P] != ',') ++P;
        AddValue(Traits::FromText(std::string_view(S).substr(Start, P - Start)));
      }
      SkipBlanks();
      if (P < N && S[P] == ',') {
        ++P;
        SkipBlanks();
        // A comma at the end stands before an empty last item, so that a list ending in an
        // empty item reads back whole.
        if (P == N) AddValue(Traits::FromText(std::string_view()));
      }
    }
  }

  bool GetOwnsObjects() const override { return FOwnsObjects; }
  void SetOwnsObjects(bool B) override { FOwnsObjects = B; }
  int Count() const override { return FCount; }
  int Capacity() const override { return FCapacity; }

  int Add(TArg Value) override {
    if (FCount < static_cast<int>(FValues.size())) {
      FValues[FCount] = Value;
      return FCount++;
    }
    // The value may live in this list's own storage, which growing moves.
    T Copy(Value);
    return AddValue(std::move(Copy));
  }
  int AddObject(TArg Value, TObject* Obj) override {
    const int Index = Add(Value);
    SetObject(Index, Obj);
    return Index;
  }
  int AddData(TArg Value, int Data) override {
    const int Index = Add(Value);
    SetData(Index, Data);
    return Index;
  }
  int AddInfo(TArg Value, const std::string& Info) override {
    const int Index = Add(Value);
    SetInfo(Index, Info);
    return Index;
  }
  int AddIntf(TArg Value, IInterfacePtr Intf) override {
    const int Index = Add(Value);
    SetIntf(Index, std::move(Intf));
    return Index;
  }
  void Insert(int Index, TArg Value) override {
    if (Index < 0 || Index > FCount) throw EIndexOutOfRange();
    T Copy(Value);  // shifting may move the item the value refers to
    if (Index == FCount) {
      AddValue(std::move(Copy));
      return;
    }
    if (FCount >= FCapacity) Grow();
    Reach(FCount + 1);
    ShiftItems(Index, Index + 1);
    FValues[Index] = std::move(Copy);
    ++FCount;
  }
  void Delete(int Index) override {
    CheckIndex(Index, FCount);
    ClearItem(Index);
    ShiftItems(Index + 1, Index);
    --FCount;
  }
  // The run is checked against the storage, so that a wrong index is an error rather than a
  // write outside it.
  void ShiftItems(int FromIndex, int ToIndex) override {
    const int Run = FCount - FromIndex;
    if (FromIndex < 0 || FromIndex > FCount || ToIndex < 0 || ToIndex > FCapacity - Run)
      throw EIndexOutOfRange();
    if (Run == 0 || FromIndex == ToIndex) return;
    Reach(ToIndex + Run);
    MoveSlots(FValues, FromIndex, ToIndex, Run);
    ForEachPayload([&](auto& Array) { MoveSlots(Array, FromIndex, ToIndex, Run); });
    const int LeftFrom = ToIndex > FromIndex ? FromIndex : std::max(FromIndex, ToIndex + Run);
    const int LeftTo = ToIndex > FromIndex ? std::min(ToIndex, FromIndex + Run) : FromIndex + Run;
    EmptySlots(FValues, LeftFrom, LeftTo);
    ForEachPayload([&](auto& Array) { EmptySlots(Array, LeftFrom, LeftTo); });
  }
  void Sort() override {
    if (FCount < 2) return;
    auto Cmp = [this](int A, int B) { return Traits::Compare(FValues[A], FValues[B]); };
    auto Swap = [this](int A, int B) { ExchangeItems(A, B); };
    QuickSort(0, FCount - 1, Cmp, Swap);
  }
  void CustomSort(const TCompare& Compare) override {
    if (FCount < 2) return;
    auto Cmp = [&](int A, int B) { return Compare(*this, A, B); };
    // Checked: the compare function is the caller's and might change the list.
    auto Swap = [this](int A, int B) {
      CheckIndex(A, FCount);
      CheckIndex(B, FCount);
      ExchangeItems(A, B);
    };
    QuickSort(0, FCount - 1, Cmp, Swap);
  }
  int IndexOf(TArg Value) const override {
    for (int I = 0; I < FCount; ++I)
      if (FValues[I] == Value) return I;
    return -1;
  }
  void Clear() override { ClearAll(); }

  // Room for the slots of Items items at once, when the caller knows how many will come; the
  // capacity stays as the items make it.
  void ReserveSlots(int Items) { FValues.reserve(static_cast<size_t>(std::max(Items, 0))); }
  // Unchecked, for the hash's chain walks over positions it knows to be valid.
  const T& Item(int Index) const { return FValues[Index]; }

  // Drops the items whose flag is set, keeping the others in order; their payloads must
  // already be empty.
  void DeleteFlagged(const std::vector<char>& Flags) {
    int W = 0;
    for (int R = 0; R < FCount; ++R) {
      if (Flags[R]) continue;
      if (W != R) {
        FValues[W] = std::move(FValues[R]);
        ForEachPayload([&](auto& Array) { MoveSlots(Array, R, W, 1); });
      }
      ++W;
    }
    EmptySlots(FValues, W, FCount);
    ForEachPayload([&](auto& Array) { EmptySlots(Array, W, FCount); });
    FCount = W;
  }

 protected:
  const T& ValueAt(int Index) const {
    CheckIndex(Index, FCount);
    return FValues[Index];
  }
  // Replaces the value; with EmptyPayloads the item's payloads go first. The item is
  // consistent before an owned object's destructor runs.
  void StoreValue(int Index, TArg NewValue, bool EmptyPayloads) {
    CheckIndex(Index, FCount);
    TObject* Old = EmptyPayloads ? DetachPayloads(Index) : nullptr;
    FValues[Index] = NewValue;
    if (FOwnsObjects && Old != nullptr) delete Old;
  }
  void ExchangeItems(int A, int B) {
    std::swap(FValues[A], FValues[B]);
    ForEachPayload([&](auto& Array) { SwapSlots(Array, A, B); });
  }

 private:
  int AddValue(T&& Value) {
    if (FCount >= FCapacity) Grow();
    Reach(FCount + 1);
    FValues[FCount] = std::move(Value);
    return FCount++;
  }
  void Grow() { FCapacity = FCount + std::max(FCapacity / 3, 20); }
  // The capacity is a promise of room, kept by making the slots as items come: most lists of
  // a large database (a sculpt's figures, say) hold one or two items, and slots for the whole
  // capacity would be twenty empty strings each. The slots grow as a vector does (their number
  // at least doubles), and every payload array that exists grows with the values.
  void Reach(int Slots) {
    if (static_cast<int>(FValues.size()) >= Slots) return;
    FValues.resize(Slots);
    ForEachPayload([&](auto& Array) {
      if (!Array.empty()) Array.resize(Slots);
    });
  }
  // Each payload array stays empty until its first store, and all four wait behind one
  // pointer: a list without payloads, as most are, is then a third of the size.
  struct TPayloads {
    std::vector<int> Data;
    std::vector<std::string> Infos;
    std::vector<TObject*> Objects;
    std::vector<IInterfacePtr> Intfs;
  };
  template <class U>
  bool HasSlots(std::vector<U> TPayloads::*Array) const {
    return FPayloads && !((*FPayloads).*Array).empty();
  }
  template <class U>
  std::vector<U>& Allocate(std::vector<U> TPayloads::*Array) {
    if (!FPayloads) FPayloads = std::make_unique<TPayloads>();
    std::vector<U>& Slots = (*FPayloads).*Array;
    if (Slots.empty()) Slots.resize(FValues.size());
    return Slots;
  }
  template <class TFunc>
  void ForEachPayload(TFunc Func) {
    if (!FPayloads) return;
    Func(FPayloads->Data);
    Func(FPayloads->Infos);
    Func(FPayloads->Objects);
    Func(FPayloads->Intfs);
  }
  // Empties the item's payloads and hands back the object it held, for the caller to free
  // once the list is consistent again.
  TObject* DetachPayloads(int Index) {
    if (!FPayloads) return nullptr;
    EmptySlots(FPayloads->Data, Index, Index + 1);
    EmptySlots(FPayloads->Infos, Index, Index + 1);
    EmptySlots(FPayloads->Intfs, Index, Index + 1);
    return FPayloads->Objects.empty() ? nullptr : std::exchange(FPayloads->Objects[Index], nullptr);
  }
  void ClearItem(int Index) {
    Traits::Empty(FValues[Index]);
    TObject* Old = DetachPayloads(Index);
    if (FOwnsObjects && Old != nullptr) delete Old;
  }
  void ClearAll() {
    // Taken out first, so that the list is already empty when objects are freed.
    const std::unique_ptr<TPayloads> Payloads = std::move(FPayloads);
    const int OldCount = FCount;
    FValues = {};
    FCount = 0;
    FCapacity = 0;
    if (FOwnsObjects && Payloads && !Payloads->Objects.empty())
      for (int I = 0; I < OldCount; ++I) delete Payloads->Objects[I];
  }

  int FCount = 0;
  int FCapacity = 0;
  std::vector<T> FValues;
  std::unique_ptr<TPayloads> FPayloads;
  bool FOwnsObjects = false;
};

class TSafeStringList final : public TSafeList<IStringList, std::string> {
 public:
  const std::string& GetString(int Index) const override { return ValueAt(Index); }
  void SetString(int Index, const std::string& S) override { StoreValue(Index, S, true); }
  void Exchange(int Index1, int Index2) override {
    CheckIndex(Index1, Count());
    CheckIndex(Index2, Count());
    ExchangeItems(Index1, Index2);
  }
  void LoadFromFile(const std::string& FileName) override { SetText(ReadFileBytes(FileName)); }
  void SaveToFile(const std::string& FileName) override { WriteFileAtomic(FileName, GetText()); }
};

class TSafeIntList final : public TSafeList<IIntList, int> {
 public:
  int GetInteger(int Index) const override { return ValueAt(Index); }
  void SetInteger(int Index, int Value) override { StoreValue(Index, Value, false); }
};

// ---------------------------------------------------------------------------------------------
// The hash: keys in an owned string list in insertion order, chains as integer arrays beside it

class TSafeStringHash final : public IStringHash {
 public:
  bool Contains(const std::string& Key) const override { return Find(Key) >= 0; }
  void SetContains(const std::string& Key, bool Present) override {
    if (Present)
      FindOrAdd(Key);
    else
      Remove(Key);
  }
  std::string GetInfo(const std::string& Key) const override {
    const int Pos = Find(Key);
    return Pos < 0 ? std::string() : FItems.GetInfo(Pos);
  }
  void SetInfo(const std::string& Key, const std::string& S) override {
    FItems.SetInfo(FindOrAdd(Key), S);
  }
  int GetData(const std::string& Key) const override {
    const int Pos = Find(Key);
    return Pos < 0 ? 0 : FItems.GetData(Pos);
  }
  void SetData(const std::string& Key, int Value) override {
    FItems.SetData(FindOrAdd(Key), Value);
  }
  TObject* GetObject(const std::string& Key) const override {
    const int Pos = Find(Key);
    return Pos < 0 ? nullptr : FItems.GetObject(Pos);
  }
  void SetObject(const std::string& Key, TObject* Obj) override {
    FItems.SetObject(FindOrAdd(Key), Obj);
  }
  IInterfacePtr GetIntf(const std::string& Key) const override {
    const int Pos = Find(Key);
    return Pos < 0 ? nullptr : FItems.GetIntf(Pos);
  }
  void SetIntf(const std::string& Key, IInterfacePtr Intf) override {
    FItems.SetIntf(FindOrAdd(Key), std::move(Intf));
  }
  bool GetOwnsObjects() const override { return FItems.GetOwnsObjects(); }
  void SetOwnsObjects(bool B) override { FItems.SetOwnsObjects(B); }
  IStringListPtr GetKeys() const override {
    auto Keys = std::make_shared<TSafeStringList>();
    Keys->ReserveSlots(FItems.Count() - FRemovedCount);
    for (int Pos = 0; Pos < FItems.Count(); ++Pos)
      if (!FRemoved[Pos]) Keys->Add(FItems.Item(Pos));
    return Keys;
  }
  void Clear() override {
    FBuckets = {};
    FLinks = {};
    FRemoved = {};
    FChecks = {};
    FTableSize = 0;
    FRemovedCount = 0;
    FItems.Clear();
  }

 private:
  // Buckets come from a 32-bit FNV-1a hash of the key. A byte sum would be cheaper but
  // crowds collector numbers ("I001" .. "X999") into a few dozen buckets, which makes
  // lookups in a database of tens of thousands of figures walk chains of hundreds of keys.
  // The hash is kept per key position too, so a chain walk compares bytes only on a match.
  struct TKeyCode {
    uint32_t Check;
  };
  static TKeyCode CodeOf(const std::string& Key) {
    TKeyCode Code{2166136261u};
    for (char C : Key) Code.Check = (Code.Check ^ static_cast<unsigned char>(C)) * 16777619u;
    return Code;
  }
  int BucketOf(const TKeyCode& Code) const {
    return static_cast<int>(Code.Check % static_cast<uint32_t>(FTableSize));
  }
  bool IsAt(int Pos, const std::string& Key, const TKeyCode& Code) const {
    return FChecks[Pos] == Code.Check && FItems.Item(Pos) == Key;
  }
  int Find(const std::string& Key) const {
    if (FTableSize == 0) return -1;
    const TKeyCode Code = CodeOf(Key);
    for (int Pos = FBuckets[BucketOf(Code)]; Pos >= 0; Pos = FLinks[Pos])
      if (IsAt(Pos, Key, Code)) return Pos;
    return -1;
  }
  void Link(int Pos, const TKeyCode& Code) {
    const int Bucket = BucketOf(Code);
    FLinks[Pos] = FBuckets[Bucket];
    FBuckets[Bucket] = Pos;
    FChecks[Pos] = Code.Check;
  }
  int FindOrAdd(const std::string& Key) {
    const int Found = Find(Key);
    if (Found >= 0) return Found;
    int Pos = FItems.Add(Key);
    // Links, Removed and the checks follow the key list's capacity.
    if (static_cast<int>(FLinks.size()) != FItems.Capacity()) {
      FLinks.resize(FItems.Capacity(), -1);
      FRemoved.resize(FItems.Capacity(), 0);
      FChecks.resize(FItems.Capacity(), 0);
    }
    if (static_cast<int64_t>(FTableSize) * 3 / 4 < FItems.Count()) {
      Rebuild();
      Pos = FItems.Count() - 1;
    } else {
      Link(Pos, CodeOf(Key));
    }
    return Pos;
  }
  void Remove(const std::string& Key) {
    if (FTableSize == 0) return;
    const TKeyCode Code = CodeOf(Key);
    const int Bucket = BucketOf(Code);
    int Prev = -1;
    int Pos = FBuckets[Bucket];
    while (Pos >= 0 && !IsAt(Pos, Key, Code)) {
      Prev = Pos;
      Pos = FLinks[Pos];
    }
    if (Pos < 0) return;
    (Prev < 0 ? FBuckets[Bucket] : FLinks[Prev]) = FLinks[Pos];
    FLinks[Pos] = -1;
    FRemoved[Pos] = 1;
    ++FRemovedCount;
    FItems.SetString(Pos, std::string());
    if (FRemovedCount > FItems.Count() / 2) Rebuild();
  }
  void Rebuild() {
    if (FTableSize == 0)
      FTableSize = 7;
    else if (FItems.Count() > FTableSize / 2)
      FTableSize = FTableSize * 2 + 1;
    if (FRemovedCount > 0) FItems.DeleteFlagged(FRemoved);
    FBuckets.assign(FTableSize, -1);
    FLinks.assign(FItems.Capacity(), -1);
    FRemoved.assign(FItems.Capacity(), 0);
    FChecks.assign(FItems.Capacity(), 0);
    FRemovedCount = 0;
    for (int Pos = 0; Pos < FItems.Count(); ++Pos) Link(Pos, CodeOf(FItems.Item(Pos)));
  }

  std::vector<int> FBuckets;
  std::vector<int> FLinks;
  std::vector<char> FRemoved;
  std::vector<uint32_t> FChecks;
  TSafeStringList FItems;
  int FTableSize = 0;
  int FRemovedCount = 0;
};

}  // namespace

IStringListPtr NewStringList() { return std::make_shared<TSafeStringList>(); }
IIntListPtr NewIntList() { return std::make_shared<TSafeIntList>(); }
IStringHashPtr NewStringHash() { return std::make_shared<TSafeStringHash>(); }

int CompareStringsCollated(const std::string& A, const std::string& B) {
  // The bytes both strings begin with weigh alike at every level and are skipped alike, so
  // where the first byte that differs has a primary weight in both strings, and the weights
  // differ, the first level is decided there. Most compares of a sort (collector numbers,
  // names) end here, without walking the strings level by level.
  const size_t Common = std::min(A.size(), B.size());
  size_t At = 0;
  while (At < Common && A[At] == B[At]) ++At;
  if (At < Common) {
    const int WA = Collation[static_cast<unsigned char>(A[At])].Primary;
    const int WB = Collation[static_cast<unsigned char>(B[At])].Primary;
    if (WA != 0 && WB != 0 && WA != WB) return WA < WB ? -1 : 1;
  }
  if (int R = CompareLevel(A, B, [](const TCollationKey& K) { return int(K.Primary); })) return R;
  if (int R = CompareLevel(A, B, [](const TCollationKey& K) { return int(K.Accent); })) return R;
  if (int R = CompareLevel(A, B, [](const TCollationKey& K) { return int(K.Upper); })) return R;
  const int R = A.compare(B);
  return R < 0 ? -1 : (R > 0 ? 1 : 0);
}
