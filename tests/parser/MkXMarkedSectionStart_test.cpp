// Marked sections among the declarations of an SGML DTD: each ends with its MSC and MDC, its
// declarations are kept or skipped by its status, keywords may come from parameter entities,
// and the strongest of several statuses wins.
#include <gtest/gtest.h>

#include <string>

#include "parser/MkPrologErrors.h"
#include "tests/parser/DeclarationParseSupport.h"

namespace {

using namespace decltest;

class MarkedSectionSGML : public SGMLDeclParse {};

TEST_F(MarkedSectionSGML, DeclarationsInASectionAreKeptOrSkippedByItsStatus) {
  const struct {
    const char* sections;
    bool declared;  // whether E is declared
  } cases[] = {
      {"<![ INCLUDE [ <!ELEMENT e - O EMPTY> ]]>", true},
      {"<![ INCLUDE [<!ELEMENT e - O EMPTY>]]>", true},
      {"<![ IGNORE [ <!ELEMENT e - O EMPTY> ]]>", false},
      {"<![ IGNORE [ <<junk ]]>", false},
      {"<![ TEMP [ <!ELEMENT e - O EMPTY> ]]>", true},
      {"<![ INCLUDE IGNORE [ <!ELEMENT e - O EMPTY> ]]>", false},
      {"<![ %inc; [ <!ELEMENT e - O EMPTY> ]]>", true},
      {"<![ %ign; [ <!ELEMENT e - O EMPTY> ]]>", false},
      {"<![ %inc; [ <![ %inc; [ <!ELEMENT e - O EMPTY> ]]> ]]>", true},
      {"<![ %ign; [ <![ INCLUDE [ <!ELEMENT e - O EMPTY> ]]> <<junk ]]>", false},
      // Declarations go on after a section's end.
      {"<![ IGNORE [ x ]]><!ELEMENT e - O EMPTY>", true},
      {"<![ INCLUDE [ ]]>\n<![ IGNORE [ ]]>\n<!ELEMENT e - O EMPTY>", true},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("<!DOCTYPE d [<!ENTITY % inc 'INCLUDE'><!ENTITY % ign 'IGNORE'>") +
                             "<!ELEMENT d - O EMPTY>" + c.sections + "]><d>";
    EXPECT_TRUE(Run(text)) << c.sections << "\n" << shell.Reports();
    EXPECT_EQ(Errors(), "") << c.sections;
    EXPECT_EQ(ElementNamed(Model(), "E") != nullptr, c.declared) << c.sections;
  }
}

// An ignored section that the end of the input cuts off fails with its own error, where the
// section starts, not with a syntax fault at the end.
TEST_F(MarkedSectionSGML, AnIgnoredSectionWithoutItsEndFailsWithItsOwnError) {
  const char* const cases[] = {
      "<![ IGNORE [ never closed",
      "<![ IGNORE [ <![ IGNORE [ ]]> never closed",
      "<![ %ign; [\n never closed\n",
  };
  for (const char* section : cases) {
    const std::string text = std::string("<!DOCTYPE d [<!ENTITY % ign 'IGNORE'><!ELEMENT d - O EMPTY>\n") + section;
    EXPECT_FALSE(Run(text)) << section;
    EXPECT_EQ(Errors(), std::to_string(MkPrologError::kIgnoreUnterminated) + "@0\n") << section << "\n" << shell.Reports();
    EXPECT_NE(shell.Reports().find("Line : 2 Character : 1 "), std::string::npos) << section << "\n" << shell.Reports();
  }
}

}  // namespace
