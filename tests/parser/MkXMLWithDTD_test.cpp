// Documents read against a DTD model built in code: elements placed by their declared
// models, white space between elements dropped, EMPTY elements closed by their start tags,
// attributes matched with their definitions and checked, and the errors of what the model
// refuses.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "dtd/MkAttList.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkElement.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/tree/MkContentCodes.h"
#include "parser/MkContentErrors.h"
#include "tests/parser/XMLParseSupport.h"

namespace {

using namespace MkContentType;

// An XML parse whose definitions are the DTD below, declared before the instance begins:
//   doc   (title, sec*)                  title, head, b  (#PCDATA)
//   sec   (head, p*)  n NUMBER #REQUIRED  p  (#PCDATA | b | br)*  kind CDATA #IMPLIED
//   br    EMPTY
class CodedDTDParse : public MkParseMgrXML {
 public:
  // The base call has to come first, because the definitions and the attribute manager filled in
  // below are both fetched from the parse after it.
  void CreateLanguageManagers() override {
    MkParseMgrXML::CreateLanguageManagers();
    MkEddInfo& model = *GetDefinitions();
    // Finds or adds the element by name, gives it its type and connector, and appends one content
    // token for each pair of occurrence and element. A token holds the child's id, so the child
    // must exist before its parent is declared; that is why the calls below run from the leaves up
    // to doc.
    auto declare = [&](const char* name, std::int32_t type, std::int32_t connector,
                       std::initializer_list<std::pair<std::int32_t, MkElement*>> tokens) {
      MkHandle handle{std::string_view(name)};
      MkElement* element = model.FindOrAddElement(&handle);
      element->SetModel(connector, type, MkOccurrence::kOnce);
      for (const auto& token : tokens) element->AddContentToken(token.first, token.second->GetElementId());
      return element;
    };
    using namespace MkOccurrence;
    MkElement* title = declare("title", kPCData, MkConnector::kSingle, {});
    MkElement* head = declare("head", kPCData, MkConnector::kSingle, {});
    MkElement* b = declare("b", kPCData, MkConnector::kSingle, {});
    MkElement* br = declare("br", kEmpty, MkConnector::kSingle, {});
    // The repeated part of p is a group element without a name. Only b and br become its tokens;
    // that text is allowed as well is said by the types kMixedGroup and kMixed, not by a token.
    MkElement* group = model.NewGroupElement();
    group->SetModel(MkConnector::kChoice, kMixedGroup, kZeroOrMore);
    group->AddContentToken(kOnce, b->GetElementId());
    group->AddContentToken(kOnce, br->GetElementId());
    MkElement* p = declare("p", kMixed, MkConnector::kChoice, {{kZeroOrMore, group}});
    MkElement* sec = declare("sec", kModelGroup, MkConnector::kSequence, {{kOnce, head}, {kZeroOrMore, p}});
    // Both tokens stand in sequence, so a sec before the title and a second title after a sec are
    // refused, as two cases further down expect.
    MkElement* doc = declare("doc", kModelGroup, MkConnector::kSequence, {{kOnce, title}, {kZeroOrMore, sec}});
    // With doc as the root, a text that starts with title fails with kNoDocumentElement. The tree
    // is built last, when all the models it draws on are complete.
    model.SetRootElement(doc);
    model.BuildTree();

    auto* attributes = vcast<MkAttributeMgr>(FindDocControl(MkParseControl::kAttributeMgr));
    // Gives one element an attribute list of its own with a single definition in it, and marks the
    // element as having attributes.
    auto list = [&](MkElement* element, const char* name, std::int16_t declared, std::int16_t kind) {
      MkAttList* made = attributes->NewAttList();
      made->AddElement(element);
      element->SetHasAttributes(1);
      made->AddAttribute(attributes->NewAttDef(new MkHandle(std::string_view(name)), declared, kind,
                                               new MkHandle(std::string_view())));
    };
    // As a NUMBER the value loses the spaces around it, ' 1 ' being read as 1, and 'abc' is
    // refused. A sec without n is an error.
    list(sec, "n", MkDeclaredValue::kNumber, MkDefaultKind::kRequired);
    // As CDATA the value ' a  b ' keeps its spaces, and a p may leave the attribute out.
    list(p, "kind", MkDeclaredValue::kCData, MkDefaultKind::kImplied);
  }
  // The texts carry no DOCTYPE of their own, so the document type flag is set by hand once the
  // base has begun the instance.
  void BeginInstance() override {
    MkParseMgrXML::BeginInstance();
    SetDocTypeFlag(1);
  }
};

class DTDParse : public xmltest::XMLParseTest {
 protected:
  // Parses one text into a new document. True means that Start returned, false that it raised a
  // vargumentError, whose text is kept in raised; other exceptions go on to the test framework.
  bool RunWithDTD(const std::string& text) {
    // The parse of the run before holds a plain pointer to its document, so it goes before that
    // document is replaced.
    parse.reset();
    NewDocument();
    parse = MkOwner<MkParseMgrXML>(MkMake<CodedDTDParse>().release());
    parse->SetTargetDocument(document.get());
    parse->SetUpFromText(text, MkParseMgr::kXML);
    try {
      parse->Start();
      return true;
    } catch (const vargumentError& e) {
      raised = e.Text();
      return false;
    }
  }
};

TEST_F(DTDParse, ElementsArePlacedByTheirDeclaredModels) {
  const struct {
    const char* text;
    const char* tree;
  } cases[] = {
      {"<doc>\n  <title>T</title>\n  <sec n=' 1 '>\n    <head>H</head>\n"
       "    <p kind=' a  b '>x<b>y</b><br/>z</p>\n  </sec>\n</doc>",
       "doc{title{'T'} sec[n=1]{head{'H'} p[kind= a  b ]{'x' (b{'y'}) (br{#2013}) 'z'}}}"},
      // An empty-element tag closes its element, whatever its content type.
      {"<doc><title/><sec n='2'><head>H</head><p/><p>t</p></sec></doc>",
       "doc{title{''} sec[n=2]{head{'H'} p{''} p{'t'}}}"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(RunWithDTD(c.text)) << c.text << "\n" << shell.Reports();
    EXPECT_EQ(Tree(), c.tree) << c.text;
  }
}

// Each text breaks one rule of the model, and the number, part of the report and the state of the
// document are checked. Offset 24 counts the characters before the tag: 21 for the doc start tag
// and the title, one line break and two spaces. A line break inside the sec tag does not shift the
// place, since it is the start of the tag that counts.
TEST_F(DTDParse, WhatTheModelRefusesIsAnErrorThatEndsTheParse) {
  const struct {
    const char* text;
    std::int32_t number;
    const char* context;
  } cases[] = {
      {"<doc>text<title>T</title></doc>", MkContentError::kDataInElementContent, ""},
      {"<doc><title>T</title><zz/></doc>", MkContentError::kUndeclaredElement, "zz"},
      {"<title>T</title>", MkContentError::kNoDocumentElement, "Element title cannot start here: No Current Context"},
      {"<doc><title>T</title><sec n='1' q='2'><head>H</head></sec></doc>", MkContentError::kNoSuchAttribute,
       "Attribute q is not defined for element sec"},
      {"<doc><title>T</title><sec><head>H</head></sec></doc>", MkContentError::kRequiredMissing, "n"},
      // Reported where the tag that leaves it out stands, also when it gives no attribute.
      {"<doc><title>T</title>\n  <sec><head>H</head></sec></doc>", MkContentError::kRequiredMissing,
       "Line : 2 Character : 3 Absolute Offset : 24"},
      {"<doc><title>T</title>\n  <sec\n><head>H</head></sec></doc>", MkContentError::kRequiredMissing,
       "Line : 2 Character : 3 Absolute Offset : 24"},
      {"<doc><sec n='1'><head>H</head></sec><title>T</title></doc>", MkContentError::kNotAllowed, "title"},
      {"<doc><title>T</title><sec n='1'><head>H</head></sec><title>U</title></doc>", MkContentError::kNotAllowed,
       "doc"},
      {"<doc><title>T</title><sec n='1'></sec></doc>", MkContentError::kIncompleteContent, "doc>sec"},
      {"<doc><title>T<b>x</b></title></doc>", MkContentError::kNotAllowed, "doc>title"},
      {"<doc><title>T</head></doc>", MkContentError::kEndTagUnmatched, ""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(RunWithDTD(c.text)) << c.text;
    EXPECT_EQ(FatalNumber(), c.number) << c.text << "\n" << shell.Reports();
    EXPECT_NE(shell.Reports().find(c.context), std::string::npos) << c.text << "\n" << shell.Reports();
    // Even when the fault comes after a complete title, the document is left without a root unit.
    EXPECT_EQ(document->GetRootUnit(), nullptr) << c.text;
  }
}

// The exact error number is left open: any but 0 passes, as long as the report names the declared
// value NUMBER.
TEST_F(DTDParse, AValueItsDeclaredValueRefusesIsAnError) {
  EXPECT_FALSE(RunWithDTD("<doc><title>T</title><sec n='abc'><head>H</head></sec></doc>"));
  EXPECT_NE(FatalNumber(), 0) << shell.Reports();
  EXPECT_NE(shell.Reports().find("NUMBER"), std::string::npos) << shell.Reports();
}

}  // namespace
