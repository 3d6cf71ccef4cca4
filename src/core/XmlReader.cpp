// The reader of the program's XML dialect. It parses with an explicit stack of
// open elements (never recursion), caps the nesting depth and the document size,
// and scans with memchr and a byte-class table so that the figure database of a
// few megabytes reads in milliseconds.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/XmlDom.h"

namespace {

// Deeper nesting than this is damage, not data; the cap also bounds the
// recursion of the element destructor and of the writer.
constexpr size_t kMaxDepth = 1000;

enum : uint8_t {
  ccSpace = 1,     // space, TAB, CR, LF
  ccNameStop = 2,  // ends an element or attribute name
  ccTextFix = 4,   // needs work inside element text: '&' and the raw line breaks and tabs
};

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> t{};
  for (unsigned char c : {' ', '\t', '\r', '\n'}) t[c] |= ccSpace | ccNameStop;
  for (unsigned char c : {'/', '>', '<', '=', '"', '\'', '?', '!'}) t[c] |= ccNameStop;
  for (unsigned char c : {'&', '\t', '\r', '\n'}) t[c] |= ccTextFix;
  return t;
}
constexpr std::array<uint8_t, 256> kClass = MakeClasses();

inline bool Is(char c, uint8_t cls) { return (kClass[static_cast<unsigned char>(c)] & cls) != 0; }

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (!Is(c, ccSpace)) return false;
  return true;
}

void AppendCodePoint(std::string& out, uint32_t cp) {
  // The stored files are single-byte Windows-1252 text, so references up to
  // 255 become that byte; anything above becomes UTF-8.
  if (cp < 0x100) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool ParseCharRef(std::string_view body, uint32_t& cp) {
  // body is what stands between "&#" and ";".
  int base = 10;
  if (!body.empty() && (body[0] == 'x' || body[0] == 'X')) {
    base = 16;
    body.remove_prefix(1);
  }
  if (body.empty()) return false;
  uint32_t v = 0;
  for (char c : body) {
    uint32_t d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * base + d;
    if (v > 0x10FFFF) return false;
  }
  // A zero byte would cut the value short wherever it goes next; surrogates are
  // not characters.
  if (v == 0 || (v >= 0xD800 && v <= 0xDFFF)) return false;
  cp = v;
  return true;
}

// Decodes the entity at p (which points at '&') onto out and returns the position
// after it; an entity this dialect does not know is copied literally.
const char* DecodeEntity(const char* p, const char* end, std::string& out) {
  // The longest known form is a hexadecimal reference: "&#x10FFFF;" (plus leading zeros).
  constexpr size_t kLongest = 16;
  const char* limit = end - p > static_cast<ptrdiff_t>(kLongest) ? p + kLongest : end;
  const char* semi = static_cast<const char*>(std::memchr(p + 1, ';', limit - p - 1));
  if (semi) {
    const std::string_view body(p + 1, semi - p - 1);
    const char* after = semi + 1;
    if (body == "lt") return out += '<', after;
    if (body == "gt") return out += '>', after;
    if (body == "amp") return out += '&', after;
    if (body == "apos") return out += '\'', after;
    if (body == "quot" || body == "quote") return out += '"', after;
    if (body == "crlf") return out += "\r\n", after;
    uint32_t cp;
    if (!body.empty() && body[0] == '#' && ParseCharRef(body.substr(1), cp)) {
      AppendCodePoint(out, cp);
      return after;
    }
  }
  out += '&';
  return p + 1;
}

// Attribute values keep their line breaks; only entities are decoded.
void DecodeValue(const char* b, const char* e, std::string& out) {
  const char* amp = static_cast<const char*>(std::memchr(b, '&', e - b));
  if (!amp) {
    out.assign(b, e);
    return;
  }
  out.reserve(e - b);
  out.assign(b, amp);
  const char* p = amp;
  while (p < e) {
    p = DecodeEntity(p, e, out);
    const char* next = static_cast<const char*>(std::memchr(p, '&', e - p));
    if (!next) next = e;
    out.append(p, next);
    p = next;
  }
}

struct TPendingAttribute {
  std::string_view Name;
  const char* ValueBegin;
  const char* ValueEnd;
};

class TXmlReader {
 public:
  explicit TXmlReader(std::string_view text)
      : Begin(text.data()), P(text.data()), End(text.data() + text.size()) {}

  std::unique_ptr<TXmlElement> Parse();
  // After Parse: whether anything but blanks follows the root's end.
  bool ContentAfterRoot() const { return !IsBlank(std::string_view(P, End - P)); }

 private:
  const char* Begin;
  const char* P;
  const char* End;
  std::unique_ptr<TXmlElement> Root;
  std::vector<TXmlElement*> Open;          // the open elements, innermost last
  std::vector<const char*> OpenedAt;       // where each open element's start tag is
  std::vector<TPendingAttribute> Pending;  // reused for every start tag

  std::string Where(const char* at) const;
  [[noreturn]] void Fail(const char* at, const std::string& what) const;
  std::string Describe(const TXmlElement& e) const;
  const char* Find(const char* from, std::string_view what) const;

  void ReadStartTag();
  void ReadCloseTag();
  void SkipMarkup();
  void AppendText(TXmlElement& e, const char* b, const char* e2);
  static void FinishText(TXmlElement& e);
};

std::string TXmlReader::Where(const char* at) const {
  size_t line = 1;
  const char* lineStart = Begin;
  for (const char* q = Begin; q < at; ++q)
    if (*q == '\n') ++line, lineStart = q + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

void TXmlReader::Fail(const char* at, const std::string& what) const {
  throw EXmlError("XML error at " + Where(at) + ": " + what);
}

std::string TXmlReader::Describe(const TXmlElement& e) const {
  // Names in damaged input can be long runs of garbage.
  constexpr size_t kShown = 40;
  if (e.Name.size() <= kShown) return "<" + e.Name + ">";
  return "<" + e.Name.substr(0, kShown) + "...>";
}

const char* TXmlReader::Find(const char* from, std::string_view what) const {
  const std::string_view rest(from, End - from);
  const size_t at = rest.find(what);
  return at == std::string_view::npos ? nullptr : from + at;
}

std::unique_ptr<TXmlElement> TXmlReader::Parse() {
  if (End - P >= 3 && std::memcmp(P, "\xEF\xBB\xBF", 3) == 0) P += 3;
  Open.reserve(16);
  OpenedAt.reserve(16);
  for (;;) {
    if (Open.empty()) {
      // Text after the root's end is ignored, like the trailing bytes of a
      // resource; before it only blanks may stand.
      if (Root) return std::move(Root);
      while (P < End && Is(*P, ccSpace)) ++P;
      if (P == End) Fail(P, "the document has no root element");
      if (*P != '<') Fail(P, "text before the root element");
    } else {
      const char* lt = static_cast<const char*>(std::memchr(P, '<', End - P));
      if (!lt) {
        Fail(End, "unexpected end of the document: the element " + Describe(*Open.back()) +
                      " opened at " + Where(OpenedAt.back()) + " is not closed");
      }
      if (lt != P) AppendText(*Open.back(), P, lt);
      P = lt;
    }
    // P is at '<'.
    if (End - P < 2) Fail(P, "unexpected end of the document after '<'");
    const char c = P[1];
    if (c == '/')
      ReadCloseTag();
    else if (c == '?' || c == '!')
      SkipMarkup();
    else
      ReadStartTag();
  }
}

void TXmlReader::ReadStartTag() {
  const char* tagStart = P;
  const char* nameBegin = ++P;
  while (P < End && !Is(*P, ccNameStop)) ++P;
  if (P == nameBegin) {
    if (P == End) Fail(P, "unexpected end of the document after '<'");
    Fail(P, std::string("an element name was expected after '<', not '") + *P + "'");
  }
  if (Open.size() >= kMaxDepth)
    Fail(tagStart, "elements are nested deeper than " + std::to_string(kMaxDepth) + " levels");
  const std::string_view name(nameBegin, P - nameBegin);

  Pending.clear();
  bool selfClosing = false;
  for (;;) {
    while (P < End && Is(*P, ccSpace)) ++P;
    if (P == End)
      Fail(P, "unexpected end of the document inside the start tag of <" + std::string(name) + ">");
    if (*P == '>') {
      ++P;
      break;
    }
    if (*P == '/') {
      if (End - P < 2 || P[1] != '>') Fail(P, "'/>' was expected");
      P += 2;
      selfClosing = true;
      break;
    }
    const char* attrBegin = P;
    while (P < End && !Is(*P, ccNameStop)) ++P;
    if (P == attrBegin) Fail(P, std::string("an attribute name was expected, not '") + *P + "'");
    const std::string_view attrName(attrBegin, P - attrBegin);
    while (P < End && Is(*P, ccSpace)) ++P;
    if (P == End || *P != '=')
      Fail(P, "'=' was expected after the attribute name \"" + std::string(attrName) + "\"");
    ++P;
    while (P < End && Is(*P, ccSpace)) ++P;
    if (P == End || (*P != '"' && *P != '\''))
      Fail(P, "the value of the attribute \"" + std::string(attrName) +
                  "\" must be in single or double quotes");
    const char quote = *P++;
    const char* close = static_cast<const char*>(std::memchr(P, quote, End - P));
    if (!close)
      Fail(attrBegin, "the value of the attribute \"" + std::string(attrName) + "\" is not closed");
    Pending.push_back({attrName, P, close});
    P = close + 1;
  }

  auto element = std::make_unique<TXmlElement>(std::string(name));
  element->Attributes.resize(Pending.size());
  for (size_t i = 0; i < Pending.size(); ++i) {
    TXmlAttribute& a = element->Attributes[i];
    a.Name.assign(Pending[i].Name);
    DecodeValue(Pending[i].ValueBegin, Pending[i].ValueEnd, a.Value);
  }
  TXmlElement* raw = element.get();
  if (Open.empty())
    Root = std::move(element);
  else
    Open.back()->Children.push_back(std::move(element));
  if (!selfClosing) {
    Open.push_back(raw);
    OpenedAt.push_back(tagStart);
  }
}

void TXmlReader::ReadCloseTag() {
  // The name is not compared: a closing tag closes the innermost open element.
  // The stored figure database opens <heroclix> and closes </mechwarrior>.
  const char* tagStart = P;
  const char* gt = static_cast<const char*>(std::memchr(P, '>', End - P));
  if (!gt) Fail(tagStart, "unexpected end of the document inside a closing tag");
  if (Open.empty()) Fail(tagStart, "a closing tag without an open element");
  FinishText(*Open.back());
  Open.pop_back();
  OpenedAt.pop_back();
  P = gt + 1;
}

void TXmlReader::SkipMarkup() {
  const char* at = P;
  const std::string_view rest(P, End - P);
  if (rest.starts_with("<?")) {
    const char* close = Find(P + 2, "?>");
    if (!close) Fail(at, "a processing instruction '<?' is not closed");
    P = close + 2;
  } else if (rest.starts_with("<!--")) {
    const char* close = Find(P + 4, "-->");
    if (!close) Fail(at, "a comment '<!--' is not closed");
    P = close + 3;
  } else if (rest.starts_with("<![CDATA[")) {
    const char* body = P + 9;
    const char* close = Find(body, "]]>");
    if (!close) Fail(at, "a CDATA section is not closed");
    if (Open.empty()) Fail(at, "text before the root element");
    // CDATA text is kept exactly as written: no entities, no line-break folding.
    Open.back()->Text.append(body, close);
    P = close + 3;
  } else {
    // <!DOCTYPE ...> and other declarations, with an internal subset in [ ]
    // and quoted strings that may hold '>'.
    const char* q = P + 2;
    int brackets = 0;
    for (;;) {
      if (q >= End) Fail(at, "a declaration '<!' is not closed");
      const char ch = *q;
      if (ch == '"' || ch == '\'') {
        const char* close = static_cast<const char*>(std::memchr(q + 1, ch, End - q - 1));
        if (!close) Fail(at, "a declaration '<!' is not closed");
        q = close + 1;
        continue;
      }
      if (ch == '[') ++brackets;
      if (ch == ']' && brackets > 0) --brackets;
      if (ch == '>' && brackets == 0) break;
      ++q;
    }
    P = q + 1;
  }
}

void TXmlReader::AppendText(TXmlElement& e, const char* b, const char* end) {
  // Leading blanks are trimmed anyway; skipping them here keeps the
  // indentation between child elements from ever reaching the text.
  if (e.Text.empty()) {
    while (b < end && Is(*b, ccSpace)) ++b;
    if (b == end) return;
  }
  const char* p = b;
  while (p < end && !Is(*p, ccTextFix)) ++p;
  e.Text.append(b, p);
  while (p < end) {
    const char c = *p;
    if (c == '&') {
      p = DecodeEntity(p, end, e.Text);
    } else if (Is(c, ccTextFix)) {
      e.Text += ' ';
      ++p;
    }
    const char* run = p;
    while (p < end && !Is(*p, ccTextFix)) ++p;
    e.Text.append(run, p);
  }
}

void TXmlReader::FinishText(TXmlElement& e) {
  std::string& t = e.Text;
  if (t.empty()) return;
  size_t last = t.find_last_not_of(' ');
  if (last == std::string::npos) {
    t.clear();
    return;
  }
  t.erase(last + 1);
  const size_t first = t.find_first_not_of(' ');
  if (first > 0) t.erase(0, first);
}

}  // namespace

std::unique_ptr<TXmlElement> XmlParse(std::string_view text) {
  bool contentAfterRoot = false;
  return XmlParse(text, contentAfterRoot);
}

std::unique_ptr<TXmlElement> XmlParse(std::string_view text, bool& contentAfterRoot) {
  return XmlParse(text, contentAfterRoot, kXmlMaxDocumentSize);
}

std::unique_ptr<TXmlElement> XmlParse(std::string_view text, bool& contentAfterRoot,
                                      size_t maxSize) {
  // The stored text ends at its first zero byte, as the resources do.
  if (text.empty()) throw EXmlError("XML error: the document is empty");
  std::string_view afterZero;
  if (const void* zero = std::memchr(text.data(), 0, text.size())) {
    const size_t at = static_cast<const char*>(zero) - text.data();
    afterZero = text.substr(at);
    text = text.substr(0, at);
  }
  if (text.size() > maxSize)
    throw EXmlError("XML error: the document is too large (" + std::to_string(text.size()) +
                    " bytes; at most " + std::to_string(maxSize) + " are read)");
  TXmlReader reader(text);
  std::unique_ptr<TXmlElement> root = reader.Parse();
  contentAfterRoot = reader.ContentAfterRoot() || afterZero.find_first_not_of(std::string_view(
                                                      " \t\r\n\0", 5)) != std::string_view::npos;
  return root;
}
