#pragma once
// The program's XML dialect: a small DOM with a reader and a writer.
//
// Reader rules the stored files rely on: a closing tag closes the innermost open
// element whatever its name; element text has CR, LF and TAB turned into spaces
// and is trimmed; the entities &lt; &gt; &apos; &quot; &amp; &crlf; (CR LF) and
// &quote; (") and numeric character references are decoded (up to 255 as that
// single byte, since the files are Windows-1252 text; above as UTF-8); an unknown
// entity stays as written; attribute values keep their line breaks; input ends at the
// first zero byte. Bad input raises EXmlError, never a crash or a hang; its
// message says what is wrong and at which line and column. Nesting deeper than
// 1000 levels and documents over kXmlMaxDocumentSize count as bad input. Anything after the
// root's end is ignored; CDATA text is kept exactly as written.
//
// Writer layout: no declaration, CR LF line ends, two spaces per level, attributes
// sorted by name (byte order), "/>" for an element without children and text,
// text without children on one line, text beside children right after the start
// tag; every line, the last included, ends with CR LF; values and text escaped
// as &amp; &crlf; (a CR LF pair) &lt; &gt; &apos; &quot;.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class EXmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TXmlAttribute {
  std::string Name;
  std::string Value;
};

class TXmlElement {
 public:
  explicit TXmlElement(std::string name = {}) : Name(std::move(name)) {}

  std::string Name;
  std::vector<TXmlAttribute> Attributes;  // in document order
  std::string Text;
  std::vector<std::unique_ptr<TXmlElement>> Children;

  // Attributes. A lookup of an absent attribute gives null or the empty string.
  // Set replaces the value of the first attribute of that name or appends one;
  // Remove removes every attribute of that name.
  const std::string* FindAttribute(std::string_view name) const;
  std::string GetAttribute(std::string_view name) const;
  bool HasAttribute(std::string_view name) const { return FindAttribute(name) != nullptr; }
  void SetAttribute(std::string_view name, std::string_view value);
  void RemoveAttribute(std::string_view name);

  // Children. FindChild gives the first child element of that name, or null.
  TXmlElement* FindChild(std::string_view name) const;
  TXmlElement& AddChild(std::string name);
  void RemoveChild(const TXmlElement* child);

  // A named property: the first child element of that name (its text), else the
  // attribute of that name, else the empty string.
  std::string ReadProperty(std::string_view name) const;
};

// The largest document read. It guards against absurd input, not big
// collections: a figure database of 100,000 figures is about 77 MB, and a
// DOM of this size already takes several times as much memory.
inline constexpr size_t kXmlMaxDocumentSize = size_t{2} << 30;  // 2 GiB

// Parses a whole document and returns its root element.
std::unique_ptr<TXmlElement> XmlParse(std::string_view text);
// The same, telling whether anything but blanks follows the root's end (after
// a zero byte too). The reader ignores it, but in a stored list or settings
// file it means that a stray closing tag or a self-closed root start tag cut
// the document short, and writing the document back would lose the rest.
std::unique_ptr<TXmlElement> XmlParse(std::string_view text, bool& contentAfterRoot);
// The same with another size cap (tests of the cap use a small one).
std::unique_ptr<TXmlElement> XmlParse(std::string_view text, bool& contentAfterRoot,
                                      size_t maxSize);
// Reads and parses a file; a missing or unreadable file raises EXmlError too.
std::unique_ptr<TXmlElement> XmlParseFile(const std::string& fileName);

// Writes the document of this root in the layout above.
std::string XmlWrite(const TXmlElement& root);
// Escapes a value for the writer (exposed for the builders of other documents).
std::string XmlEscape(std::string_view value);
