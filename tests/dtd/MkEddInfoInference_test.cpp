// Inference of content models: parents widened by the children seen in them, the definition
// tree and the name indexes kept in step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddTree.h"
#include "foundation/base/MkIList.h"
#include "tests/dtd/MkDtdModelSupport.h"

namespace {
using namespace MkContentType;
using namespace MkConnector;
using namespace MkOccurrence;

// Tests how content models grow from the children seen under a parent. A parent without a model
// gets one unnamed group as a zero-or-more token, and new children become tokens of that group; a
// declared model takes the child directly. The fixture feeds start tags through AddChildToOrGroup,
// while other tests call AddChildToModel with a connector of their choice. The tests then read the
// tokens, and also the definition tree and name indexes, which must follow the model. A child is
// added through its parent's node, so a tree has to exist before the second tag.
std::vector<std::string> NamesOf(MkIList* index) {
  std::vector<std::string> names;
  for (std::int32_t p = 1; index && p <= index->Count(); ++p) names.push_back(*index->NameAt(p));
  return names;
}

// What the XML start-tag check does with the tags of a document without a DTD.
class InferenceTest : public ::testing::Test {
 protected:
  InferenceTest() { model.Init(); }

  // A start tag (an empty-element tag when `empty`) under `parent`; null for the first.
  MkElement* Tag(const char* name, bool empty, MkEddData* parent) {
    MkHandle handle(name);
    MkElement* element = model.FindOrAddElement(&handle);
    // A content type of 777 means that none has been set, so the first tag of a name decides it
    // and later tags leave it alone.
    if (element->GetContentType() == 777) element->SetContentType(empty ? kEmpty : kMixed);
    // With a null parent this makes the element the root and builds the tree, so a test's first
    // tag passes nullptr and later ones pass a node.
    model.AddChildToOrGroup(parent, element);
    return element;
  }
  MkElement* Group(MkElement* parent) {
    TokenList tokens = TokensOf(parent);
    // A token is a pair of occurrence and element id, so second of the first token is the group's
    // id. This finds a group only where the model was inferred; in a declared model the first
    // token may be an ordinary element.
    return tokens.empty() ? nullptr : model.ElementById(tokens[0].second);
  }

  MkEddInfo model;
};

TEST_F(InferenceTest, TheWorkedListOfItemsAndNotes) {
  MkElement* list = Tag("list", false, nullptr);
  MkEddData* root = model.GetTreeRoot();
  ASSERT_NE(root, nullptr);
  MkElement* item = Tag("item", true, root);
  MkElement* note = Tag("note", false, root);
  // The second item tag must add no token, so the group below still holds just item and note.
  Tag("item", true, root);

  EXPECT_EQ(list->GetContentType(), kMixed);
  EXPECT_EQ(list->GetConnector(), kChoice);
  ASSERT_EQ(list->CountContentTokens(), 1);
  MkElement* group = Group(list);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->IsNamed(), 0);
  // The result reads as (item | note)* with text allowed: the repetition sits on the parent's
  // token, and the members inside the group occur once.
  EXPECT_EQ(TokensOf(list), (TokenList{{kZeroOrMore, group->GetElementId()}}));
  EXPECT_EQ(group->GetConnector(), kChoice);
  EXPECT_EQ(group->GetContentType(), kMixedGroup);
  EXPECT_EQ(TokensOf(group), (TokenList{{kOnce, item->GetElementId()}, {kOnce, note->GetElementId()}}));
  EXPECT_EQ(item->GetContentType(), kEmpty);
  EXPECT_EQ(note->GetContentType(), kMixed);
  EXPECT_EQ(note->CountContentTokens(), 0);
  // The group's own occurrence is the parent's former one: it had none.
  EXPECT_EQ(group->GetOccurrence(), 777);

  // The tree shows the inferred model: the group under the root, the children under it.
  ASSERT_EQ(root->ChildCount(), 1);
  MkNode* groupNode = root->ChildAt(1);
  EXPECT_EQ(groupNode->GetDefinition(), group);
  ASSERT_EQ(groupNode->ChildCount(), 2);
  EXPECT_EQ(groupNode->ChildAt(1)->GetDefinition(), item);
  EXPECT_EQ(groupNode->ChildAt(2)->GetDefinition(), note);

  // The names come sorted, not in order of arrival, and the unnamed group is not among them. The
  // next index also leaves out item, because it is empty.
  EXPECT_EQ(NamesOf(model.GetNamedElements()), (std::vector<std::string>{"item", "list", "note"}));
  EXPECT_EQ(NamesOf(model.GetNonEmptyElements()), (std::vector<std::string>{"list", "note"}));
}

TEST_F(InferenceTest, ANullNodeMakesTheChildTheRootAndBuildsTheTree) {
  MkElement* doc = Tag("doc", false, nullptr);
  EXPECT_EQ(model.GetElementSet()->GetRootElementId(), doc->GetElementId());
  ASSERT_NE(model.GetTreeRoot(), nullptr);
  EXPECT_EQ(model.GetTreeRoot()->GetDefinition(), doc);
  EXPECT_EQ(NamesOf(model.GetNamedElements()), (std::vector<std::string>{"doc"}));
}

TEST_F(InferenceTest, AnEmptyElementThatGetsAChildBecomesElementContent) {
  Tag("doc", false, nullptr);
  MkEddData* root = model.GetTreeRoot();
  MkElement* box = Tag("box", true, root);
  // The root's one child is the inferred group, so box lies a level further down, as the group's
  // first member.
  MkEddData* boxNode = vcast<MkEddData>(root->ChildAt(1)->ChildAt(1));
  ASSERT_NE(boxNode, nullptr);
  ASSERT_EQ(boxNode->GetDefinition(), box);
  MkElement* inner = Tag("inner", true, boxNode);

  // An empty element allowed no text, so box turns into element content, not mixed content. Its
  // connector is kSingle because the group is its one token; the choice is inside the group.
  EXPECT_EQ(box->GetConnector(), kSingle);
  EXPECT_EQ(box->GetContentType(), kModelGroup);
  MkElement* group = Group(box);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetConnector(), kChoice);
  EXPECT_EQ(group->GetContentType(), kModelGroup);
  EXPECT_EQ(TokensOf(group), (TokenList{{kOnce, inner->GetElementId()}}));
  // box has content now, so it counts among the non-empty elements; inner does not.
  EXPECT_EQ(NamesOf(model.GetNonEmptyElements()), (std::vector<std::string>{"box", "doc"}));
}

// The first type and connector are what the test puts in; the remaining fields are the expected
// state of the parent, its group and the group's tokens after two children were added.
struct ConnectorCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* label;
  std::int32_t parentType;
  std::int32_t connector;
  std::int32_t parentConnector;
  std::int32_t parentTypeAfter;
  std::int32_t groupConnector;
  std::int32_t groupType;
  std::int32_t tokenOccurrence;
};

class ConnectorTest : public ::testing::TestWithParam<ConnectorCase> {};

TEST_P(ConnectorTest, AParentWithoutAModelGetsItsGroup) {
  const ConnectorCase& c = GetParam();
  MkEddInfo model;
  model.Init();
  MkElement* parent = Declare(model, "p", c.parentType);
  MkElement* a = Declare(model, "a", kPCData);
  MkElement* b = Declare(model, "b", kPCData);
  // The root element has to be set before BuildTree, since the children are added through the node
  // that GetTreeRoot returns.
  model.SetRootElement(parent);
  model.BuildTree();
  model.AddChildToModel(model.GetTreeRoot(), a, c.connector);
  model.AddChildToModel(model.GetTreeRoot(), b, c.connector);

  EXPECT_EQ(parent->GetConnector(), c.parentConnector);
  EXPECT_EQ(parent->GetContentType(), c.parentTypeAfter);
  EXPECT_EQ(parent->GetOccurrence(), kOnce);
  TokenList tokens = TokensOf(parent);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].first, kZeroOrMore);
  MkElement* group = model.ElementById(tokens[0].second);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetConnector(), c.groupConnector);
  EXPECT_EQ(group->GetContentType(), c.groupType);
  // The second call must find the group made by the first: one group with a and b, not two groups
  // with one child each.
  EXPECT_EQ(TokensOf(group),
            (TokenList{{c.tokenOccurrence, a->GetElementId()}, {c.tokenOccurrence, b->GetElementId()}}));
}

// Parents with text end as a mixed choice whatever connector is asked for. The others keep a
// requested sequence or all-of on the group, and kSingle becomes a choice. In a sequence the
// members are optional: (a?, b?)* accepts a and b in any order and number, which (a, b)* would
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectorTest,
    ::testing::Values(
        ConnectorCase{"MixedChoice", kMixed, kChoice, kChoice, kMixed, kChoice, kMixedGroup, kOnce},
        ConnectorCase{"TextChoice", kPCData, kChoice, kChoice, kMixed, kChoice, kMixedGroup, kOnce},
        // Text with children is always one flat choice: a sequence would not be valid markup.
        ConnectorCase{"MixedSequence", kMixed, kSequence, kChoice, kMixed, kChoice, kMixedGroup, kOnce},
        ConnectorCase{"MixedSingle", kMixed, kSingle, kChoice, kMixed, kChoice, kMixedGroup, kOnce},
        ConnectorCase{"ElementSequence", kModelGroup, kSequence, kSingle, kModelGroup, kSequence, kModelGroup,
                      kOptional},
        ConnectorCase{"ElementSingle", kModelGroup, kSingle, kSingle, kModelGroup, kChoice, kModelGroup,
                      kOnce},
        ConnectorCase{"EmptySequence", kEmpty, kSequence, kSingle, kModelGroup, kSequence, kModelGroup,
                      kOptional},
        ConnectorCase{"UndeclaredAllOf", kUndeclared, kAllOf, kSingle, kModelGroup, kAllOf, kUndeclared,
                      kOnce}),
    [](const ::testing::TestParamInfo<ConnectorCase>& info) { return std::string(info.param.label); });

TEST_F(InferenceTest, AChildSeenAgainAddsNothing) {
  Tag("doc", false, nullptr);
  MkEddData* root = model.GetTreeRoot();
  MkElement* p = Tag("p", false, root);
  Tag("p", false, root);
  Tag("p", false, root);
  MkElement* group = Group(Element(model, "doc"));
  // Three p tags give one token, because the zero-or-more on the group already covers repeats.
  EXPECT_EQ(TokensOf(group), (TokenList{{kOnce, p->GetElementId()}}));
  EXPECT_EQ(root->ChildAt(1)->ChildCount(), 1);
}

TEST_F(InferenceTest, AGroupNodeTakesTheChildItself) {
  Tag("doc", false, nullptr);
  MkEddData* root = model.GetTreeRoot();
  Tag("a", false, root);
  auto* groupNode = vcast<MkEddData>(root->ChildAt(1));
  ASSERT_NE(groupNode, nullptr);
  MkElement* group = groupNode->GetDefinition();
  ASSERT_EQ(group->IsNamed(), 0);
  MkHandle name("b");
  MkElement* b = model.FindOrAddElement(&name);
  b->SetContentType(kEmpty);
  // The node passed is the unnamed group itself, so b joins its tokens directly; no second group
  // is put inside it.
  model.AddChildToModel(groupNode, b, kChoice);
  ASSERT_EQ(group->CountContentTokens(), 2);
  EXPECT_EQ(TokensOf(group)[1], (std::pair<std::int32_t, std::int32_t>{kOnce, b->GetElementId()}));
  // The group's node shows the new member.
  ASSERT_EQ(groupNode->ChildCount(), 2);
  EXPECT_EQ(groupNode->ChildAt(2)->GetDefinition(), b);
}

TEST(MkEddInfoInference, ADeclaredModelTakesTheChildWithoutChangingAnotherElement) {
  MkEddInfo model;
  model.Init();
  MkElement* title = Declare(model, "title", kPCData);
  MkElement* para = Declare(model, "para", kPCData);
  MkElement* section = Declare(model, "section", kModelGroup, kSequence, {title, para});
  model.SetRootElement(section);
  model.BuildTree();
  MkElement* note = Declare(model, "note", kEmpty);

  // The model (title, para) becomes (title, para, note?): the new member goes last and is
  // optional, so content without a note still fits.
  model.AddChildToModel(model.GetTreeRoot(), note, kChoice);
  // The first token here is title, a real element and not an inferred group, so it must not
  // receive the child.
  EXPECT_EQ(title->CountContentTokens(), 0);
  EXPECT_EQ(TokensOf(section), (TokenList{{kOnce, title->GetElementId()},
                                          {kOnce, para->GetElementId()},
                                          {kOptional, note->GetElementId()}}));
  MkEddData* root = model.GetTreeRoot();
  ASSERT_EQ(root->ChildCount(), 3);
  EXPECT_EQ(root->ChildAt(3)->GetDefinition(), note);
  EXPECT_EQ(root->ChildAt(1)->ChildCount(), 0);
}

TEST(MkEddInfoInference, WithoutATreeOnlyTheModelChanges) {
  MkEddInfo model;
  model.Init();
  MkElement* p = Declare(model, "p", kMixed);
  MkElement* b = Declare(model, "b", kMixed);
  // A node of a tree the model does not hold: the model has none to bring in line.
  MkEddTree tree(nullptr, nullptr);
  // The tree is declared after the model and so is destroyed first, while the elements its nodes
  // refer to still exist.
  tree.CreateRoot(p, model.GetElementSet(), &model, 0);
  ASSERT_EQ(model.GetTreeRoot(), nullptr);
  model.AddChildToOrGroup(vcast<MkEddData>(tree.GetRoot()), b);
  ASSERT_EQ(p->CountContentTokens(), 1);
  // The group is looked up by id in the model, since the model has no tree to show it.
  EXPECT_EQ(TokensOf(model.ElementById(TokensOf(p)[0].second)), (TokenList{{kOnce, b->GetElementId()}}));
}
}  // namespace
