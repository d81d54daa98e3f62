// Element declarations read into the DTD model: content models with nested groups, mixed
// content, ANY and EMPTY, SGML's name groups, exceptions, declared content, minimisation and
// comments, and the elements a DTD names without declaring them.
#include <gtest/gtest.h>

#include <string>

#include "dtd/MkElement.h"
#include "foundation/base/MkIList.h"
#include "foundation/tree/MkContentCodes.h"
#include "tests/parser/DeclarationParseSupport.h"

namespace {

using namespace decltest;

// Element names are looked up as the syntax keeps them: the XML tests ask for "d" as it is
// written, the SGML ones for "D", since names are folded to upper case there.
class ElementDeclXML : public XMLDeclParse {};
class ElementDeclSGML : public SGMLDeclParse {};

// Describe writes a model as type/connector{members}. In these rows 2100 comes with a comma group,
// 2300 with a bar group and 2000 where a group has one member or none. A repeated outermost group
// is wrapped: (t|p)* becomes a 2000 group whose single member is the starred 2300 group. #PCDATA
// is not listed among the members; it shows only in the number before the slash, so (#PCDATA|p)*
// lists p alone.
TEST_F(ElementDeclXML, ContentModelsBecomeTheElementsModels) {
  const struct {
    const char* model;
    const char* described;
  } cases[] = {
      {"(t|p)*", "4/2000{(4/2300{t p})*}"},
      {"(#PCDATA)", "1/2000{}"},
      {"(#PCDATA|p)*", "10/2000{(5/2300{p})*}"},
      {"(t, (p|l)+, n?)", "4/2100{t (4/2300{p l})+ n?}"},
      {"(t, (p, (l|n)*)?)", "4/2100{t (4/2100{p (4/2300{l n})*})?}"},
      {"(t)", "4/2000{t}"},
      {"(t+)", "4/2000{t+}"},
      {"EMPTY", "7/2000{}"},
  };
  for (const auto& c : cases) {
    const std::string text =
        std::string("<!DOCTYPE d [<!ELEMENT d ") + c.model +
        ">\n<!ELEMENT t EMPTY><!ELEMENT p EMPTY><!ELEMENT l EMPTY><!ELEMENT n EMPTY>]><d/>";
    // Models such as (t) need a child that the empty <d/> lacks, so whether the run completes is
    // not checked. Only the model read from the declaration counts here.
    Run(text);
    EXPECT_EQ(Describe("d"), c.described) << c.model << "\n" << shell.Reports();
  }
}

TEST_F(ElementDeclXML, ANYAdmitsEveryNamedElementOfTheDTD) {
  ASSERT_TRUE(Run("<!DOCTYPE d [<!ELEMENT d ANY><!ELEMENT e (#PCDATA)>]><d><e>x</e><d/></d>"))
      << shell.Reports();
  // ANY is stored as a repeated choice over the declared elements, d itself included, which is why
  // a nested <d/> can be placed as well.
  EXPECT_EQ(ElementNamed(Model(), "d")->GetOccurrence(), MkOccurrence::kZeroOrMore);
  // Any number of them, in any order.
  EXPECT_EQ(Describe("d"), "8/2300{(4/2300{d e})*}");
  EXPECT_EQ(Tree(), "d{'' (e{'x'}) (d{''})}") << Errors();
}

// title is declared once and used in two models, so its place depends on the open parent. No white
// space stands between the tags, so no text turns up where only elements are admitted.
TEST_F(ElementDeclXML, ADocumentIsPlacedByTheDeclaredModels) {
  ASSERT_TRUE(
      Run("<!DOCTYPE doc [\n<!ELEMENT doc (title, sec*)>\n<!ELEMENT title (#PCDATA)>\n"
          "<!ELEMENT sec (title, p*)>\n<!ELEMENT p (#PCDATA|b)*>\n<!ELEMENT b (#PCDATA)>\n]>\n"
          "<doc><title>T</title><sec><title>S</title><p>x<b>y</b></p></sec></doc>"))
      << shell.Reports();
  EXPECT_EQ(Tree(), "doc{title{'T'} sec{title{'S'} p{'x' ('' b{'y'})}}}") << Errors();
  EXPECT_EQ(Errors(), "");
}

// After <p/>, (s*|r*) asks for nothing, so d may close. The rule has to reach into nested groups,
// as in ((s*|r*), s?), and into a branch of an outer choice. The last two rows are the contrast:
// (s|r) needs one of the two, and (s?, r) still needs r.
TEST_F(ElementDeclXML, AGroupWhoseMembersMayAllBeLeftOutMayBeLeftOut) {
  const std::string leaves = "<!ELEMENT p EMPTY><!ELEMENT s EMPTY><!ELEMENT r EMPTY>";
  const struct {
    const char* model;
    const char* content;
    bool completes;
  } cases[] = {
      // DocBook's chapters end so: (sect1*|refentry*|simplesect*|section*).
      {"(p, (s*|r*))", "<p/>", true},
      {"(p+, (s*|r*))", "<p/><p/>", true},
      {"(p, (s?, r?))", "<p/>", true},
      {"(p, ((s*|r*), s?))", "<p/>", true},
      {"((p, (s*|r*)) | s+)", "<p/>", true},
      {"(p, (s*|r*))", "<p/><r/>", true},
      {"(p, (s|r))", "<p/>", false},
      {"(p, (s?, r))", "<p/>", false},
  };
  for (const auto& c : cases) {
    const std::string text =
        std::string("<!DOCTYPE d [<!ELEMENT d ") + c.model + ">" + leaves + "]><d>" + c.content + "</d>";
    // Run returns false when d closes with a required member missing, so its result is the whole
    // check.
    EXPECT_EQ(Run(text), c.completes) << text << "\n" << shell.Reports();
  }
}

// The text x inside d shows that the first declaration still rules: under the second, EMPTY, it
// would have no place.
TEST_F(ElementDeclXML, ASecondDeclarationIsWarnedOfAndChangesNothing) {
  ASSERT_TRUE(Run("<!DOCTYPE d [<!ELEMENT d (#PCDATA)><!ELEMENT d EMPTY>]><d>x</d>")) << shell.Reports();
  EXPECT_EQ(Describe("d"), "1/2000{}");
  EXPECT_EQ(Errors(), "108@2\n");
}

TEST_F(ElementDeclXML, NamesDeclaredNowhereAreReportedAndAdmitAnyElement) {
  ASSERT_TRUE(Run("<!DOCTYPE d [<!ELEMENT d (a, b)>]><d><a/><b><a/></b></d>")) << shell.Reports();
  // In the reverse of the element set's order, each once; a warning, as XML lets a model name
  // an element no declaration declares.
  EXPECT_EQ(Errors(), "117@2\n117@2\n");
  // Both warnings carry the number 117, so their order can only be seen in the message texts.
  const std::string reports = shell.Reports();
  EXPECT_LT(reports.find("Element b is not declared in the DTD"),
            reports.find("Element a is not declared in the DTD"));
  // An undeclared element gets the same form of model as one declared ANY. That is what lets <b>
  // hold <a/> here.
  EXPECT_EQ(Describe("b"), "8/2300{(4/2300{d a b})*}");
  EXPECT_EQ(Tree(), "d{a{''} b{'' (a{''})}}");
}

// The connector is settled group by group. In (a, (b | c, d)) the outer comma and the inner bar
// may differ; it is the comma after c, inside the bar group, that is refused. The error ends the
// parse, so nothing about the document's content follows it in Errors().
TEST_F(ElementDeclXML, ConnectorsOfTwoKindsInOneGroupEndTheParse) {
  const struct {
    const char* model;
    const char* errors;
  } cases[] = {
      {"(a, b | c)", "4@0\n"},
      {"(a | b | c)", ""},
      {"(a)", ""},
      {"(a, (b | c, d))", "4@0\n"},
  };
  for (const auto& c : cases) {
    const std::string text =
        std::string("<!DOCTYPE d [<!ELEMENT d ") + c.model +
        "><!ELEMENT a EMPTY><!ELEMENT b EMPTY><!ELEMENT c EMPTY><!ELEMENT e EMPTY>]><d><a/></d>";
    Run(text);
    EXPECT_EQ(Errors(), c.errors) << c.model << "\n" << shell.Reports();
  }
}

// p already has a declaration when the name group repeats it, so p keeps (#PCDATA) and is warned
// of once, while t and n take the group's model. One known name does not spoil the group for the
// others.
TEST_F(ElementDeclSGML, NameGroupsDeclareEachNewElementOnce) {
  ASSERT_TRUE(Run("<!DOCTYPE t [<!ELEMENT p - - (#PCDATA)>\n<!ELEMENT (t|p|n) - - (#PCDATA|t)*>]><t></t>"))
      << shell.Reports();
  EXPECT_EQ(Describe("T"), "10/2000{(5/2300{T})*}");
  EXPECT_EQ(Describe("N"), Describe("T"));
  EXPECT_EQ(Describe("P"), "1/2000{}");
  EXPECT_EQ(Errors(), "108@2\n");
  EXPECT_NE(shell.Reports().find("Element P is declared twice"), std::string::npos) << shell.Reports();
}

TEST_F(ElementDeclSGML, EveryElementOfANameGroupTakesTheMinimisation) {
  ASSERT_TRUE(
      Run("<!DOCTYPE d [<!ELEMENT d - - (t|p|n)*><!ELEMENT (t|p) O O (#PCDATA)><!ELEMENT n - O (#PCDATA)>]>"
          "<d></d>"))
      << shell.Reports();
  // The first mark stands for the start tag and the second for the end tag: O O gives 1 and 1,
  // while n's - O gives 0 and 1.
  for (const char* name : {"T", "P"}) {
    MkElement* element = ElementNamed(Model(), name);
    ASSERT_TRUE(element) << name;
    EXPECT_EQ(element->IsStartTagOmissible(), 1) << name;
    EXPECT_EQ(element->IsEndTagOmissible(), 1) << name;
  }
  EXPECT_EQ(ElementNamed(Model(), "N")->IsStartTagOmissible(), 0);
  EXPECT_EQ(ElementNamed(Model(), "N")->IsEndTagOmissible(), 1);
}

// The exceptions of d name b, c and e before their own declarations are read. The lists hold
// element ids counted from position 1, so they are compared with the ids of the elements declared
// later.
TEST_F(ElementDeclSGML, DeclaredContentExceptionsAndComments) {
  ASSERT_TRUE(
      Run("<!DOCTYPE d [<!ELEMENT d - - (a+) -(b) +(c|e) -- the root -- -- ! -->\n"
          "<!ELEMENT a - - CDATA><!ELEMENT b - - RCDATA><!ELEMENT c - O EMPTY>\n"
          "<!ELEMENT e - - ANY>]><d><a>x</a></d>"))
      << shell.Reports();
  MkEddInfo* model = Model();
  MkElement* d = ElementNamed(model, "D");
  ASSERT_TRUE(d);
  EXPECT_EQ(Describe("D"), "4/2000{A+}");
  ASSERT_TRUE(d->GetInclusions() && d->GetExclusions());
  ASSERT_EQ(d->GetInclusions()->Count(), 2);
  EXPECT_EQ(d->GetInclusions()->NumberAt(1), ElementNamed(model, "C")->GetElementId());
  EXPECT_EQ(d->GetInclusions()->NumberAt(2), ElementNamed(model, "E")->GetElementId());
  ASSERT_EQ(d->GetExclusions()->Count(), 1);
  EXPECT_EQ(d->GetExclusions()->NumberAt(1), ElementNamed(model, "B")->GetElementId());
  // The two comments are joined as they stand, with nothing put between them: " the root " and " !
  // " give the two blanks in the middle.
  EXPECT_EQ(NameOf(d->GetAttachment()), " the root  ! ");
  EXPECT_EQ(Describe("A"), "3/2000{}");
  EXPECT_EQ(Describe("B"), "2/2000{}");
  EXPECT_EQ(Describe("C"), "7/2000{}");
  EXPECT_EQ(ElementNamed(model, "C")->IsEndTagOmissible(), 1);
  EXPECT_EQ(ElementNamed(model, "C")->IsStartTagOmissible(), 0);
  EXPECT_EQ(Errors(), "");
}

// Only - O passes without a report for an EMPTY element. In the other rows the error does not
// discard the declaration: the element exists, is EMPTY and keeps the marks as written. With no
// marks at all, both flags are 0.
TEST_F(ElementDeclSGML, MinimisationOfEmptyElementsIsChecked) {
  const struct {
    const char* minimisation;
    const char* errors;
    std::int32_t start;
    std::int32_t end;
  } cases[] = {
      {"- O", "", 0, 1},
      {"O O", "18@1\n", 1, 1},
      {"- -", "17@1\n", 0, 0},
      {"", "24@1\n", 0, 0},
  };
  for (const auto& c : cases) {
    Run(std::string("<!DOCTYPE d [<!ELEMENT d - - (e)*><!ELEMENT e ") + c.minimisation + " EMPTY>]><d></d>");
    EXPECT_EQ(Errors(), c.errors) << c.minimisation << "\n" << shell.Reports();
    MkElement* e = ElementNamed(Model(), "E");
    ASSERT_TRUE(e) << c.minimisation;
    EXPECT_EQ(e->GetContentType(), MkContentType::kEmpty) << c.minimisation;
    EXPECT_EQ(e->IsStartTagOmissible(), c.start) << c.minimisation;
    EXPECT_EQ(e->IsEndTagOmissible(), c.end) << c.minimisation;
  }
}

TEST_F(ElementDeclSGML, NamesAreFoldedInModelsAndExceptions) {
  ASSERT_TRUE(
      Run("<!DOCTYPE doc [<!ELEMENT doc - - (Title, (Sec)*) +(note)><!ELEMENT (title|sec|note) - O EMPTY>]>"
          "<doc><title></doc>"))
      << shell.Reports();
  EXPECT_EQ(Describe("DOC"), "4/2100{TITLE (4/2000{SEC})*}");
  // The lookup does not fold the name it is given, so the lower-case form finds nothing. Code that
  // asks the model for an SGML element must pass the folded name.
  EXPECT_EQ(ElementNamed(Model(), "doc"), nullptr);
  EXPECT_EQ(Errors(), "") << shell.Reports();
}

}  // namespace
