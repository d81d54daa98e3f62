// The container units at the root of a document tree: the document root and the roots that
// stand above an element, their stored form and binding, the top unit, placing top units,
// removing the empty children around the current unit, wrapping in a document root, and the
// HTML frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/MkIList.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkOutputCodes.h"
#include "tests/foundation/document/MkDocumentTestSupport.h"

namespace {

using namespace MkUnitKind;

// The caller owns the unit returned. Leftover bytes are recorded as a failure but the unit still
// comes back, while an object of another type is deleted here and gives null, so callers check for
// null before using it.
MkDataDZU* ReadContainer(const std::string& bytes) {
  MemoryStream stream(bytes);
  MkBasicData* object = stream.ReadObject();
  EXPECT_TRUE(stream.AtEnd()) << "bytes left after reading";
  auto* container = vcast<MkDataDZU>(object);
  if (!container && object) object->DeleteTree(0);
  return container;
}

// Positions count from 1, so the first child is Child(unit, 1). Text items can be fetched this way
// too, as the MarkJoined test does.
MkDataDSU* Child(MkDataDSU* unit, std::int32_t position) {
  return vcast<MkDataDSU>(unit->ChildAt(position));
}

// Containers made through Root() and Above() belong to the fixture, so tests use plain pointers to
// them. A container or unit made outside these helpers needs its own UnitTree unless a tree takes
// it in.
class ContainerTest : public ::testing::Test {
 protected:
  // A new document root for book, kept by the test.
  MkDataDZU* Root() { return Keep(new MkDataDZU(kDocumentRoot, doc.Book())); }
  // A root of kind 2098 standing above an element of the definition's members.
  MkDataDZU* Above(MkEddData* definition) { return Keep(new MkDataDZU(kPartialRoot, definition)); }
  // The pointer returned is for use, not ownership: the UnitTree stored here ends the tree, so the
  // same root must not be given to a second UnitTree.
  MkDataDZU* Keep(MkDataDZU* root) {
    trees.push_back(std::make_unique<UnitTree>(root));
    return root;
  }
  // Index ChildCount() + 1 is one past the last child, so the new para goes to the end. With text
  // "" the para is still made and spells as para('').
  MkDataDSU* NewPara(MkDataDSU* parent, const char* text) {
    MkDataDSU* para = parent->NewElementChildAtIndex(parent->ChildCount() + 1, doc.Para(), 0);
    SetFirstText(para, text);
    return para;
  }

  BookDocument doc;
  // Declared after doc so that it is destroyed first: the kept trees go while the definitions they
  // point to still exist.
  std::vector<std::unique_ptr<UnitTree>> trees;
};

TEST_F(ContainerTest, ANewDocumentRootIsStoredWithoutPathAndBindsToTheTreesRoot) {
  MkDataDZU* root = Root();
  EXPECT_EQ(root->ChildCount(), 0);
  EXPECT_NE(root->GetChildren(), nullptr);
  EXPECT_EQ(root->GetDefinition(), doc.Book());
  EXPECT_EQ(root->GetElementName(), nullptr);
  // Kind 2099, a path of no steps, no attributes.
  EXPECT_EQ(Hex(Stored(root)), "21 00 00 00 8F 00 00 00 00 00 33 08 00 00 00 00");

  // Reading alone leaves the definition null. BindDefinitions then finds it from the stored path,
  // and a path of no steps leads to the root of the definition tree, here book.
  UnitTree read(ReadContainer(Stored(root)));
  ASSERT_NE(read.root, nullptr);
  EXPECT_EQ(read->GetDefinition(), nullptr);
  read->BindDefinitions(&doc.m.manager);
  EXPECT_EQ(read->GetDefinition(), doc.Book());
  EXPECT_EQ(read->GetKind(), kDocumentRoot);
}

TEST_F(ContainerTest, ADocumentReadBackBindsEveryUnitAgain) {
  MkDataDZU* root = Root();
  ASSERT_EQ(root->AddTopUnit(doc.Sample()), 1);
  // Spelled before storing, as the reference for the tree that is read back and bound.
  const std::string spelled = Spell(root->FindTopUnit());
  UnitTree read(ReadContainer(Stored(root)));
  ASSERT_NE(read.root, nullptr);
  read->BindDefinitions(&doc.m.manager);
  EXPECT_EQ(Spell(static_cast<MkDataDZU*>(read.root)->FindTopUnit()), spelled);

  // Unbinding reaches the children as well as the container. Binding again must work without
  // another read, so the units have to keep enough of their path to find their definitions.
  read->UnbindDefinitions();
  EXPECT_EQ(read->GetDefinition(), nullptr);
  EXPECT_EQ(Child(read.root, 1)->GetDefinition(), nullptr);
  read->BindDefinitions(&doc.m.manager);
  EXPECT_EQ(Child(read.root, 1)->GetDefinition(), doc.Book());
}

TEST_F(ContainerTest, AppendingAUnitWithoutDefinitionGivesItTheRootDefinition) {
  MkDataDZU* root = Root();
  auto* unit = new MkDataDSU(kElement, nullptr, nullptr);
  root->AppendUnit(unit);
  EXPECT_EQ(unit->GetDefinition(), doc.Book());
  EXPECT_EQ(unit->GetParent(), root);

  // A root definition that allows text gives the unit its empty text item.
  auto* titles = new MkDataDZU(kDocumentRoot, doc.Title());
  // This container is not made through Keep(), so a local UnitTree ends it, together with the
  // title appended below.
  UnitTree owned(titles);
  auto* title = new MkDataDSU(kElement, nullptr, nullptr);
  titles->AppendUnit(title);
  EXPECT_EQ(Spell(title), "title('')");
}

TEST_F(ContainerTest, InsertingAtTheFrontCountsOneChange) {
  MkDataDZU* root = Root();
  root->AppendUnit(new MkDataDSU(kElement, doc.Book(), nullptr));
  // The append before this is a change of its own. Clearing it lets the count of 1 below stand for
  // the insertion alone.
  root->ClearChanged();
  auto* first = new MkDataDSU(kElement, doc.Book(), nullptr);
  EXPECT_EQ(root->InsertChildAt(1, first), 1);
  EXPECT_EQ(Child(root, 1), first);
  EXPECT_EQ(first->GetParent(), root);
  EXPECT_EQ(root->GetChangeCount(), 1);
}

TEST_F(ContainerTest, OnlyTheContainerKindsAreTaken) {
  MkDataDZU* root = Above(doc.Book());
  // A kind that is not a container kind is ignored without an error, and the kind held before
  // stays.
  root->SetKind(kElement);
  EXPECT_EQ(root->GetKind(), kPartialRoot);
  root->SetKind(kJoinedContainer);
  EXPECT_EQ(root->GetKind(), kJoinedContainer);
  root->SetKind(kDocumentRoot);
  EXPECT_EQ(root->GetKind(), kDocumentRoot);
}

TEST_F(ContainerTest, TheTopUnitIsTheFirstNamedElementOrElseALeafByKind) {
  // Through an anonymous group: book's group would hold the named element below it.
  UnitModel m;
  MkElement* a = m.Element("a");
  MkElement* group = m.Group(MkConnector::kChoice, {{a}});
  // The content of doc is a repeated group holding a, so path {1} names the group and {1, 1} names
  // a. The units below are built along the same two steps.
  MkElement* doc2 = m.Element("doc", MkContentType::kModelGroup, MkConnector::kSequence, {Plus(group)});
  m.Build(doc2);
  UnitTree above(new MkDataDZU(kPartialRoot, m.model->GetTreeRoot()));
  MkDataDSU* groupUnit = above->NewElementChildAtIndex(1, m.Node({1}), 0);
  MkDataDSU* aUnit = groupUnit->NewElementChildAtIndex(1, m.Node({1, 1}), 0);
  // The group unit is the direct child but has no element name, so the search goes through it and
  // returns the unit for a.
  EXPECT_EQ(static_cast<MkDataDZU*>(above.root)->FindTopUnit(), aUnit);

  MkDataDZU* root = Root();
  // With no named element present, the kind of a leaf decides. The picture gives null, and the
  // unsupported file is passed over too, since the marker appended after it is the one found.
  root->AppendUnit(new MkDataItem(kPicture, root));
  EXPECT_EQ(root->FindTopUnit(), nullptr);
  root->AppendUnit(new MkDataItem(kUnsupportedFile, root));
  auto* marker = new MkDataItem(kMarkerOn, root);
  root->AppendUnit(marker);
  EXPECT_EQ(root->FindTopUnit(), marker);
}

TEST_F(ContainerTest, ADocumentRootTakesTopUnitsOfItsRootDefinitionOnly) {
  MkDataDZU* root = Root();
  // AddTopUnit refuses this unit and leaves it without a parent, so the test must own it. The two
  // book units below are accepted and end with the root, so they get no owner here.
  UnitTree title(new MkDataDSU(kElement, doc.Title(), nullptr));
  EXPECT_EQ(root->AddTopUnit(title.root), 0);
  EXPECT_EQ(root->ChildCount(), 0);
  EXPECT_EQ(title->GetParent(), nullptr);

  auto* first = new MkDataDSU(kElement, doc.Book(), nullptr);
  auto* second = new MkDataDSU(kElement, doc.Book(), nullptr);
  EXPECT_EQ(root->AddTopUnit(first), 1);
  EXPECT_EQ(root->AddTopUnit(second), 1);
  EXPECT_EQ(Child(root, 1), first);  // in the order they arrive
  EXPECT_EQ(Child(root, 2), second);
}

TEST_F(ContainerTest, APartialRootMakesTheUnitsBetweenItAndATopUnit) {
  MkDataDZU* root = Above(doc.Book());
  // An em does not stand directly among book's members, so a para is made to hold it. That para
  // also gets an empty text in front, hence para('' em('x')), and the root's own definition does
  // not move.
  auto* em = new MkDataDSU(kElement, doc.Em(), nullptr);
  SetFirstText(em, "x");
  ASSERT_EQ(root->AddTopUnit(em), 1);
  EXPECT_EQ(Spell(Child(root, 1)), "para('' em('x'))");
  EXPECT_EQ(root->GetDefinition(), doc.Book());
}

TEST_F(ContainerTest, APartialRootMovesUpForATopUnitBesideIt) {
  // Above para's members; a title belongs beside para, under book.
  MkDataDZU* root = Above(doc.Para());
  auto* title = new MkDataDSU(kElement, doc.Title(), nullptr);
  ASSERT_EQ(root->AddTopUnit(title), 1);
  EXPECT_EQ(root->GetDefinition(), doc.Book());
  EXPECT_EQ(title->GetParent(), root);
  EXPECT_EQ(root->FindChildUnitFor(doc.Title()), title);

  // The tree's root is below nothing: it cannot be placed, and stays the caller's.
  UnitTree book(new MkDataDSU(kElement, doc.Book(), nullptr));
  EXPECT_EQ(root->AddTopUnit(book.root), 0);
  EXPECT_EQ(book->GetParent(), nullptr);
}

TEST_F(ContainerTest, MarkJoinedRemovesTheEmptyChildrenAroundTheCurrentElement) {
  MkDataDZU* root = Above(doc.Book());
  NewPara(root, "");
  NewPara(root, "");
  MkDataDSU* kept = NewPara(root, "x");
  NewPara(root, "");
  // The current unit given is the text inside the third para, and the para around it is what
  // counts. The two empty paras before it and the one after it go, leaving 1 child of 4.
  root->MarkJoined(Child(kept, 1));
  EXPECT_EQ(root->GetKind(), kJoinedContainer);
  ASSERT_EQ(root->ChildCount(), 1);
  EXPECT_EQ(Child(root, 1), kept);

  MkDataDZU* second = Above(doc.Book());
  NewPara(second, "a");
  NewPara(second, "");
  kept = NewPara(second, "x");
  NewPara(second, "");
  // Here the element itself is given. The trailing empty para goes, but the one between 'a' and
  // 'x' stays, because a para with text stands before it.
  second->MarkJoined(kept);
  EXPECT_EQ(Spell(second), "book(para('a') para('') para('x'))");
}

TEST_F(ContainerTest, WrappingGivesADocumentRootOverTheWholeChainOfElements) {
  MkDataDZU* root = Root();
  // A document root comes back as itself, still owned by the fixture. A partial root gives a new
  // container that the caller must own, as wrapped does below.
  EXPECT_EQ(root->WrapInRoot(), root);

  MkDataDZU* above = Above(doc.Para());
  SetFirstText(above, "a");
  SetFirstText(above->NewElementChildAtIndex(2, doc.Em(), 0), "x");
  UnitTree wrapped(above->WrapInRoot());
  ASSERT_NE(wrapped.root, nullptr);
  EXPECT_EQ(wrapped->GetKind(), kDocumentRoot);
  EXPECT_EQ(wrapped->GetDefinition(), doc.Book());
  // The content is moved, not copied: the old container is left empty and still belongs to the
  // fixture.
  EXPECT_EQ(above->ChildCount(), 0);
  // The required title is filled in around the moved content.
  EXPECT_EQ(Spell(Child(wrapped.root, 1)), "book(title('') para('a' em('x')))");
}

TEST_F(ContainerTest, ADocumentRootWithoutTopUnitMakesOneWithItsRequiredMembers) {
  MkDataDZU* root = Root();
  // An empty document root first makes its top unit, then fills that unit's required members, so
  // the result is a book with an empty title and an empty para.
  root->FillRequiredChildren();
  ASSERT_EQ(root->ChildCount(), 1);
  EXPECT_EQ(Spell(Child(root, 1)), "book(title('') para(''))");

  // The root refuses a child that is not of its root definition and returns null, yet it takes a
  // second book beside the first.
  EXPECT_EQ(root->NewElementChild(doc.Title(), 0), nullptr);
  MkDataDSU* another = root->NewElementChild(doc.Book(), 0);
  ASSERT_NE(another, nullptr);
  EXPECT_EQ(Child(root, 2), another);
}

TEST_F(ContainerTest, ACopyHoldsCopiesOfTheChildrenAndNothingElse) {
  MkDataDZU* root = Above(doc.Para());
  SetFirstText(root, "a");
  SetFirstText(root->NewElementChildAtIndex(2, doc.Em(), 0), "x");
  // The copy is a separate tree with its own owner. Comparing it with the source and with a fixed
  // spelling also shows that copying left the source whole.
  UnitTree copy(root->CloneUnit());
  ASSERT_NE(vcast<MkDataDZU>(copy.root), nullptr);
  EXPECT_EQ(copy->GetKind(), kPartialRoot);
  EXPECT_EQ(copy->GetDefinition(), doc.Para());
  EXPECT_EQ(Spell(copy.root), Spell(root));
  EXPECT_EQ(Spell(copy.root), "para('a' em('x'))");
}

TEST_F(ContainerTest, TheHTMLFrameCarriesTheFirstTextAsItsTitle) {
  MkDataDZU* root = Root();
  MkDataDSU* book = doc.Sample();
  root->AddTopUnit(book);
  SetFirstText(book, "Title <i> & co");
  std::string out = Generated(root, MkOutputCode::kHTML);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // output begins with this text. The markup characters of the title must arrive escaped.
  EXPECT_EQ(out.rfind("<HTML><HEAD><TITLE>Title &lt;i&gt; &amp; co</TITLE></HEAD><BODY>", 0), 0u) << out;
  // The closing text is 14 characters long, 7 for each tag, so its last occurrence must begin
  // exactly 14 before the end, with nothing after it.
  EXPECT_EQ(out.size() - out.rfind("</BODY></HTML>"), 14u) << out;

  SetFirstText(book, "");
  EXPECT_EQ(Generated(root, MkOutputCode::kHTML).rfind("<HTML><HEAD><TITLE></TITLE></HEAD><BODY>", 0), 0u);

  // A document of an HTML type brings its own frame.
  doc.m.model->SetDoctypeName(MkMake<MkHandle>("HTML"));
  EXPECT_EQ(Generated(root, MkOutputCode::kHTML), Generated(book, MkOutputCode::kHTML));
  // Other codes pass through the container alone.
  EXPECT_EQ(Generated(root, MkOutputCode::kXML), Generated(book, MkOutputCode::kXML));
}

TEST_F(ContainerTest, AContainerAnswersForItsChildren) {
  MkDataDZU* root = Root();
  // The answer comes from the children: false while the container is empty, true once it holds a
  // book.
  EXPECT_FALSE(root->IsPlainElement());
  MkDataDSU* book = root->NewElementChild(doc.Book(), 0);
  EXPECT_TRUE(root->IsPlainElement());
  EXPECT_TRUE(root->IsElementOf(doc.Book()));
  EXPECT_FALSE(root->IsElementOf(doc.Title()));
  EXPECT_EQ(root->MatchDefinition(doc.Book()), book);
  EXPECT_EQ(root->GetElementDefinition(0), doc.Book());
  EXPECT_EQ(root->GetModelDefinition(0), doc.Book());
  // A further book is allowed after this one, but the two insertable queries still answer null for
  // a container.
  EXPECT_EQ(root->DefinitionAfter(book), doc.Book());
  EXPECT_EQ(root->InsertableAfter(book), nullptr);
  EXPECT_EQ(root->InsertableBefore(book), nullptr);
  EXPECT_EQ(root->IncludedDefinitions(), nullptr);
}

}  // namespace

// Paths into a document start at its top unit; containers make nothing along a path.
TEST_F(ContainerTest, PathsStartAtTheTopUnitAndContainersMakeNothing) {
  // The list is owned by the value returned. Calling get() on it inside an assertion is fine
  // because the temporary lives until that statement ends.
  auto path = [](std::initializer_list<std::int32_t> steps) {
    MkOwner<MkIList> list = MkMake<MkIList>();
    for (std::int32_t step : steps) list->AppendNumber(step);
    return list;
  };
  MkDataDZU* root = Root();
  ASSERT_EQ(root->AddTopUnit(doc.Sample()), 1);
  MkDataDSU* top = root->FindTopUnit();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(root->FindByPath(nullptr, path({}).get()), top);
  EXPECT_EQ(root->FindByPath(nullptr, path({1}).get()), top->FindByPath(nullptr, path({1}).get()));
  // Without this check the comparison above would also pass if both lookups gave null.
  EXPECT_NE(root->FindByPath(nullptr, path({1}).get()), nullptr);
  EXPECT_EQ(root->LocateByPath(nullptr, path({1}).get(), 0), nullptr);
  EXPECT_EQ(root->GetElementId(), doc.Book()->GetElementId());

  MkDataDZU* above = Above(doc.Book());
  NewPara(above, "p");
  // The container has a para below it, yet even the empty path gives null: unlike the document
  // root, a partial root does not resolve paths.
  EXPECT_EQ(above->FindByPath(nullptr, path({}).get()), nullptr);
  EXPECT_EQ(above->LocateByPath(nullptr, path({1}).get(), 1), nullptr);
}
