// The document instance of SGML documents: end tags the DTD lets an author leave out are
// implied, names fold, CDATA and RCDATA content keeps tags that close nothing as text,
// inclusions become included units, and references and attribute values take their SGML forms.
#include <gtest/gtest.h>

#include <string>

#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntity.h"
#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/ports/MkUnitKinds.h"
#include "parser/MkContentErrors.h"
#include "parser/MkParseCodes.h"
#include "syntax/MkRecogModes.h"
#include "tests/parser/SGMLParseSupport.h"

namespace {

class SGMLInstance : public sgmltest::SGMLInstanceParse {
 protected:
  // The first unit of the kind, depth first below the document element.
  MkDataDSU* FirstOfKind(MkDataDSU* unit, std::int16_t kind) {
    if (!unit) return nullptr;
    if (unit->GetKind() == kind) return unit;
    for (std::int32_t i = 1; i <= unit->ChildCount(); ++i)
      if (MkDataDSU* found = FirstOfKind(vcast<MkDataDSU>(unit->ChildAt(i)), kind)) return found;
    return nullptr;
  }
  MkDataDSU* Top() {
    MkDataDSU* root = document ? document->GetRootUnit() : nullptr;
    return root ? vcast<MkDataDSU>(root->FirstChild()) : nullptr;
  }
};

// An HTML-like DTD: omissible end tags for P and LI, CDATA and RCDATA content, an inclusion.
constexpr const char* kDTD =
    "<!DOCTYPE html [\n"
    "<!ENTITY % inline \"#PCDATA|b|br\">\n"
    "<!ELEMENT html - - (body)>\n"
    "<!ELEMENT body - - (p|ul|pre|script|textarea)+ +(ins)>\n"
    "<!ELEMENT p - O (%inline;)*>\n"
    "<!ELEMENT (b|ins) - - (%inline;)*>\n"
    "<!ELEMENT br - O EMPTY>\n"
    "<!ELEMENT ul - - (li)+>\n"
    "<!ELEMENT li - O (%inline;|p)*>\n"
    "<!ELEMENT pre - - (%inline;)*>\n"
    "<!ELEMENT script - - CDATA>\n"
    "<!ELEMENT textarea - - RCDATA>\n"
    "<!ATTLIST pre align (left|right) #IMPLIED compact (compact) #IMPLIED type CDATA #IMPLIED>\n"
    "<!ATTLIST textarea name CDATA #IMPLIED>\n"
    "<!ENTITY amp CDATA \"&#38;\">\n"
    "<!ENTITY ouml SDATA \"[ouml]\">\n"
    "<!ENTITY me \"Me\">\n"
    "]>\n";

TEST_F(SGMLInstance, OmittedEndTagsAreImpliedWhereTheDTDAllows) {
  const struct {
    const char* body;
    const char* tree;
  } cases[] = {
      {"<p>one<p>two", "BODY{(P{'one'}) (P{'two'})}"},
      {"<p>one</p><p>two</p>", "BODY{(P{'one'}) (P{'two'})}"},
      {"<ul><li>a<li>b</ul>", "BODY{(UL{(LI{'a'}) (LI{'b'})})}"},
      {"<p>x<ul><li>a<p>in<li>b</ul><p>y", "BODY{(P{'x'}) (UL{(LI{'a' ('' P{'in'})}) (LI{'b'})}) (P{'y'})}"},
      // Names fold under the general name-case rule, end tags included.
      {"<P>one<Ul><lI>a</uL>", "BODY{(P{'one'}) (UL{(LI{'a'})})}"},
      // An empty end tag closes the open element.
      {"<p>a<b>b</>c", "BODY{(P{'a' ('' B{'b'}) 'c'})}"},
      // EMPTY closes at its start tag; the text after it belongs to the open element.
      {"<p>a<br>b", "BODY{(P{'a' ('' BR{#2013}) 'b'})}"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(std::string(kDTD) + "<html><body>" + c.body + "</body></html>\n"))
        << c.body << "\n" << shell.Reports() << raised;
    EXPECT_EQ(Tree(), std::string("HTML{") + c.tree + "}") << c.body;
    EXPECT_EQ(Errors(), "") << c.body << "\n" << shell.Reports();
  }
}

TEST_F(SGMLInstance, CDATAAndRCDATAContentKeepTagsThatCloseNothingAsText) {
  const struct {
    const char* body;
    const char* tree;
  } cases[] = {
      {"<script>if (a < b) x = \"<b>\";</script>", "(SCRIPT{'if (a < b) x = \"<b>\";'})"},
      {"<script>y = \"</b>\" & z</script><p>after", "(SCRIPT{'y = \"</b>\" & z'}) (P{'after'})"},
      // A start tag never closes CDATA content, nor does any end tag but its own.
      {"<script><p>not a paragraph</p></script>", "(SCRIPT{'<p>not a paragraph</p>'})"},
      {"<script>x</p>y</ins></script>", "(SCRIPT{'x</p>y</ins>'})"},
      // Names no element has are text there too, and declare nothing.
      {"<script><foo a=1></bar></>x</script>", "(SCRIPT{'<foo a=1></bar></>x'})"},
      // RCDATA recognises entity references, not tags.
      {"<textarea>a <b>x</b> &me;</textarea>", "(TEXTAREA{'a <b>x</b> ' &me; ''})"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(std::string(kDTD) + "<html><body>" + c.body + "</body></html>\n"))
        << c.body << "\n" << shell.Reports() << raised;
    EXPECT_EQ(Tree(), std::string("HTML{BODY{") + c.tree + "}}") << c.body;
    EXPECT_EQ(FatalNumber(), 0) << c.body << "\n" << shell.Reports();
  }
}

TEST_F(SGMLInstance, AnInclusionBecomesAnIncludedUnitBehindWhatTheElementHolds) {
  ASSERT_TRUE(Run(std::string(kDTD) + "<html><body><p>a<ins>new</ins>b<ul><li>c<ins>d</ins></ul></body></html>"))
      << shell.Reports() << raised;
  EXPECT_EQ(Tree(), "HTML{BODY{(P{'a' INS{'new'} 'b'}) (UL{(LI{'c' INS{'d'}})})}}");
  MkDataDSU* included = FirstOfKind(Top(), MkUnitKind::kIncludedElement);
  ASSERT_TRUE(included);
  EXPECT_EQ(xmltest::DumpUnit(included, document->GetDTDModel()), "INS{'new'}");
}

TEST_F(SGMLInstance, TagsThePartsCannotPlaceEndTheParseWithTheirErrors) {
  const struct {
    const char* body;
    std::int32_t fatal;
  } cases[] = {
      {"<p>a</ul>", MkContentError::kEndTagUnmatched},
      {"<ul></ul>", MkContentError::kIncompleteContent},
      // Closing an element by the end tag of one around it checks the inner one complete.
      {"<ul></body>", MkContentError::kIncompleteContent},
      // Nothing is open after the document element.
      {"<p>a</body></html></p>", MkContentError::kEndTagUnmatched},
      {"<ul><li>a</ul></body>", MkContentError::kEndTagUnmatched},
      {"<p><li>a", MkContentError::kNoDocumentElement},
      {"<p>a<undeclared>", MkContentError::kUndeclaredElement},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Run(std::string(kDTD) + "<html><body>" + c.body + "</body></html>\n")) << c.body;
    EXPECT_EQ(FatalNumber(), c.fatal) << c.body << "\n" << shell.Reports();
  }
}

TEST_F(SGMLInstance, AttributeValuesStandWithoutQuotesOrWithoutNames) {
  const struct {
    const char* tags;
    const char* tree;
  } cases[] = {
      {"<pre align=right>x</pre>", "(PRE[ALIGN=RIGHT]{'x'})"},
      {"<pre align=\"Right\">x</pre>", "(PRE[ALIGN=RIGHT]{'x'})"},
      // Without a name: the attribute whose group holds the value, whatever its place.
      {"<pre compact right>x</pre>", "(PRE[ALIGN=RIGHT COMPACT=COMPACT]{'x'})"},
      {"<pre type=\"Disc A\" align=left>x</pre>", "(PRE[ALIGN=LEFT TYPE=Disc A]{'x'})"},
      // Else the next attribute in the order declared.
      {"<textarea Foo>x</textarea>", "(TEXTAREA[NAME=Foo]{'x'})"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(std::string(kDTD) + "<html><body>" + c.tags + "</body></html>\n"))
        << c.tags << "\n" << shell.Reports() << raised;
    EXPECT_EQ(Tree(), std::string("HTML{BODY{") + c.tree + "}}") << c.tags;
  }
}

TEST_F(SGMLInstance, ReferencesTakeTheirSGMLForms) {
  const struct {
    const char* declarations;
    const char* body;
    const char* tree;
    const char* errors;
    const char* nothing = nullptr;  // the text of the entity the name "nothing" finds, when checked
  } cases[] = {
      // An SDATA entity is a text reference like an internal one.
      // Entity names keep their case: the syntax folds general names only.
      {"", "<p>K&ouml;ln &me;", "(P{'K' &ouml; 'ln ' &me;})", ""},
      // Function names in character references.
      {"", "<p>a&#SPACE;b", "(P{'a b'})", ""},
      {"", "<p>a&#32;b", "(P{'a b'})", ""},
      // The default entity stands in for an undefined one, with a warning after the error; the
      // reference keeps its own name, which a save writes.
      {"<!ENTITY #DEFAULT \"?\">", "<p>&nothing;", "(P{&nothing;})", "107@1\n116@2\n", "?"},
      {"", "<p>&nothing;", "(P{&nothing;})", "107@1\n", "undefined entity"},
  };
  for (const auto& c : cases) {
    std::string dtd = kDTD;
    dtd.insert(dtd.size() - 3, c.declarations);
    EXPECT_TRUE(Run(dtd + "<html><body>" + c.body + "</body></html>\n")) << c.body << "\n" << shell.Reports() << raised;
    EXPECT_EQ(Tree(), std::string("HTML{BODY{") + c.tree + "}}") << c.body;
    EXPECT_EQ(Errors(), c.errors) << c.body << "\n" << shell.Reports();
    if (!c.nothing) continue;
    MkHandle name{std::string_view("nothing")};
    MkDocEntSet* sets = document && document->GetDTDModel() ? document->GetDTDModel()->GetDocEntSet() : nullptr;
    MkEntity* entity = sets ? sets->FindEntity(&name, MkEntity::kKindGeneral) : nullptr;
    ASSERT_TRUE(entity && entity->GetText() && entity->GetText()->GetText()) << c.declarations;
    EXPECT_EQ(*entity->GetText()->GetText(), c.nothing);
  }
}

TEST_F(SGMLInstance, ShortReferencesAreKeptButTheirDelimitersStayText) {
  std::string dtd = kDTD;
  dtd.insert(dtd.size() - 3, "<!ENTITY dash \"-\"><!SHORTREF map \"&#TAB;\" dash \"--\" dash><!USEMAP map p>");
  ASSERT_TRUE(Run(dtd + "<html><body><p>a\tb--c</body></html>\n")) << shell.Reports() << raised;
  EXPECT_EQ(Tree(), "HTML{BODY{(P{'a\tb--c'})}}");
  EXPECT_EQ(FatalNumber(), 0);
}

TEST_F(SGMLInstance, TheRecognitionModeFollowsTheOpenElement) {
  // After CDATA content closes, references are recognised again; after EMPTY too.
  ASSERT_TRUE(Run(std::string(kDTD) + "<html><body><script>&me;</script><p>&me;<br>&me;</body></html>\n"))
      << shell.Reports() << raised;
  EXPECT_EQ(Tree(), "HTML{BODY{(SCRIPT{'&me;'}) (P{&me; ('' BR{#2013}) &me;})}}");
}

// HTML-shaped: BODY's start tag may be left out, TITLE's and LI's may not.
constexpr const char* kOmittedStartDTD =
    "<!DOCTYPE html [\n"
    "<!ELEMENT html O O (head, body)>\n"
    "<!ELEMENT head - - (title)>\n"
    "<!ELEMENT title - - (#PCDATA)>\n"
    "<!ELEMENT body O O (#PCDATA|ul)*>\n"
    "<!ELEMENT ul - - (li)+>\n"
    "<!ELEMENT li - O (#PCDATA)>\n"
    "]>\n";

TEST_F(SGMLInstance, TextWhereNoneStandsOpensTheElementWhoseStartTagMayBeOmitted) {
  const struct {
    const char* instance;
    const char* tree;
  } cases[] = {
      {"<html><head><title>T</title></head>Hello <ul><li>a</ul></html>",
       "HTML{HEAD{TITLE{'T'}} BODY{'Hello ' ('' UL{(LI{'a'})})}}"},
      // White space between the elements opens nothing.
      {"<html>\n<head><title>T</title></head>\n<body>x</body></html>", "HTML{HEAD{TITLE{'T'}} BODY{'x'}}"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(std::string(kOmittedStartDTD) + c.instance + "\n")) << c.instance << "\n" << shell.Reports() << raised;
    EXPECT_EQ(Tree(), c.tree) << c.instance;
    EXPECT_EQ(Errors(), "") << c.instance << "\n" << shell.Reports();
  }
}

TEST_F(SGMLInstance, TextWhereNoElementMayBeOpenedForItIsCharacterDataInElementContent) {
  // TITLE and LI hold text, but their start tags may not be left out.
  const char* instances[] = {
      "<html><head>T</head></html>",
      "<html><head><title>T</title></head><body><ul>a</ul></body></html>",
  };
  for (const char* instance : instances) {
    EXPECT_FALSE(Run(std::string(kOmittedStartDTD) + instance + "\n")) << instance;
    EXPECT_EQ(FatalNumber(), MkContentError::kDataInElementContent) << instance << "\n" << shell.Reports();
  }
}

TEST_F(SGMLInstance, AttributeValuesReplaceTheirReferencesAndKeepAPercentSign) {
  const struct {
    const char* tags;
    const char* type;
    const char* errors;
  } cases[] = {
      {"<pre type=\"a&me;b\">", "aMeb", ""},
      {"<pre type='a&me;b'>", "aMeb", ""},
      {"<pre type=\"a&amp;b\">", "a&b", ""},
      {"<pre type=\"a&#32;b\">", "a b", ""},
      // A "%" in a tag's value is data, before a letter too.
      {"<pre type=\"100%\">", "100%", ""},
      {"<pre type=\"%x\">", "%x", ""},
      {"<pre type='%x;'>", "%x;", ""},
      // An undefined entity is reported and kept as written.
      {"<pre type=\"&nothing;\">", "&nothing;", "107@1\n"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Run(std::string(kDTD) + "<html><body>" + c.tags + "x</pre></body></html>\n"))
        << c.tags << "\n" << shell.Reports() << raised;
    EXPECT_EQ(Tree(), std::string("HTML{BODY{(PRE[TYPE=") + c.type + "]{'x'})}}")
        << c.tags;
    EXPECT_EQ(Errors(), c.errors) << c.tags << "\n" << shell.Reports();
  }
}

TEST_F(SGMLInstance, AttributeDefaultsKeepAPercentSignAndReplaceTheirReferences) {
  std::string dtd = kDTD;
  dtd.insert(dtd.size() - 3, "<!ATTLIST textarea rows CDATA '%x;' cols CDATA \"5%\" id CDATA \"a&me;\">");
  ASSERT_TRUE(Run(dtd + "<html><body><textarea>x</textarea></body></html>\n")) << shell.Reports() << raised;
  EXPECT_EQ(Tree(), "HTML{BODY{(TEXTAREA[ROWS=%x; COLS=5% ID=aMe]{'x'})}}");
  EXPECT_EQ(FatalNumber(), 0) << shell.Reports();
}

}  // namespace
