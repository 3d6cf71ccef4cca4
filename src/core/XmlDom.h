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
// 1000 levels and documents over XmlMaxDocumentSize count as bad input. Anything after the
// root's end is ignored; CDATA text is kept exactly as written.
//
// Writer layout: no declaration, CR LF line ends, two spaces per level, attributes
// sorted by name (byte order), "/>" for an element without children and text,
// text without children on one line, text beside children right after the start
// tag; every line, the last included, ends with CR LF; values and text escaped
// as &amp; &crlf; (a CR LF pair) &lt; &gt; &apos; &quot;, and in text (which
// the reader folds) a TAB, a lone LF and a lone CR as &#9; &#10; &#13;, so that
// every document read, written and read again is the same document. Text can
// hold no spaces at its ends: the reader trims them however they are written.
//
// A document's strings, elements and attributes live in one arena owned by its
// root element: a read document keeps a copy of its text there and its names,
// values and texts are views into that copy (decoded in place, since a decoded
// string is never longer than its source), so reading allocates a few large
// blocks rather than a few per element, and freeing the document frees those
// blocks. Views handed out stay valid until the root goes, or until the string
// or list they show is changed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

class EXmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TXmlAttribute {
  std::string_view Name;
  std::string_view Value;
};

class TXmlArena;
class TXmlReader;

class TXmlElement {
 public:
  // A root element: a document of its own.
  explicit TXmlElement(std::string_view Name = {});
  ~TXmlElement();
  TXmlElement(const TXmlElement&) = delete;
  TXmlElement& operator=(const TXmlElement&) = delete;

  std::string_view Name() const { return FName; }
  std::string_view Text() const { return FText; }
  void SetText(std::string_view Text);
  // In document order.
  std::span<const TXmlAttribute> Attributes() const { return {FAttributes, FAttributeCount}; }
  std::span<const TXmlElement* const> Children() const { return {FChildren, FChildCount}; }
  std::span<TXmlElement* const> Children() { return {FChildren, FChildCount}; }

  // Attributes. A lookup of an absent attribute gives null or the empty string.
  // Set replaces the value of the first attribute of that name or appends one;
  // Remove removes every attribute of that name.
  const std::string_view* FindAttribute(std::string_view Name) const;
  std::string GetAttribute(std::string_view Name) const;
  bool HasAttribute(std::string_view Name) const { return FindAttribute(Name) != nullptr; }
  void SetAttribute(std::string_view Name, std::string_view Value);
  void RemoveAttribute(std::string_view Name);

  // Children. FindChild gives the first child element of that name, or null.
  TXmlElement* FindChild(std::string_view Name) const;
  TXmlElement& AddChild(std::string_view Name);
  void RemoveChild(const TXmlElement* Child);

  // A named property: the first child element of that name (its text), else the
  // attribute of that name, else the empty string.
  std::string ReadProperty(std::string_view Name) const;
  // The same as a view into the document, for readers of many properties.
  std::string_view PropertyView(std::string_view Name) const;

 private:
  friend class TXmlReader;
  // An element inside the arena of a document; it is never destroyed, its arena
  // goes as a whole.
  TXmlElement(TXmlArena& Arena, std::string_view Name) : FArena(&Arena), FName(Name) {}

  // Stores Value in Target, over its old bytes when it fits there (every string
  // of a document is its own, in its arena), else as a new copy.
  void Store(std::string_view& Target, std::string_view Value);

  TXmlArena* FArena;
  std::string_view FName;
  std::string_view FText;
  TXmlAttribute* FAttributes = nullptr;
  TXmlElement** FChildren = nullptr;
  uint32_t FAttributeCount = 0;
  uint32_t FAttributeCapacity = 0;
  uint32_t FChildCount = 0;
  uint32_t FChildCapacity = 0;
};

// The largest document read. It guards against absurd input, not big
// collections: a figure database of 100,000 figures is about 77 MB, and a
// DOM of this size already takes several times as much memory.
inline constexpr size_t XmlMaxDocumentSize = size_t{2} << 30;  // 2 GiB

// Parses a whole document and returns its root element.
std::unique_ptr<TXmlElement> XmlParse(std::string_view Text);
// The same, telling whether anything but blanks follows the root's end (after
// a zero byte too). The reader ignores it, but in a stored list or settings
// file it means that a stray closing tag or a self-closed root start tag cut
// the document short, and writing the document back would lose the rest.
std::unique_ptr<TXmlElement> XmlParse(std::string_view Text, bool& ContentAfterRoot);
// The same with another size cap (tests of the cap use a small one).
std::unique_ptr<TXmlElement> XmlParse(std::string_view Text, bool& ContentAfterRoot,
                                      size_t MaxSize);
// Parses a document child by child: each child of the root goes to EachChild as soon as it is
// read whole, in document order, and is dropped then, so that a large document (the figure
// database) never stands in memory as a whole. The root comes back without those children.
// The errors are XmlParse's; children before the place of an error have been handed over.
// The text is read where it stands, not copied.
std::unique_ptr<TXmlElement> XmlParseChildren(
    const std::string& Text, const std::function<void(const TXmlElement&)>& EachChild);
// Reads and parses a file; a missing or unreadable file raises EXmlError too.
std::unique_ptr<TXmlElement> XmlParseFile(const std::string& FileName);

// Writes the document of this root in the layout above.
std::string XmlWrite(const TXmlElement& Root);
// Escapes a value for the writer (exposed for the builders of other documents).
std::string XmlEscape(std::string_view Value);
