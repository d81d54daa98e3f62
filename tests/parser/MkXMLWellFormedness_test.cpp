// XML read as XML 1.0 has it: well-formed forms that SGML's reading refused open with their
// trees, every character of mixed content and of attribute values kept; malformed forms that
// SGML lets pass fail at a fatal error that names the first fault with its line and column
// (counted from 0 within the line), and a failed parse leaves no tree behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLErr.h"
#include "tests/parser/XMLParseSupport.h"

namespace {

using xmltest::XMLParseTest;

constexpr const char* kDoc = "<!DOCTYPE doc [\n<!ELEMENT doc ANY>\n";

TEST_F(XMLParseTest, WellFormedFormsOpenWithTheirTrees) {
  const struct {
    std::string text;
    const char* tree;
  } cases[] = {
      // A processing instruction with no data.
      {"<doc><?pi?></doc>", "doc{''}"},
      // An element declared EMPTY written as a start and an end tag.
      {"<!DOCTYPE doc [<!ELEMENT doc (br)><!ELEMENT br EMPTY>]><doc><br></br></doc>", "doc{br{#2013}}"},
      // Character references with leading zeros.
      {"<doc>&#0000065;&#x0000042;</doc>", "doc{'AB'}"},
      // A public identifier with the characters XML adds to SGML's.
      {"<!DOCTYPE doc [<!NOTATION n PUBLIC \"a;!*#@$_%b\">]><doc/>", "doc{#2013}"},
      // Content models and ATTLISTs with white space where XML allows it; two ATTLISTs for one
      // element; one with no definitions.
      {"<!DOCTYPE doc [<!ELEMENT doc ( a | b )* ><!ELEMENT a EMPTY><!ELEMENT b EMPTY>"
       "<!ATTLIST doc x CDATA #IMPLIED ><!ATTLIST doc y CDATA #IMPLIED><!ATTLIST doc>]>"
       "<doc x=\"1\" y=\"2\"><a/><b/></doc>",
       "doc[x=1 y=2]{(a{#2013}) (b{#2013})}"},
      // A name of characters above ASCII.
      {"<d\xC3\xA9j\xC3\xA0 \xC3\xA9t\xC3\xA9=\"v\">t</d\xC3\xA9j\xC3\xA0>", "d\xC3\xA9j\xC3\xA0[\xC3\xA9t\xC3\xA9=v]{'t'}"},
      // Mixed content keeps every character, the line break between elements too.
      {std::string(kDoc) + "<!ELEMENT p (#PCDATA)>]>\n<doc>\n<p>a</p>\n<p>b</p>\n</doc>",
       "doc{'\n' (p{'a'}) '\n' (p{'b'}) '\n'}"},
      // "&#13;" is a carriage return that stays.
      {"<doc>&#13;x<b/>y&#13;</doc>", "doc{'\rx' (b{#2013}) 'y\r'}"},
      // Character references in an attribute value are the characters, white space too.
      {"<doc a=\"&#9;x&#10;y&#13;z&#32;\"/>", "doc[a=\tx\ny\rz ]{#2013}"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(c.text)) << c.text << " " << raised << " " << shell.Reports();
    EXPECT_EQ(FirstError(MkSeverity::kError), nullptr) << c.text << "\n" << shell.Reports();
    EXPECT_EQ(Tree(), c.tree) << c.text;
  }
}

// An internal entity with elements, referred to in element content, is read in the
// reference's place: its elements are the element's children.
TEST_F(XMLParseTest, AnEntityWithElementsInElementContentIsReadInItsPlace) {
  ASSERT_TRUE(Run("<!DOCTYPE doc [<!ELEMENT doc (a, b)><!ELEMENT a EMPTY><!ELEMENT b (#PCDATA)>"
                  "<!ENTITY e \"<a/><b>t</b>\">]><doc>&e;</doc>"))
      << shell.Reports();
  EXPECT_EQ(Tree(), "doc{a{#2013} b{'t'}}");
}

// A UTF-16 document with its byte order mark reads as the same document in UTF-8.
TEST_F(XMLParseTest, AUTF16DocumentWithItsMarkReadsAsUTF8) {
  const std::string utf8 = "<doc a=\"\xC3\xA9\">\xE2\x82\xAC</doc>";
  for (bool little : {true, false}) {
    std::string text = little ? "\xFF\xFE" : "\xFE\xFF";
    const char16_t units[] = u"<doc a=\"\u00E9\">\u20AC</doc>";
    for (char16_t u : units) {
      if (!u) break;
      const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
      text += little ? std::string{low, high} : std::string{high, low};
    }
    ASSERT_TRUE(Run(text)) << little << " " << shell.Reports();
    EXPECT_EQ(Tree(), "doc[a=\xC3\xA9]{'\xE2\x82\xAC'}") << little;
  }
  ASSERT_TRUE(Run(utf8));
}

TEST_F(XMLParseTest, MalformedFormsFailAtTheFirstFaultWithItsLineAndColumn) {
  const struct {
    std::string text;
    std::int32_t number;
    const char* where;
  } cases[] = {
      {"<doc><!-- a -- b --></doc>", MkContentError::kDoubleHyphenInComment, "Line : 1 Character : "},
      {"<doc>\nx ]]> y</doc>", MkContentError::kSectionCloseInText, "Line : 2 Character : 2 "},
      {"<doc/><?xml version=\"1.0\"?>", MkContentError::kBadXMLDeclaration, "Line : 1 Character : "},
      {"<doc><?XmL x?></doc>", MkContentError::kReservedPITarget, "Line : 1 Character : "},
      {"<doc>\xEF\xBF\xBF</doc>", MkContentError::kForbiddenChar, "Line : 1 Character : 5 "},
      {"<doc \xCC\x80x=\"1\"/>", MkContentError::kBadNameChar, "Line : 1 Character : "},
      {"<!DOCTYPE doc [<!ELEMENT doc ANY><!ATTLIST doc a NOTATION (n,m) #IMPLIED>]><doc/>",
       MkContentError::kNameGroupConnector, "Line : 1 Character : "},
      {"<doc><![INCLUDE[x]]></doc>", MkContentError::kBadMarkedSection, "Line : 1 Character : "},
      {"<!DOCTYPE doc [<!ATTLIST doc a CDATA #IMPLIED b CDATA #IMPLIED>]>\n<doc a=\"1\"b=\"2\"/>",
       MkContentError::kBlankMissing, "Line : 2 Character : "},
      {"<!DOCTYPE doc [\n<!ENTITY e PUBLIC \"p\">]><doc/>", MkContentError::kNoSystemId, "Line : 2 Character : "},
      {"<!DOCTYPE doc [<!NOTATION n SYSTEM \"n\">\n<!ENTITY % e SYSTEM \"e\" NDATA n>]><doc/>",
       MkContentError::kUnparsedParameterEntity, "Line : 2 Character : "},
      {"<!DOCTYPE doc [\n<!ELEMENT doc (a|#PCDATA)*><!ELEMENT a EMPTY>]><doc/>", MkContentError::kBadMixedContent,
       "Line : 2 Character : "},
      {"<!DOCTYPE doc [<!ELEMENT doc (#PCDATA)>]>\n<doc>&undefined;</doc>", MkContentError::kUndefinedEntity,
       "Line : 2 Character : "},
      {"<!DOCTYPE doc [\n<!ENTITY e \"Snow&Man\">]><doc/>", MkContentError::kBareAmpersand, "Line : 2 Character : 16 "},
      // The encoding a byte order mark gives, or bytes without one, against the declared one.
      {"\xEF\xBB\xBF<?xml version='1.0' encoding='iso-8859-1'?><doc/>", MkContentError::kBadXMLDeclaration,
       "Line : 1 Character : "},
      {"<?xml version='1.0' encoding='UTF-16'?><doc/>", MkContentError::kBadXMLDeclaration, "Line : 1 Character : "},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Run(c.text)) << c.text;
    EXPECT_EQ(FatalNumber(), c.number) << c.text << "\n" << shell.Reports();
    EXPECT_NE(shell.Reports().find(c.where), std::string::npos) << c.text << "\n" << shell.Reports();
    EXPECT_EQ(document->GetRootUnit(), nullptr) << c.text;
  }
}

}  // namespace
