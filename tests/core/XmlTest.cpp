/*
 * Pins down the XML reader and writer: the text and values a document decodes to, the message and
 * place that bad input raises, the exact bytes written, and that writing and reading back keep the
 * values. Most tests walk a table under SCOPED_TRACE, so a failure names its row. ErrorOf turns a
 * parse error into its message, ExpectSameValues compares two trees, and ChildByChild and Whole
 * bring the two ways of reading into lists that can be compared. The damage done to documents
 * comes from fixed seeds, so each run sees the same input. The file tests read samples below
 * TAVROLAN_TEST_DATA.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/XmlDom.h"

using namespace std::string_literals;

namespace {

// Gives the message of the EXmlError that parsing raises. A document that reads gives "(no
// error)", which contains none of the expected message parts, so a missing error fails the search
// for one. Other exceptions pass through and fail the test. Cap lets a test lower the size limit.
std::string ErrorOf(std::string_view Text, size_t Cap = XmlMaxDocumentSize) {
  try {
    bool ContentAfterRoot = false;
    XmlParse(Text, ContentAfterRoot, Cap);
  } catch (const EXmlError& E) {
    return E.what();
  }
  return "(no error)";
}

std::string Repeat(std::string_view Piece, size_t N) {
  std::string S;
  S.reserve(Piece.size() * N);
  for (size_t I = 0; I < N; ++I) S += Piece;
  return S;
}

// The values a document carries, for comparing a document with its read-back copy.
void ExpectSameValues(const TXmlElement& A, const TXmlElement& B) {
  // Traces pile up with the recursion, so a failure deep in the tree shows the chain of elements
  // leading to it.
  SCOPED_TRACE("element <" + std::string(A.Name()) + ">");
  EXPECT_EQ(A.Name(), B.Name());
  EXPECT_EQ(A.Text(), B.Text());
  // A failed ASSERT leaves only this call; the callers go on with the next sibling.
  ASSERT_EQ(A.Attributes().size(), B.Attributes().size());
  // Looked up by name and not by position, because the writer sorts attributes and a read-back
  // copy may hold them in another order.
  for (const TXmlAttribute& Attr : A.Attributes()) EXPECT_EQ(B.GetAttribute(Attr.Name), Attr.Value);
  // Has to stop here on a mismatch: the loop below indexes both child lists with the length of the
  // first.
  ASSERT_EQ(A.Children().size(), B.Children().size());
  for (size_t I = 0; I < A.Children().size(); ++I)
    ExpectSameValues(*A.Children()[I], *B.Children()[I]);
}

TEST(XmlReader, ElementText) {
  struct Case {
    const char* What;
    std::string Xml;
    std::string Text;  // of the root
  };
  // A CR, an LF and a TAB each become one space and runs are not folded, so "x\r\ny" gives two
  // spaces between the letters. Pieces are joined before the ends are trimmed: " x ", " y " and "
  // z " give "x  y  z". References that name no character stay as written: 0, 1114112, which is
  // one past the last code point, and the surrogate D800.
  const Case Cases[] = {
      {"line breaks and tabs become spaces, ends trimmed", "<a>\r\n\t x\r\ny\t </a>", "x  y"},
      {"named entities", "<a>&lt;&gt;&apos;&quot;&amp;&quote;</a>", "<>'\"&\""},
      {"&crlf; is a CR LF pair", "<a>one&crlf;two</a>", "one\r\ntwo"},
      {"decimal and hexadecimal references", "<a>&#65;&#x42;&#X63;&#0067;</a>", "ABcC"},
      {"references up to 255 are single bytes", "<a>&#233;&#xFF;</a>", "\xE9\xFF"},
      {"a character of the code page's own block is its byte", "<a>&#8364;&#x2019;</a>",
       "\x80\x92"},
      // The program's text keeps every other character as its reference (core/CodePage.h).
      {"a character the code page lacks stays its reference",
       "<a>&#321;ukasz &#x1F600; &#128; &#38;</a>", "&#321;ukasz &#x1F600; &#128; &#38;"},
      {"bytes above 127 are kept", "<a>\xE9t\xE9 \x80</a>", "\xE9t\xE9 \x80"},
      {"unknown or broken entities stay literal",
       "<a>&nbsp; a & b &#xZZ; &#0; &#1114112; &#xD800; &amp &;</a>",
       "&nbsp; a & b &#xZZ; &#0; &#1114112; &#xD800; &amp &;"},
      {"text pieces around children and comments join", "<a> x <b>inner</b> y <!-- note --> z </a>",
       "x  y  z"},
      {"CDATA keeps its text as written", "<a><![CDATA[<b>&amp;\tc]]> d</a>", "<b>&amp;\tc d"},
      {"input ends at the first zero byte", "<a>x</a>\0<<<garbage"s, "x"},
      {"a closing tag closes the innermost element whatever its name",
       "<heroclix>x<fig/></mechwarrior>", "x"},
      {"declaration, comments, doctype and byte order mark before the root",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n"
       "<!DOCTYPE a [ <!ENTITY e \"<>\"> ]>\r\n<a>t</a>",
       "t"},
      {"text and elements after the root are ignored", "<a>t</a>\r\ntrailing <b>", "t"},
      {"processing instructions inside elements are skipped", "<a>x<?pi y?>z</a>", "xz"},
      {"CDATA first, then text beside a child", "<a><![CDATA[ c ]]>x<b/>y</a>", "c xy"},
      {"many pieces join in order", "<a>" + Repeat("x<b/>", 10000) + "</a>",
       std::string(10000, 'x')},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(XmlParse(C.Xml)->Text(), C.Text);
  }
}

TEST(XmlReader, AttributeValues) {
  struct Case {
    const char* What;
    std::string Xml;
    std::string Value;  // of the root's attribute v
  };
  // Unlike element text, a value is neither trimmed nor has its line breaks and tabs turned into
  // spaces. An unknown entity such as "&x;" stays as written here too.
  const Case Cases[] = {
      {"double quotes", "<a v=\"x y\"/>", "x y"},
      {"single quotes hold double quotes", "<a v='say \"hi\"'/>", "say \"hi\""},
      {"blanks around the equals sign", "<a\r\n  v \t=\r\n 'x'\r\n/>", "x"},
      {"line breaks and tabs are kept", "<a v=\"one\r\ntwo\nthree\tfour\"/>",
       "one\r\ntwo\nthree\tfour"},
      {"entities are decoded", "<a v=\"&crlf;&lt;&gt;&apos;&quot;&quote;&amp;&#65;&x;\"/>",
       "\r\n<>'\"\"&A&x;"},
      {"an empty value", "<a v=\"\"/>", ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    const auto Root = XmlParse(C.Xml);
    // GetAttribute gives "" for a missing attribute as well, so without this check the row with
    // the empty value could pass although nothing was read.
    ASSERT_TRUE(Root->HasAttribute("v"));
    EXPECT_EQ(Root->GetAttribute("v"), C.Value);
  }
}

TEST(XmlReader, KeepsStructureAndOrder) {
  const auto Root = XmlParse(
      "<data ver=\"318\" b='2'>\r\n"
      "  <fig num=\"I001\"><stats hits=\"1\"/><stats hits=\"2\"/></fig>\r\n"
      "  <note>n</note>\r\n"
      "</data>");
  EXPECT_EQ(Root->Name(), "data");
  ASSERT_EQ(Root->Attributes().size(), 2u);
  EXPECT_EQ(Root->Attributes()[0].Name, "ver");  // document order, not sorted
  EXPECT_EQ(Root->Attributes()[1].Name, "b");
  // The line breaks and indentation between the children belong to the root's text; they become
  // spaces, and trimming leaves nothing.
  EXPECT_EQ(Root->Text(), "");
  ASSERT_EQ(Root->Children().size(), 2u);
  const TXmlElement& Fig = *Root->Children()[0];
  ASSERT_EQ(Fig.Children().size(), 2u);
  EXPECT_EQ(Fig.Children()[1]->GetAttribute("hits"), "2");
  EXPECT_EQ(Root->Children()[1]->Text(), "n");
}

TEST(XmlReader, BadInputNamesWhatAndWhere) {
  struct Case {
    std::string Xml;
    std::string Message;  // a part of the error message
  };
  const Case Cases[] = {
      {"", "the document is empty"},
      {"\0<a/>"s, "line 1, column 1: the document has no root element"},
      {" \r\n\t ", "line 2, column 3: the document has no root element"},
      {"<!-- only a comment -->", "no root element"},
      {"hello <a/>", "line 1, column 1: text before the root element"},
      {"<![CDATA[x]]><a/>", "text before the root element"},
      {"</a>", "line 1, column 1: a closing tag without an open element"},
      {"<a>\r\n  <b>\r\n</a>",
       "line 3, column 5: unexpected end of the document: the element <a> opened at line 1, "
       "column 1 is not closed"},
      {"<a>text", "the element <a> opened at line 1, column 1 is not closed"},
      {"<a><b></b", "line 1, column 7: unexpected end of the document inside a closing tag"},
      {"<", "unexpected end of the document after '<'"},
      {"<a><", "unexpected end of the document after '<'"},
      {"< a/>", "line 1, column 2: an element name was expected after '<', not ' '"},
      {"<a><=/></a>", "an element name was expected after '<', not '='"},
      {"<a", "unexpected end of the document inside the start tag of <a>"},
      {"<a b=\"1\" ", "inside the start tag of <a>"},
      {"<a b/>", "line 1, column 5: '=' was expected after the attribute name \"b\""},
      {"<a b=1/>", "the value of the attribute \"b\" must be in single or double quotes"},
      {"<a b=\"1/>", "line 1, column 4: the value of the attribute \"b\" is not closed"},
      {"<a b='1\"/>", "the value of the attribute \"b\" is not closed"},
      {"<a =\"1\"/>", "an attribute name was expected, not '='"},
      {"<a / >", "'/>' was expected"},
      {"<a><!-- x", "a comment '<!--' is not closed"},
      {"<a><![CDATA[x", "a CDATA section is not closed"},
      {"<?xml version='1.0'", "a processing instruction '<?' is not closed"},
      {"<!DOCTYPE a [ <!ENTITY e \">\"> ", "a declaration '<!' is not closed"},
      // Places count the text as written, not as its values and texts decode.
      {"<a v=\"&#10;&#10;\">\n<b", "line 2, column 3: unexpected end of the document inside"},
      {"<a>x\ny\n<b", "line 3, column 3: unexpected end of the document inside"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Xml);
    // Only a part of the message is compared, so a row may leave out the place or the wording
    // around it.
    EXPECT_NE(ErrorOf(C.Xml).find(C.Message), std::string::npos) << ErrorOf(C.Xml);
  }
}

TEST(XmlReader, NestingDepthIsCapped) {
  // Every start tag is three characters, so with 1001 levels the first one too deep begins after
  // 3000 characters, at column 3001.
  const auto Nested = [](size_t N) { return Repeat("<a>", N) + "x" + Repeat("</a>", N); };
  const auto Root = XmlParse(Nested(1000));
  // A plain pointer is enough for walking down, as Root keeps the tree alive to the end of the
  // test.
  const TXmlElement* E = Root.get();
  while (!E->Children().empty()) E = E->Children()[0];
  EXPECT_EQ(E->Text(), "x");
  EXPECT_NE(ErrorOf(Nested(1001)).find("line 1, column 3001: elements are nested deeper than 1000"),
            std::string::npos);
  // A long run of start tags stops at the cap instead of exhausting the stack or memory.
  EXPECT_NE(ErrorOf(Repeat("<a>", 5'000'000)).find("nested deeper"), std::string::npos);
}

TEST(XmlReader, HugeInputIsRefused) {
  // A big collection is no absurd input: a document past the old 32 MiB cap reads.
  const std::string Big = "<a>" + std::string((size_t{40} << 20), ' ') + "x</a>";
  // The 40 MiB of blanks are part of the root's text and fall to the trimming, which leaves "x".
  EXPECT_EQ(XmlParse(Big)->Text(), "x");
  EXPECT_GE(XmlMaxDocumentSize, size_t{1} << 30);

  // Above the cap (a small one here, to spare the memory) the reader refuses.
  std::string Huge = "<a>" + std::string(1000, ' ') + "</a>";
  // 3 bytes of start tag, 1000 blanks and 4 bytes of closing tag make the 1007 in the message.
  EXPECT_NE(
      ErrorOf(Huge, 1000).find("the document is too large (1007 bytes; at most 1000 are read)"),
      std::string::npos);
  // What stands after the first zero byte does not count.
  Huge[3] = '\0';
  // Only "<a>" is left before the zero byte. The read still fails, but for the unclosed element
  // and no longer for the size.
  EXPECT_EQ(ErrorOf(Huge, 1000).find("too large"), std::string::npos);
}

// Every cut and every damaged byte of a real document either reads or raises
// EXmlError: no crash, no hang (the sanitizer run checks the memory accesses).
TEST(XmlReader, DamagedDocumentsNeverCrash) {
  // The root is closed by a tag of another name, which the reader accepts. The text also touches
  // an entity declaration, both kinds of quotes, references, a comment and CDATA, so that cuts and
  // damage land in many states of the reader.
  const std::string Doc =
      "<?xml version=\"1.0\"?><!DOCTYPE h [<!ENTITY x \"y\">]>\r\n"
      "<heroclix ver=\"318\">\r\n"
      "  <fig num=\"I001\" name='A &amp; B&#233;&crlf;'><!-- c -->\r\n"
      "    <tip>Keep &quote;it&quote;<![CDATA[ <raw> ]]> back</tip>\r\n"
      "    <stats hits=\"1\" speed=\"8\"/>\r\n"
      "  </fig>\r\n"
      "</mechwarrior>\r\n";
  ASSERT_NO_THROW(XmlParse(Doc));
  // The text ends in CR LF, so the bound keeps the longest cut just short of the final ">". One
  // character more would complete the root, and the document would read.
  for (size_t Cut = 0; Cut + 2 < Doc.size(); ++Cut) {
    SCOPED_TRACE(Cut);
    EXPECT_THROW(XmlParse(Doc.substr(0, Cut)), EXmlError);  // the root is never closed
  }
  uint32_t Seed = 318;
  const char Damage[] = {'<', '>', '/', '"', '\'', '&', ';', '!', '?', '-', '[', ']', '\0', '\xFF'};
  for (int Round = 0; Round < 3000; ++Round) {
    std::string Bad = Doc;
    for (int K = 0; K < 3; ++K) {
      // A linear congruential step; unsigned arithmetic wraps at 32 bits by definition, so the
      // sequence is the same on every platform.
      Seed = Seed * 1103515245u + 12345u;
      // Position and byte come from shifted bits because the lowest bits of such a generator
      // repeat after a few steps. Two hits may fall on the same place, so a round changes at most
      // three bytes.
      Bad[(Seed >> 8) % Bad.size()] = Damage[(Seed >> 20) % sizeof Damage];
    }
    // Both outcomes are fine, as some damage still leaves a readable document. An exception of
    // another type would leave the test and fail it.
    try {
      XmlParse(Bad);
    } catch (const EXmlError&) {
    }
  }
}

// What a child-by-child read hands over and then raises, against a whole read of the same text:
// each child as written, then the root as written without its children, or the error message.
std::vector<std::string> ChildByChild(const std::string& Text) {
  std::vector<std::string> Seen;
  try {
    // The child is turned into text inside the callback and no reference to it is kept, since the
    // next child takes over its room.
    const auto Root =
        XmlParseChildren(Text, [&](const TXmlElement& C) { Seen.push_back(XmlWrite(C)); });
    Seen.push_back(XmlWrite(*Root));
  } catch (const EXmlError& E) {
    // Unlike in Whole, the children handed over before the error stay in the list, so the message
    // is its last entry.
    Seen.push_back(E.what());
  }
  return Seen;
}

// Builds the list that ChildByChild has to match. The children are written first and then removed,
// so the root is written bare, as the child-by-child read returns it. On an error the list holds
// the message alone; on success it holds one entry per child and the root last.
std::vector<std::string> Whole(std::string_view Text) {
  std::vector<std::string> Seen;
  try {
    const auto Root = XmlParse(Text);
    for (const TXmlElement* C : Root->Children()) Seen.push_back(XmlWrite(*C));
    while (!Root->Children().empty()) Root->RemoveChild(Root->Children().front());
    Seen.push_back(XmlWrite(*Root));
  } catch (const EXmlError& E) {
    Seen.clear();
    Seen.push_back(E.what());
  }
  return Seen;
}

TEST(XmlReader, ChildByChildReadsWhatTheWholeReadReads) {
  const std::string Doc =
      "<?xml version=\"1.0\"?><!DOCTYPE h [<!ENTITY x \"y\">]>\r\n"
      "<heroclix ver=\"318\">root text\r\n"
      "  <fig num=\"I001\" name='A &amp; B&#233;&crlf;'><!-- c -->\r\n"
      "    <tip>Keep &quote;it&quote;<![CDATA[ <raw> ]]> back</tip>\r\n"
      "    <stats hits=\"1\" speed=\"8\"/>\r\n"
      "  </fig>\r\n"
      "  <!-- between --><empty a=\"1\"/>more<fig num=\"I002\"><line>x</line><line/></fig>\r\n"
      "</mechwarrior>\r\n";
  const std::vector<std::string> Read = ChildByChild(Doc);
  // Two <fig>, one <empty> and the root itself.
  ASSERT_EQ(Read.size(), 4u);
  EXPECT_EQ(Read, Whole(Doc));
  // The eight spaces are the CR LF and two blanks before the first <fig> and the same four
  // characters after it, each turned into one space. The comment between the elements adds
  // nothing, and the line break before the closing tag is trimmed away.
  EXPECT_EQ(Read.back(), "<heroclix ver=\"318\">root text        more</heroclix>\r\n");
  // Many children: each takes the room the one before left.
  const std::string Many = "<r>" + Repeat("<f n=\"1\"><s a=\"2\"/>text</f>", 5000) + "</r>";
  EXPECT_EQ(ChildByChild(Many), Whole(Many));

  // Damaged text fails with the same message, after the children before the damage.
  for (size_t Cut = 0; Cut + 2 < Doc.size(); ++Cut) {
    SCOPED_TRACE(Cut);
    // Only the last entries are compared: a cut behind a finished child has already handed that
    // child over, while Whole reports nothing but the message.
    EXPECT_EQ(ChildByChild(Doc.substr(0, Cut)).back(), Whole(Doc.substr(0, Cut)).back());
  }
  uint32_t Seed = 33;
  const char Damage[] = {'<', '>', '/', '"', '\'', '&', ';', '!', '?', '-', '[', ']', '\0'};
  for (int Round = 0; Round < 1000; ++Round) {
    std::string Bad = Doc;
    for (int K = 0; K < 2; ++K) {
      Seed = Seed * 1103515245u + 12345u;
      Bad[(Seed >> 8) % Bad.size()] = Damage[(Seed >> 20) % sizeof Damage];
    }
    SCOPED_TRACE(Bad);
    const std::vector<std::string> Expected = Whole(Bad);
    const std::vector<std::string> Got = ChildByChild(Bad);
    // More than one entry means that the whole read succeeded with children, so the lists must
    // agree entirely. A single entry is either an error message or a root without children; then
    // only the end counts, because children may have been handed over before an error.
    if (Expected.size() > 1)
      EXPECT_EQ(Got, Expected);
    else
      EXPECT_EQ(Got.back(), Expected.back());
  }
}

TEST(XmlWriter, ExactBytes) {
  struct Case {
    const char* What;
    std::function<void(TXmlElement&)> Build;  // fills the root
    std::string Bytes;
  };
  // Build receives a fresh <army> root, and Bytes is the complete output including the final line
  // break, so a change of indentation, order or line ends shows up here.
  const Case Cases[] = {
      {"an empty list is one line", [](TXmlElement&) {}, "<army/>\r\n"},
      {"attributes sorted by name, children indented by two spaces",
       [](TXmlElement& R) {
         // Set in reverse of the expected order, so that the sorting is visible.
         R.SetAttribute("pointlimit", "200");
         R.SetAttribute("notes", "Hold");
         for (const char* Id : {"I001", "H017"}) {
           TXmlElement& F = R.AddChild("figure");
           F.SetAttribute("id", Id);
           F.SetAttribute("count", "2");
         }
       },
       "<army notes=\"Hold\" pointlimit=\"200\">\r\n"
       "  <figure count=\"2\" id=\"I001\"/>\r\n"
       "  <figure count=\"2\" id=\"H017\"/>\r\n"
       "</army>\r\n"},
      {"byte order of names: capitals first, prefixes first",
       [](TXmlElement& R) {
         // Names compare by byte value: "B" (66) comes before "_" (95) and "a" (97), and "a1"
         // before "ab" because "1" (49) is less than "b" (98).
         for (const char* N : {"ab", "a1", "a", "B", "_"}) R.SetAttribute(N, "");
       },
       "<army B=\"\" _=\"\" a=\"\" a1=\"\" ab=\"\"/>\r\n"},
      {"escapes in values",
       [](TXmlElement& R) { R.SetAttribute("notes", "a\r\nb & <c> 'd' \"e\" \xE9 \n \r x"); },
       "<army notes=\"a&crlf;b &amp; &lt;c&gt; &apos;d&apos; &quot;e&quot; \xE9 \n \r x\"/>\r\n"},
      {"text on one line, escaped the same way",
       [](TXmlElement& R) {
         R.AddChild("tip").SetText("Wait & \"see\"\r\n<now>");
         // Without text and children the element is written as a single closed tag.
         R.AddChild("empty");
       },
       "<army>\r\n"
       "  <tip>Wait &amp; &quot;see&quot;&crlf;&lt;now&gt;</tip>\r\n"
       "  <empty/>\r\n"
       "</army>\r\n"},
      {"deeper levels",
       [](TXmlElement& R) {
         // A is used again after b and c were added below it, so a reference from AddChild has to
         // stay valid through later additions.
         TXmlElement& A = R.AddChild("a");
         A.AddChild("b").AddChild("c").SetAttribute("k", "v");
         A.AddChild("d").SetText("t");
       },
       "<army>\r\n"
       "  <a>\r\n"
       "    <b>\r\n"
       "      <c k=\"v\"/>\r\n"
       "    </b>\r\n"
       "    <d>t</d>\r\n"
       "  </a>\r\n"
       "</army>\r\n"},
      {"in text a TAB, a lone LF and a lone CR are references, which the reader does not fold",
       [](TXmlElement& Root) { Root.AddChild("note").SetText("a\tb\nc\rd\r\ne\n\r"); },
       "<army>\r\n"
       "  <note>a&#9;b&#10;c&#13;d&crlf;e&#10;&#13;</note>\r\n"
       "</army>\r\n"},
      {"text beside children follows the start tag",
       [](TXmlElement& R) {
         // The line break and indentation before the child become blanks at the end of this text
         // when it is read back, and trimming removes them.
         R.SetText("intro");
         R.AddChild("b");
       },
       "<army>intro\r\n  <b/>\r\n</army>\r\n"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TXmlElement Root("army");
    C.Build(Root);
    EXPECT_EQ(XmlWrite(Root), C.Bytes);
  }
  // XmlEscape leaves the lone CR as it is; its reference is used for element text only, as
  // attribute values keep lone line breaks. The "&" of an entity just produced is not escaped a
  // second time.
  EXPECT_EQ(XmlEscape("&\r\n<>'\"\r"), "&amp;&crlf;&lt;&gt;&apos;&quot;\r");
}

// A name typed with characters the code page lacks: the file holds their references, in values
// and in text, and reads back to the same text; typed text that looks like a reference too.
TEST(XmlRoundTrip, CharactersTheCodePageLacksAreReferencesInTheFile) {
  const std::string Name = "&#321;ukasz &#937;mega &#1055;&#1105;&#1090;&#1088; No\xEBl";
  // Here "&#38;" stands for a typed "&" that happens to be followed by "#321;". The reader must
  // leave it as it is: decoded to "&", it would join the rest into "&#321;" and turn the typed
  // text into another character.
  const std::string Typed = "&#38;#321; &amp; &";
  TXmlElement Root("army");
  Root.SetAttribute("name", Name);
  Root.AddChild("note").SetText(Name + " " + Typed);
  const std::string Text = XmlWrite(Root);
  // Numeric references pass through unchanged, while any other "&" is escaped: the typed "&amp;"
  // becomes "&amp;amp;" and the single "&" becomes "&amp;".
  EXPECT_EQ(
      Text,
      "<army name=\"&#321;ukasz &#937;mega &#1055;&#1105;&#1090;&#1088; No\xEBl\">\r\n"
      "  <note>&#321;ukasz &#937;mega &#1055;&#1105;&#1090;&#1088; No\xEBl &#38;#321; &amp;amp; "
      "&amp;</note>\r\n"
      "</army>\r\n");
  const auto Back = XmlParse(Text);
  ExpectSameValues(Root, *Back);
}

TEST(XmlRoundTrip, WrittenDocumentsReadBackToTheSameValues) {
  TXmlElement Root("army");
  // "&crlf;" is plain text here, next to a real CR LF. Its "&" must be escaped in the file, or
  // both would read back as line breaks.
  Root.SetAttribute("notes", "First line\r\nsecond & \"third\" <x> 'y' &crlf; \xE9\n\tz");
  Root.SetAttribute("pointlimit", "200");
  Root.SetAttribute("empty", "");
  TXmlElement& Fig = Root.AddChild("fig");
  Fig.SetAttribute("num", "I001");
  Fig.AddChild("tip").SetText("Wait & see\r\nthen <strike> \"hard\" &amp; fast");
  TXmlElement& Flavor = Fig.AddChild("flavor");
  Flavor.AddChild("line").SetText("one");
  Flavor.AddChild("line");
  // Text beside a child is the one layout where the writer's own line breaks and indentation end
  // up in the text's element, so it has to come back trimmed.
  TXmlElement& Mixed = Root.AddChild("mixed");
  Mixed.SetText("text & more");
  Mixed.AddChild("child").SetAttribute("a", "1");
  // Attributes out of order: the writer sorts them, values must not move.
  TXmlElement& Unsorted = Root.AddChild("stats");
  Unsorted.SetAttribute("speed", "8");
  Unsorted.SetAttribute("attack", "9");

  const std::string Text = XmlWrite(Root);
  const auto Back = XmlParse(Text);
  ExpectSameValues(Root, *Back);
  EXPECT_EQ(XmlWrite(*Back), Text);  // reading and writing again changes nothing
}

// Texts whose characters the reader folds or trims once: CDATA and character
// references bring them in, and the written document must carry them back.
TEST(XmlRoundTrip, ReadWrittenAndReadAgainIsTheSameDocument) {
  struct TCase {
    const char* What;
    std::string Xml;
    std::string Text;   // of the root after the first read
    std::string Value;  // of the root's attribute v after the first read
  };
  // A CR, LF or TAB brought in by CDATA or a reference is kept by the first read. Written raw in
  // element text it would become a space on the second read, so the writer has to use references.
  // Only spaces are trimmed at the ends, even those written as references or CDATA; a TAB from
  // "&#9;" stays.
  const TCase Cases[] = {
      {"a lone CR from CDATA", "<y><![CDATA[\r]]></y>", "\r", ""},
      {"a lone LF and a TAB from CDATA, at the ends too", "<y><![CDATA[\ta\nb\n]]></y>", "\ta\nb\n",
       ""},
      {"a CR LF pair from CDATA", "<y><![CDATA[a\r\nb]]></y>", "a\r\nb", ""},
      {"CRs and LFs in every order from references",
       "<y>&#13;&#13;&#10;&#10;&#13;a&#10;&#10;&#13;</y>", "\r\r\n\n\ra\n\n\r", ""},
      {"a CR LF pair joined from a reference and CDATA", "<y>&#13;<![CDATA[\n]]>x</y>", "\r\nx",
       ""},
      {"a line break beside a child", "<y>a&#10;<c/>&#9;</y>", "a\n\t", ""},
      {"blanks at the ends are trimmed, also written as references or CDATA",
       "<y> &#32;a b&#32; <![CDATA[ ]]></y>", "a b", ""},
      {"attribute values keep lone line breaks and TABs", "<y v=\"\r\t&#13;x&#10;\n\r\"/>", "",
       "\r\t\rx\n\n\r"},
      {"attribute values keep blanks at the ends", "<y v=\" &#32;a \t\"/>", "", "  a \t"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.What);
    const auto First = XmlParse(Case.Xml);
    EXPECT_EQ(First->Text(), Case.Text);
    EXPECT_EQ(First->GetAttribute("v"), Case.Value);
    const std::string Written = XmlWrite(*First);
    const auto Second = XmlParse(Written);
    ExpectSameValues(*First, *Second);
    // The second read must also lead to the same bytes, so a document settles after one pass
    // through reader and writer.
    EXPECT_EQ(XmlWrite(*Second), Written);
  }

  // Every short text of blanks, line breaks and a letter, set as a text and as
  // a value, reads back as set; only the spaces at the ends of a text go.
  const std::string Alphabet = " \t\r\na";
  std::vector<std::string> Texts = {""};
  // Grows the list breadth first: each step appends one letter of the alphabet to the text at
  // From. It stops after the step that first makes texts of length 4, which gives 1 + 5 + 25 + 125
  // texts of up to three characters and 5 of four, 161 in all.
  for (size_t From = 0; Texts.back().size() < 4; ++From)
    for (char C : Alphabet) Texts.push_back(Texts[From] + C);
  for (const std::string& Text : Texts) {
    // Printed with escapes, since the texts consist mostly of blanks that would be invisible in a
    // failure message.
    SCOPED_TRACE(::testing::PrintToString(Text));
    TXmlElement Root("y");
    Root.SetAttribute("v", Text);
    Root.AddChild("t").SetText(Text);
    const auto Back = XmlParse(XmlWrite(Root));
    // Looks for spaces only: TABs and line breaks at the ends must survive. Without any other
    // character, npos would be no valid start for substr, so the expected text is empty.
    const size_t First = Text.find_first_not_of(' ');
    const std::string Trimmed = First == std::string::npos
                                    ? ""
                                    : Text.substr(First, Text.find_last_not_of(' ') - First + 1);
    EXPECT_EQ(Back->GetAttribute("v"), Text);
    ASSERT_EQ(Back->Children().size(), 1u);
    EXPECT_EQ(Back->Children()[0]->Text(), Trimmed);
  }
}

TEST(XmlElement, AttributesChildrenAndProperties) {
  TXmlElement E("fig");
  E.SetAttribute("num", "I001");
  E.SetAttribute("tip", "from attribute");
  E.SetAttribute("num", "I002");  // replaces, keeps one
  EXPECT_EQ(E.Attributes().size(), 2u);
  EXPECT_EQ(E.GetAttribute("num"), "I002");
  // FindAttribute tells a missing attribute from an empty one; GetAttribute gives "" for both.
  EXPECT_EQ(E.FindAttribute("none"), nullptr);
  EXPECT_EQ(E.GetAttribute("none"), "");
  E.RemoveAttribute("num");
  EXPECT_FALSE(E.HasAttribute("num"));

  // A child element of the name wins over the attribute, even with empty text.
  EXPECT_EQ(E.ReadProperty("tip"), "from attribute");
  TXmlElement& Tip = E.AddChild("tip");
  EXPECT_EQ(E.ReadProperty("tip"), "");
  Tip.SetText("from child");
  // With several children of one name the first in document order counts, so this one is hidden
  // until Tip is removed.
  E.AddChild("tip").SetText("second child");
  EXPECT_EQ(E.ReadProperty("tip"), "from child");
  EXPECT_EQ(E.ReadProperty("absent"), "");
  EXPECT_EQ(E.FindChild("tip"), &Tip);
  E.RemoveChild(&Tip);
  EXPECT_EQ(E.ReadProperty("tip"), "second child");
  EXPECT_EQ(E.FindChild("absent"), nullptr);
}

// A read document's strings are views into its copy of the text: changing one
// must neither spill into its neighbours nor lose what the change reads from.
TEST(XmlElement, ChangesToAReadDocument) {
  const auto Root = XmlParse("<a x=\"12345\" y='abc' z=\"&amp;\">text<b/></a>");
  // The new value for x is shorter than the old one and the one for y longer, while z stays
  // untouched between changes and must still hold its decoded "&".
  Root->SetAttribute("x", "9");
  Root->SetAttribute("y", "a longer value");
  Root->SetAttribute("w", "new");
  Root->SetText("longer text than before");
  // The argument is cut from the very text being replaced, so SetText must not destroy the old
  // text before it has taken over the new one. Dropping the 7 characters of "longer " leaves "text
  // than before".
  Root->SetText(Root->Text().substr(7));
  Root->AddChild("c").SetAttribute("k", "v");
  Root->RemoveChild(Root->FindChild("b"));
  EXPECT_EQ(XmlWrite(*Root),
            "<a w=\"new\" x=\"9\" y=\"a longer value\" z=\"&amp;\">text than before\r\n"
            "  <c k=\"v\"/>\r\n"
            "</a>\r\n");
}

TEST(XmlFiles, SampleFiles) {
  struct Case {
    const char* File;
    const char* Error;     // part of the message, or null when the file reads
    const char* Root;      // root name
    size_t Children;       // of the root
    std::string Property;  // of the root's last child, as ReadProperty reads it ...
    std::string Value;     // ... or of the root itself when property starts with '@'
  };
  // A row with an Error expects the read to fail and leaves the other fields unused. A Property
  // starting with "@" is looked up at the root, which is also how the army without children can be
  // checked.
  const Case Cases[] = {
      {"army.xml", nullptr, "army", 2, "@notes", "Hold the bridge\r\nthen \"rush\" & win"},
      {"inventory_empty.xml", nullptr, "army", 0, "@pointlimit", ""},
      {"trade_old.xml", nullptr, "trades", 2, "id", "001"},
      {"figures.xml", nullptr, "heroclix", 2, "mount", "supersuperhero"},
      {"descriptor.xml", nullptr, "data", 2, "faction",
       // the line break (two spaces) and the next line's indentation (six)
       "Members may   use the highest        defense value of an adjacent member."},
      {"config.xml", nullptr, "config", 4, "showtips", "-1"},
      {"codepage.xml", nullptr, "army", 1, "@notes", "Caf\xE9 \xE9\x80 \x80"},
      {"damaged_truncated.xml", "line 2, column 19: the value of the attribute \"name\"", "", 0, "",
       ""},
      {"damaged_binary.xml", "text before the root element", "", 0, "", ""},
      {"damaged_unclosed.xml", "the element <army> opened at line 1, column 1 is not closed", "", 0,
       "", ""},
      {"missing.xml", "missing.xml", "", 0, "", ""},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.File);
    const std::string Path = std::string(TAVROLAN_TEST_DATA) + "/core/xml/" + C.File;
    if (C.Error) {
      try {
        XmlParseFile(Path);
        // Reached only when nothing was thrown; without it, a broken sample that reads would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
      } catch (const EXmlError& E) {
        EXPECT_NE(std::string(E.what()).find(C.Error), std::string::npos) << E.what();
        // Errors from files must name the file as well, including the one for a file that does not
        // exist.
        EXPECT_NE(std::string(E.what()).find(C.File), std::string::npos) << E.what();
      }
      continue;
    }
    const auto Root = XmlParseFile(Path);
    EXPECT_EQ(Root->Name(), C.Root);
    // Has to stop the test on a mismatch, because back() on an empty child list below would be
    // undefined.
    ASSERT_EQ(Root->Children().size(), C.Children);
    if (C.Property.starts_with('@'))
      EXPECT_EQ(Root->GetAttribute(C.Property.substr(1)), C.Value);
    else
      EXPECT_EQ(Root->Children().back()->ReadProperty(C.Property), C.Value);
  }
}

// Files in the list layout are written back byte for byte as they were read.
TEST(XmlFiles, ListFilesRewriteUnchanged) {
  for (const char* File : {"army.xml", "inventory_empty.xml"}) {
    SCOPED_TRACE(File);
    const std::string Path = std::string(TAVROLAN_TEST_DATA) + "/core/xml/" + File;
    // The comparison covers line ends too: the writer emits CR LF, so a tool that converts the
    // sample files to LF makes this test fail. The samples also need sorted attributes and two
    // blanks of indentation per level.
    const std::string Bytes = ReadFileBytes(Path);
    EXPECT_EQ(XmlWrite(*XmlParse(Bytes)), Bytes);
  }
}

}  // namespace
