// Parameter entity names in the declarations of an SGML document, held to the reference
// syntax's name length less the length of the reference's opener.
#include <gtest/gtest.h>

#include <string>

#include "parser/MkParseMgrSGML.h"
#include "parser/MkPrologErrors.h"
#include "tests/parser/LanguageParseSupport.h"

namespace {

using namespace parsetest;

class SGMLProlog : public LanguageParse<MkParseMgrSGML, MkParseMgr::kSGML> {};

TEST_F(SGMLProlog, AParameterEntityNameIsHeldToTheNameLengthLessTheOpener) {
  const struct {
    const char* name;
    bool refused;
  } cases[] = {{"abcdefg", false}, {"abcdefgh", true}};
  for (const auto& c : cases) {
    script.ExpectMessage(MkParseMgrML::kNoContentText);
    Run(std::string("<!DOCTYPE a [<!ENTITY % ") + c.name + " \"x\"><!ELEMENT a - - ANY>]>\n<a>text</a>\n");
    const std::string reports = shell.Reports();
    EXPECT_EQ(reports.find("The parameter entity name is longer than the limit of 7 characters") != std::string::npos,
              c.refused)
        << c.name << "\n" << reports;
  }
}

}  // namespace
