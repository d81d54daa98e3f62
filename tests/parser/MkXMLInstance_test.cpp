// Documents without a document type read into the tree: the definitions the tags infer, text
// where it stands, attributes, references and the errors of tags that do not nest; and, with
// one, the attribute values the elements that leave them out share.
#include <gtest/gtest.h>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkElement.h"
#include "dtd/MkEntity.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/tree/MkContentCodes.h"
#include "parser/MkContentErrors.h"
#include "parser/MkDeclErrors.h"
#include "parser/MkParseCodes.h"
#include "parser/MkXxMarkup.h"
#include "tests/parser/XMLParseSupport.h"

namespace {

using xmltest::XMLParseTest;

TEST_F(XMLParseTest, TreeShapesWithoutADocumentType) {
  const struct {
    const char* text;
    const char* tree;
  } cases[] = {
      {"<a>text</a>", "a{'text'}"},
      // Text after a child element stays where it stands.
      {"<r><p>one <b>two</b> three</p><p/></r>", "r{'' (p{'one ' (b{'two'}) ' three'}) (p{''})}"},
      // Text joins across comments, processing instructions and character references; a
      // predefined entity is a reference item; a code point above 255 is stored as UTF-8.
      {"<a>x &amp; &#65;&#x42;&#321; <!-- c --><?p i?>y</a>", "a{'x ' &amp; ' AB\xC5\x81 y'}"},
      // An element first seen empty is EMPTY; one with content later makes it mixed.
      {"<r><x/><x>t</x></r>", "r{'' (x{#2013}) (x{'t'})}"},
      {"<r><x>a</x><x/></r>", "r{'' (x{'a'}) (x{''})}"},
      {"<a><![CDATA[<x>&amp;]]> after</a>", "a{'<x>&amp; after'}"},
      {"<a>line\r\nnext\rlast\n</a>", "a{'line\nnext\nlast\n'}"},
      // A carriage return that a reference wrote stays, beside an element too: XML has no
      // record-end rules.
      {"<a>&#13;x<b/>y&#13;</a>", "a{'\rx' (b{#2013}) 'y\r'}"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(c.text)) << c.text << " " << raised << " " << shell.Reports();
    EXPECT_EQ(Tree(), c.tree) << c.text;
  }
}

TEST_F(XMLParseTest, InferredAttributesAreListedAndLaterTagsMayAddToThem) {
  ASSERT_TRUE(Run("<a k='v' l=\"w\"><b k=' 1  x '/><b/><b j='2'>t</b><c t='a\nb\tc'/></a>")) << shell.Reports();
  EXPECT_EQ(Tree(), "a[k=v l=w]{'' (b[k= 1  x ]{#2013}) (b[k=]{#2013}) (b[k= j=2]{'t'}) (c[t=a b c]{#2013})}");
  MkHandle name{std::string_view("b")};
  MkElement* b = document->GetDTDModel()->ElementByName(&name);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->HasAttributes(), 1);
  MkAttListSet* set = document->GetDTDModel()->GetAttListSet();
  ASSERT_TRUE(set);
  MkAttList* list = set->ListForElement(b);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->CountAttributes(), 2);
  for (std::int32_t i = 1; i <= 2; ++i) {
    EXPECT_EQ(list->AttributeAt(i)->GetDeclaredValue(), MkDeclaredValue::kCData);
    EXPECT_EQ(list->AttributeAt(i)->GetDefaultKind(), MkDefaultKind::kValue);
  }
}

TEST_F(XMLParseTest, InferredContentTypes) {
  ASSERT_TRUE(Run("<r><e/><m>t<e/></m></r>")) << shell.Reports();
  MkEddInfo* model = document->GetDTDModel();
  ASSERT_TRUE(model);
  const struct {
    const char* name;
    std::int32_t type;
  } cases[] = {{"r", MkContentType::kMixed}, {"e", MkContentType::kEmpty}, {"m", MkContentType::kMixed}};
  for (const auto& c : cases) {
    MkHandle name{std::string_view(c.name)};
    MkElement* element = model->ElementByName(&name);
    ASSERT_TRUE(element) << c.name;
    EXPECT_EQ(element->GetContentType(), c.type) << c.name;
  }
  EXPECT_EQ(xmltest::TextOf(model->GetTreeRoot()->GetName()), "r");
}

TEST_F(XMLParseTest, TagsThatDoNotNestFailWithTheirErrorWhereTheyStand) {
  const struct {
    const char* text;
    std::int32_t number;
    const char* where;
    const char* context;
  } cases[] = {
      {"<a><b></a>", MkContentError::kEndTagMismatch, "Line : 1 Character : 9", "end tag a does not match the open element a>b"},
      {"<a>\n</A>", MkContentError::kEndTagMismatch, "Line : 2 Character : 3", "end tag A does not match the open element a"},
      {"<a></a></a>", MkContentError::kEndTagOutside, "Line : 1 Character : 10", "end tag a closes"},
      {"<a/><b/>", MkContentError::kSecondDocumentElement, "Line : 1 Character : 6", "second document element b"},
      {"<a x='1' x='2'/>", MkContentError::kAttributeTwice, "Line : 1 Character : ", "Attribute x is specified twice"},
      {"<a x='a<b'/>", MkContentError::kLessThanInValue, "Line : 1 Character : ", "not allowed in an attribute value"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Run(c.text)) << c.text;
    EXPECT_EQ(FatalNumber(), c.number) << c.text << "\n" << shell.Reports();
    const std::string report = shell.Reports();
    EXPECT_NE(report.find(c.where), std::string::npos) << c.text << "\n" << report;
    EXPECT_NE(report.find(c.context), std::string::npos) << c.text << "\n" << report;
    EXPECT_EQ(document->GetRootUnit(), nullptr) << c.text;
  }
}

// A tag of more than a few specifications finds its names by another road than a tag of a
// few: the same values land on the same attributes, and the same faults are reported.
TEST_F(XMLParseTest, ATagOfManyAttributesReadsAsATagOfFew) {
  auto attributes = [](int from, int to, const char* quote) {
    std::string text;
    for (int i = from; i < to; ++i) text += " a" + std::to_string(i) + "=" + quote + std::to_string(i) + quote;
    return text;
  };
  // No document type: each name is inferred in the order given, and the values follow it.
  ASSERT_TRUE(Run("<r><e" + attributes(0, 12, "'") + "/><e a11='x' a0='y'/></r>")) << shell.Reports();
  EXPECT_EQ(Tree(), "r{'' (e[a0=0 a1=1 a2=2 a3=3 a4=4 a5=5 a6=6 a7=7 a8=8 a9=9 a10=10 a11=11]{#2013}) "
                    "(e[a0=y a1= a2= a3= a4= a5= a6= a7= a8= a9= a10= a11=x]{#2013})}");

  // Declared attributes given in another order, one of them declared again by a second list,
  // whose declaration does not count.
  const std::string dtd =
      "<!DOCTYPE r [<!ELEMENT r (e*)><!ELEMENT e EMPTY>"
      "<!ATTLIST e a0 CDATA #IMPLIED a1 CDATA #IMPLIED a2 CDATA #IMPLIED a3 CDATA #IMPLIED a4 CDATA #IMPLIED "
      "a5 CDATA #IMPLIED a6 CDATA #IMPLIED a7 CDATA #IMPLIED a8 CDATA 'd8' a9 CDATA #IMPLIED a10 CDATA #IMPLIED>"
      "<!ATTLIST e a3 CDATA 'again' b CDATA 'db'>]>\n";
  ASSERT_TRUE(Run(dtd + "<r><e b='B'" + attributes(3, 8, "\"") + attributes(0, 3, "'") + " a10='10'/><e/></r>"))
      << shell.Reports();
  EXPECT_EQ(Tree(), "r{e[a0=0 a1=1 a2=2 a3=3 a4=4 a5=5 a6=6 a7=7 a8=d8 a10=10 b=B]{#2013} e[a8=d8 b=db]{#2013}}");

  const struct {
    std::string text;
    std::int32_t number;
    const char* context;
  } faults[] = {
      {"<r><e" + attributes(0, 12, "'") + " a5='again'/></r>", MkContentError::kAttributeTwice,
       "Attribute a5 is specified twice"},
      {dtd + "<r><e" + attributes(0, 10, "'") + " a3='again'/></r>", MkContentError::kAttributeTwice,
       "Attribute a3 is specified twice"},
      {dtd + "<r><e" + attributes(0, 10, "'") + " c='1'/></r>", MkContentError::kNoSuchAttribute, "c"},
      {"<r><e" + attributes(0, 10, "'") + " x='1'y='2'/></r>", MkContentError::kBlankMissing, "y"},
  };
  for (const auto& c : faults) {
    EXPECT_FALSE(Run(c.text)) << c.text;
    EXPECT_EQ(FatalNumber(), c.number) << c.text << "\n" << shell.Reports();
    EXPECT_NE(shell.Reports().find(c.context), std::string::npos) << c.text << "\n" << shell.Reports();
  }
}

// An XML element closes only at its end tag: a document that ends with elements open lacks the
// end tag of the innermost, with or without a document type.
TEST_F(XMLParseTest, ADocumentThatEndsWithElementsOpenLacksAnEndTag) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"<a><b>x", "end tag of a>b is missing here"},
      {"<a><b>x</b>", "end tag of a is missing here"},
      {"<!DOCTYPE a [<!ELEMENT a (b)><!ELEMENT b (#PCDATA)>]>\n<a><b>x", "end tag of a>b is missing here"},
      {"<!DOCTYPE a [<!ELEMENT a (b)><!ELEMENT b (#PCDATA)>]>\n<a><b>x</b>", "end tag of a is missing here"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Run(c.text)) << c.text;
    EXPECT_EQ(FatalNumber(), MkDeclError::kMissingPart) << c.text << "\n" << shell.Reports();
    EXPECT_NE(shell.Reports().find(c.message), std::string::npos) << c.text << "\n" << shell.Reports();
    EXPECT_EQ(document->GetRootUnit(), nullptr) << c.text;
  }
  // Closed, with an empty-element tag among them, the document completes.
  EXPECT_TRUE(Run("<a><b>x</b><c/></a>")) << shell.Reports();
}

TEST_F(XMLParseTest, NestingIsBoundedAndFatalPastTheBound) {
  auto nested = [](std::int32_t depth) {
    std::string text;
    for (std::int32_t i = 0; i < depth; ++i) text += "<a>";
    for (std::int32_t i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  // Without a document type each element stands under a group of its parent: two levels.
  EXPECT_TRUE(Run(nested(MkXxMarkup::kMaxNesting / 2 - 2))) << shell.Reports();
  EXPECT_FALSE(Run(nested(MkXxMarkup::kMaxNesting / 2 + 2)));
  EXPECT_EQ(FatalNumber(), MkContentError::kTooDeep);
}

// White space may stand around the document element; any other text there is a fatal error at
// its first character.
TEST_F(XMLParseTest, TextOutsideTheDocumentElementFailsWhereItStands) {
  ASSERT_TRUE(Run("  \n<a>t</a>\n  ")) << shell.Reports();
  EXPECT_EQ(Tree(), "a{'t'}");
  EXPECT_FALSE(Run("  \n<a>t</a>\n  x  "));
  EXPECT_EQ(FatalNumber(), MkContentError::kDataOutsideElement) << shell.Reports();
  EXPECT_NE(shell.Reports().find("Line : 3 Character : 3 "), std::string::npos) << shell.Reports();
  EXPECT_EQ(document->GetRootUnit(), nullptr);
}

// A character XML forbids in text fails the parse where it stands: first in a text, after a tag
// or a reference, or alone; in element content too.
TEST_F(XMLParseTest, AForbiddenCharacterInTextFailsWhereverItStands) {
  const struct {
    const char* text;
    const char* where;
  } cases[] = {
      {"<a>\x05</a>", "Line : 1 Character : 4 "},
      {"<a>x\x05</a>", "Line : 1 Character : 5 "},
      {"<a><b/>\x05</a>", "Line : 1 Character : 8 "},
      {"<a>&#255;\x05</a>", "Line : 1 Character : 10 "},
      {"<a>&amp;\x05&amp;</a>", "Line : 1 Character : 9 "},
      {"<!DOCTYPE a [<!ELEMENT a (b)*><!ELEMENT b EMPTY>]><a>\x05<b/></a>", "Line : 1 Character : 54 "},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Run(c.text)) << c.text;
    EXPECT_EQ(FatalNumber(), MkParseError::kBadDataChar) << c.text << "\n" << shell.Reports();
    EXPECT_NE(shell.Reports().find(c.where), std::string::npos) << c.text << "\n" << shell.Reports();
    EXPECT_EQ(document->GetRootUnit(), nullptr) << c.text;
  }
}

TEST_F(XMLParseTest, CharacterReferencesXMLRefusesAreErrors) {
  for (const char* text : {"<a>&#1114112;</a>", "<a>&#x110000;</a>", "<a>&#0;</a>", "<a>&#X41;</a>",
                           "<a>&#xD800;</a>", "<a>&#99999999999999999999;</a>", "<a>&#xZZ;</a>"}) {
    EXPECT_FALSE(Run(text)) << text;
    EXPECT_EQ(FatalNumber(), MkContentError::kBadCharNumber) << text << "\n" << shell.Reports();
  }
}

// In a document with no external markup every entity is declared where it can be seen: one
// that is not fails the parse, in content and in an attribute value alike.
TEST_F(XMLParseTest, AnUndefinedEntityFailsADocumentWithoutExternalMarkup) {
  for (const char* text : {"<a>&u; and &u;</a>", "<a t='&undefined;z'>t</a>"}) {
    EXPECT_FALSE(Run(text)) << text;
    EXPECT_EQ(FatalNumber(), MkContentError::kUndefinedEntity) << text << "\n" << shell.Reports();
    EXPECT_EQ(document->GetRootUnit(), nullptr) << text;
  }
}

TEST_F(XMLParseTest, ReferencesInAttributeValuesAddToTheValueNotToTheTree) {
  ASSERT_TRUE(Run("<!DOCTYPE a [<!ENTITY e 'E'>]><a t='x&amp;y&#65;&lt;&#x142;' u='&e;z'>t</a>")) << shell.Reports();
  EXPECT_EQ(Tree(), "a[t=x&yA<\xC5\x82 u=Ez]{'t'}");
}

TEST_F(XMLParseTest, APercentSignInAnAttributeValueIsData) {
  const struct {
    const char* text;
    const char* tree;
  } cases[] = {
      {"<d a=\"5%\"/>", "d[a=5%]{#2013}"},
      {"<d a='100%'/>", "d[a=100%]{#2013}"},
      {"<d a=\"%x;\" b='%'>t</d>", "d[a=%x; b=%]{'t'}"},
      {"<d a=\"%&amp;%&#37;&lt;%\"/>", "d[a=%&%%<%]{#2013}"},
      {"<d a='&#37;&amp;&lt;'/>", "d[a=%&<]{#2013}"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(c.text)) << c.text << "\n" << shell.Reports();
    EXPECT_EQ(Tree(), c.tree) << c.text;
  }
}

// The elements of a document read against a DTD read their left-out values from one list per
// element; a value stored on one of them is its own.
TEST_F(XMLParseTest, ElementsThatLeaveAttributesOutShareThemUntilOneIsStored) {
  ASSERT_TRUE(Run("<!DOCTYPE d [<!ELEMENT d (p*)><!ELEMENT p (#PCDATA)>"
                  "<!ATTLIST p a CDATA 'one' b CDATA #IMPLIED>]><d><p>x</p><p b='2'>y</p><p>z</p></d>"))
      << shell.Reports();
  EXPECT_EQ(Tree(), "d{p[a=one]{'x'} p[a=one b=2]{'y'} p[a=one]{'z'}}");
  MkDataDSU* d = vcast<MkDataDSU>(document->GetRootUnit()->FirstChild());
  ASSERT_TRUE(d);
  auto p = [&](std::int32_t n) { return vcast<MkDataDSU>(d->ChildAt(n)); };
  ASSERT_TRUE(p(1) && p(2) && p(3));
  EXPECT_EQ(p(1)->ReadAttributes(), p(3)->ReadAttributes());
  EXPECT_NE(p(1)->ReadAttributes(), p(2)->ReadAttributes());

  MkAttListSet* set = document->GetDTDModel()->GetAttListSet();
  MkHandle a{std::string_view("a")};
  MkAttDefinition* definition = set ? set->AttributeByName(&a) : nullptr;
  ASSERT_TRUE(definition);
  MkAttInst* value = p(1)->FindAttribute(definition->GetIndex());
  ASSERT_TRUE(value);
  value->SetValue(MkMake<MkHandle>(std::string_view("changed")), MkAttInst::kStateSpecified);
  EXPECT_EQ(Tree(), "d{p[a=changed]{'x'} p[a=one b=2]{'y'} p[a=one]{'z'}}");
}

// A unit whose tag stores one value keeps the others of the shared list, itself, until one of
// them is stored too; every value it hands out to change is its own.
TEST_F(XMLParseTest, AUnitThatStoresOneValueKeepsTheSharedOthersUntilTheyChange) {
  ASSERT_TRUE(Run("<!DOCTYPE d [<!ELEMENT d (p*)><!ELEMENT p (#PCDATA)>"
                  "<!ATTLIST p a CDATA 'one' b CDATA #IMPLIED c CDATA 'three'>]><d><p>x</p><p b='2'>y</p><p c='3'>z</p></d>"))
      << shell.Reports();
  EXPECT_EQ(Tree(), "d{p[a=one c=three]{'x'} p[a=one b=2 c=three]{'y'} p[a=one c=3]{'z'}}");
  MkDataDSU* d = vcast<MkDataDSU>(document->GetRootUnit()->FirstChild());
  ASSERT_TRUE(d);
  auto p = [&](std::int32_t n) { return vcast<MkDataDSU>(d->ChildAt(n)); };
  ASSERT_TRUE(p(1) && p(2) && p(3));
  auto at = [&](std::int32_t n, std::int32_t position) { return vcast<MkAttInst>(p(n)->ReadAttributes()->GetAt(position)); };
  ASSERT_EQ(p(2)->ReadAttributes()->Count(), 3);
  EXPECT_EQ(at(2, 1), at(1, 1));
  EXPECT_NE(at(2, 2), at(1, 2));
  EXPECT_EQ(at(2, 3), at(1, 3));

  MkAttListSet* set = document->GetDTDModel()->GetAttListSet();
  MkHandle a{std::string_view("a")};
  MkAttDefinition* definition = set ? set->AttributeByName(&a) : nullptr;
  ASSERT_TRUE(definition);
  MkAttInst* value = p(2)->FindAttribute(definition->GetIndex());
  ASSERT_TRUE(value);
  EXPECT_FALSE(value->IsShared());
  value->SetValue(MkMake<MkHandle>(std::string_view("mine")), MkAttInst::kStateSpecified);
  EXPECT_EQ(Tree(), "d{p[a=one c=three]{'x'} p[a=mine b=2 c=three]{'y'} p[a=one c=3]{'z'}}");

  // The whole list to change: each value the unit's own, as they were.
  MkList* own = p(3)->GetAttributes();
  ASSERT_TRUE(own);
  for (std::int32_t i = 1; i <= own->Count(); ++i) EXPECT_FALSE(vcast<MkAttInst>(own->GetAt(i))->IsShared()) << i;
  EXPECT_EQ(Tree(), "d{p[a=one c=three]{'x'} p[a=mine b=2 c=three]{'y'} p[a=one c=3]{'z'}}");
  // A unit let go of before the others leaves their values whole.
  MkData* second = d->ChildAt(2);
  d->RemoveChild(second);
  second->DeleteTree(0);
  EXPECT_EQ(Tree(), "d{p[a=one c=three]{'x'} p[a=one c=3]{'z'}}");
}

}  // namespace
