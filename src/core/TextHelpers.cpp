/*
 * Converts list names, resource names, index sets and CSV fields to the text forms stored or shown
 * elsewhere. ListFileNameNote relies on the same character test as MakeListFileName, so that the
 * note and the file name agree. IndexSetFromText reads what IndexSetToText writes, given the same
 * Count.
 */
#include "core/TextHelpers.h"

#include <algorithm>
#include <string_view>

#include "core/CodePage.h"
#include "core/CollectionUtils.h"

namespace {

// Whether a list's file name keeps C: printable ASCII but for the characters some file systems
// forbid and the full stop, which would end the name early.
bool KeptInFileName(char32_t C) {
  constexpr std::string_view Forbidden = "\"*./:<>?\\|";
  return C >= 32 && C <= 126 && Forbidden.find(static_cast<char>(C)) == std::string_view::npos;
}

// "Name.xml" -> "Name".
std::string FileStem(const std::string& FileName) {
  // FileName must end in ".xml", as MakeListFileName's results do; a name shorter than four
  // characters would wrap the length around.
  return FileName.substr(0, FileName.size() - std::string_view(".xml").size());
}

// Index sets hold indices 0 to 255 only, whatever Count says.
int IndexLimit(int Count) { return std::clamp(Count, 0, 256); }

// The index whose decimal form is exactly Piece ("7", not "07" or "+7"), or -1.
int CanonicalIndex(const std::string& Piece) {
  // At most three digits keep Value below 1000, so it cannot overflow; the caller checks it
  // against the limit.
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
  std::string Result;
  Result.reserve(Name.size() + 4);
  for (std::size_t At = 0; At < Name.size();) {
    const char32_t C = NextCharacter(Name, At);
    if (KeptInFileName(C)) Result += static_cast<char>(C);
  }
  // Trimming comes after the dropping, which can bare a space at either end: "* Army" becomes "
  // Army" and then "Army". A name with nothing left but spaces gives just ".xml".
  const size_t First = Result.find_first_not_of(' ');
  if (First == std::string::npos) return ".xml";
  Result = Result.substr(First, Result.find_last_not_of(' ') - First + 1);
  return Result + ".xml";
}

std::string ListFileNameNote(const std::string& Name) {
  std::u32string Dropped;
  for (std::size_t At = 0; At < Name.size();) {
    const char32_t C = NextCharacter(Name, At);
    // Each dropped character is listed once, in order of first appearance. Control characters are
    // dropped from the file name without being mentioned, so a name that loses only those gives no
    // note.
    if (!KeptInFileName(C) && C >= 32 && C != 127 && Dropped.find(C) == std::u32string::npos)
      Dropped += C;
  }
  if (Dropped.empty()) return {};
  // The builder takes code points, because dropped characters may lie outside a single-byte code
  // page. The opening text can go in byte by byte, as the file name holds only ASCII.
  TWindows1252Builder Note;
  for (char C : "Saved as \"" + FileStem(MakeListFileName(Name)) + "\": a file name cannot hold")
    Note.Add(static_cast<unsigned char>(C));
  for (char32_t C : Dropped) {
    Note.Add(' ');
    Note.Add(C);
  }
  return Note.Take();
}

std::string MakeResourceName(const std::string& Text) {
  auto IsBlank = [](char C) { return static_cast<unsigned char>(C) <= 32; };
  const auto First = std::find_if_not(Text.begin(), Text.end(), IsBlank);
  // The backward search stops at First, so a text of blanks alone gives an empty range instead of
  // running past it.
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
  // Empty text means every index, which is why an empty set needs a word of its own. "nil" is not
  // a number, so it passes through the loop below without setting anything, as do malformed and
  // out-of-range pieces.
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

namespace {

// A plain number ("-3", "+1.5") is no formula, whatever its sign.
bool IsPlainNumber(std::string_view Text) {
  // A sign is skipped only when something follows it. A lone "-" therefore fails in the loop, and
  // "-." fails for want of a digit; both count as formulas.
  std::size_t I = Text.size() > 1 && (Text[0] == '-' || Text[0] == '+') ? 1 : 0;
  bool Digits = false, Point = false;
  for (; I < Text.size(); ++I) {
    if (Text[I] >= '0' && Text[I] <= '9') {
      Digits = true;
    } else if (Text[I] == '.' && !Point) {
      Point = true;
    } else {
      return false;
    }
  }
  return Digits;
}

}  // namespace

bool StartsLikeFormula(std::string_view Text) {
  if (Text.empty()) return false;
  switch (Text.front()) {
    case '=':
    case '@':
    case '\t':
    case '\r':
      return true;
    case '+':
    case '-':
      return !IsPlainNumber(Text);
    default:
      return false;
  }
}

std::string CsvQuote(std::string_view Text) {
  std::string Out;
  // Three more bytes cover the outer quotes and the apostrophe; doubled inner quotes may still
  // make the string grow.
  Out.reserve(Text.size() + 3);
  Out += '"';
  // The test looks at the raw text, before any quoting: =A1 becomes "'=A1", while -2 becomes "-2"
  // with no apostrophe.
  if (StartsLikeFormula(Text)) Out += '\'';
  for (char C : Text) {
    if (C == '"') Out += '"';
    Out += C;
  }
  Out += '"';
  return Out;
}
