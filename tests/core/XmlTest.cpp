#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/FileUtils.h"
#include "core/XmlDom.h"

using namespace std::string_literals;

namespace {

std::string ErrorOf(std::string_view text, size_t cap = XmlMaxDocumentSize) {
  try {
    bool contentAfterRoot = false;
    XmlParse(text, contentAfterRoot, cap);
  } catch (const EXmlError& e) {
    return e.what();
  }
  return "(no error)";
}

std::string Repeat(std::string_view piece, size_t n) {
  std::string s;
  s.reserve(piece.size() * n);
  for (size_t i = 0; i < n; ++i) s += piece;
  return s;
}

// The values a document carries, for comparing a document with its read-back copy.
void ExpectSameValues(const TXmlElement& a, const TXmlElement& b) {
  SCOPED_TRACE("element <" + std::string(a.Name()) + ">");
  EXPECT_EQ(a.Name(), b.Name());
  EXPECT_EQ(a.Text(), b.Text());
  ASSERT_EQ(a.Attributes().size(), b.Attributes().size());
  for (const TXmlAttribute& attr : a.Attributes()) EXPECT_EQ(b.GetAttribute(attr.Name), attr.Value);
  ASSERT_EQ(a.Children().size(), b.Children().size());
  for (size_t i = 0; i < a.Children().size(); ++i)
    ExpectSameValues(*a.Children()[i], *b.Children()[i]);
}

TEST(XmlReader, ElementText) {
  struct Case {
    const char* what;
    std::string xml;
    std::string text;  // of the root
  };
  const Case cases[] = {
      {"line breaks and tabs become spaces, ends trimmed", "<a>\r\n\t x\r\ny\t </a>", "x  y"},
      {"named entities", "<a>&lt;&gt;&apos;&quot;&amp;&quote;</a>", "<>'\"&\""},
      {"&crlf; is a CR LF pair", "<a>one&crlf;two</a>", "one\r\ntwo"},
      {"decimal and hexadecimal references", "<a>&#65;&#x42;&#X63;&#0067;</a>", "ABcC"},
      {"references up to 255 are single bytes", "<a>&#233;&#xFF;</a>", "\xE9\xFF"},
      {"references above 255 are UTF-8", "<a>&#8364;&#x1F600;</a>", "\xE2\x82\xAC\xF0\x9F\x98\x80"},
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(XmlParse(c.xml)->Text(), c.text);
  }
}

TEST(XmlReader, AttributeValues) {
  struct Case {
    const char* what;
    std::string xml;
    std::string value;  // of the root's attribute v
  };
  const Case cases[] = {
      {"double quotes", "<a v=\"x y\"/>", "x y"},
      {"single quotes hold double quotes", "<a v='say \"hi\"'/>", "say \"hi\""},
      {"blanks around the equals sign", "<a\r\n  v \t=\r\n 'x'\r\n/>", "x"},
      {"line breaks and tabs are kept", "<a v=\"one\r\ntwo\nthree\tfour\"/>",
       "one\r\ntwo\nthree\tfour"},
      {"entities are decoded", "<a v=\"&crlf;&lt;&gt;&apos;&quot;&quote;&amp;&#65;&x;\"/>",
       "\r\n<>'\"\"&A&x;"},
      {"an empty value", "<a v=\"\"/>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto root = XmlParse(c.xml);
    ASSERT_TRUE(root->HasAttribute("v"));
    EXPECT_EQ(root->GetAttribute("v"), c.value);
  }
}

TEST(XmlReader, KeepsStructureAndOrder) {
  const auto root = XmlParse(
      "<data ver=\"318\" b='2'>\r\n"
      "  <fig num=\"I001\"><stats hits=\"1\"/><stats hits=\"2\"/></fig>\r\n"
      "  <note>n</note>\r\n"
      "</data>");
  EXPECT_EQ(root->Name(), "data");
  ASSERT_EQ(root->Attributes().size(), 2u);
  EXPECT_EQ(root->Attributes()[0].Name, "ver");  // document order, not sorted
  EXPECT_EQ(root->Attributes()[1].Name, "b");
  EXPECT_EQ(root->Text(), "");
  ASSERT_EQ(root->Children().size(), 2u);
  const TXmlElement& fig = *root->Children()[0];
  ASSERT_EQ(fig.Children().size(), 2u);
  EXPECT_EQ(fig.Children()[1]->GetAttribute("hits"), "2");
  EXPECT_EQ(root->Children()[1]->Text(), "n");
}

TEST(XmlReader, BadInputNamesWhatAndWhere) {
  struct Case {
    std::string xml;
    std::string message;  // a part of the error message
  };
  const Case cases[] = {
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_NE(ErrorOf(c.xml).find(c.message), std::string::npos) << ErrorOf(c.xml);
  }
}

TEST(XmlReader, NestingDepthIsCapped) {
  const auto nested = [](size_t n) { return Repeat("<a>", n) + "x" + Repeat("</a>", n); };
  const auto root = XmlParse(nested(1000));
  const TXmlElement* e = root.get();
  while (!e->Children().empty()) e = e->Children()[0];
  EXPECT_EQ(e->Text(), "x");
  EXPECT_NE(ErrorOf(nested(1001)).find("line 1, column 3001: elements are nested deeper than 1000"),
            std::string::npos);
  // A long run of start tags stops at the cap instead of exhausting the stack or memory.
  EXPECT_NE(ErrorOf(Repeat("<a>", 5'000'000)).find("nested deeper"), std::string::npos);
}

TEST(XmlReader, HugeInputIsRefused) {
  // A big collection is no absurd input: a document past the old 32 MiB cap reads.
  const std::string big = "<a>" + std::string((size_t{40} << 20), ' ') + "x</a>";
  EXPECT_EQ(XmlParse(big)->Text(), "x");
  EXPECT_GE(XmlMaxDocumentSize, size_t{1} << 30);

  // Above the cap (a small one here, to spare the memory) the reader refuses.
  std::string huge = "<a>" + std::string(1000, ' ') + "</a>";
  EXPECT_NE(
      ErrorOf(huge, 1000).find("the document is too large (1007 bytes; at most 1000 are read)"),
      std::string::npos);
  // What stands after the first zero byte does not count.
  huge[3] = '\0';
  EXPECT_EQ(ErrorOf(huge, 1000).find("too large"), std::string::npos);
}

// Every cut and every damaged byte of a real document either reads or raises
// EXmlError: no crash, no hang (the sanitizer run checks the memory accesses).
TEST(XmlReader, DamagedDocumentsNeverCrash) {
  const std::string doc =
      "<?xml version=\"1.0\"?><!DOCTYPE h [<!ENTITY x \"y\">]>\r\n"
      "<heroclix ver=\"318\">\r\n"
      "  <fig num=\"I001\" name='A &amp; B&#233;&crlf;'><!-- c -->\r\n"
      "    <tip>Keep &quote;it&quote;<![CDATA[ <raw> ]]> back</tip>\r\n"
      "    <stats hits=\"1\" speed=\"8\"/>\r\n"
      "  </fig>\r\n"
      "</mechwarrior>\r\n";
  ASSERT_NO_THROW(XmlParse(doc));
  for (size_t cut = 0; cut + 2 < doc.size(); ++cut) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(XmlParse(doc.substr(0, cut)), EXmlError);  // the root is never closed
  }
  uint32_t seed = 318;
  const char damage[] = {'<', '>', '/', '"', '\'', '&', ';', '!', '?', '-', '[', ']', '\0', '\xFF'};
  for (int round = 0; round < 3000; ++round) {
    std::string bad = doc;
    for (int k = 0; k < 3; ++k) {
      seed = seed * 1103515245u + 12345u;
      bad[(seed >> 8) % bad.size()] = damage[(seed >> 20) % sizeof damage];
    }
    try {
      XmlParse(bad);
    } catch (const EXmlError&) {
    }
  }
}

TEST(XmlWriter, ExactBytes) {
  struct Case {
    const char* what;
    std::function<void(TXmlElement&)> build;  // fills the root
    std::string bytes;
  };
  const Case cases[] = {
      {"an empty list is one line", [](TXmlElement&) {}, "<army/>\r\n"},
      {"attributes sorted by name, children indented by two spaces",
       [](TXmlElement& r) {
         r.SetAttribute("pointlimit", "200");
         r.SetAttribute("notes", "Hold");
         for (const char* id : {"I001", "H017"}) {
           TXmlElement& f = r.AddChild("figure");
           f.SetAttribute("id", id);
           f.SetAttribute("count", "2");
         }
       },
       "<army notes=\"Hold\" pointlimit=\"200\">\r\n"
       "  <figure count=\"2\" id=\"I001\"/>\r\n"
       "  <figure count=\"2\" id=\"H017\"/>\r\n"
       "</army>\r\n"},
      {"byte order of names: capitals first, prefixes first",
       [](TXmlElement& r) {
         for (const char* n : {"ab", "a1", "a", "B", "_"}) r.SetAttribute(n, "");
       },
       "<army B=\"\" _=\"\" a=\"\" a1=\"\" ab=\"\"/>\r\n"},
      {"escapes in values",
       [](TXmlElement& r) { r.SetAttribute("notes", "a\r\nb & <c> 'd' \"e\" \xE9 \n \r x"); },
       "<army notes=\"a&crlf;b &amp; &lt;c&gt; &apos;d&apos; &quot;e&quot; \xE9 \n \r x\"/>\r\n"},
      {"text on one line, escaped the same way",
       [](TXmlElement& r) {
         r.AddChild("tip").SetText("Wait & \"see\"\r\n<now>");
         r.AddChild("empty");
       },
       "<army>\r\n"
       "  <tip>Wait &amp; &quot;see&quot;&crlf;&lt;now&gt;</tip>\r\n"
       "  <empty/>\r\n"
       "</army>\r\n"},
      {"deeper levels",
       [](TXmlElement& r) {
         TXmlElement& a = r.AddChild("a");
         a.AddChild("b").AddChild("c").SetAttribute("k", "v");
         a.AddChild("d").SetText("t");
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
       [](TXmlElement& r) {
         r.SetText("intro");
         r.AddChild("b");
       },
       "<army>intro\r\n  <b/>\r\n</army>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TXmlElement root("army");
    c.build(root);
    EXPECT_EQ(XmlWrite(root), c.bytes);
  }
  EXPECT_EQ(XmlEscape("&\r\n<>'\"\r"), "&amp;&crlf;&lt;&gt;&apos;&quot;\r");
}

TEST(XmlRoundTrip, WrittenDocumentsReadBackToTheSameValues) {
  TXmlElement root("army");
  root.SetAttribute("notes", "First line\r\nsecond & \"third\" <x> 'y' &crlf; \xE9\n\tz");
  root.SetAttribute("pointlimit", "200");
  root.SetAttribute("empty", "");
  TXmlElement& fig = root.AddChild("fig");
  fig.SetAttribute("num", "I001");
  fig.AddChild("tip").SetText("Wait & see\r\nthen <strike> \"hard\" &amp; fast");
  TXmlElement& flavor = fig.AddChild("flavor");
  flavor.AddChild("line").SetText("one");
  flavor.AddChild("line");
  TXmlElement& mixed = root.AddChild("mixed");
  mixed.SetText("text & more");
  mixed.AddChild("child").SetAttribute("a", "1");
  // Attributes out of order: the writer sorts them, values must not move.
  TXmlElement& unsorted = root.AddChild("stats");
  unsorted.SetAttribute("speed", "8");
  unsorted.SetAttribute("attack", "9");

  const std::string text = XmlWrite(root);
  const auto back = XmlParse(text);
  ExpectSameValues(root, *back);
  EXPECT_EQ(XmlWrite(*back), text);  // reading and writing again changes nothing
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
    EXPECT_EQ(XmlWrite(*Second), Written);
  }

  // Every short text of blanks, line breaks and a letter, set as a text and as
  // a value, reads back as set; only the spaces at the ends of a text go.
  const std::string Alphabet = " \t\r\na";
  std::vector<std::string> Texts = {""};
  for (size_t From = 0; Texts.back().size() < 4; ++From)
    for (char C : Alphabet) Texts.push_back(Texts[From] + C);
  for (const std::string& Text : Texts) {
    SCOPED_TRACE(::testing::PrintToString(Text));
    TXmlElement Root("y");
    Root.SetAttribute("v", Text);
    Root.AddChild("t").SetText(Text);
    const auto Back = XmlParse(XmlWrite(Root));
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
  TXmlElement e("fig");
  e.SetAttribute("num", "I001");
  e.SetAttribute("tip", "from attribute");
  e.SetAttribute("num", "I002");  // replaces, keeps one
  EXPECT_EQ(e.Attributes().size(), 2u);
  EXPECT_EQ(e.GetAttribute("num"), "I002");
  EXPECT_EQ(e.FindAttribute("none"), nullptr);
  EXPECT_EQ(e.GetAttribute("none"), "");
  e.RemoveAttribute("num");
  EXPECT_FALSE(e.HasAttribute("num"));

  // A child element of the name wins over the attribute, even with empty text.
  EXPECT_EQ(e.ReadProperty("tip"), "from attribute");
  TXmlElement& tip = e.AddChild("tip");
  EXPECT_EQ(e.ReadProperty("tip"), "");
  tip.SetText("from child");
  e.AddChild("tip").SetText("second child");
  EXPECT_EQ(e.ReadProperty("tip"), "from child");
  EXPECT_EQ(e.ReadProperty("absent"), "");
  EXPECT_EQ(e.FindChild("tip"), &tip);
  e.RemoveChild(&tip);
  EXPECT_EQ(e.ReadProperty("tip"), "second child");
  EXPECT_EQ(e.FindChild("absent"), nullptr);
}

// A read document's strings are views into its copy of the text: changing one
// must neither spill into its neighbours nor lose what the change reads from.
TEST(XmlElement, ChangesToAReadDocument) {
  const auto Root = XmlParse("<a x=\"12345\" y='abc' z=\"&amp;\">text<b/></a>");
  Root->SetAttribute("x", "9");
  Root->SetAttribute("y", "a longer value");
  Root->SetAttribute("w", "new");
  Root->SetText("longer text than before");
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
    const char* file;
    const char* error;     // part of the message, or null when the file reads
    const char* root;      // root name
    size_t children;       // of the root
    std::string property;  // of the root's last child, as ReadProperty reads it ...
    std::string value;     // ... or of the root itself when property starts with '@'
  };
  const Case cases[] = {
      {"army.xml", nullptr, "army", 2, "@notes", "Hold the bridge\r\nthen \"rush\" & win"},
      {"inventory_empty.xml", nullptr, "army", 0, "@pointlimit", ""},
      {"trade_old.xml", nullptr, "trades", 2, "id", "001"},
      {"figures.xml", nullptr, "heroclix", 2, "mount", "supersuperhero"},
      {"descriptor.xml", nullptr, "data", 2, "faction",
       // the line break (two spaces) and the next line's indentation (six)
       "Members may   use the highest        defense value of an adjacent member."},
      {"config.xml", nullptr, "config", 4, "showtips", "-1"},
      {"codepage.xml", nullptr, "army", 1, "@notes", "Caf\xE9 \xE9\xE2\x82\xAC \x80"},
      {"damaged_truncated.xml", "line 2, column 19: the value of the attribute \"name\"", "", 0, "",
       ""},
      {"damaged_binary.xml", "text before the root element", "", 0, "", ""},
      {"damaged_unclosed.xml", "the element <army> opened at line 1, column 1 is not closed", "", 0,
       "", ""},
      {"missing.xml", "missing.xml", "", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = std::string(TAVROLAN_TEST_DATA) + "/core/xml/" + c.file;
    if (c.error) {
      try {
        XmlParseFile(path);
        ADD_FAILURE() << "no error";
      } catch (const EXmlError& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      }
      continue;
    }
    const auto root = XmlParseFile(path);
    EXPECT_EQ(root->Name(), c.root);
    ASSERT_EQ(root->Children().size(), c.children);
    if (c.property.starts_with('@'))
      EXPECT_EQ(root->GetAttribute(c.property.substr(1)), c.value);
    else
      EXPECT_EQ(root->Children().back()->ReadProperty(c.property), c.value);
  }
}

// Files in the list layout are written back byte for byte as they were read.
TEST(XmlFiles, ListFilesRewriteUnchanged) {
  for (const char* file : {"army.xml", "inventory_empty.xml"}) {
    SCOPED_TRACE(file);
    const std::string path = std::string(TAVROLAN_TEST_DATA) + "/core/xml/" + file;
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(XmlWrite(*XmlParse(bytes)), bytes);
  }
}

}  // namespace
