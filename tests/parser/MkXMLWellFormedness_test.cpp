// XML read as XML 1.0 has it: well-formed forms that SGML's reading refused open with their
// trees, every character of mixed content and of attribute values kept; malformed forms that
// SGML lets pass fail at a fatal error that names the first fault with its line and column
// (counted from 1 within the line), and a failed parse leaves no tree behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "parser/MkContentErrors.h"
#include "parser/MkDeclErrors.h"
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
      {"<doc>\nx ]]> y</doc>", MkContentError::kSectionCloseInText, "Line : 2 Character : 3 "},
      {"<doc/><?xml version=\"1.0\"?>", MkContentError::kBadXMLDeclaration, "Line : 1 Character : "},
      {"<doc><?XmL x?></doc>", MkContentError::kReservedPITarget, "Line : 1 Character : "},
      {"<doc>\xEF\xBF\xBF</doc>", MkContentError::kForbiddenChar, "Line : 1 Character : 6 "},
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
      {"<!DOCTYPE doc [\n<!ENTITY e \"Snow&Man\">]><doc/>", MkContentError::kBareAmpersand, "Line : 2 Character : 17 "},
      // The encoding a byte order mark gives, or bytes without one, against the declared one.
      {"\xEF\xBB\xBF<?xml version='1.0' encoding='iso-8859-1'?><doc/>", MkContentError::kBadXMLDeclaration,
       "Line : 1 Character : "},
      {"<?xml version='1.0' encoding='UTF-16'?><doc/>", MkContentError::kBadXMLDeclaration, "Line : 1 Character : "},
      // A character XML never allows, named at its own place (columns count from 1).
      {"<doc>\n<!-- a\x01 --></doc>", MkParseError::kBadCommentChar, "Line : 2 Character : 7 "},
      {"<doc>\n<?pi a\x01?></doc>", MkParseError::kBadCommentChar, "Line : 2 Character : 7 "},
      {"<doc>\n<e\x01/></doc>", MkParseError::kUnassignedChar, "Line : 2 Character : 3 "},
      // A tag the end of the input cuts off: its close is missing just behind it.
      {"<doc>\n</doc", MkDeclError::kMissingPart, "Line : 2 Character : 6 "},
      {"<doc>x\n<b", MkDeclError::kMissingPart, "Line : 2 Character : 3 "},
      // A reference to an unparsed entity, in content or in an attribute value.
      {"<!DOCTYPE doc [<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"u\" NDATA n>]>\n<doc>&u;</doc>",
       MkContentError::kUnparsedEntityRef, "Line : 2 Character : 7 "},
      {"<!DOCTYPE doc [<!ATTLIST doc a CDATA #IMPLIED><!NOTATION n SYSTEM \"n\">"
       "<!ENTITY u SYSTEM \"u\" NDATA n>]>\n<doc a=\"&u;\"/>",
       MkContentError::kUnparsedEntityRef, "Line : 2 Character : "},
      // Attributes of a notation.
      {"<!DOCTYPE doc [<!NOTATION n SYSTEM \"n\">\n<!ATTLIST #NOTATION n a CDATA #IMPLIED>]><doc/>",
       MkContentError::kNotationAttributes, "Line : 2 Character : 11 "},
      // A parameter entity reference inside a declaration of the internal subset.
      {"<!DOCTYPE doc [<!ENTITY % p \"x\">\n<!ENTITY e \"%p;\">]><doc/>", MkContentError::kParamRefInDeclaration,
       "Line : 2 Character : 13 "},
      {"<!DOCTYPE doc [<!ENTITY % p \"ANY\">\n<!ELEMENT doc %p;>]><doc/>", MkContentError::kParamRefInDeclaration,
       "Line : 2 Character : 15 "},
      {"<!DOCTYPE doc [<!ENTITY % p \"x\">\n<!ENTITY % q \"%p;\">]><doc/>", MkContentError::kParamRefInDeclaration,
       "Line : 2 Character : 15 "},
      // An entity's text in an attribute value, read as the value's markup.
      {"<!DOCTYPE doc [<!ATTLIST doc a CDATA #IMPLIED><!ENTITY e \"x&#38;y\">]>\n<doc a=\"&e;\"/>",
       MkContentError::kBareAmpersand, "Line : 2 Character : "},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Run(c.text)) << c.text;
    EXPECT_EQ(FatalNumber(), c.number) << c.text << "\n" << shell.Reports();
    EXPECT_NE(shell.Reports().find(c.where), std::string::npos) << c.text << "\n" << shell.Reports();
    EXPECT_EQ(document->GetRootUnit(), nullptr) << c.text;
  }
}

// An internal entity referred to in mixed content stays its reference item; its text is still
// read as content where the reference stands, for its faults, and leaves nothing in the tree.
TEST_F(XMLParseTest, AnEntityKeptAsItsReferenceHasItsTextReadAsContent) {
  const std::string dtd = "<!DOCTYPE d [<!ELEMENT d (#PCDATA|b)*><!ELEMENT b (#PCDATA)>";
  ASSERT_TRUE(Run(dtd + "<!ENTITY e \"x<b>y&amp;</b><!--c--><![CDATA[<]]>\">]><d>a&e;c&e;</d>")) << shell.Reports();
  EXPECT_EQ(Tree(), "d{'a' &e; 'c' &e;}");
  // An entity whose text is read whole counts as read; one of plain text is not read at all.
  ASSERT_TRUE(Run(dtd + "<!ENTITY e \"t\"><!ENTITY f \"&e;<b>&e;</b>\">]><d>&f;&f;&e;</d>")) << shell.Reports();
  EXPECT_EQ(Tree(), "d{&f; &f; &e;}");
}

TEST_F(XMLParseTest, AnEntityTextThatIsNoContentOfItsOwnFailsAtItsFirstFault) {
  const std::string dtd = "<!DOCTYPE d [<!ELEMENT d (#PCDATA|b)*><!ELEMENT b (#PCDATA)><!ATTLIST b a CDATA #IMPLIED>\n";
  const struct {
    std::string entities;
    std::string content;
    std::int32_t number;
    const char* where;
  } cases[] = {
      // An element it opens and does not close; the end is where the text ends.
      {"<!ENTITY e \"x<b>y\">", "a&e;</b>", MkContentError::kEntityElementOpen, "File : ##### - Line : 3 Character : 8 "},
      // An element it did not open.
      {"<!ENTITY e \"x</d>\">", "&e;", MkContentError::kEntityClosesElement,
       "Internal Entity : e - Line : 1 Character : 4 "},
      // A tag it leaves open for the document to close.
      {"<!ENTITY e \"<b\">", "&e;></b>", MkParseError::kSyntaxFault, "Internal Entity : e - Line : 1 Character : "},
      {"<!ENTITY e \"<![CDATA[\">", "&e;]]>", MkContentError::kEntityEndsInMarkup, "Line : 3 Character : 7 "},
      // Its markup: an attribute value with a "<", a "&" that begins no reference, a comment
      // without its end, a misplaced XML declaration, "]]>".
      {"<!ENTITY e \"<b a='&#60;'/>\">", "&e;", MkContentError::kLessThanInValue,
       "Internal Entity : e - Line : 1 Character : "},
      {"<!ENTITY e \"&#38;\">", "&e;#38;", MkParseError::kSyntaxFault, "Internal Entity : e - Line : 1 Character : 2 "},
      {"<!ENTITY e \"&#60;!--\">", "&e;--></d>", MkParseError::kCommentUnterminated, "Internal Entity : e"},
      {"<!ENTITY e \"<?xml version='1.0'?>\">", "&e;", MkContentError::kBadXMLDeclaration,
       "Internal Entity : e - Line : 1 Character : 1 "},
      {"<!ENTITY e \"x\n]]>\">", "&e;", MkContentError::kSectionCloseInText, "Internal Entity : e - Line : 2 Character : 1 "},
      // Recursion, directly or through another entity; and in an entity whose text is read
      // into element content.
      {"<!ENTITY e \"&f;\"><!ENTITY f \"x&e;\">", "&e;", MkContentError::kRecursiveEntity,
       "Internal Entity : f - Line : 1 Character : 2 "},
      {"<!ENTITY e \"&e;\">", "&e;", MkContentError::kRecursiveEntity, "Internal Entity : e - Line : 1 Character : 1 "},
      // The fault of an entity named in the text of another.
      {"<!ENTITY e \"a&f;\"><!ENTITY f \"<b>\">", "&e;", MkContentError::kEntityElementOpen, "Internal Entity : e"},
  };
  for (const auto& c : cases) {
    const std::string text = dtd + c.entities + "]>\n<d>" + c.content + "</d>";
    EXPECT_FALSE(Run(text)) << text;
    EXPECT_EQ(FatalNumber(), c.number) << text << "\n" << shell.Reports();
    EXPECT_NE(shell.Reports().find(c.where), std::string::npos) << text << "\n" << shell.Reports();
    EXPECT_EQ(document->GetRootUnit(), nullptr) << text;
  }
  // Element content reads the text into the tree, under the same rules.
  const std::string elements = "<!DOCTYPE d [<!ELEMENT d (b)*><!ELEMENT b (#PCDATA)>";
  EXPECT_FALSE(Run(elements + "<!ENTITY e \"<b>\">]><d>&e;</b></d>"));
  EXPECT_EQ(FatalNumber(), MkContentError::kEntityElementOpen) << shell.Reports();
  EXPECT_FALSE(Run(elements + "<!ENTITY e \"<b/>&e;\">]><d>&e;</d>"));
  EXPECT_EQ(FatalNumber(), MkContentError::kRecursiveEntity) << shell.Reports();
}

// XML makes a notation that no declaration declares an error of validity, reported once the
// DTD is read; the document still opens.
TEST_F(XMLParseTest, AnUnparsedEntityOfAnUndeclaredNotationIsAnError) {
  ASSERT_TRUE(Run("<!DOCTYPE d [<!ELEMENT d EMPTY><!ENTITY u SYSTEM \"u\" NDATA n>\n]>\n<d/>")) << shell.Reports();
  MkSGMLErr* error = FirstError(MkSeverity::kError);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->GetNumber(), MkContentError::kUndeclaredNotation);
  EXPECT_NE(shell.Reports().find("The notation n is not declared"), std::string::npos) << shell.Reports();
  shell.log.reset();
  ASSERT_TRUE(Run("<!DOCTYPE d [<!ELEMENT d EMPTY><!ENTITY u SYSTEM \"u\" NDATA n><!NOTATION n SYSTEM \"n\">]><d/>"));
  EXPECT_EQ(FirstError(MkSeverity::kError), nullptr) << shell.Reports();
}

}  // namespace
