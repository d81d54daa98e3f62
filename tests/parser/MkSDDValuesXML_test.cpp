// The standalone values of the XML declaration as a keyword set over the
// real words of the resource file.
#include <gtest/gtest.h>

#include "syntax/MkReservedWordsXML.h"
#include "parser/MkSDDValuesXML.h"
#include "tests/syntax/ProgramResources.h"
#include "kit/core/vsentinel.h"

TEST(MkSDDValuesXML, HoldsNoThenYesAndMatchesWholeWords) {
  syntaxtest::ProgramResources resources;
  MkReservedWordsXML words(nullptr);
  MkSDDValuesXML values;
  values.Init();
  EXPECT_EQ(values.GetKeywordCount(), 2);
  EXPECT_EQ(values.GetKeyword(1), 804);
  EXPECT_EQ(values.GetKeyword(2), 803);
  EXPECT_EQ(values.GetKeyword(3), kMkUnset);
  EXPECT_EQ(values.GetKeyword(25), kMkUnset);

  EXPECT_EQ(values.Match("yes"), 0) << "no words before the set-up";
  values.SetWords(&words, false);
  struct Case {
    const char* name;
    std::int16_t id;
  } cases[] = {{"yes", 803}, {"no", 804}, {"YES", 0}, {"yess", 0}, {"ye", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(values.Match(c.name), c.id) << c.name;
}

TEST(MkSDDValuesXML, FoldingCaseComparesUpperCaseText) {
  syntaxtest::ProgramResources resources;
  MkReservedWordsXML words(nullptr);
  MkSDDValuesXML values;
  values.Init();
  // The XML words are lower case, so a folding syntax never matches them:
  // folding belongs to SGML, whose words are upper case.
  values.SetWords(&words, true);
  EXPECT_EQ(values.Match("yes"), 0);
}
