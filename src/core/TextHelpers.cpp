#include "core/TextHelpers.h"

#include <algorithm>
#include <string_view>

#include "core/CollectionUtils.h"

namespace {

// Index sets hold indices 0 to 255 only, whatever Count says.
int IndexLimit(int Count) { return std::clamp(Count, 0, 256); }

// The index whose decimal form is exactly Piece ("7", not "07" or "+7"), or -1.
int CanonicalIndex(const std::string& Piece) {
  if (Piece.empty() || Piece.size() > 3 || (Piece.size() > 1 && Piece[0] == '0')) return -1;
  int Value = 0;
  for (char C : Piece) {
    if (C < '0' || C > '9') return -1;
    Value = Value * 10 + (C - '0');
  }
  return Value;
}

}  // namespace

std::string MakeListFileName(const std::string& Name) {
  constexpr std::string_view Forbidden = "\"*./:<>?\\|";
  std::string Result;
  Result.reserve(Name.size() + 4);
  for (char C : Name) {
    const unsigned char Code = static_cast<unsigned char>(C);
    if (Code >= 32 && Code <= 126 && Forbidden.find(C) == std::string_view::npos) Result += C;
  }
  const size_t First = Result.find_first_not_of(' ');
  if (First == std::string::npos) return ".xml";
  Result = Result.substr(First, Result.find_last_not_of(' ') - First + 1);
  return Result + ".xml";
}

std::string MakeResourceName(const std::string& Text) {
  auto IsBlank = [](char C) { return static_cast<unsigned char>(C) <= 32; };
  const auto First = std::find_if_not(Text.begin(), Text.end(), IsBlank);
  const auto Last =
      std::find_if_not(Text.rbegin(), std::string::const_reverse_iterator(First), IsBlank).base();
  std::string Result(First, Last);
  for (char& C : Result)
    if (C == ' ' || C == '\'' || C == '-' || C == '.') C = '_';
  return Result;
}

TIndexSet IndexSetFromText(const std::string& Text, int Count) {
  const int Limit = IndexLimit(Count);
  TIndexSet Set;
  if (Text.empty()) {
    for (int I = 0; I < Limit; ++I) Set.set(I);
    return Set;
  }
  auto Pieces = NewStringList();
  Pieces->SetCommaText(Text);
  for (int P = 0; P < Pieces->Count(); ++P) {
    const int Index = CanonicalIndex(Pieces->GetString(P));
    if (Index >= 0 && Index < Limit) Set.set(Index);
  }
  return Set;
}

std::string IndexSetToText(const TIndexSet& Set, int Count) {
  const int Limit = IndexLimit(Count);
  std::string Result;
  for (int I = 0; I < Limit; ++I) {
    if (!Set.test(I)) continue;
    if (!Result.empty()) Result += ',';
    Result += std::to_string(I);
  }
  return Result.empty() ? "nil" : Result;
}

std::string CsvQuote(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size() + 2);
  Out += '"';
  for (char C : Text) {
    if (C == '"') Out += '"';
    Out += C;
  }
  Out += '"';
  return Out;
}
