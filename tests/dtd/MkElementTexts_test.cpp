// Start and end tags of element-definition nodes for every output code, EMPTY elements, the
// HTML mapping and the indented tags of the editing view.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkList.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkStyleQueries.h"
#include "tests/dtd/MkEddDataTestSupport.h"

namespace {

using namespace MkContentType;
using namespace MkConnector;
namespace Code = MkOutputCode;

// A DTD model whose attribute texts and HTML map the tests set.
class TextModel : public MkEddInfo {
 public:
  // Init runs here so that each fixture holding a TextModel member starts with an initialised
  // model.
  TextModel() { Init(); }

  // The code is noted before the null check, so `asked` counts calls that yield no text too. The
  // returned handle is new on each call. Its text carries the code and a leading space: for 3126
  // it is ` id="3126"`, which fits straight behind `<p`.
  MkHandle* AttributeSpecText(MkList* instances, std::int32_t code, MkElement* element) override {
    asked.push_back(code);
    if (!instances || !element) return nullptr;
    return new MkHandle(" id=\"" + std::to_string(code) + "\"");
  }
  MkHandle* HTMLTagForNode(MkEddData* node) override { return Lookup(tags, node); }
  MkHandle* HTMLMapElement(MkEddData* node) override { return Lookup(extras, node); }

  std::map<std::string, std::string> tags;
  std::map<std::string, std::string> extras;
  std::vector<std::int32_t> asked;

 private:
  // Keys are the node's name, matched exactly. A missing key gives null, while a key mapped to ""
  // gives a handle with empty text. HtmlStartTextsTakeTheMapsExtraText uses both cases.
  static MkHandle* Lookup(const std::map<std::string, std::string>& map, MkEddData* node) {
    auto found = map.find(TextOf(node->GetName()));
    return found == map.end() ? nullptr : new MkHandle(found->second);
  }
};

// Takes ownership and frees the handle. Null becomes "(none)", so a missing tag can't be mistaken
// for an empty text.
std::string Take(MkHandle* text) {
  std::unique_ptr<MkHandle> owned(text);
  return owned ? TextOf(owned.get()) : std::string("(none)");
}

// doc (p, e, (p)) with p #PCDATA and e EMPTY; the unit's attribute list is `attributes`.
class ElementTextTest : public EddTest {
 protected:
  // Children are reached by their 1-based place under doc: At({1}) is p, At({2}) is e, At({3}) is
  // the group and At({3, 1}) is the p inside it.
  ElementTextTest() {
    attributes.Init();
    MkElement* p = model.Named("p");
    MkElement* e = model.Named("e", kEmpty);
    MkElement* g = model.Group(kChoice, {{p}});
    Root(model.Named("doc", kModelGroup, kSequence, {{p}, {e}, {g}}), 0, &dtd);
    // The group has no declared name, so its map key is built from "IEl" and its element id, the
    // name Lookup sees for such a node.
    dtd.tags = {{"p", "P"}, {"e", "BR"}, {"IEl" + std::to_string(g->GetElementId()), "DIV"}};
  }
  // Clears the installed queries, because the indentation test installs an object that lives only
  // in its own body and no later test may reach it.
  ~ElementTextTest() override {
    MkStyleQueries::Install(nullptr);
  }
  std::string Start(MkEddData* node, std::int32_t code, std::int32_t flag = 0) {
    return Take(node->StartText(&attributes, code, flag));
  }
  std::string End(MkEddData* node, std::int32_t code, std::int32_t flag = 0) { return Take(node->EndText(code, flag)); }

  TextModel dtd;
  MkList attributes;
};

struct TagCase {
  std::int32_t code;
  int member;  // 1 p, 2 e (EMPTY), 3 the anonymous group
  // Decides only the HTML rows of the group: with 0 it has no tags, with 1 it gets DIV.
  std::int32_t contentFlag;
  const char* start;
  const char* end;
};

class TagTableTest : public ElementTextTest, public ::testing::WithParamInterface<TagCase> {};

// Start passes the fixture's attribute list and the row's code to StartText. The number in the
// expected id therefore also proves which code reached AttributeSpecText.
TEST_P(TagTableTest, MakesTheTagsOfTheOutputCode) {
  const TagCase& c = GetParam();
  MkEddData* node = At({c.member});
  EXPECT_EQ(Start(node, c.code, c.contentFlag), c.start) << "code " << c.code << ", member " << c.member;
  EXPECT_EQ(End(node, c.code, c.contentFlag), c.end) << "code " << c.code << ", member " << c.member;
}

// The rows for e show where EMPTY differs: SGML and HTML write a plain start tag, XML closes it
// with "/>", and none of them has an end tag. The editing view writes "/>" and still gives "</e>".
// Codes without tags, 1234 among them, give null.
INSTANTIATE_TEST_SUITE_P(
    Table, TagTableTest,
    ::testing::Values(
        TagCase{Code::kSGML, 1, 0, "<p id=\"3009\">", "</p>"},
        TagCase{Code::kSGMLAlt, 1, 0, "<p id=\"3014\">", "</p>"},
        TagCase{Code::kXML, 1, 0, "<p id=\"3126\">", "</p>"},
        TagCase{Code::kXMLAlt, 1, 0, "<p id=\"3127\">", "</p>"},
        TagCase{Code::kHTML, 1, 0, "<P id=\"3114\">", "</P>"},
        TagCase{Code::kEditView, 1, 0, "<p id=\"6520\">", "</p>"},
        TagCase{Code::kText, 1, 0, "(none)", "(none)"},
        TagCase{Code::kTeX, 1, 0, "(none)", "(none)"},
        TagCase{Code::kMathematica, 1, 0, "(none)", "(none)"},
        TagCase{1234, 1, 0, "(none)", "(none)"},
        TagCase{Code::kSGML, 2, 0, "<e id=\"3009\">", "(none)"},
        TagCase{Code::kSGMLAlt, 2, 0, "<e id=\"3014\">", "(none)"},
        TagCase{Code::kXML, 2, 0, "<e id=\"3126\"/>", "(none)"},
        TagCase{Code::kXMLAlt, 2, 0, "<e id=\"3127\"/>", "(none)"},
        TagCase{Code::kHTML, 2, 0, "<BR id=\"3114\">", "(none)"},
        TagCase{Code::kEditView, 2, 0, "<e id=\"6520\"/>", "</e>"},
        TagCase{Code::kText, 2, 0, "(none)", "(none)"},
        TagCase{Code::kSGML, 3, 1, "(none)", "(none)"},
        TagCase{Code::kXML, 3, 1, "(none)", "(none)"},
        TagCase{Code::kEditView, 3, 1, "(none)", "(none)"},
        TagCase{Code::kHTML, 3, 0, "(none)", "(none)"},
        TagCase{Code::kHTML, 3, 1, "<DIV id=\"3114\">", "</DIV>"}));

TEST_F(ElementTextTest, TheModelIsAskedForTheAttributeTextOfTheCode) {
  // Building the tree may already have asked, so the record is emptied to count just the two calls
  // below.
  dtd.asked.clear();
  Start(At({1}), Code::kXML);
  End(At({1}), Code::kXML);
  // One entry for two calls: the start text asks for attributes, the end text doesn't. The check
  // stands before the next StartText so that call can't add to the record.
  EXPECT_EQ(dtd.asked, (std::vector<std::int32_t>{Code::kXML}));
  EXPECT_EQ(Take(At({1})->StartText(nullptr, Code::kXML, 0)), "<p>");
}

TEST_F(ElementTextTest, TheDeclaredNameIsUsedNotTheAlias) {
  // The alias changes the display name only; tags must keep the name that the DTD declares, or the
  // written document would no longer match it.
  At({1})->GetDefinition()->SetAlias(MkMake<MkHandle>("Paragraph"));
  EXPECT_EQ(Start(At({1}), Code::kSGML), "<p id=\"3009\">");
  EXPECT_EQ(End(At({1}), Code::kEditView), "</p>");
}

// The extra text follows the complete start tag and never reaches the end text. It is written even
// when the element has no HTML tag of its own.
TEST_F(ElementTextTest, HtmlStartTextsTakeTheMapsExtraText) {
  dtd.extras = {{"p", "<FONT>"}};
  EXPECT_EQ(Start(At({1}), Code::kHTML), "<P id=\"3114\"><FONT>");
  dtd.tags.erase("p");
  EXPECT_EQ(Start(At({1}), Code::kHTML), "<FONT>");
  EXPECT_EQ(End(At({1}), Code::kHTML), "(none)");
  // An empty mapping counts as no tag, so no "<>" appears before the extra text.
  dtd.tags["p"] = "";
  EXPECT_EQ(Start(At({1}), Code::kHTML), "<FONT>");
}

TEST_F(ElementTextTest, TheEditingViewIndentsTwoSpacesPerLevelWhenAsked) {
  struct Options : MkStyleQueries {
    std::int16_t options = 0;
    std::int16_t GetOptions() override { return options; }
  } styles;
  // Installed with options 0 first, which shows that the option, not the mere presence of queries,
  // turns indentation on. The object stays installed, so changing its field acts on the next call.
  MkStyleQueries::Install(&styles);
  EXPECT_EQ(End(At({1}), Code::kEditView), "</p>");
  styles.options = MkStyleQueries::kOptionIndentTags;
  MkEddData* inGroup = At({3, 1});
  // The indent is twice the level: level 3 gives six spaces here, and e, one level higher up, gets
  // four.
  ASSERT_EQ(inGroup->GetLevel(), 3);
  EXPECT_EQ(Start(inGroup, Code::kEditView), "      <p id=\"6520\">");
  EXPECT_EQ(End(inGroup, Code::kEditView), "      </p>");
  EXPECT_EQ(End(At({2}), Code::kEditView), "    </e>");
  EXPECT_EQ(Start(At({1}), Code::kXML), "<p id=\"3126\">");  // the other codes never indent
}

// With no model to ask, both calls return null instead of an empty handle, so there is nothing to
// free.
TEST_F(EddTest, ANodeWithoutAModelMakesNoTags) {
  MkEddData node(1, MkOccurrence::kOnce, model.Named("p")->GetElementId(), model.Set(), nullptr, nullptr, nullptr);
  EXPECT_EQ(node.StartText(nullptr, MkOutputCode::kXML, 0), nullptr);
  EXPECT_EQ(node.EndText(MkOutputCode::kXML, 0), nullptr);
}

// No HTML map is set up here, so the HTML code gives no tag even with the content flag at 1. The
// null attribute list leaves the tags without attributes.
TEST_F(EddTest, TheLeastModelWritesXmlDelimiters) {
  MkEddData* root = Root(model.Named("doc", kEmpty));
  EXPECT_EQ(Take(root->StartText(nullptr, MkOutputCode::kXML, 0)), "<doc/>");
  EXPECT_EQ(Take(root->StartText(nullptr, MkOutputCode::kSGML, 0)), "<doc>");
  EXPECT_EQ(Take(root->EndText(MkOutputCode::kEditView, 0)), "</doc>");
  EXPECT_EQ(Take(root->StartText(nullptr, MkOutputCode::kHTML, 1)), "(none)");
}

}  // namespace
