// The output walk: one small document written for every output code (the XML and HTML outputs
// also read back by xmllint), the line breaks before start tags, text and attribute values that
// never turn into markup, and the SGML text without line breaks.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "foundation/document/MkDataDZU.h"
#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkShorthand.h"
#include "foundation/ports/MkOutputCodes.h"
#include "syntax/MkOutputEscapes.h"
#include "foundation/ports/MkShellQueries.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/foundation/document/MkDocumentTestSupport.h"
#include "tests/foundation/document/MkUTF8OutputCases.h"
#include "tests/foundation/files/MkProgramRunSupport.h"
#include "tests/syntax/ProgramResources.h"

namespace {

namespace Code = MkOutputCode;

// The export manager's HTML map for the book: a tag for each element but book and fig.
class HtmlShell : public MkShellQueries {
 public:
  HtmlShell() { Install(this); }
  ~HtmlShell() override { Remove(this); }
  MkHandle* HTMLTagForNode(MkEddData* node, MkEddInfo*) override {
    auto found = tags.find(TextOf(node->GetName()));
    return found == tags.end() ? nullptr : new MkHandle(found->second);
  }
  std::map<std::string, std::string> tags{
      {"title", "H1"}, {"para", "P"}, {"em", "EM"}, {"note", "SPAN"}, {"code", "PRE"}};

 private:
  static std::string TextOf(MkHandle* name) { return name && name->GetText() ? *name->GetText() : ""; }
};

// book's document root, over a model with the XML syntax unless a test sets another.
class OutputTest : public ::testing::Test {
 protected:
  OutputTest() {
    doc.m.model->SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
    auto* container = new MkDataDZU(MkUnitKind::kDocumentRoot, doc.Book());
    container->AddTopUnit(doc.Sample());
    root.root = container;
  }
  MkDataDSU* Book() { return static_cast<MkDataDZU*>(root.root)->FindTopUnit(); }

  HtmlShell shell;
  BookDocument doc;
  UnitTree root;
};

constexpr const char* kXML =
    "\r\n<book>"
    "\r\n<title>Tom &amp; Jerry &lt;1&gt;</title>"
    "\r\n<para>a &lt; b &amp; c &gt; d<em>x</em> tail &amp;</para>"
    "\r\n<para><note>n</note>after</para>"
    "\r\n<fig alt = 'say \"hi\" &amp; &lt;go>'/>"
    "\r\n<code>if a&lt;b &amp;&amp; c</code></book>";

// SGML codes over the XML syntax: every attribute is written, EMPTY elements end with TAGC.
constexpr const char* kSGMLOverXML =
    "\r\n<book>"
    "\r\n<title>Tom &#38; Jerry &#60;1></title>"
    "\r\n<para>a &#60; b &#38; c > d<em>x</em> tail &amp;</para>"
    "\r\n<para><note>n</note>after</para>"
    "\r\n<fig alt = 'say \"hi\" &#38; <go>'>"
    "\r\n<code>if a<b && c</code></book>";

constexpr const char* kHTML =
    "<HTML><HEAD><TITLE>Tom &amp; Jerry &lt;1&gt;</TITLE></HEAD><BODY>"
    "\r\n<H1>Tom &amp; Jerry &lt;1&gt;</H1>"
    "\r\n<P>a &lt; b &amp; c &gt; d<EM>x</EM> tail &amp;</P>"
    "\r\n<P><SPAN>n</SPAN>after</P>"
    "\r\n<PRE>if a&lt;b &amp;&amp; c</PRE>"
    "</BODY></HTML>";

TEST_F(OutputTest, EveryOutputCodeWritesTheDocument) {
  struct Case {
    std::int32_t code;
    const char* output;
  };
  const Case cases[] = {
      {Code::kSGML, kSGMLOverXML},
      {Code::kSGMLAlt, kSGMLOverXML},
      {Code::kHTML, kHTML},
      // Plain text: the texts alone, each non-empty one on a line of its own.
      {Code::kText, "Tom & Jerry <1>\r\na < b & c > d\r\nx\r\n tail \r\n&amp;n\r\nafter\r\nif a<b && c\r\n"},
      // TeX: nothing of the tags; the texts as stored, the reference without its entity's text.
      {Code::kTeX, "Tom & Jerry <1>a < b & c > dx tail nafterif a<b && c"},
      {Code::kMathematica, "Tom & Jerry <1>a < b & c > dx tail &amp;nafterif a<b && c"},
      {Code::kXML, kXML},
      {Code::kXMLAlt, kXML},
  };
  for (const Case& c : cases) EXPECT_EQ(Generated(root.root, c.code), c.output) << c.code;
}

TEST_F(OutputTest, XMLAndHTMLOutputsAreWellFormed) {
  {
    // The check itself refuses what a raw text would produce.
    ProgramRunTempFile broken("<title>Tom & Jerry <1></title>");
    ProgramRun run = Xmllint({"--noout", broken.path.string()});
    if (!run.started) GTEST_SKIP() << "xmllint is not installed";
    ASSERT_NE(run.status, 0);
  }
  for (std::int32_t code : {Code::kXML, Code::kXMLAlt, Code::kHTML}) {
    ProgramRunTempFile file(Generated(root.root, code));
    ProgramRun run = Xmllint({"--noout", file.path.string()});
    if (!run.started) GTEST_SKIP() << "xmllint is not installed";
    EXPECT_EQ(run.status, 0) << code << ": " << run.err;
  }
}

TEST_F(OutputTest, XMLReadsBackWithTheTextsAndValuesOfTheDocument) {
  ProgramRunTempFile file(Generated(root.root, Code::kXML));
  struct Case {
    const char* path;
    const char* value;
  };
  const Case cases[] = {
      {"string(/book/title)", "Tom & Jerry <1>"},
      // Nothing is added to mixed content: the text reads back as it is.
      {"string(/book/para[1])", "a < b & c > dx tail &"},
      {"string(/book/fig/@alt)", "say \"hi\" & <go>"},
      {"string(/book/code)", "if a<b && c"},
  };
  for (const Case& c : cases) {
    ProgramRun run = Xmllint({"--xpath", c.path, file.path.string()});
    if (!run.started) GTEST_SKIP() << "xmllint is not installed";
    ASSERT_EQ(run.status, 0) << run.err;
    // xmllint ends its answer with a line feed.
    EXPECT_EQ(run.out, std::string(c.value) + "\n") << c.path;
  }
}

// XML and HTML files are read as UTF-8: a byte that is no part of UTF-8 goes out as a
// reference, in text and in values, and xmllint takes the file. SGML keeps the bytes.
TEST_F(OutputTest, BytesThatAreNoUTF8AreWrittenAsReferencesInXMLAndHTML) {
  MkDataDSU* title = Book()->FindChildUnitFor(doc.Title());
  MkDataDSU* fig = Book()->FindChildUnitFor(doc.Fig());
  ASSERT_TRUE(title && fig);
  for (const utf8cases::Case& c : utf8cases::kCases) {
    SetFirstText(title, c.bytes);
    BookDocument::SetAttribute(fig, BookDocument::kAltIndex, c.bytes);
    const std::string text = std::string("<title>") + c.written + "</title>";
    const std::string value = std::string("alt = \"") + c.written + "\"";
    for (std::int32_t code : {Code::kXML, Code::kXMLAlt}) {
      const std::string out = Generated(root.root, code);
      EXPECT_NE(out.find(text), std::string::npos) << c.what << " " << code << "\n" << out;
      EXPECT_NE(out.find(value), std::string::npos) << c.what << " " << code << "\n" << out;
    }
    const std::string html = Generated(root.root, Code::kHTML);
    EXPECT_NE(html.find(std::string("<TITLE>") + c.written + "</TITLE>"), std::string::npos) << c.what << html;
    EXPECT_NE(html.find(std::string("<H1>") + c.written + "</H1>"), std::string::npos) << c.what << html;
    for (std::int32_t code : {Code::kSGML, Code::kSGMLAlt}) {
      const std::string out = Generated(root.root, code);
      EXPECT_NE(out.find(std::string("<title>") + c.bytes + "</title>"), std::string::npos) << c.what << out;
      EXPECT_NE(out.find(std::string("alt = \"") + c.bytes + "\""), std::string::npos) << c.what << out;
    }
    // The tree's bytes stay as they were.
    EXPECT_EQ(*title->FirstTextData()->GetString(), c.bytes) << c.what;
    for (std::int32_t code : {Code::kXML, Code::kHTML}) {
      ProgramRunTempFile file(Generated(root.root, code));
      ProgramRun run = Xmllint({"--noout", file.path.string()});
      if (!run.started) GTEST_SKIP() << "xmllint is not installed";
      EXPECT_EQ(run.status, 0) << c.what << " " << code << ": " << run.err;
    }
  }
}

// What XML can hold neither as a character nor as a reference is refused, and the message
// names the innermost element that holds it; nothing of the XML is handed out. SGML writes
// the bytes as they are. A line end or tab in a value is a reference (a reader makes it a space).
TEST_F(OutputTest, XMLRefusesWhatItCanNotHoldNamingTheElement) {
  MkDataDSU* title = Book()->FindChildUnitFor(doc.Title());
  MkDataDSU* fig = Book()->FindChildUnitFor(doc.Fig());
  ASSERT_TRUE(title && fig);
  struct Case {
    const char* what;
    std::string text;     // the title's text
    const char* value;    // fig's alt
    const char* refused;  // the message, or null: written, and `written` stands in the XML
    const char* written;
  };
  const Case cases[] = {
      {"a NUL in text", std::string("a\0b", 3), "v",
       "The element \"title\" holds a control character (byte 0) that XML can not hold: the XML is not written",
       nullptr},
      {"an escape byte in text", "\x1b[0m", "v",
       "The element \"title\" holds a control character (byte 27) that XML can not hold: the XML is not written",
       nullptr},
      {"a unit separator in a value", "t", "x\x1fy",
       "The element \"fig\" holds a control character (byte 31) that XML can not hold: the XML is not written",
       nullptr},
      {"tab, line feed and carriage return in text", "a\tb\nc\rd", "v", nullptr, "<title>a\tb\nc&#13;d</title>"},
      {"tab, line feed and carriage return in a value", "t", "a\tb\nc\rd", nullptr,
       "alt = \"a&#9;b&#10;c&#13;d\""},
      {"DEL", "a\x7f", "v", nullptr, "<title>a\x7f</title>"},
  };
  for (const Case& c : cases) {
    SetFirstText(title, c.text);
    BookDocument::SetAttribute(fig, BookDocument::kAltIndex, c.value);
    for (std::int32_t code : {Code::kXML, Code::kXMLAlt}) {
      if (c.refused) {
        try {
          Generated(root.root, code);
          ADD_FAILURE() << c.what << ": written";
        } catch (const MkOutputEscapes::Unwritable& refused) {
          EXPECT_EQ(refused.Text(), c.refused) << c.what;
        }
        continue;
      }
      const std::string out = Generated(root.root, code);
      EXPECT_NE(out.find(c.written), std::string::npos) << c.what << "\n" << out;
      ProgramRunTempFile file(out);
      ProgramRun run = Xmllint({"--noout", file.path.string()});
      if (run.started) {
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
      }
    }
    const std::string sgml = Generated(root.root, Code::kSGML);
    EXPECT_NE(sgml.find(std::string("alt = \"") + c.value + "\""), std::string::npos) << c.what << sgml;
  }
}

// A name XML can not hold is refused before anything is written, naming it.
TEST_F(OutputTest, XMLRefusesANameThatIsNoXMLName) {
  struct Case {
    const char* element;    // title's new name, or null
    const char* attribute;  // alt's new name, or null
    const char* refused;
  };
  const Case cases[] = {
      {"1title", nullptr, "The element name \"1title\" is no XML name: the XML is not written"},
      {"ti tle", nullptr, "The element name \"ti tle\" is no XML name: the XML is not written"},
      {"t\xE9", nullptr, "The element name \"t\xE9\" is no XML name: the XML is not written"},
      {nullptr, "a=b",
       "The element \"fig\" holds the attribute name \"a=b\", which is no XML name: the XML is not written"},
  };
  MkElement* title = doc.m.model->FindOrAddElement(doc.Title()->GetName());
  MkAttListSet* set = doc.m.model->GetAttListSet();
  MkElement* fig = doc.m.model->FindOrAddElement(doc.Fig()->GetName());
  MkAttDefinition* alt = set->ListForElement(fig)->AttributeAt(2);
  ASSERT_TRUE(title && alt);
  for (const Case& c : cases) {
    title->SetName(MkMake<MkHandle>(c.element ? c.element : "title"));
    alt->SetName(MkMake<MkHandle>(c.attribute ? c.attribute : "alt"));
    try {
      Generated(root.root, Code::kXML);
      ADD_FAILURE() << c.refused << ": written";
    } catch (const MkOutputEscapes::Unwritable& refused) {
      EXPECT_EQ(refused.Text(), c.refused);
    }
    // SGML has its own names: it writes them.
    EXPECT_NO_THROW(Generated(root.root, Code::kSGML));
  }
  title->SetName(MkMake<MkHandle>("title"));
  alt->SetName(MkMake<MkHandle>("alt"));
}

// XML declares an entity before a reference to it: a reference to one the model does not hold
// (and no external subset may declare) is refused, naming its element; a declared one and the
// predefined ones are written.
TEST_F(OutputTest, XMLRefusesAReferenceToAnEntityDeclaredNowhere) {
  MkDataDSU* title = Book()->FindChildUnitFor(doc.Title());
  ASSERT_TRUE(title);
  doc.m.model->GetDocEntSet()->AddEntityToSet(
      1, MkAdopt(new MkShorthand(MkEntity::kKindGeneral, new MkHandle("co"), new MkHandle("ACME"), 0)));
  for (const char* name : {"co", "nowhere"}) {
    title->AppendUnit(
        title->NewRefItem(MkItemCode::kInternalRef, MkAdopt<MkSharedData, MkEnd::DeleteSelf>(doc.NewRef(name))));
    if (std::string(name) == "co") {
      EXPECT_NE(Generated(root.root, Code::kXML).find("&lt;1&gt;&co;</title>"), std::string::npos);
      continue;
    }
    try {
      Generated(root.root, Code::kXML);
      ADD_FAILURE() << "written";
    } catch (const MkOutputEscapes::Unwritable& refused) {
      EXPECT_EQ(refused.Text(),
                "The element \"title\" holds a reference to the entity \"nowhere\", which is declared nowhere: the "
                "XML is not written");
    }
    EXPECT_NE(Generated(root.root, Code::kSGML).find("&co;&nowhere;</title>"), std::string::npos);
  }
}

TEST_F(OutputTest, TheSGMLSyntaxLeavesOutDefaultsAndKeepsCDATALiteral) {
  syntaxtest::ProgramResources resources;
  doc.m.model->SetDocSyntax(MkMake<MkDocSyntaxSGML>(0));
  // An implied id the tag left out has no value: minimised tags leave it out.
  MkDataDSU* fig = Book()->FindChildUnitFor(doc.Fig());
  ASSERT_TRUE(fig);
  fig->FindAttribute(BookDocument::kIdIndex)->SetValue(MkMake<MkHandle>(nullptr), MkAttInst::kStateDefaulted);
  std::string out = Generated(root.root, Code::kSGML);
  EXPECT_NE(out.find("\r\n<fig alt = 'say \"hi\" &#38; <go>'>"), std::string::npos) << out;
  // No reference is recognised in CDATA content: written as a reference it would change.
  EXPECT_NE(out.find("<code>if a<b && c</code>"), std::string::npos) << out;
  EXPECT_NE(out.find("<title>Tom &#38; Jerry &#60;1></title>"), std::string::npos) << out;
}

TEST_F(OutputTest, SGMLTextHasNoLineBreaks) {
  EXPECT_EQ(WrittenText(root.root),
            "<book><title>Tom &#38; Jerry &#60;1></title>"
            "<para>a &#60; b &#38; c > d<em>x</em> tail &amp;</para>"
            "<para><note>n</note>after</para>"
            "<fig alt = 'say \"hi\" &#38; <go>'>"
            "<code>if a<b && c</code></book>");
}

// Without a start text a unit writes no line break, but in HTML an element with text that gets
// no tag begins its line: its text must not run on from its sibling's.
TEST_F(OutputTest, AUnitWithoutStartTextWritesNoLineBreakUnlessItsHTMLTextWouldRunOn) {
  shell.tags.erase("title");
  shell.tags.erase("para");
  EXPECT_EQ(Generated(vcast<MkDataDSU>(Book()->ChildAt(1)), Code::kXML).rfind("\r\n<title>", 0), 0u);
  EXPECT_EQ(Generated(vcast<MkDataDSU>(Book()->ChildAt(4)), Code::kHTML), "") << "fig: no tag and no text";
  EXPECT_EQ(Generated(Book(), Code::kHTML),
            "\r\nTom &amp; Jerry &lt;1&gt;"
            "\r\na &lt; b &amp; c &gt; d<EM>x</EM> tail &amp;"
            "\r\n<SPAN>n</SPAN>after"
            "\r\n<PRE>if a&lt;b &amp;&amp; c</PRE>");
}

// An XML document's texts keep the line ends of its file, of any kind: plain text writes each as
// CR LF, the line end it ends every text with.
TEST_F(OutputTest, PlainTextHasOneKindOfLineEndThroughout) {
  MkDataDSU* code = vcast<MkDataDSU>(Book()->ChildAt(Book()->ChildCount()));
  ASSERT_TRUE(code);
  AppendTextItem(code, "\nunix\nmac\rdos\r\n\n");
  const std::string out = Generated(code, Code::kText);
  EXPECT_EQ(out, "if a<b && c\r\n\r\nunix\r\nmac\r\ndos\r\n\r\n\r\n");
}

}  // namespace
