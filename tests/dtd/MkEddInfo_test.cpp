// The DTD model: completeness, the definition tree, name indexes, document type tests and the
// stored form read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dtd/MkAttListSet.h"
#include "dtd/MkDTDText.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEddInfoSource.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkShorthand.h"
#include "dtd/MkTopLevel.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkManager.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/ports/MkStyleQueries.h"
#include "kit/core/vexception.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/dtd/MkDtdModelSupport.h"

namespace {
using namespace MkContentType;
using namespace MkConnector;

// Positions in an MkIList count from 1, so the loop runs from 1 through Count(). A null index
// gives an empty vector, so a failing comparison prints names instead of crashing on an index that
// was never built.
std::vector<std::string> EddInfoNamesOf(MkIList* index) {
  std::vector<std::string> names;
  for (std::int32_t p = 1; index && p <= index->Count(); ++p) names.push_back(*index->NameAt(p));
  return names;
}

// book (title, chapter+); chapter (title, para*); title and para #PCDATA.
class BookModel : public ::testing::Test {
 protected:
  // Children are declared before their parents because Declare takes the child elements
  // themselves. The tree is not built here, so a test can still change declarations before its own
  // BuildTree call.
  BookModel() {
    model = new MkEddInfo;
    model->Init();
    title = Declare(*model, "title", kPCData);
    para = Declare(*model, "para", kPCData);
    chapter = Declare(*model, "chapter", kModelGroup, kSequence, {title, para});
    book = Declare(*model, "book", kModelGroup, kSequence, {title, chapter});
    model->SetRootElement(book);
  }
  // The four element pointers belong to the model's element set and are not deleted separately.
  ~BookModel() override { delete model; }

  // Follows child positions, counted from 1, down from the tree root: {2} is chapter, the second
  // child of book, and {2, 2} is para, the second child of chapter. The path list is only needed
  // for the lookup and is deleted here. A test must call BuildTree first, and must call Node again
  // after a rebuild, since a rebuild makes new nodes.
  MkEddData* Node(std::initializer_list<std::int32_t> path) {
    auto* list = new MkIList;
    list->Init();
    for (std::int32_t step : path) list->AppendNumber(step);
    MkEddData* node = model->NodeAtPath(list);
    MkIList::DeleteList(list);
    return node;
  }

  MkEddInfo* model;
  MkElement* title;
  MkElement* para;
  MkElement* chapter;
  MkElement* book;
};

// The value 777 marks an id that is not set. Without a root element the completeness test fails,
// and BuildTree then leaves the root and the top node null instead of raising an error. The name
// column also keeps its starting width of 80, as no tree was built to measure names for.
TEST(MkEddInfo, NewModelsHaveNoTreeAndAreNotComplete) {
  MkEddInfo model;
  model.Init();
  EXPECT_EQ(model.GetElementSet()->GetRootElementId(), 777);
  EXPECT_EQ(model.IsModelComplete(), 0);
  model.BuildTree();
  EXPECT_EQ(model.GetTreeRoot(), nullptr);
  EXPECT_EQ(model.GetTopNode(), nullptr);
  EXPECT_EQ(model.GetNameColumnWidth(), 80);
  EXPECT_EQ(model.GetNamedElements(), nullptr);
  EXPECT_NE(model.GetSource(), nullptr);
  EXPECT_NE(model.GetDTDText(), nullptr);
  EXPECT_NE(model.GetDocEntSet(), nullptr);
  EXPECT_EQ(model.GetAttListSet(), nullptr);
  EXPECT_EQ(model.GetDocSyntax(), nullptr);
  EXPECT_EQ(model.CurrentElementId(), 777);
  EXPECT_EQ(model.ReservedQuery(), 0);
}

// The constructor that takes an owner writes the model's address into the owner's key as an
// integer. It also leaves the model with an element set although Init is not called here. The
// model is deleted while the owner is still in scope.
TEST(MkEddInfo, AnOwnerRecordsTheModelAsItsKey) {
  MkSharedData owner;
  owner.Init();
  auto* model = new MkEddInfo(&owner);
  EXPECT_EQ(owner.GetKey(), reinterpret_cast<std::intptr_t>(model));
  EXPECT_EQ(model->GetOwner(), &owner);
  EXPECT_NE(model->GetElementSet(), nullptr);
  delete model;
}

// IsModelComplete is not a plain query. The first call finds note without a content type, answers
// 0 and marks it kUndeclared, which also sets its colour. The second call then finds a type on
// each element and answers 1, so the order of these expectations matters.
TEST_F(BookModel, AnUndeclaredElementFailsTheFirstCompletenessTestOnly) {
  MkHandle name("note");
  MkElement* note = model->FindOrAddElement(&name);
  chapter->AddContentToken(MkOccurrence::kOptional, note->GetElementId());
  ASSERT_EQ(note->GetContentType(), 777);

  EXPECT_EQ(model->IsModelComplete(), 0);
  EXPECT_EQ(note->GetContentType(), kUndeclared);
  EXPECT_EQ(note->GetContentColour(), MkStyleQueries::FixedColourCode(kUndeclared));
  EXPECT_EQ(model->IsModelComplete(), 1);
  model->BuildTree();
  EXPECT_NE(model->GetTreeRoot(), nullptr);
}

// The list names the changed elements in the order they were added; title, para, chapter and book
// have types and are left out. The caller frees the list, while the elements stay with the model.
// When nothing is left to mark the answer is null, not an empty list, so callers must test for it.
TEST_F(BookModel, MarkUndeclaredAnswersTheElementsItChanged) {
  MkHandle a("a"), b("b");
  MkElement* first = model->FindOrAddElement(&a);
  MkElement* second = model->FindOrAddElement(&b);
  std::unique_ptr<MkList> changed(model->MarkUndeclared());
  ASSERT_NE(changed, nullptr);
  ASSERT_EQ(changed->Count(), 2);
  EXPECT_EQ(changed->GetAt(1), first);
  EXPECT_EQ(changed->GetAt(2), second);
  EXPECT_EQ(model->MarkUndeclared(), nullptr);
}

// Marking does not depend on a root: loose gets its type even though the call answers 0.
TEST_F(BookModel, WithoutARootElementNothingIsBuiltButUndeclaredElementsAreMarked) {
  model->SetRootElementId(777);
  MkHandle name("loose");
  MkElement* loose = model->FindOrAddElement(&name);
  EXPECT_EQ(model->IsModelComplete(), 0);
  EXPECT_EQ(loose->GetContentType(), kUndeclared);
  // By now loose is already marked, so this second 0 can only come from the root id, which must
  // name an element that exists and not merely differ from 777.
  model->SetRootElementId(4711);  // no such element
  EXPECT_EQ(model->IsModelComplete(), 0);
}

// The root node stands for book exactly once. Its two children are there straight after BuildTree,
// and the path lookup also reaches para one level further down. With no name or top node set
// beforehand, the document type name comes from the root element and the top node is the root
// itself.
TEST_F(BookModel, TheTreeStartsAtTheRootWithItsFirstLevel) {
  model->BuildTree();
  MkEddData* root = model->GetTreeRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetDefinition(), book);
  EXPECT_EQ(root->GetOccurrence(), MkOccurrence::kOnce);
  EXPECT_EQ(root->GetModel(), model);
  ASSERT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(root->ChildAt(2)->GetDefinition(), chapter);
  EXPECT_EQ(Node({2, 2})->GetDefinition(), para);
  EXPECT_EQ(model->GetTopNode(), root);
  EXPECT_EQ(model->NodeById(root->GetNodeId()), root);
  EXPECT_EQ(Text(model->GetDoctypeName()), "book");
}

// BuildTree fills in the root's name only when no name is present. Here "library" differs from the
// root element "book", so an overwrite would show.
TEST_F(BookModel, ADoctypeNameSetBeforeTheTreeIsKept) {
  model->SetDoctypeName(MkMake<MkHandle>("library"));
  model->BuildTree();
  EXPECT_EQ(Text(model->GetDoctypeName()), "library");
}

// The override hides the stored name without replacing it, so passing null brings "book" back. The
// HTML test looks at the name that GetDoctypeName answers, override included: "book" alone would
// give 0.
TEST_F(BookModel, TheNameOverrideIsAnsweredWhileItIsSet) {
  model->BuildTree();
  MkHandle shown("HTML");
  model->SetDoctypeNameOverride(&shown);
  EXPECT_EQ(Text(model->GetDoctypeName()), "HTML");
  EXPECT_EQ(model->IsHTMLDoctype(), 1);
  model->SetDoctypeNameOverride(nullptr);
  EXPECT_EQ(Text(model->GetDoctypeName()), "book");
}

// Only the leading letters count, so HTML4 and ZZTMLX pass while HTM is too short and XHTML starts
// with the wrong letter. ZTML counts as HTML, but ZZTML has its own test and the two answers are
// never both 1 in this table.
TEST(MkEddInfo, HTMLLikeDoctypesCompareTheirFirstLettersCaseSensitively) {
  struct Case {
    const char* name;
    std::int32_t html;
    std::int32_t zztml;
  };
  const Case cases[] = {{"HTML", 1, 0}, {"HTML4", 1, 0}, {"ZTML", 1, 0},   {"html", 0, 0},
                        {"HTM", 0, 0},  {"ZZTML", 0, 1}, {"ZZTMLX", 0, 1}, {"XHTML", 0, 0}};
  for (const Case& c : cases) {
    MkEddInfo model;
    model.Init();
    model.SetDoctypeName(MkMake<MkHandle>(c.name));
    EXPECT_EQ(model.IsHTMLDoctype(), c.html) << c.name;
    EXPECT_EQ(model.IsZZTMLDoctype(), c.zztml) << c.name;
  }
  // A model without a name answers 0, so callers need not check for a name first.
  MkEddInfo unnamed;
  unnamed.Init();
  EXPECT_EQ(unnamed.IsHTMLDoctype(), 0);
}

// The width is 15 plus 9 for each character of the longest name, with shorter names counted as 8
// characters. For "a" that gives 15 + 9 * 8 = 87, and for the twelve letters of "abcdefghijkl" 15
// + 9 * 12 = 123. The root is called "r" so that it never decides the result.
TEST(MkEddInfo, TheNameColumnFitsTheLongestNameOfAtLeastEightCharacters) {
  struct Case {
    const char* longest;
    std::int32_t width;
  };
  for (const Case& c : {Case{"a", 87}, Case{"abcdefghijkl", 123}}) {
    MkEddInfo model;
    model.Init();
    MkElement* root = Declare(model, "r", kPCData);
    Declare(model, c.longest, kPCData);
    model.SetRootElement(root);
    model.BuildTree();
    EXPECT_EQ(model.GetNameColumnWidth(), c.width) << c.longest;
  }
}

// Each index leaves something out: the group element has no declared name and enters neither, and
// rule is kEmpty and is missing from the second. The names come back in alphabetical order,
// although title was declared first.
TEST_F(BookModel, NameIndexesHoldNamedElementsSortedAndTheNonEmptyOnes) {
  MkElement* rule = Declare(*model, "rule", kEmpty);
  MkElement* group = model->NewGroupElement();
  group->SetGroupModel(kChoice, kModelGroup);
  chapter->AddContentToken(MkOccurrence::kZeroOrMore, rule->GetElementId());
  model->BuildTree();
  // The Includes/Excludes display groups come and go; they never enter an index.
  model->GetTreeRoot()->GetInclusionGroup();

  EXPECT_EQ(EddInfoNamesOf(model->GetNamedElements()),
            (std::vector<std::string>{"book", "chapter", "para", "rule", "title"}));
  EXPECT_EQ(EddInfoNamesOf(model->GetNonEmptyElements()),
            (std::vector<std::string>{"book", "chapter", "para", "title"}));
  // An entry carries the element and its id beside the name, so a caller can go from a sorted
  // position straight to the element.
  EXPECT_EQ(model->GetNamedElements()->ObjectAt(1), book);
  EXPECT_EQ(model->GetNamedElements()->NumberAt(1), book->GetElementId());
}

// BuildTree makes new nodes and looks up the old top node's path in them. The top node was at path
// 2, so afterwards it is the new node at path 2 and not the old pointer. Code that holds nodes
// across a rebuild can still read them, but they are no longer part of the current tree.
TEST_F(BookModel, ARebuiltTreeLeavesTheOldOneAliveAndKeepsTheTopNodeByPath) {
  model->BuildTree();
  MkEddData* oldChapter = Node({2});
  model->SetTopNode(oldChapter);
  model->BuildTree();
  // A unit still bound to the old node may read it.
  EXPECT_EQ(oldChapter->GetDefinition(), chapter);
  MkEddData* top = model->GetTopNode();
  ASSERT_NE(top, nullptr);
  EXPECT_NE(top, oldChapter);
  EXPECT_EQ(top, Node({2}));
}

// Tree nodes and index entries point at elements of the old set, so they cannot outlive the change
// of set. The tree and index are built first so that the null answers show they were dropped. A
// null set is ignored, which keeps the rule that the model has an element set at all times here.
TEST_F(BookModel, ANewElementSetDropsTheTreeAndTheIndexes) {
  model->BuildTree();
  model->BuildNamedElements();
  auto* set = new MkExceptionSet;
  model->SetElementSet(MkAdopt(set));
  EXPECT_EQ(model->GetElementSet(), set);
  EXPECT_EQ(model->GetTreeRoot(), nullptr);
  EXPECT_EQ(model->GetNamedElements(), nullptr);
  model->SetElementSet(nullptr);
  EXPECT_EQ(model->GetElementSet(), set);
}

TEST(MkEddInfo, ReleaseIfUnusedDeletesOnlyAModelWithoutUses) {
  auto* model = new MkEddInfo;
  model->Init();
  model->AddUse();
  model->ReleaseIfUnused();
  EXPECT_EQ(model->GetUseCount(), 1);  // still alive
  // ReleaseUse only lowers the count to 0 and does not delete, as the call on the next line still
  // needs the model. After that call the pointer must not be used.
  model->ReleaseUse();
  model->ReleaseIfUnused();  // deleted: the sanitizer build would report a leak otherwise
}

// The manager the model makes works on the model's own entity sets, whichever sets it holds when
// asked: what one finds or files, the other sees.
TEST(MkEddInfo, AnEntityListManagerItMakesWorksOnItsEntitySets) {
  MkEddInfo model;
  model.Init();
  MkManager document;
  document.Init();
  // Makes a general entity with the given name and a fixed text. Only the name matters to the
  // lookups below.
  auto entity = [](const char* name) {
    return MkAdopt<MkEntity>(new MkShorthand(MkEntity::kKindGeneral, new MkHandle(name), new MkHandle("text"),
                                             MkEntity::kTypeShorthand, 0));
  };
  const MkHandle early("early");
  const MkHandle late("late");
  // The first argument is the position of the set within the model's entity sets, counted from 1;
  // the answer 1 means the entity was filed.
  ASSERT_EQ(model.GetDocEntSet()->AddEntityToSet(1, entity("early")), 1);
  {
    // The inner block ends this manager before the model's sets are replaced below, so it is never
    // used with sets the model has given up.
    MkOwner<MkEntityListMgr, MkEnd::DeleteSelf> entities = model.NewEntityListMgr(&document);
    ASSERT_TRUE(entities);
    EXPECT_EQ(entities->GetId(), &document);
    EXPECT_EQ(entities->GetDocEntSet(), model.GetDocEntSet());
    EXPECT_TRUE(entities->FindEntity(&early, MkEntity::kKindGeneral));
    ASSERT_EQ(entities->AddEntityToSet(1, entity("late")), 1);
    EXPECT_TRUE(model.GetDocEntSet()->FindEntity(&late, MkEntity::kKindGeneral));
  }
  // The new sets do not hold "early", so the lookup at the end would still succeed if the second
  // manager worked on the old ones. That manager is made with a null document, which is accepted.
  model.SetDocEntSet(MkMake<MkDocEntSet>());
  MkOwner<MkEntityListMgr, MkEnd::DeleteSelf> entities = model.NewEntityListMgr(nullptr);
  EXPECT_EQ(entities->GetDocEntSet(), model.GetDocEntSet()) << "the sets the model holds now";
  EXPECT_FALSE(entities->FindEntity(&early, MkEntity::kKindGeneral));
}

// Without a syntax object DelimiterString still answers "<" for 529, but FunctionCharacter has no
// such default and answers 0. Once the XML syntax is set, 265 gives a space, so callers must
// expect both answers.
TEST(MkEddInfo, DelimitersComeFromTheSyntaxOrTheXMLDefaults) {
  MkEddInfo model;
  model.Init();
  EXPECT_EQ(Text(model.DelimiterString(529)), "<");
  EXPECT_EQ(model.FunctionCharacter(265), 0);
  model.SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  EXPECT_EQ(Text(model.DelimiterString(529)), "<");
  EXPECT_EQ(Text(model.DelimiterString(531)), "=");
  EXPECT_EQ(model.FunctionCharacter(265), ' ');
  EXPECT_EQ(model.GetFeature(1), 0);
}

// ---- stored form ------------------------------------------------------------------------------

TEST_F(BookModel, TheTreeIsBuiltAgainAfterReadingAndTheTopNodeFoundByItsPath) {
  MkHandle name("note");
  MkElement* note = model->FindOrAddElement(&name);
  // Giving note a type makes the model complete at the first test, so BuildTree below succeeds at
  // once. As the third token of chapter it gets the path 2.3.
  note->SetContentType(kEmpty);
  chapter->AddContentToken(MkOccurrence::kZeroOrMore, note->GetElementId());
  model->SetDoctypeText(MkMake<MkHandle>("<!DOCTYPE book>"));
  model->GetSource()->Set(MkMake<MkHandle>("src"), 12);
  model->GetSource()->RaiseCounter(5);
  model->GetDTDText()->SetPart(new MkHandle("<!ELEMENT x EMPTY>"), 1);
  model->SetAttListSet(MkAdopt(new MkAttListSet));
  model->GetAttListSet()->Init();
  model->SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  model->BuildTree();
  model->SetTopNode(Node({2, 3}));

  // The read model comes back with its tree and top node in place, without a BuildTree call here.
  // Nodes are not compared by pointer with the original, since the tree is made anew and only the
  // top node's path is stored.
  std::unique_ptr<MkEddInfo> read = RoundTrip<MkEddInfo>(model);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Text(read->GetDoctypeName()), "book");
  EXPECT_EQ(Text(read->GetDoctypeText()), "<!DOCTYPE book>");
  EXPECT_EQ(Text(vcast<MkHandle>(read->GetSource()->GetObject())), "src");
  EXPECT_EQ(read->GetSource()->GetCode(), 12);
  EXPECT_EQ(read->GetSource()->GetCounter(), 5);
  EXPECT_EQ(Text(read->GetDTDText()->GetPart(1)), "<!ELEMENT x EMPTY>");
  EXPECT_NE(read->GetAttListSet(), nullptr);
  ASSERT_NE(read->GetDocSyntax(), nullptr);
  EXPECT_EQ(Text(read->DelimiterString(531)), "=");

  MkEddData* root = read->GetTreeRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Text(root->GetName()), "book");
  // The root must refer to the element in the read model's own set. A pointer into the first model
  // would dangle once that model is deleted.
  EXPECT_EQ(root->GetDefinition(), Element(*read, "book"));
  MkEddData* top = read->GetTopNode();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(Text(top->GetName()), "note");
  EXPECT_EQ(Taken(top->PathText()), "2.3");
  // The longest name is chapter with 7 letters, which counts as 8.
  EXPECT_EQ(read->GetNameColumnWidth(), 15 + 9 * 8);
}

// A model stored with an element that nothing declares (a file of the editor's own format may hold
// one) builds its tree when it is read, as the end of a prolog does; read, stored and read again it
// stores the same bytes, its element counter included, however often the display groups are made.
TEST_F(BookModel, AStoredModelWithAnUndeclaredElementReadsAsItStoresAgain) {
  MkHandle name("note");
  MkElement* note = model->FindOrAddElement(&name);
  chapter->AddContentToken(MkOccurrence::kOptional, note->GetElementId());
  ASSERT_EQ(note->GetContentType(), 777);

  std::unique_ptr<MkEddInfo> read = RoundTrip<MkEddInfo>(model);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read->GetTreeRoot(), nullptr) << "the undeclared element holds anything, as in a parse";
  EXPECT_EQ(Element(*read, "note")->GetContentType(), kUndeclared);
  // The comparison starts from the first model read and not from the one in the fixture: reading
  // turned the unset type of note into kUndeclared, so the fixture's own bytes would differ.
  const std::string once = Stored(read.get());
  std::unique_ptr<MkEddInfo> again = RoundTrip<MkEddInfo>(read.get());
  ASSERT_NE(again, nullptr);
  again->BuildTree();  // an edit of the DTD builds its tree again
  EXPECT_EQ(Hex(Stored(again.get())), Hex(once));
}

// A display group is the editor's and is never stored: a model rooted in one (as a damaged
// file may be) builds no tree, and read back from its store it is the same model again.
TEST_F(BookModel, AModelRootedInADisplayGroupBuildsNoTreeAndStoresAsItReads) {
  MkHandle name("group");
  MkElement* group = model->FindOrAddElement(&name);
  // With a content type set, the group is not undeclared. The 0 from IsModelComplete below
  // therefore comes from its being transient and not from a missing type.
  group->SetContentType(kPCData);
  group->SetTransient(1);
  model->SetRootElement(group);
  EXPECT_EQ(model->IsModelComplete(), 0);
  model->BuildTree();
  EXPECT_EQ(model->GetTreeRoot(), nullptr) << "a tree the stored model would not build again";
  // The group is left out of the stored element set, so in the read model the root id names no
  // element and again no tree is built. Stability is checked between the first and second reading,
  // because only those two start from the same stored content.
  std::unique_ptr<MkEddInfo> read = RoundTrip<MkEddInfo>(model);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetTreeRoot(), nullptr);
  std::unique_ptr<MkEddInfo> again = RoundTrip<MkEddInfo>(read.get());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetTreeRoot(), nullptr);
  EXPECT_EQ(Hex(Stored(again.get())), Hex(Stored(read.get())));
}

TEST_F(BookModel, AStoredTopNodeWhosePathIsGoneBecomesTheRoot) {
  model->BuildTree();
  model->SetTopNode(Node({2, 2}));
  // Stored with chapter's model gone: the stored path 2.2 leads nowhere in the rebuilt tree.
  chapter->SetContentTokens(nullptr);
  // Reading rebuilds book with title and a chapter that has no children. The path lookup for 2.2
  // then fails, and the top node falls back to the root instead of becoming null or stopping at
  // chapter.
  std::unique_ptr<MkEddInfo> read = RoundTrip<MkEddInfo>(model);
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->GetTreeRoot(), nullptr);
  EXPECT_EQ(read->GetTopNode(), read->GetTreeRoot());
}

// The element leaf occurs three times in this tree, so a name or id could not tell which node is
// meant; a path can. The path 2, 2 goes from top to mid and then to the second leaf in it.
TEST(MkTopLevel, StoresTheIndexPathOfItsNode) {
  MkEddInfo model;
  model.Init();
  MkElement* leaf = Declare(model, "leaf", kPCData);
  MkElement* mid = Declare(model, "mid", kModelGroup, kSequence, {leaf, leaf});
  MkElement* top = Declare(model, "top", kModelGroup, kSequence, {leaf, mid});
  model.SetRootElement(top);
  model.BuildTree();
  auto* path = new MkIList;
  path->Init();
  path->AppendNumber(2);
  path->AppendNumber(2);
  model.SetTopNode(model.NodeAtPath(path));
  MkIList::DeleteList(path);

  MkTopLevel level;
  level.Init();
  level.SetNode(model.GetTopNode());
  // After the tag 33 and the class id 241 comes a 16-bit step count, then one 16-bit number per
  // step: here the count 2 and the steps 2 and 2. Without a node the count is 0 and nothing
  // follows.
  EXPECT_EQ(Hex(Stored(&level)), "21 00 00 00 F1 00 02 00 02 00 02 00");

  MkTopLevel empty;
  empty.Init();
  EXPECT_EQ(Hex(Stored(&empty)), "21 00 00 00 F1 00 00 00");
}

TEST(MkTopLevel, APathThatLeavesTheTreeBindsToNothing) {
  MkEddInfo model;
  model.Init();
  MkElement* root = Declare(model, "r", kPCData);
  model.SetRootElement(root);
  model.BuildTree();

  // The record holds two steps, 1 and 7, and the one-element model has no node there.
  MemoryStream stream(FromHex("21 00 00 00 F1 00 02 00 01 00 07 00"));
  std::unique_ptr<MkBasicData> read(stream.ReadObject());
  auto* level = vcast<MkTopLevel>(read.get());
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->HasPendingPath());
  // Reading only keeps the path as pending, because the record does not know its model. SetKey
  // supplies the model and must come before Bind, which walks the path. A failed walk leaves the
  // node null and still clears the pending path, so it is not tried again.
  level->SetKey(reinterpret_cast<std::intptr_t>(&model));
  level->Bind();
  EXPECT_EQ(level->GetNode(), nullptr);
  EXPECT_FALSE(level->HasPendingPath());
}

// The count reads as 32767 but only one step follows, so reading must stop with vargumentError.
// The delete frees the object if the read should succeed after all.
TEST(MkTopLevel, ADamagedStepCountRaises) {
  MemoryStream stream(FromHex("21 00 00 00 F1 00 FF 7F 01 00"));
  EXPECT_THROW(delete stream.ReadObject(), vargumentError);
}

TEST(MkEddInfo, TwelveObjectsAreStoredInTheirOrder) {
  MkEddInfo model;
  model.Init();
  std::string bytes = Stored(&model);
  MemoryStream stream(bytes);
  EXPECT_EQ(stream.ReadInt32(), 33);
  EXPECT_EQ(stream.ReadInt16(), 161);
  // A null object is stored as the number 22 alone, in four bytes, where other objects start with
  // 33 and a 16-bit class id.
  EXPECT_EQ(stream.ReadInt32(), 22);  // no document type name
  struct Expect {
    std::int16_t id;
    const char* what;
  };
  // Source record, top level, DTD texts, element set, document entity sets.
  for (Expect e : {Expect{162, "source"}, Expect{241, "top level"}, Expect{153, "DTD texts"},
                   Expect{152, "element set"}, Expect{150, "entity sets"}}) {
    // A copy of the remaining bytes is used to look at the next record's header without moving the
    // main stream. ReadObject then consumes the whole record from the main stream, which leaves it
    // at the start of the next one. A record that read too much or too little would fail the next
    // id check.
    MemoryStream rest(bytes.substr(static_cast<std::size_t>(stream.GetPosition())));
    EXPECT_EQ(rest.ReadInt32(), 33) << e.what;
    EXPECT_EQ(rest.ReadInt16(), e.id) << e.what;
    std::unique_ptr<MkBasicData> skipped(stream.ReadObject());
  }
  // Syntax, attribute lists, notations, auxiliary object, document type text, auxiliary value.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(stream.ReadInt32(), 22) << i;
  EXPECT_TRUE(stream.AtEnd());
}

TEST(MkEddInfo, AReadModelKeepsItsOwnElementSetWhenTheStoredOneIsNull) {
  MkEddInfo model;
  model.Init();
  std::string bytes = Stored(&model);
  // Replace the element set's record by the null object.
  MemoryStream probe(bytes);
  probe.ReadInt32();
  probe.ReadInt16();
  // After the model's own tag and class id, the four objects skipped are the name, the source
  // record, the top level and the DTD texts. The element set is the fifth, so a change to the
  // stored order must be followed here. Each temporary pointer frees its object at once, and the
  // null name is harmless to it.
  for (int i = 0; i < 4; ++i) std::unique_ptr<MkBasicData>(probe.ReadObject());
  std::size_t at = static_cast<std::size_t>(probe.GetPosition());
  std::unique_ptr<MkBasicData>(probe.ReadObject());
  std::size_t end = static_cast<std::size_t>(probe.GetPosition());
  // The bytes are 22, the null object. The record becomes shorter, and what follows still lines up
  // because objects are read one after another.
  bytes.replace(at, end - at, FromHex("16 00 00 00"));

  MemoryStream stream(bytes);
  std::unique_ptr<MkBasicData> read(stream.ReadObject());
  auto* copy = vcast<MkEddInfo>(read.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->GetElementSet(), nullptr);
  EXPECT_EQ(copy->GetElementSet()->GetRootElementId(), 777);
}

TEST(MkEddInfoSource, StoresItsObjectCodeAndCounter) {
  MkEddInfoSource source;
  source.Init();
  EXPECT_EQ(source.GetCode(), 777);
  EXPECT_EQ(source.GetCounter(), 0);
  source.SetCode(-2);
  // RaiseCounter keeps the larger value, so 9 stays when 3 is offered.
  source.RaiseCounter(9);
  source.RaiseCounter(3);
  EXPECT_EQ(source.GetCounter(), 9);
  MkEddInfoSource::Pair pair{};
  source.GetPair(pair);
  EXPECT_EQ(pair.object, nullptr);
  EXPECT_EQ(pair.code, -2);
  // The null object is stored as 22, then the code -2 and the counter 9 follow as 32-bit numbers
  // with the low byte first.
  EXPECT_EQ(Hex(Stored(&source)), "21 00 00 00 A2 00 16 00 00 00 FE FF FF FF 09 00 00 00");
}

TEST(MkDTDText, ThreePartsByIndexOthersRefused) {
  MkDTDText texts;
  texts.Init();
  MkHandle outside("x");
  // Valid indexes are 0 to 2. A refused call answers 0 and does not take the handle over, which is
  // why a local one can be passed; the accepted calls below are given handles made with new.
  EXPECT_EQ(texts.SetPart(&outside, 3), 0);
  EXPECT_EQ(texts.SetPart(new MkHandle(""), 0), 1);
  // Storing an empty text succeeds, yet it reads back as null, so callers cannot tell an empty
  // part from one never set.
  EXPECT_EQ(texts.GetPart(0), nullptr);  // an empty part
  EXPECT_EQ(texts.SetPart(new MkHandle("subset"), 1), 1);
  EXPECT_EQ(texts.SetPart(new MkHandle("second"), 1), 1);
  EXPECT_EQ(Text(texts.GetPart(1)), "second");
  EXPECT_EQ(texts.GetPart(-1), nullptr);
  std::unique_ptr<MkDTDText> read = RoundTrip<MkDTDText>(&texts);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Text(read->GetPart(1)), "second");
  EXPECT_EQ(read->GetPart(2), nullptr);
}

TEST(MkDocEntSet, AnEmptyListIsStoredAsACountOfZero) {
  MkDocEntSet sets;
  sets.Init();
  // The default set holds no entity: the purge after the prolog leaves no set.
  sets.PurgeDeleted();
  EXPECT_EQ(sets.SetCount(), 0);
  EXPECT_EQ(sets.LastSet(), nullptr);
  MkHandle name("none");
  // Positions start at 1, so 0 means the name was not found.
  EXPECT_EQ(sets.PositionOfSet(&name), 0);
  EXPECT_EQ(Hex(Stored(&sets)), "21 00 00 00 96 00 00 00 00 00");
}

TEST(MkDocEntSet, EntriesReadBackInTheirStoredOrder) {
  // Two entries: names "a" and "b", numbers 1 and 2, flags 1 and 0, no sets.
  MemoryStream stream(
      FromHex("21 00 00 00 96 00 02 00 00 00"
              " 21 00 00 00 BA 00 01 00 00 00 61 01 00 00 00 01 16 00 00 00"
              " 21 00 00 00 BA 00 01 00 00 00 62 02 00 00 00 00 16 00 00 00"));
  std::unique_ptr<MkBasicData> read(stream.ReadObject());
  auto* sets = vcast<MkDocEntSet>(read.get());
  ASSERT_NE(sets, nullptr);
  ASSERT_EQ(sets->SetCount(), 2);
  MkHandle b("b");
  // Lookup by name gives the place in the stored order, here the second entry. Writing the sets
  // again must give the same bytes, which also shows that the null sets of both entries survive.
  EXPECT_EQ(sets->PositionOfSet(&b), 2);
  EXPECT_EQ(sets->GetSetList()->FlagAt(1), 1);
  EXPECT_EQ(Hex(Stored(sets)), Hex(stream.Bytes()));
}
}  // namespace

namespace {
// Stored records carry these numbers after their tag, so a number must keep its class or existing
// data would be read as something else. The factory has to hand out objects that are already
// initialised, and the registry must give the same class record by name as the object itself does.
TEST(MkDtdModelClassIds, EveryStoredClassIsBuiltForItsId) {
  struct Case {
    std::int16_t id;
    const char* name;
  };
  const Case cases[] = {{110, "MkAttInst"},       {111, "MkAttList"},       {113, "MkAttListSet"},
                        {114, "MkAttDefinition"}, {150, "MkDocEntSet"},     {153, "MkDTDText"},
                        {161, "MkEddInfo"},       {162, "MkEddInfoSource"}, {221, "MkShortRef"},
                        {222, "MkShortRefMap"},   {223, "MkShortRefSet"},   {241, "MkTopLevel"},
                        {245, "MkUseMap"}};
  for (const Case& c : cases) {
    std::unique_ptr<MkBasicData> object(MkCreateObjectById(c.id));
    ASSERT_NE(object, nullptr) << c.id;
    EXPECT_STREQ(object->GetClassInfo()->name, c.name) << c.id;
    EXPECT_EQ(object->GetClassId(), c.id);
    EXPECT_TRUE(object->IsInitialised()) << c.id;
    EXPECT_EQ(vclassRegistry::Find(c.name), object->GetClassInfo()) << c.name;
  }
}
}  // namespace
