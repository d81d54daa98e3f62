// The data unit's own data: what a new unit starts with, the kind lists, the stored form with
// its definition path, binding to a DTD model (again, to another one, to one the path no longer
// fits), unbinding and the deep copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkListExt.h"
#include "foundation/document/MkAttInst.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"

namespace {
using namespace MkContentType;
using namespace MkConnector;

// book (title, chapter+) +(note); chapter (title, para*, fig?); fig EMPTY with attributes id and
// align; title, para and note #PCDATA.
void DeclareBook(UnitModel& m, bool chapterWithParas = true) {
  // The leaf elements come first because the content models below take pointers to them. With
  // chapterWithParas false, para and fig are still declared, but chapter's model holds only a
  // title, so steps 2 and 3 under chapter no longer exist.
  MkElement* title = m.Element("title");
  MkElement* para = m.Element("para");
  MkElement* fig = m.Element("fig", kEmpty);
  MkElement* note = m.Element("note");
  MkElement* chapter = chapterWithParas
                           ? m.Element("chapter", kModelGroup, kSequence, {{title}, Star(para), Opt(fig)})
                           : m.Element("chapter", kModelGroup, kSequence, {{title}});
  MkElement* book = m.Element("book", kModelGroup, kSequence, {{title}, Plus(chapter)});
  // The inclusion is declared on book yet also holds inside chapter, which is where note() looks
  // it up.
  book->AddInclusion(note->GetElementId());

  auto* set = MkMake<MkAttListSet>().release();
  auto* list = MkMake<MkAttList>().release();
  // Attribute 2000 has the default value "left"; 2001 is implied and has no default. Tests rely on
  // this order, since align is fetched as entry 1 of a figure's attributes.
  list->AddAttribute(new MkAttDefinition(2000, new MkHandle("align"), MkDeclaredValue::kCData,
                                         MkDefaultKind::kValue, new MkHandle("left")));
  list->AddAttribute(new MkAttDefinition(2001, new MkHandle("alt"), MkDeclaredValue::kCData,
                                         MkDefaultKind::kImplied, nullptr));
  list->AddElement(fig);
  fig->SetHasAttributes(1);
  set->AddList(MkAdopt(list));
  m.model->SetAttListSet(MkAdopt(set));
  m.Build(book);
}

// Reads exactly one object, and bytes left over fail the test without stopping it. An object of
// another type is deleted here and null is returned, so callers check for null before use. The
// caller owns the unit.
MkDataDSU* ReadUnit(const std::string& bytes) {
  MemoryStream stream(bytes);
  MkBasicData* object = stream.ReadObject();
  EXPECT_TRUE(stream.AtEnd()) << "bytes left after reading";
  auto* unit = vcast<MkDataDSU>(object);
  if (!unit && object) object->DeleteSelf();
  return unit;
}

// An unbound unit gives "none" while a node without path text gives an empty string, so the two
// can't be mistaken for each other when paths are compared.
std::string PathOf(MkEddData* node) {
  if (!node) return "none";
  std::unique_ptr<MkHandle> text(node->PathText());
  return text && text->GetText() ? *text->GetText() : std::string();
}

// Every unit's definition path, depth first.
void CollectPaths(MkDataDSU* unit, std::vector<std::string>& out) {
  // Items are listed too, as "item", so two trees give equal lists only if their items sit at the
  // same places. Child positions start at 1.
  out.push_back(unit->IsItem() ? "item" : PathOf(unit->GetDefinition()));
  for (std::int32_t p = 1; p <= unit->ChildCount(); ++p)
    CollectPaths(vcast<MkDataDSU>(unit->ChildAt(p)), out);
}

std::vector<std::string> Paths(MkDataDSU* unit) {
  std::vector<std::string> out;
  CollectPaths(unit, out);
  return out;
}

// Spells each entry as index=text, for example "2000=right". A value without text ends at the
// equals sign, and an entry that isn't an MkAttInst becomes "null" so that its place still shows.
// A unit without a list and one with an empty list both give an empty result.
std::vector<std::string> AttributeValues(MkDataDSU* unit) {
  std::vector<std::string> out;
  MkList* list = unit->GetAttributes();
  for (std::int32_t p = 1; list && p <= list->Count(); ++p) {
    auto* value = vcast<MkAttInst>(list->GetAt(p));
    out.push_back(
        value ? std::to_string(value->GetIndex()) + "=" +
                    (value->GetValue() && value->GetValue()->GetText() ? *value->GetValue()->GetText() : "")
              : "null");
  }
  return out;
}

// The model is a member, so it outlives the units that a test body holds as locals and that point
// at its nodes.
class BookUnits : public ::testing::Test {
 public:
  BookUnits() { DeclareBook(m); }

  MkEddData* book() { return m.model->GetTreeRoot(); }
  // Steps count from 1 along the content model. The title element has two nodes, {1} under book
  // and {2, 1} under chapter, and a unit is bound to one node, not to the element.
  MkEddData* title() { return m.Node({1}); }
  MkEddData* chapter() { return m.Node({2}); }
  MkEddData* chapterTitle() { return m.Node({2, 1}); }
  MkEddData* para() { return m.Node({2, 2}); }
  MkEddData* fig() { return m.Node({2, 3}); }
  // The special step leads from chapter into its group of included elements, and the 1 picks the
  // first of them. It is stored as -19000.
  MkEddData* note() { return m.Node({2, MkEddData::kInclusionStep, 1}); }

  // book(title('A') chapter(title('B') para('x') fig(-) +note('n')))
  MkDataDSU* Sample() {
    // The caller owns the returned root. Children are added in model order, and the note comes
    // last because it is an included element outside the sequence.
    auto* root = new MkDataDSU(MkUnitKind::kElement, book(), nullptr);
    SetFirstText(root->NewElementChild(title(), 0), "A");
    MkDataDSU* ch = root->NewElementChild(chapter(), 0);
    SetFirstText(ch->NewElementChild(chapterTitle(), 0), "B");
    SetFirstText(ch->NewElementChild(para(), 0), "x");
    MkDataDSU* figure = ch->NewElementChild(fig(), 0);
    // The figure already has its attributes when NewElementChild returns, so align is there to be
    // changed. It gets "right" instead of its default "left", so later tests can tell a value that
    // was kept from a default that was filled in again.
    auto* align = vcast<MkAttInst>(figure->GetAttributes()->GetAt(1));
    align->SetValue(MkMake<MkHandle>("right"), MkAttInst::kStateSpecified);
    SetFirstText(ch->AppendIncludedElement(note(), 0), "n");
    return root;
  }

  UnitModel m;
};

TEST_F(BookUnits, ANewUnitStartsWithWhatItsContentTypeNeeds) {
  struct Case {
    // The table is built with pointers to the accessors, and each is called on the running fixture
    // in the loop, as the nodes belong to that fixture's own model.
    MkEddData* (BookUnits::*node)();
    std::int16_t childKind;  // 0: no child
    std::int32_t itemCode;
    bool childList;
  };
  const Case cases[] = {
      {&BookUnits::para, MkUnitKind::kTextItem, MkItemCode::kText, true},
      {&BookUnits::fig, MkUnitKind::kMarkerOff, MkItemCode::kMarkerOff, true},
      {&BookUnits::chapter, 0, 0, true},
  };
  for (const Case& c : cases) {
    UnitTree unit(new MkDataDSU(MkUnitKind::kElement, (this->*c.node)(), nullptr));
    EXPECT_EQ(unit->GetChildren() != nullptr, c.childList);
    // A chapter has a model group as its content, so it starts with a child list but nothing in
    // it. The checks on the item below are only for text and empty elements.
    if (c.childKind == 0) {
      EXPECT_EQ(unit->ChildCount(), 0);
      continue;
    }
    ASSERT_EQ(unit->ChildCount(), 1);
    auto* item = vcast<MkDataItem>(unit->ChildAt(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetKind(), c.childKind);
    EXPECT_EQ(item->GetItemCode(), c.itemCode);
    EXPECT_EQ(item->GetParent(), unit.root);
  }
  // Without a definition there is no content type to go by, so not even an empty child list is
  // made.
  UnitTree bare(new MkDataDSU(MkUnitKind::kElement, nullptr, nullptr));
  EXPECT_EQ(bare->GetChildren(), nullptr);
  EXPECT_EQ(bare->GetDefinition(), nullptr);
}

TEST(MkDataDSUKinds, KindListsMatchElementKindsAnyKindAndExactKinds) {
  // A kind list ends at the first 0. The two wildcards, kAnyElement and kAnyKind, are entries in
  // such a list, not kinds given to a unit here.
  const std::int16_t elements[] = {MkUnitKind::kAnyElement, 0};
  const std::int16_t any[] = {MkUnitKind::kAnyKind, 0};
  const std::int16_t texts[] = {MkUnitKind::kTextItem, MkUnitKind::kRefItem, 0};
  // The wildcard stands behind the closing 0, so a match would show that the search ran past the
  // end of the list.
  const std::int16_t empty[] = {0, MkUnitKind::kAnyKind};
  struct Case {
    std::int16_t kind;
    bool element, anyKind, text;
  };
  const Case cases[] = {
      {MkUnitKind::kElement, true, true, false},      {MkUnitKind::kIncludedElement, true, true, false},
      {MkUnitKind::kTextItem, false, true, true},     {MkUnitKind::kRefItem, false, true, true},
      {MkUnitKind::kFileRefItem, false, true, false}, {MkUnitKind::kDocumentRoot, false, true, false},
  };
  for (const Case& c : cases) {
    MkDataDSU unit(c.kind, nullptr, nullptr);
    EXPECT_EQ(unit.MatchesKind(elements), c.element) << c.kind;
    EXPECT_EQ(unit.MatchesKind(any), c.anyKind) << c.kind;
    EXPECT_EQ(unit.MatchesKind(texts), c.text) << c.kind;
    EXPECT_FALSE(unit.MatchesKind(empty)) << c.kind;
    // An included element matches the element wildcard above but does not count as a plain
    // element.
    EXPECT_EQ(unit.IsPlainElement(), c.kind == MkUnitKind::kElement) << c.kind;
  }
}

TEST_F(BookUnits, ElementTestsNeedAnElementKindAndTheDefinition) {
  MkDataDSU plain(MkUnitKind::kElement, chapter(), nullptr);
  MkDataDSU included(MkUnitKind::kIncludedElement, chapter(), nullptr);
  // This unit has the same definition as plain, so the checks on it show that the definition alone
  // is not enough: the kind must be an element kind too.
  MkDataDSU container(MkUnitKind::kDocumentRoot, chapter(), nullptr);
  MkDataDSU unbound(MkUnitKind::kElement, nullptr, nullptr);
  EXPECT_TRUE(plain.IsElementOf(chapter()));
  EXPECT_FALSE(plain.IsElementOf(book()));
  EXPECT_TRUE(included.IsElementOf(chapter()));
  EXPECT_FALSE(container.IsElementOf(chapter()));
  // Null asked of a unit whose definition is null is still no match, so a caller with no node in
  // hand doesn't pick up unbound units.
  EXPECT_FALSE(unbound.IsElementOf(nullptr));
  EXPECT_EQ(plain.MatchDefinition(chapter()), &plain);
  EXPECT_EQ(container.MatchDefinition(chapter()), nullptr);
  // The argument decides whether an included element counts: with 0 it gives its definition, with
  // 1 it gives null, while a plain element answers either way. GetElementDefinition with 1 still
  // answers for the included one.
  EXPECT_EQ(included.GetModelDefinition(0), chapter());
  EXPECT_EQ(included.GetModelDefinition(1), nullptr);
  EXPECT_EQ(plain.GetModelDefinition(1), chapter());
  EXPECT_EQ(included.GetElementDefinition(1), chapter());
  EXPECT_EQ(container.GetElementDefinition(0), nullptr);
  EXPECT_FALSE(plain.IsItem());
}

TEST(MkDataDSUStoredForm, AUnitWithoutDefinitionWritesAnEmptyPathAndNoAttributes) {
  // The numbers are little-endian: four bytes for the tag, two for the class id, four for the
  // child count, then two each for the kind, the number of steps and the number of attributes.
  MkDataDSU unit(MkUnitKind::kElement, nullptr, nullptr);
  // Tag 33, class id 142, no children, kind 2000, no path, no attributes.
  EXPECT_EQ(Hex(Stored(&unit)), "21 00 00 00 8E 00 00 00 00 00 D0 07 00 00 00 00");
}

TEST(MkDataDSUStoredForm, AnUnboundUnitWritesBackThePathItWasReadWithAtAnyDepth) {
  // Short paths stay inside the unit, deep ones in a block of their own: both come back whole.
  for (int steps : {0, 1, 6, 7, 8, 40}) {
    std::string bytes = FromHex("21 00 00 00 8E 00 00 00 00 00 D0 07");
    // The step count is a 16-bit number written low byte first. The largest case here is 40, so
    // the high byte stays 0.
    bytes += static_cast<char>(steps);
    bytes += '\0';
    for (int i = 0; i < steps; ++i) {
      // Every fifth step is FF FF, which is -1, and the others are i + 1. Six steps thus read 1,
      // 2, 3, 4, -1, 6, which shows that negative steps are kept as they are.
      bytes += static_cast<char>(i % 5 == 4 ? 0xFF : i + 1);  // a group step now and then
      bytes += static_cast<char>(i % 5 == 4 ? 0xFF : 0);
    }
    bytes += FromHex("00 00");
    MkDataDSU* unit = ReadUnit(bytes);
    ASSERT_NE(unit, nullptr) << steps << " steps";
    unit->BindDefinitions(nullptr);  // no model: the path stays
    EXPECT_EQ(Hex(Stored(unit)), Hex(bytes)) << steps << " steps";
    // No UnitTree holds this unit, so it is deleted by hand in each round.
    unit->DeleteTree(0);
  }
}

TEST_F(BookUnits, APathThroughAnInclusionGroupIsStoredWithItsStep) {
  UnitTree unit(new MkDataDSU(MkUnitKind::kIncludedElement, note(), nullptr));
  // The last 12 bytes are two for the kind, two for the step count, six for the three steps and
  // two for the attribute count. C8 B5 is -19000 as a signed 16-bit number.
  std::string bytes = Stored(unit.root);
  // After the text child: kind 2002, three steps 2, -19000, 1, no attributes.
  EXPECT_EQ(Hex(bytes.substr(bytes.size() - 12)), "D2 07 03 00 02 00 C8 B5 01 00 00 00");
  UnitTree back(ReadUnit(bytes));
  ASSERT_NE(back.root, nullptr);
  // Reading only keeps the path. The definition stays null until BindDefinitions walks that path
  // through a model.
  EXPECT_EQ(back->GetDefinition(), nullptr);
  back->BindDefinitions(&m.manager);
  EXPECT_EQ(back->GetDefinition(), note());
}

TEST_F(BookUnits, ATreeReadBackAndBoundEqualsTheOneWritten) {
  UnitTree tree(Sample());
  // Pins down what the sample looks like, so that the comparisons after it can't pass on two trees
  // that are wrong in the same way.
  ASSERT_EQ(Spell(tree.root), "book(title('A') chapter(title('B') para('x') fig(-) +note('n')))");
  UnitTree back(ReadUnit(Stored(tree.root)));
  ASSERT_NE(back.root, nullptr);
  EXPECT_EQ(back->GetDefinition(), nullptr);
  back->BindDefinitions(&m.manager);
  EXPECT_EQ(Spell(back.root), Spell(tree.root));
  EXPECT_EQ(Paths(back.root), Paths(tree.root));
  // The figure is the third child of the chapter, after title and para, and the chapter is the
  // second child of book.
  MkDataDSU* figure = vcast<MkDataDSU>(back->ChildAt(2)->ChildAt(3));
  EXPECT_EQ(figure->GetDefinition(), fig());
  // The changed "right" comes back instead of the default "left", and the implied attribute keeps
  // its entry with no text.
  EXPECT_EQ(AttributeValues(figure), (std::vector<std::string>{"2000=right", "2001="}));
  // Bound units carry no pending path: writing again gives the same bytes.
  EXPECT_EQ(Stored(back.root), Stored(tree.root));
}

TEST_F(BookUnits, AnotherModelOfTheSameDtdBindsTheSameTreeByPath) {
  UnitTree tree(Sample());
  // Same declarations but different node objects, so nothing can match by pointer and only the
  // stored paths lead to the right nodes.
  UnitModel other;
  DeclareBook(other);
  UnitTree back(ReadUnit(Stored(tree.root)));
  back->BindDefinitions(&other.manager);
  EXPECT_EQ(Paths(back.root), Paths(tree.root));
  EXPECT_EQ(back->GetDefinition(), other.model->GetTreeRoot());
  EXPECT_EQ(vcast<MkDataDSU>(back->ChildAt(2))->GetDefinition()->GetModel(), other.model);
}

TEST_F(BookUnits, UnbindingKeepsEachPathAndBindingFindsTheSameNodesAgain) {
  UnitTree tree(Sample());
  // Taken while the tree is bound, because PathOf gives "none" for units without a definition.
  std::vector<std::string> before = Paths(tree.root);
  tree->UnbindDefinitions();
  EXPECT_EQ(tree->GetDefinition(), nullptr);
  EXPECT_EQ(vcast<MkDataDSU>(tree->ChildAt(2))->GetDefinition(), nullptr);
  // Unbound units are written with their paths.
  UnitTree copy(ReadUnit(Stored(tree.root)));
  tree->BindDefinitions(&m.manager);
  copy->BindDefinitions(&m.manager);
  EXPECT_EQ(Paths(tree.root), before);
  EXPECT_EQ(Paths(copy.root), before);
  EXPECT_EQ(Spell(tree.root), Spell(copy.root));
}

TEST_F(BookUnits, UnbindingAUnitThatStillHasAPendingPathKeepsThatPath) {
  // The inner UnitTree is a temporary that lasts until the end of this statement, long enough for
  // Stored to write its unit before it is deleted.
  UnitTree unit(ReadUnit(Stored(UnitTree(new MkDataDSU(MkUnitKind::kElement, para(), nullptr)).root)));
  // A definition set by hand while the read path is still pending: unbinding goes back to the path.
  unit->SetDefinition(fig());
  unit->UnbindDefinitions();
  EXPECT_EQ(unit->GetDefinition(), nullptr);
  unit->BindDefinitions(&m.manager);
  // Had unbinding recorded the path of the definition set by hand, this would find fig instead of
  // para.
  EXPECT_EQ(unit->GetDefinition(), para());
}

// A unit's own values and the path of its definition while it is not bound are held apart from
// the unit and come and go each on its own: losing the values keeps the path, binding by the
// path keeps the values, and a unit read back with both writes both.
TEST_F(BookUnits, AUnitsOwnValuesAndItsUnboundPathComeAndGoApart) {
  UnitTree tree(Sample());
  // The bytes of the bound tree, kept to show further down that a trip through the unbound form
  // changes nothing in what is written.
  const std::string written = Stored(tree.root);
  auto figureOf = [](MkDataDSU* root) { return vcast<MkDataDSU>(root->ChildAt(2)->ChildAt(3)); };
  tree->UnbindDefinitions();
  MkDataDSU* figure = figureOf(tree.root);
  EXPECT_EQ(AttributeValues(figure), (std::vector<std::string>{"2000=right", "2001="}));
  // Read back unbound, values and paths both: the same bytes again, and the same once bound.
  UnitTree back(ReadUnit(Stored(tree.root)));
  EXPECT_EQ(Stored(back.root), Stored(tree.root));
  back->BindDefinitions(&m.manager);
  EXPECT_EQ(Stored(back.root), written);
  EXPECT_EQ(AttributeValues(figureOf(back.root)), (std::vector<std::string>{"2000=right", "2001="}));

  // The figure is unbound at this point, so its values go while its path is still pending. The
  // binding two lines down can only succeed if that path was left alone.
  figure->DeleteAttributes();
  EXPECT_EQ(figure->GetDefinition(), nullptr);
  tree->BindDefinitions(&m.manager);
  EXPECT_EQ(figure->GetDefinition(), fig());
  EXPECT_EQ(Paths(tree.root), Paths(back.root));
  EXPECT_TRUE(AttributeValues(figure).empty());
  // Values given again after binding stay through an unbinding and a binding.
  figure->CreateDefaultAttributes();
  // The values are compared with themselves after another round, not spelled out. The check that
  // they aren't empty keeps that comparison from passing on two empty lists.
  const std::vector<std::string> defaults = AttributeValues(figure);
  EXPECT_FALSE(defaults.empty());
  tree->UnbindDefinitions();
  tree->BindDefinitions(&m.manager);
  EXPECT_EQ(AttributeValues(figure), defaults);
  EXPECT_EQ(figure->GetDefinition(), fig());
}

TEST_F(BookUnits, AUnitWrittenWithoutDefinitionBindsToTheRoot) {
  UnitTree unit(new MkDataDSU(MkUnitKind::kElement, nullptr, nullptr));
  UnitTree back(ReadUnit(Stored(unit.root)));
  back->BindDefinitions(&m.manager);
  // A stored path of no steps leads to the tree's root, so a unit that never had a definition
  // comes out bound to book.
  EXPECT_EQ(back->GetDefinition(), book());
}

TEST_F(BookUnits, BindingGivesReadUnitsTheTextItemsTheyLack) {
  // A para unit stored without children gets its empty text when it is bound.
  UnitTree unit(new MkDataDSU(MkUnitKind::kElement, para(), nullptr));
  // The constructor has already given the para its text item, so it must be removed to get a
  // stored form without children.
  unit->DeleteChildren(0);
  UnitTree back(ReadUnit(Stored(unit.root)));
  EXPECT_EQ(back->ChildCount(), 0);
  back->BindDefinitions(&m.manager);
  EXPECT_EQ(Spell(back.root), "para('')");
}

TEST_F(BookUnits, APathThatNoLongerFitsTheModelLeavesTheUnitWithoutDefinition) {
  UnitTree tree(Sample());
  std::string bytes = Stored(tree.root);
  // The chapter's model lost its paras and figures.
  UnitModel changed;
  DeclareBook(changed, false);
  UnitTree back(ReadUnit(bytes));
  back->BindDefinitions(&changed.manager);
  auto* ch = vcast<MkDataDSU>(back->ChildAt(2));
  // Path {2} still resolves, as book's own model is unchanged. Paths {2, 2} and {2, 3} don't,
  // since chapter now ends after its title. A failed lookup is settled for each unit alone and
  // doesn't undo its parent's binding.
  EXPECT_EQ(ch->GetDefinition(), changed.Node({2}));
  EXPECT_EQ(vcast<MkDataDSU>(ch->ChildAt(2))->GetDefinition(), nullptr);  // para
  EXPECT_EQ(vcast<MkDataDSU>(ch->ChildAt(3))->GetDefinition(), nullptr);  // fig
  EXPECT_FALSE(vcast<MkDataDSU>(ch->ChildAt(2))->IsElementOf(nullptr));
  // Saved again, the stale paths survive and bind once the model fits again.
  UnitTree again(ReadUnit(Stored(back.root)));
  // The original model has the missing nodes, so this works only if the second save wrote the
  // paths that could not be bound.
  again->BindDefinitions(&m.manager);
  EXPECT_EQ(Paths(again.root), Paths(tree.root));
}

TEST_F(BookUnits, BindingWithoutAModelFindsNothingAndFailsNothing) {
  UnitTree back(ReadUnit(Stored(UnitTree(Sample()).root)));
  // A manager without a model and no manager at all are both tried. Neither may use up the pending
  // path, as the last binding still needs it.
  MkEddMgr none(nullptr);
  back->BindDefinitions(&none);
  back->BindDefinitions(nullptr);
  EXPECT_EQ(back->GetDefinition(), nullptr);
  back->BindDefinitions(&m.manager);
  EXPECT_EQ(back->GetDefinition(), book());
}

TEST(MkDataDSUStoredForm, DamagedCountsReadNothingAndStrangeAttributeObjectsAreDropped) {
  MemoryStream stream;
  stream.WriteInt32(kMkObjectTag);
  stream.WriteInt16(142);
  stream.WriteInt32(0);     // children
  stream.WriteInt16(2000);  // kind
  // The attribute count follows at once, with no step data between. If the negative count were
  // taken for a number of steps to read, everything after it would be read from the wrong place.
  stream.WriteInt16(-3);    // steps: none read
  stream.WriteInt16(2);     // attributes
  MkAttInst value(7, MkMake<MkHandle>("v"), MkAttInst::kStateSpecified);
  stream.WriteObject(&value);
  // A valid stored object, but of a type that can't be an attribute value. Its entry stays in the
  // list as null, so the count remains 2 and the entry before it is untouched.
  MkHandle stray("not a value");
  stream.WriteObject(&stray);
  UnitTree unit(ReadUnit(stream.Bytes()));
  ASSERT_NE(unit.root, nullptr);
  EXPECT_EQ(AttributeValues(unit.root), (std::vector<std::string>{"7=v", "null"}));
}

TEST_F(BookUnits, ACopyIsDeepAndKeepsTheChildrenItWasGiven) {
  UnitTree tree(Sample());
  UnitTree copy(tree->CloneUnit());
  EXPECT_EQ(Spell(copy.root), Spell(tree.root));
  EXPECT_EQ(Paths(copy.root), Paths(tree.root));
  EXPECT_EQ(copy->GetParent(), nullptr);
  MkDataDSU* figure = vcast<MkDataDSU>(tree->ChildAt(2)->ChildAt(3));
  MkDataDSU* copied = vcast<MkDataDSU>(copy->ChildAt(2)->ChildAt(3));
  EXPECT_EQ(AttributeValues(copied), AttributeValues(figure));
  // Equal values alone could come from one list shared by both units, so the lists themselves must
  // differ.
  EXPECT_NE(copied->GetAttributes(), figure->GetAttributes());
  EXPECT_EQ(copied->ChildCount(), 1);  // one marker: the copy's, not a second one of its own
  // The copy is separate: changing it leaves the original as it was.
  SetFirstText(vcast<MkDataDSU>(copy->ChildAt(1)), "changed");
  // The copy's title was just set to "changed"; a shared text would show that here instead of "A".
  EXPECT_EQ(TextOf(tree->FirstTextItem()->FirstTextData()), "A");
  // The general Clone returns a base type and must give the same deep copy as CloneUnit.
  UnitTree objectCopy(vcast<MkDataDSU>(tree.root->Clone()));
  EXPECT_EQ(Spell(objectCopy.root), Spell(tree.root));
}

TEST_F(BookUnits, ACopyJoinsNeighbouringTexts) {
  UnitTree unit(new MkDataDSU(MkUnitKind::kElement, para(), nullptr));
  SetFirstText(unit.root, "ab");
  AppendTextItem(unit.root, "cd");
  // The two texts must be separate items before the copy is made, or the joined result would prove
  // nothing.
  ASSERT_EQ(Spell(unit.root), "para('ab' 'cd')");
  UnitTree copy(unit->CloneUnit());
  EXPECT_EQ(Spell(copy.root), "para('abcd')");
}

TEST_F(BookUnits, RemovingAChildCountsAChangeThatClimbs) {
  UnitTree tree(Sample());
  // Building the sample may have counted changes already, so the counts are reset to make the
  // single removal show as exactly 1.
  tree->ClearChanged();
  auto* ch = vcast<MkDataDSU>(tree->ChildAt(2));
  MkData* paraUnit = ch->ChildAt(2);
  ch->RemoveChild(paraUnit);
  EXPECT_EQ(ch->GetChangeCount(), 1);
  EXPECT_EQ(tree->GetChangeCount(), 1);
  // RemoveChild only takes the unit out of the chapter. It isn't deleted, so the test has to do
  // that itself.
  paraUnit->DeleteTree(0);
  tree->ClearChanged();
  // Clearing at the root reaches down to the chapter as well.
  EXPECT_EQ(ch->GetChangeCount(), 0);
}

TEST_F(BookUnits, MergingKeepsOneUnitOfEachMemberThatDoesNotRepeat) {
  // The trailing underscore keeps the variable from hiding the fixture's book() accessor, which
  // this line also calls.
  UnitTree book_(new MkDataDSU(MkUnitKind::kElement, book(), nullptr));
  MkDataDSU* first = book_->NewElementChild(chapter(), 0);
  SetFirstText(first->NewElementChild(chapterTitle(), 0), "A");
  SetFirstText(first->NewElementChild(para(), 0), "1");
  // Position 2 puts the second chapter right behind the first, so the two are neighbours when they
  // are merged.
  MkDataDSU* second = book_->NewElementChildAtIndex(2, chapter(), 0);
  SetFirstText(second->NewElementChild(chapterTitle(), 0), "B");
  SetFirstText(second->NewElementChild(para(), 0), "2");
  ASSERT_EQ(Spell(book_.root), "book(chapter(title('A') para('1')) chapter(title('B') para('2')))");
  book_->ClearChanged();
  EXPECT_EQ(first->MergeFrom(second), first);
  // The chapter's model allows one title, so the two are merged into one and their texts are
  // joined to 'AB'. A para may repeat, so both are kept, the receiver's first. The second chapter
  // no longer stands in the book.
  EXPECT_EQ(Spell(book_.root), "book(chapter(title('AB') para('1') para('2')))");
  EXPECT_TRUE(first->IsChanged());
}

}  // namespace
