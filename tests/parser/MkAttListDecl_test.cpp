// Attribute-list declarations read into the attribute lists of the DTD model: declared values,
// allowed values, default kinds and the default values their declared values accept, the
// comments beside the definitions, and the lists of elements declared twice.
#include <gtest/gtest.h>

#include <string>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "tests/parser/DeclarationParseSupport.h"

namespace {

using namespace decltest;

// "name declared kind value (allowed|values)" for each attribute of the element's list.
std::string DescribeAttributes(MkEddInfo* model, const std::string& element) {
  MkAttListSet* set = model ? model->GetAttListSet() : nullptr;
  // The set is asked by element object, so the name is looked up in the model first. A missing
  // model, set or list comes out as "no list", which no described attribute can match.
  MkAttList* list = set ? set->ListForElement(ElementNamed(model, element)) : nullptr;
  if (!list) return "no list";
  std::string out;
  // Attributes and allowed values count from 1. An attribute "a (x|y) 'x'" becomes "a 516 607 'x'
  // (x|y)".
  for (std::int32_t i = 1; i <= list->CountAttributes(); ++i) {
    MkAttDefinition* att = list->AttributeAt(i);
    if (i > 1) out += "; ";
    out += NameOf(att->GetName()) + " " + std::to_string(att->GetDeclaredValue()) + " " +
           std::to_string(att->GetDefaultKind()) + " '" + NameOf(att->GetDefaultValue()) + "'";
    // Only an attribute that has a list of allowed values gets the bracketed part, so its absence
    // is compared too.
    if (MkIList* allowed = att->GetAllowedValues()) {
      out += " (";
      for (std::int32_t k = 1; k <= allowed->Count(); ++k)
        out += (k > 1 ? "|" : "") + (allowed->NameAt(k) ? *allowed->NameAt(k) : std::string());
      out += ")";
    }
  }
  return out;
}

class AttListXML : public XMLDeclParse {
 protected:
  // Works after a failed parse as well, since Model() falls back to the parse's own definitions
  // when the document has no model.
  std::string Attributes(const std::string& element) { return DescribeAttributes(Model(), element); }
};
class AttListSGML : public SGMLDeclParse {
 protected:
  std::string Attributes(const std::string& element) { return DescribeAttributes(Model(), element); }
};

// The declared value decides how a default is kept: the CDATA value ' v  w ' keeps its spaces,
// while the NMTOKENS value ' p   q ' becomes 'p q'. Attributes without a written default still
// hold a text that depends on their type, such as 'id' for ID and a single space for CDATA.
TEST_F(AttListXML, DefinitionsTakeTheirDeclaredValuesAndDefaults) {
  const struct {
    const char* definition;
    const char* described;
  } cases[] = {
      {"a (x|y) 'x'", "a 516 607 'x' (x|y)"},
      {"a CDATA #FIXED ' v  w '", "a 501 602 ' v  w '"},
      {"a CDATA #IMPLIED", "a 501 606 ' '"},
      {"a CDATA #REQUIRED", "a 501 603 ' '"},
      {"a NMTOKENS ' p   q '", "a 510 607 'p q'"},
      {"a ID #IMPLIED", "a 504 606 'id'"},
      {"a NOTATION (gif|png) 'png'", "a 515 607 'png' (gif|png)"},
      {"a ENTITY #IMPLIED", "a 502 606 'entity'"},
      {"a IDREFS #IMPLIED", "a 506 606 'idref'"},
  };
  for (const auto& c : cases) {
    // The result of the run is not checked here; a parse that failed shows up as a wrong
    // description, with the reports printed beside it.
    Run(std::string("<!DOCTYPE d [<!ELEMENT d EMPTY><!ATTLIST d ") + c.definition + ">]><d/>");
    EXPECT_EQ(Attributes("d"), c.described) << c.definition << "\n" << shell.Reports();
  }
}

TEST_F(AttListXML, APercentSignInADefaultOrAValueIsData) {
  ASSERT_TRUE(
      Run("<!DOCTYPE d [<!ELEMENT d EMPTY><!ENTITY e 'E&#37;'>"
          "<!ATTLIST d w CDATA '100%' v CDATA #IMPLIED>]><d v=\"5%&amp;&#37;&lt;&e;%\"/>"))
      << shell.Reports();
  EXPECT_EQ(Errors(), "");
  EXPECT_EQ(Attributes("d"), "w 501 607 '100%'; v 501 606 ' '");
  // The value is put together from 5%, & from &amp;, % from &#37;, < from &lt;, E% from the entity
  // and the last %. The entity's own % came from a character reference in its declaration.
  EXPECT_EQ(Tree(), "d[w=100% v=5%&%<E%%]{#2013}");
}

// Each refused default logs two errors, yet the parse completes. The default kind stays 607, as
// for any written default, and only the value is replaced: by the text an implied attribute of
// that type holds, or by the first allowed value, so 'z' outside (x|y) becomes 'x'.
TEST_F(AttListXML, ARefusedDefaultIsReportedAndTheImpliedOneTaken) {
  const struct {
    const char* definition;
    const char* errors;
    const char* described;
  } cases[] = {
      {"n NMTOKEN 'a b'", "103@1\n123@3\n", "n 509 607 'name'"},
      {"n ID '1a'", "103@1\n123@3\n", "n 504 607 'id'"},
      {"n NMTOKENS 'ok b@d'", "103@1\n123@3\n", "n 510 607 'name'"},
      {"n (x|y) 'z'", "127@1\n123@3\n", "n 516 607 'x' (x|y)"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(std::string("<!DOCTYPE d [<!ELEMENT d EMPTY><!ATTLIST d ") + c.definition + ">]><d/>"))
        << c.definition << shell.Reports();
    EXPECT_EQ(Errors(), c.errors) << c.definition << "\n" << shell.Reports();
    const std::string described = Attributes("d");
    // Only the beginning is compared, up to the length of the expected text.
    EXPECT_EQ(described.substr(0, std::string(c.described).size()), c.described) << c.definition;
  }
}

TEST_F(AttListXML, ASecondListOfAnElementAddsItsAttributesAndTheFirstDefinitionHolds) {
  ASSERT_TRUE(
      Run("<!DOCTYPE d [<!ELEMENT d EMPTY>\n<!ATTLIST d a CDATA 'one'>\n"
          "<!ATTLIST d a CDATA 'two' b CDATA 'three'>]><d/>"))
      << shell.Reports();
  EXPECT_EQ(Attributes("d"), "a 501 607 'one'; b 501 607 'three'");
  EXPECT_EQ(Tree(), "d[a=one b=three]{#2013}");
  EXPECT_EQ(Errors(), "");
  // Within one list too.
  ASSERT_TRUE(Run("<!DOCTYPE d [<!ELEMENT d EMPTY><!ATTLIST d a CDATA 'one' a NMTOKEN 'two'>]><d/>"))
      << shell.Reports();
  // Declared value and default both stay those of the first definition: 501 for CDATA, not the 509
  // of NMTOKEN.
  EXPECT_EQ(Attributes("d"), "a 501 607 'one'");
}

TEST_F(AttListSGML, DefaultsAreCheckedByTheirDeclaredValue) {
  ASSERT_TRUE(
      Run("<!DOCTYPE d [<!ELEMENT d - O EMPTY>\n"
          "<!ATTLIST d n NUMBER x -- how many -- r NUMBERS '1 2 z' k (p|q) p i NAME #CURRENT>]><d i='x'>"))
      << shell.Reports();
  // Two pairs of errors, one for x as a NUMBER and one for z among the NUMBERS; the defaults of k
  // and i add none.
  EXPECT_EQ(Errors(), "103@1\n123@3\n103@1\n123@3\n");
  // Names are folded to upper case in this SGML parse, so the element d is found as "D" and the
  // default p reads "P". The list keeps the order of declaration: N, R, K, I.
  MkAttList* list = Model()->GetAttListSet()->ListForElement(ElementNamed(Model(), "D"));
  ASSERT_TRUE(list);
  EXPECT_EQ(NameOf(list->AttributeAt(1)->GetName()), "N");
  // The comment belongs to the definition it follows, and the spaces inside its dashes are kept.
  EXPECT_EQ(NameOf(list->AttributeAt(1)->GetAttachment()), " how many ");
  EXPECT_EQ(list->AttributeAt(4)->GetDefaultKind(), MkDefaultKind::kCurrent);
  EXPECT_EQ(NameOf(list->AttributeAt(3)->GetDefaultValue()), "P");
  // The errors point at the faulty item of the list.
  const std::string reports = shell.Reports();
  EXPECT_NE(reports.find("'z'' was found"), std::string::npos) << reports;
}

TEST_F(AttListSGML, ANameGroupOfElementsSharesTheList) {
  ASSERT_TRUE(
      Run("<!DOCTYPE d [<!ELEMENT (d|e) - O EMPTY><!ATTLIST (d|e) a CDATA 'v'>"
          "<!ATTLIST #NOTATION g a CDATA #IMPLIED>]><d>"))
      << shell.Reports();
  MkAttListSet* set = Model()->GetAttListSet();
  // The same list object is expected, not two equal ones. The description of E below rules out
  // that both are merely null.
  EXPECT_EQ(set->ListForElement(ElementNamed(Model(), "D")), set->ListForElement(ElementNamed(Model(), "E")));
  EXPECT_EQ(Attributes("E"), "A 501 607 'v'");
  EXPECT_EQ(Errors(), "");
}

TEST_F(AttListSGML, ANameTwiceInAGroupEndsTheParse) {
  // X folds to the same name as x, which makes the group's third name a duplicate. The error has
  // severity 0 and Start() throws, so Run() returns false.
  EXPECT_FALSE(Run("<!DOCTYPE d [<!ELEMENT d - O EMPTY><!ATTLIST d a (x|y|X) x>]><d>"));
  EXPECT_EQ(Errors(), "1@0\n") << shell.Reports();
}

}  // namespace
