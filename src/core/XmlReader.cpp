// The reader of the program's XML dialect. It parses with an explicit stack of
// open elements (never recursion) and caps the nesting depth and the document
// size. It copies the text once into the document's arena, followed by a zero
// byte that stops every scan (the text itself holds none: it ends at its first),
// and decodes each value and text in place there; the elements, attributes and
// lists of children are cut from the same arena. A figure database of 100,000
// figures reads in well under a second.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "core/XmlArena.h"
#include "core/XmlDom.h"

namespace {

// Deeper nesting than this is damage, not data; the cap also bounds the
// recursion of the writer.
constexpr size_t MaxDepth = 1000;

enum : uint8_t {
  ccSpace = 1,      // space, TAB, CR, LF
  ccNameStop = 2,   // ends an element or attribute name (the closing zero too)
  ccTextFix = 4,    // needs work inside element text: '&' and the raw line breaks and tabs
  ccValueStop = 8,  // ends a run inside an attribute value: quotes, '&' and the closing zero
};

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> T{};
  for (unsigned char C : {' ', '\t', '\r', '\n'}) T[C] |= ccSpace | ccNameStop;
  for (unsigned char C : {'/', '>', '<', '=', '"', '\'', '?', '!', '\0'}) T[C] |= ccNameStop;
  for (unsigned char C : {'&', '\t', '\r', '\n'}) T[C] |= ccTextFix;
  for (unsigned char C : {'"', '\'', '&', '\0'}) T[C] |= ccValueStop;
  return T;
}
constexpr std::array<uint8_t, 256> Classes = MakeClasses();

inline bool Is(char C, uint8_t Class) {
  return (Classes[static_cast<unsigned char>(C)] & Class) != 0;
}

bool IsBlank(std::string_view Text) {
  for (char C : Text)
    if (!Is(C, ccSpace)) return false;
  return true;
}

// Decodes the entity at P (which points at '&', before End) to To; an entity this
// dialect does not know is copied literally. Advances both.
void DecodeEntity(const char*& P, const char* End, char*& To) {
  // The longest known form is a hexadecimal reference: "&#x10FFFF;" (plus leading zeros).
  constexpr size_t Longest = MaxCharacterReference;
  const char* Limit = End - P > static_cast<ptrdiff_t>(Longest) ? P + Longest : End;
  const char* Semi = static_cast<const char*>(std::memchr(P + 1, ';', Limit - P - 1));
  if (Semi) {
    const std::string_view Body(P + 1, Semi - P - 1);
    const char* After = Semi + 1;
    char One = 0;
    if (Body == "lt")
      One = '<';
    else if (Body == "gt")
      One = '>';
    else if (Body == "amp")
      One = '&';
    else if (Body == "apos")
      One = '\'';
    else if (Body == "quot" || Body == "quote")
      One = '"';
    if (One) {
      *To++ = One;
      P = After;
      return;
    }
    if (Body == "crlf") {
      *To++ = '\r';
      *To++ = '\n';
      P = After;
      return;
    }
    // A character the code page holds becomes its byte; any other stays the reference it
    // is, which is how the program's text keeps it (CodePage.h). Kept in place, the
    // reference is copied onto itself or moved back over entities decoded before it.
    char32_t C;
    if (const size_t Length = ParseCharacterReference(std::string_view(P, After - P), C)) {
      if (C != '&' && InWindows1252(C)) {
        *To++ = Windows1252Byte(C);
      } else {
        std::memmove(To, P, Length);
        To += Length;
      }
      P = After;
      return;
    }
  }
  *To++ = '&';
  ++P;
}

// Attribute values keep their line breaks; only entities are decoded, in place.
std::string_view DecodeValue(char* Begin, char* End, char* FirstAmp) {
  char* To = FirstAmp;
  const char* P = FirstAmp;
  while (P < End) {
    if (*P == '&') {
      DecodeEntity(P, End, To);
    } else {
      *To++ = *P++;
    }
  }
  return {Begin, static_cast<size_t>(To - Begin)};
}

// Element text in place: CR, LF and TAB become spaces, entities are decoded.
std::string_view DecodeText(char* Begin, char* End) {
  char* P = Begin;
  while (P < End && !Is(*P, ccTextFix)) ++P;
  char* To = P;
  while (P < End) {
    const char C = *P;
    if (C == '&') {
      const char* From = P;
      DecodeEntity(From, End, To);
      P = const_cast<char*>(From);
    } else if (Is(C, ccTextFix)) {
      *To++ = ' ';
      ++P;
    } else {
      *To++ = *P++;
    }
  }
  return {Begin, static_cast<size_t>(To - Begin)};
}

// The first element blocks take about as much as the elements and attributes of a
// figure database need for text of this size, so a read takes one or two blocks.
size_t FirstBlockFor(size_t TextSize) { return TextSize * 2; }

}  // namespace

// The elements of one figure take a few kilobytes; the blocks grow from here when they need.
constexpr size_t ChildByChildFirstBlock = size_t{64} << 10;

class TXmlReader {
 public:
  using TEachChild = std::function<void(const TXmlElement&)>;

  // The whole document: read in a copy of the text, where values and texts are decoded.
  explicit TXmlReader(std::string_view Text)
      : FOriginal(Text), FArena(std::make_unique<TXmlArena>(FirstBlockFor(Text.size()))) {
    char* Copy = FArena->AllocateSeparate(Text.size() + 1);
    std::memcpy(Copy, Text.data(), Text.size());
    Copy[Text.size()] = '\0';
    FBegin = Copy;
    FP = Copy;
    FEnd = Copy + Text.size();
  }

  // Child by child: each child of the root is handed to EachChild once it is read whole, and
  // then dropped, its room in the arena serving the next one. The text is read where it is,
  // never written (the byte after it must be a zero); a value or text that decodes to other
  // bytes is decoded into the arena.
  TXmlReader(std::string_view Text, TEachChild EachChild)
      : FOriginal(Text),
        FArena(std::make_unique<TXmlArena>(ChildByChildFirstBlock)),
        FEachChild(std::move(EachChild)),
        FReadOnly(true) {
    FBegin = const_cast<char*>(Text.data());
    FP = FBegin;
    FEnd = FBegin + Text.size();
  }

  std::unique_ptr<TXmlElement> Parse();
  // After Parse: whether anything but blanks follows the root's end.
  bool ContentAfterRoot() const { return !IsBlank(std::string_view(FP, FEnd - FP)); }

 private:
  struct TOpen {
    TXmlElement* Element;
    const char* OpenedAt;     // where its start tag is
    size_t FirstChild;        // its children's place in FChildren
    size_t TextCapacity = 0;  // room for its text when that was joined from pieces in the arena
  };

  std::string_view FOriginal;         // the caller's text, for the places in messages
  std::unique_ptr<TXmlArena> FArena;  // until the root takes it
  char* FBegin;
  char* FP;
  char* FEnd;
  std::unique_ptr<TXmlElement> FRoot;
  std::vector<TOpen> FOpen;                // the open elements, innermost last
  std::vector<TXmlElement*> FChildren;     // the children read so far of every open element
  std::vector<TXmlAttribute> FAttributes;  // reused for every start tag
  TEachChild FEachChild;
  TXmlArena::TMark FChildMark;  // where the root's child being read began
  bool FReadOnly = false;       // the text is the caller's: decoding goes to the arena

  std::string Where(const char* At) const;
  [[noreturn]] void Fail(const char* At, const std::string& What) const;
  static std::string Describe(const TXmlElement& E);
  const char* Find(const char* From, std::string_view What) const;

  static char* SkipSpaces(char* P) {
    while (Is(*P, ccSpace)) ++P;
    return P;
  }
  void SkipSpaces() { FP = SkipSpaces(FP); }
  void ReadStartTag();
  void ReadCloseTag();
  void SkipMarkup();
  void AddText(std::string_view Piece);
  // Hands a child of the root that was just read whole to FEachChild and forgets it.
  void HandOver(TXmlElement& Child);
  // The arena that new elements and texts go to.
  TXmlArena& Arena() { return FArena ? *FArena : *FRoot->FArena; }
  // Where [Begin, End) may be decoded: in place, or in a copy in the arena for a read-only
  // text; From is moved along.
  char* Writable(char* Begin, char* End, char*& From);
};

std::string TXmlReader::Where(const char* At) const {
  // The copy's values and texts may be decoded already; the caller's text is not.
  const char* Begin = FOriginal.data();
  const char* Stop = Begin + (At - FBegin);
  size_t Line = 1;
  const char* LineStart = Begin;
  for (const char* Q = Begin; Q < Stop; ++Q)
    if (*Q == '\n') ++Line, LineStart = Q + 1;
  return "line " + std::to_string(Line) + ", column " + std::to_string(Stop - LineStart + 1);
}

void TXmlReader::Fail(const char* At, const std::string& What) const {
  throw EXmlError("XML error at " + Where(At) + ": " + What);
}

std::string TXmlReader::Describe(const TXmlElement& E) {
  // Names in damaged input can be long runs of garbage.
  constexpr size_t Shown = 40;
  const std::string_view Name = E.Name();
  if (Name.size() <= Shown) return "<" + std::string(Name) + ">";
  return "<" + std::string(Name.substr(0, Shown)) + "...>";
}

const char* TXmlReader::Find(const char* From, std::string_view What) const {
  const std::string_view Rest(From, FEnd - From);
  const size_t At = Rest.find(What);
  return At == std::string_view::npos ? nullptr : From + At;
}

std::unique_ptr<TXmlElement> TXmlReader::Parse() {
  if (FEnd - FP >= 3 && std::memcmp(FP, "\xEF\xBB\xBF", 3) == 0) FP += 3;
  FOpen.reserve(16);
  FChildren.reserve(64);
  for (;;) {
    if (FOpen.empty()) {
      // Text after the root's end is ignored, like the trailing bytes of a
      // resource; before it only blanks may stand.
      if (FRoot) return std::move(FRoot);
      SkipSpaces();
      if (FP == FEnd) Fail(FP, "the document has no root element");
      if (*FP != '<') Fail(FP, "text before the root element");
    } else if (*FP != '<') {
      // Leading blanks are trimmed anyway; skipping them here keeps the
      // indentation between child elements from ever reaching the text.
      if (FOpen.back().Element->FText.empty()) SkipSpaces();
      if (*FP != '<') {
        char* Lt = static_cast<char*>(std::memchr(FP, '<', FEnd - FP));
        if (!Lt) {
          const TOpen& Open = FOpen.back();
          Fail(FEnd, "unexpected end of the document: the element " + Describe(*Open.Element) +
                         " opened at " + Where(Open.OpenedAt) + " is not closed");
        }
        if (FReadOnly) {
          char* Fix = FP;
          while (Fix < Lt && !Is(*Fix, ccTextFix)) ++Fix;
          if (Fix == Lt) {
            AddText(std::string_view(FP, Lt - FP));
          } else {
            char* Begin = Writable(FP, Lt, Fix);
            AddText(DecodeText(Begin, Begin + (Lt - FP)));
          }
        } else {
          AddText(DecodeText(FP, Lt));
        }
        FP = Lt;
      }
    }
    // FP is at '<'.
    const char C = FP[1];
    if (C == '\0') Fail(FP, "unexpected end of the document after '<'");
    if (C == '/')
      ReadCloseTag();
    else if (C == '?' || C == '!')
      SkipMarkup();
    else
      ReadStartTag();
  }
}

char* TXmlReader::Writable(char* Begin, char* End, char*& From) {
  if (!FReadOnly) return Begin;
  char* Copy = Arena().AllocateArray<char>(static_cast<size_t>(End - Begin));
  std::memcpy(Copy, Begin, static_cast<size_t>(End - Begin));
  From = Copy + (From - Begin);
  return Copy;
}

void TXmlReader::ReadStartTag() {
  // Everything a child of the root takes in the arena, its decoded values too, comes after
  // this mark.
  if (FEachChild && FOpen.size() == 1) FChildMark = Arena().Mark();
  // A local cursor stays in a register; the scans below are the reader's hot loops.
  char* P = FP;
  const char* TagStart = P;
  char* NameBegin = ++P;
  while (!Is(*P, ccNameStop)) ++P;
  if (P == NameBegin) {
    if (P == FEnd) Fail(P, "unexpected end of the document after '<'");
    Fail(P, std::string("an element name was expected after '<', not '") + *P + "'");
  }
  if (FOpen.size() >= MaxDepth)
    Fail(TagStart, "elements are nested deeper than " + std::to_string(MaxDepth) + " levels");
  const std::string_view Name(NameBegin, P - NameBegin);

  FAttributes.clear();
  bool SelfClosing = false;
  for (;;) {
    P = SkipSpaces(P);
    if (*P == '>') {
      ++P;
      break;
    }
    if (*P == '/') {
      if (P[1] != '>') Fail(P, "'/>' was expected");
      P += 2;
      SelfClosing = true;
      break;
    }
    if (P == FEnd)
      Fail(P, "unexpected end of the document inside the start tag of <" + std::string(Name) + ">");
    const char* AttrBegin = P;
    while (!Is(*P, ccNameStop)) ++P;
    if (P == AttrBegin) Fail(P, std::string("an attribute name was expected, not '") + *P + "'");
    const std::string_view AttrName(AttrBegin, P - AttrBegin);
    P = SkipSpaces(P);
    if (*P != '=')
      Fail(P, "'=' was expected after the attribute name \"" + std::string(AttrName) + "\"");
    ++P;
    P = SkipSpaces(P);
    if (*P != '"' && *P != '\'')
      Fail(P, "the value of the attribute \"" + std::string(AttrName) +
                  "\" must be in single or double quotes");
    const char Quote = *P++;
    char* ValueBegin = P;
    char* FirstAmp = nullptr;
    for (;;) {
      while (!Is(*P, ccValueStop)) ++P;
      if (*P == Quote) break;
      if (P == FEnd)
        Fail(AttrBegin,
             "the value of the attribute \"" + std::string(AttrName) + "\" is not closed");
      if (*P == '&' && !FirstAmp) FirstAmp = P;
      ++P;
    }
    char* ValueEnd = P++;
    if (FirstAmp) {
      char* Begin = Writable(ValueBegin, ValueEnd, FirstAmp);
      FAttributes.push_back(
          {AttrName, DecodeValue(Begin, Begin + (ValueEnd - ValueBegin), FirstAmp)});
    } else {
      FAttributes.push_back({AttrName, std::string_view(ValueBegin, ValueEnd - ValueBegin)});
    }
  }

  TXmlElement* Element;
  if (FOpen.empty()) {
    // The root owns the arena from here on, and frees it if reading fails later.
    TXmlArena* Arena = FArena.release();
    FRoot.reset(new TXmlElement(*Arena, Name));
    Arena->Owner = FRoot.get();
    Element = FRoot.get();
  } else {
    TXmlArena& Arena = *FOpen.back().Element->FArena;
    Element = new (Arena.AllocateArray<TXmlElement>(1)) TXmlElement(Arena, Name);
    FChildren.push_back(Element);
  }
  if (!FAttributes.empty()) {
    const auto Count = static_cast<uint32_t>(FAttributes.size());
    Element->FAttributes = Element->FArena->AllocateArray<TXmlAttribute>(Count);
    std::memcpy(static_cast<void*>(Element->FAttributes), FAttributes.data(),
                Count * sizeof(TXmlAttribute));
    Element->FAttributeCount = Element->FAttributeCapacity = Count;
  }
  FP = P;
  if (!SelfClosing)
    FOpen.push_back({Element, TagStart, FChildren.size()});
  else if (FEachChild && FOpen.size() == 1)
    HandOver(*Element);
}

void TXmlReader::HandOver(TXmlElement& Child) {
  FEachChild(Child);
  FChildren.pop_back();
  Child.FArena->Rewind(FChildMark);
}

void TXmlReader::ReadCloseTag() {
  // The name is not compared: a closing tag closes the innermost open element.
  // The stored figure database opens <heroclix> and closes </mechwarrior>.
  const char* TagStart = FP;
  char* Gt = static_cast<char*>(std::memchr(FP, '>', FEnd - FP));
  if (!Gt) Fail(TagStart, "unexpected end of the document inside a closing tag");
  if (FOpen.empty()) Fail(TagStart, "a closing tag without an open element");
  const TOpen& Open = FOpen.back();
  TXmlElement& Element = *Open.Element;
  // The text loses its leading and trailing spaces.
  std::string_view& Text = Element.FText;
  const size_t Last = Text.find_last_not_of(' ');
  if (Last == std::string_view::npos) {
    Text = {};
  } else {
    Text = Text.substr(0, Last + 1);
    Text.remove_prefix(Text.find_first_not_of(' '));
  }
  if (const size_t Count = FChildren.size() - Open.FirstChild) {
    Element.FChildren = Element.FArena->AllocateArray<TXmlElement*>(Count);
    std::memcpy(static_cast<void*>(Element.FChildren), FChildren.data() + Open.FirstChild,
                Count * sizeof(TXmlElement*));
    Element.FChildCount = Element.FChildCapacity = static_cast<uint32_t>(Count);
    FChildren.resize(Open.FirstChild);
  }
  FOpen.pop_back();
  FP = Gt + 1;
  if (FEachChild && FOpen.size() == 1) HandOver(Element);
}

void TXmlReader::SkipMarkup() {
  const char* At = FP;
  const std::string_view Rest(FP, FEnd - FP);
  if (Rest.starts_with("<?")) {
    const char* Close = Find(FP + 2, "?>");
    if (!Close) Fail(At, "a processing instruction '<?' is not closed");
    FP += Close - FP + 2;
  } else if (Rest.starts_with("<!--")) {
    const char* Close = Find(FP + 4, "-->");
    if (!Close) Fail(At, "a comment '<!--' is not closed");
    FP += Close - FP + 3;
  } else if (Rest.starts_with("<![CDATA[")) {
    const char* Body = FP + 9;
    const char* Close = Find(Body, "]]>");
    if (!Close) Fail(At, "a CDATA section is not closed");
    if (FOpen.empty()) Fail(At, "text before the root element");
    // CDATA text is kept exactly as written: no entities, no line-break folding.
    AddText(std::string_view(Body, Close - Body));
    FP += Close - FP + 3;
  } else {
    // <!DOCTYPE ...> and other declarations, with an internal subset in [ ]
    // and quoted strings that may hold '>'.
    const char* Q = FP + 2;
    int Brackets = 0;
    for (;;) {
      if (Q >= FEnd) Fail(At, "a declaration '<!' is not closed");
      const char Ch = *Q;
      if (Ch == '"' || Ch == '\'') {
        const char* Close = static_cast<const char*>(std::memchr(Q + 1, Ch, FEnd - Q - 1));
        if (!Close) Fail(At, "a declaration '<!' is not closed");
        Q = Close + 1;
        continue;
      }
      if (Ch == '[') ++Brackets;
      if (Ch == ']' && Brackets > 0) --Brackets;
      if (Ch == '>' && Brackets == 0) break;
      ++Q;
    }
    FP += Q - FP + 1;
  }
}

void TXmlReader::AddText(std::string_view Piece) {
  if (Piece.empty()) return;
  TOpen& Open = FOpen.back();
  std::string_view& Text = Open.Element->FText;
  if (Text.empty()) {
    // The first piece stays where it was decoded.
    Text = Piece;
    Open.TextCapacity = 0;
    return;
  }
  // Text beside children, comments or CDATA is joined in the arena, in a buffer
  // that doubles, so that many pieces still cost linear time.
  const size_t Size = Text.size() + Piece.size();
  char* Joined = const_cast<char*>(Text.data());
  if (Size > Open.TextCapacity) {
    const size_t Capacity = std::max<size_t>(2 * Size, 64);
    Joined = Open.Element->FArena->AllocateArray<char>(Capacity);
    std::memcpy(Joined, Text.data(), Text.size());
    Open.TextCapacity = Capacity;
  }
  std::memcpy(Joined + Text.size(), Piece.data(), Piece.size());
  Text = {Joined, Size};
}

std::unique_ptr<TXmlElement> XmlParse(std::string_view Text) {
  bool ContentAfterRoot = false;
  return XmlParse(Text, ContentAfterRoot);
}

std::unique_ptr<TXmlElement> XmlParse(std::string_view Text, bool& ContentAfterRoot) {
  return XmlParse(Text, ContentAfterRoot, XmlMaxDocumentSize);
}

namespace {

// The stored text ends at its first zero byte, as the resources do: Text is cut there, and the
// rest comes back.
std::string_view CutAtZero(std::string_view& Text) {
  std::string_view AfterZero;
  if (const void* Zero = std::memchr(Text.data(), 0, Text.size())) {
    const size_t At = static_cast<const char*>(Zero) - Text.data();
    AfterZero = Text.substr(At);
    Text = Text.substr(0, At);
  }
  return AfterZero;
}

void CheckSize(std::string_view Text, size_t MaxSize) {
  if (Text.size() > MaxSize)
    throw EXmlError("XML error: the document is too large (" + std::to_string(Text.size()) +
                    " bytes; at most " + std::to_string(MaxSize) + " are read)");
}

}  // namespace

std::unique_ptr<TXmlElement> XmlParseChildren(
    const std::string& Text, const std::function<void(const TXmlElement&)>& EachChild) {
  if (Text.empty()) throw EXmlError("XML error: the document is empty");
  // A string ends in a zero byte, and so does the text where it is cut at one: the reader's
  // scans stop there.
  std::string_view Read = Text;
  CutAtZero(Read);
  CheckSize(Read, XmlMaxDocumentSize);
  TXmlReader Reader(Read, EachChild);
  return Reader.Parse();
}

std::unique_ptr<TXmlElement> XmlParse(std::string_view Text, bool& ContentAfterRoot,
                                      size_t MaxSize) {
  if (Text.empty()) throw EXmlError("XML error: the document is empty");
  const std::string_view AfterZero = CutAtZero(Text);
  CheckSize(Text, MaxSize);
  TXmlReader Reader(Text);
  std::unique_ptr<TXmlElement> Root = Reader.Parse();
  ContentAfterRoot = Reader.ContentAfterRoot() || AfterZero.find_first_not_of(std::string_view(
                                                      " \t\r\n\0", 5)) != std::string_view::npos;
  return Root;
}
