// What the units answer about the tree: children, siblings and ancestors, the deep searches,
// paths of model positions, attribute values and their checks, ID search (also through a file
// reference) and text search from a cursor.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "foundation/base/MkList.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/ports/MkAttributeChecker.h"
#include "foundation/ports/MkShellQueries.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"

namespace {
using namespace MkContentType;
using namespace MkConnector;

// Attribute indexes of the fixture's definitions.
enum : std::uint16_t {
  kSecId = 2000,
  kSecRef,
  kSecRefs,
  kSecRole,
  kSecRole2,
  kPRef,
  kFigEnt,
  kFigEnts,
  kFigId,
  kSecLang,
};

// Unique identifiers from a list, then the default ones.
class ListedIds : public MkShellQueries {
 public:
  explicit ListedIds(std::initializer_list<const char*> ids) : m_ids(ids.begin(), ids.end()) {
    Install(this);
  }
  ~ListedIds() override { Remove(this); }
  std::string NewUniqueId() override {
    if (m_ids.empty()) return MkShellQueries::NewUniqueId();
    std::string id = m_ids.front();
    m_ids.pop_front();
    return id;
  }

 private:
  std::deque<std::string> m_ids;
};

// doc  (title, sec+) +(note)
// sec  (title, (p | fig)*)   id ID, ref IDREF, refs IDREFS, role CDATA, and role again in a
//                            second list
// p    (#PCDATA | em)*       pref IDREF
// fig  EMPTY                 ent ENTITY, ents ENTITIES, id ID
// title, em, note #PCDATA
class Queries : public ::testing::Test {
 public:
  Queries() {
    MkElement* title = m.Element("title");
    MkElement* em = m.Element("em");
    MkElement* note = m.Element("note");
    p = m.Element("p", kMixed, kChoice, {Star(em)});
    MkElement* fig = m.Element("fig", kEmpty);
    MkElement* body = m.Group(kChoice, {{p}, {fig}});
    sec = m.Element("sec", kModelGroup, kSequence, {{title}, Star(body)});
    MkElement* doc = m.Element("doc", kModelGroup, kSequence, {{title}, Plus(sec)});
    doc->AddInclusion(note->GetElementId());

    set = MkMake<MkAttListSet>().release();
    // The ids are required, so that a new element gets fresh ones.
    secList = List(sec, {{kSecId, "id", MkDeclaredValue::kId, "", MkDefaultKind::kRequired},
                         {kSecRef, "ref", MkDeclaredValue::kIdRef, ""},
                         {kSecRefs, "refs", MkDeclaredValue::kIdRefs, ""},
                         {kSecRole, "role", MkDeclaredValue::kCData, "main"}});
    List(sec, {{kSecRole2, "role", MkDeclaredValue::kCData, "other"}});
    List(p, {{kPRef, "pref", MkDeclaredValue::kIdRef, ""}});
    List(fig, {{kFigEnt, "ent", MkDeclaredValue::kEntity, ""},
               {kFigEnts, "ents", MkDeclaredValue::kEntities, ""},
               {kFigId, "id", MkDeclaredValue::kId, "", MkDefaultKind::kRequired}});
    m.model->SetAttListSet(MkAdopt(set));
    m.Build(doc);
  }

  struct Def {
    std::uint16_t index;
    const char* name;
    std::int16_t declared;
    const char* value;
    std::int16_t kind = MkDefaultKind::kImplied;
  };
  MkAttList* List(MkElement* element, std::initializer_list<Def> definitions) {
    auto* list = MkMake<MkAttList>().release();
    for (const Def& d : definitions)
      list->AddAttribute(new MkAttDefinition(d.index, new MkHandle(d.name), d.declared,
                                             d.kind, new MkHandle(d.value)));
    list->AddElement(element);
    element->SetHasAttributes(1);
    set->AddList(MkAdopt(list));
    return list;
  }

  MkDataDSU* Build(const char* text) {
    root.root = UnitBuilder::Build(m.model->GetTreeRoot(), text);
    return root.root;
  }
  // Gives every element unit below its default values.
  static void Default(MkDataDSU* unit) {
    unit->CreateDefaultAttributes();
    for (std::int32_t c = 1; c <= unit->ChildCount(); ++c) Default(UnitAt(unit, {c}));
  }
  static void Set(MkDataDSU* unit, std::uint16_t index, const char* value) {
    MkAttInst* attribute = unit->FindAttribute(index);
    ASSERT_NE(attribute, nullptr) << "no attribute " << index;
    attribute->SetValue(MkMake<MkHandle>(value), MkAttInst::kStateSpecified);
  }
  static std::string Value(MkDataDSU* unit, std::uint16_t index) {
    MkAttInst* attribute = unit ? unit->FindAttribute(index) : nullptr;
    if (!attribute) return "(none)";
    return attribute->GetValue() && attribute->GetValue()->GetText() ? *attribute->GetValue()->GetText() : "";
  }

  MkEddData* Node(std::initializer_list<std::int32_t> path) { return m.Node(path); }

  MkElement* p;
  MkElement* sec;
  MkAttListSet* set;
  MkAttList* secList;
  UnitModel m;
  UnitTree root;
};

// A number list of the path.
struct Path {
  explicit Path(std::initializer_list<std::int32_t> steps) : list(new MkIList) {
    list->Init();
    for (std::int32_t step : steps) list->AppendNumber(step);
  }
  ~Path() { MkIList::DeleteList(list); }
  Path(const Path&) = delete;
  Path& operator=(const Path&) = delete;
  std::string Text() const {
    std::string out;
    for (std::int32_t i = 1; i <= list->Count(); ++i)
      out += (i > 1 ? "." : "") + std::to_string(list->NumberAt(i));
    return out;
  }
  MkIList* list;
};

// ---- children, siblings, ancestors -------------------------------------------------------------

const char* const kSample = "doc(title('T') sec(title('A') {p('a' em('x') 'b')} {fig(-)}) +note('n'))";

TEST_F(Queries, ChildrenAreFoundByKindDefinitionAndPosition) {
  MkDataDSU* doc = Build(kSample);
  MkDataDSU* pUnit = UnitAt(doc, {2, 2, 1});
  EXPECT_EQ(pUnit->FindChildOfKind(MkUnitKind::kTextItem), UnitAt(pUnit, {1}));
  EXPECT_EQ(pUnit->FindLastChildOfKind(MkUnitKind::kTextItem), UnitAt(pUnit, {3}));
  EXPECT_EQ(pUnit->FindChildOfKind(MkUnitKind::kElement), UnitAt(pUnit, {2}));
  EXPECT_EQ(pUnit->FindChildOfKind(MkUnitKind::kMarkerOff), nullptr);
  EXPECT_EQ(doc->FindLastChildOfKind(MkUnitKind::kAnyKind), UnitAt(doc, {3}));
  EXPECT_EQ(doc->FindChildByDefinition(Node({2})), UnitAt(doc, {2}));
  EXPECT_EQ(UnitAt(doc, {2, 1})->ParentFindChildUnit(Node({2, 2})), UnitAt(doc, {2, 2}));
  // The element still open at the end: through the last group unit down to fig; an included
  // element counts as an element.
  EXPECT_EQ(UnitAt(doc, {2})->LastElementChild(MkUnitKind::kAnyElement), UnitAt(doc, {2, 3, 1}));
  EXPECT_EQ(doc->LastElementChild(MkUnitKind::kAnyElement), UnitAt(doc, {3}));
  EXPECT_EQ(UnitAt(doc, {2})->LastElementChild(MkUnitKind::kTextItem), nullptr);
  EXPECT_TRUE(pUnit->IsOwnItem(UnitAt(pUnit, {1})));
  EXPECT_FALSE(pUnit->IsOwnItem(UnitAt(pUnit, {2})));
  EXPECT_FALSE(doc->IsOwnItem(UnitAt(pUnit, {1})));
}

TEST_F(Queries, SiblingsOfTheSameElementOnly) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A')) sec(title('B')) +note('n'))");
  EXPECT_EQ(UnitAt(doc, {2})->NextInParent(), UnitAt(doc, {3}));
  EXPECT_EQ(UnitAt(doc, {3})->PreviousInParent(), UnitAt(doc, {2}));
  EXPECT_EQ(UnitAt(doc, {3})->NextInParent(), nullptr);
  UnitTree mixed(UnitBuilder::Build(m.model->GetTreeRoot(), kSample));
  // The next sibling of em is a text item.
  EXPECT_EQ(UnitAt(mixed.root, {2, 2, 1, 2})->NextInParent(), nullptr);
}

TEST_F(Queries, AncestorsNamedOrHoldingText) {
  MkDataDSU* doc = Build(kSample);
  MkDataDSU* secUnit = UnitAt(doc, {2});
  MkDataDSU* pUnit = UnitAt(doc, {2, 2, 1});
  MkDataDSU* em = UnitAt(pUnit, {2});
  MkDataDSU* emText = UnitAt(em, {1});
  MkDataDSU* fig = UnitAt(doc, {2, 3, 1});
  EXPECT_TRUE(emText->IsInside(doc));
  EXPECT_TRUE(emText->IsInside(emText));
  EXPECT_FALSE(doc->IsInside(emText));
  EXPECT_EQ(fig->EnclosingElement(), secUnit);
  EXPECT_EQ(fig->EnclosingTextElement(), secUnit);
  EXPECT_EQ(emText->EnclosingTextElement(), em);
  // The highest named element on the way up from the unit, below the asking unit.
  EXPECT_EQ(doc->EnclosingElementOf(emText), secUnit);
  EXPECT_EQ(secUnit->EnclosingElementOf(emText), pUnit);
  EXPECT_EQ(em->EnclosingElementOf(emText), nullptr);
  EXPECT_EQ(em->EnclosingElementOf(em), nullptr);
  EXPECT_EQ(em->EnclosingElementOf(fig), nullptr);
  EXPECT_EQ(UnitAt(doc, {2, 2})->EnclosingElementOrSelf(pUnit), pUnit);
  EXPECT_EQ(em->EnclosingElementOrSelf(emText), emText);
  EXPECT_EQ(em->EnclosingElementOrSelf(nullptr), nullptr);
  EXPECT_EQ(secUnit->GetElementId(), sec->GetElementId());
  EXPECT_EQ(emText->GetElementId(), kMkUnset);
  EXPECT_EQ(emText->GetContentColour(), kMkNone);
}

// ---- deep searches -----------------------------------------------------------------------------

TEST_F(Queries, DeepSearchesAnswerTheLastMatchInDocumentOrder) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A') {p('a' em('x'))}))");
  const std::int16_t texts[] = {MkUnitKind::kTextItem, MkUnitKind::kEndOfList};
  const std::int16_t elements[] = {MkUnitKind::kAnyElement, MkUnitKind::kEndOfList};
  MkDataDSU* secUnit = UnitAt(doc, {2});
  MkDataDSU* pUnit = UnitAt(doc, {2, 2, 1});
  MkDataDSU* em = UnitAt(pUnit, {2});
  // The last text lies inside the last element of the last element.
  EXPECT_EQ(secUnit->FindDeepAll(texts), UnitAt(em, {1}));
  // Without entering, named children are passed over, group units are looked into.
  EXPECT_EQ(secUnit->FindDeepFrom(elements, 0), pUnit);
  EXPECT_EQ(secUnit->FindDeepFrom(texts, 0), nullptr);
  EXPECT_EQ(secUnit->FindDeepAll(elements), em);
  // The top of the search is entered by FindDeep, never by FindDeepAlt.
  EXPECT_EQ(pUnit->FindDeepFrom(texts, 0), UnitAt(pUnit, {1}));
  EXPECT_EQ(pUnit->FindDeepAltFrom(texts, 0), nullptr);
  EXPECT_EQ(pUnit->FindDeepAltFrom(elements, 0), pUnit);
  EXPECT_EQ(pUnit->FindDeepAltAll(texts), UnitAt(em, {1}));
  EXPECT_EQ(UnitAt(doc, {2, 2})->FindDeepAltFrom(elements, 0), pUnit);
  const std::int16_t none[] = {MkUnitKind::kEndOfList};
  EXPECT_EQ(doc->FindDeepAll(none), nullptr);
}

// ---- paths -------------------------------------------------------------------------------------

TEST_F(Queries, FindByPathFollowsMemberPositionsAndLeavesThePathAsItWas) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A') {fig(-)} {p('x')}) +note('n'))");
  struct {
    std::initializer_list<std::int32_t> steps;
    MkDataDSU* expected;
  } cases[] = {
      {{}, doc},
      {{0}, doc},
      {{2, 2, 1}, UnitAt(doc, {2, 3, 1})},  // the second group unit holds the p
      {{2, 2, 2}, UnitAt(doc, {2, 2, 1})},
      {{2, 1}, UnitAt(doc, {2, 1})},
      {{1}, UnitAt(doc, {1})},
      {{2, 2, 1, 1}, nullptr},  // no em here
      {{MkEddData::kInclusionStep, 1}, UnitAt(doc, {3})},
      {{MkEddData::kInclusionStep, 0}, doc},
      {{MkEddData::kInclusionStep}, doc},
      {{7}, nullptr},
  };
  for (auto& c : cases) {
    Path path(c.steps);
    std::string before = path.Text();
    EXPECT_EQ(doc->FindByPath(nullptr, path.list), c.expected) << before;
    EXPECT_EQ(path.Text(), before);
  }
}

TEST_F(Queries, LocateByPathMakesTheUnitsOnTheWay) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A')))");
  Path path({2, 2, 1});
  MkDataDSU* made = doc->LocateByPath(nullptr, path.list, 0);
  EXPECT_EQ(Spell(doc), "doc(title('T') sec(title('A') {p('')}))");
  EXPECT_EQ(made, UnitAt(doc, {2, 2, 1}));
  EXPECT_EQ(path.Text(), "2.2.1");
  // Found the second time, not made again.
  EXPECT_EQ(doc->LocateByPath(nullptr, path.list, 0), made);
  Path outside({2, 9});
  EXPECT_EQ(doc->LocateByPath(nullptr, outside.list, 0), nullptr);
  EXPECT_EQ(outside.Text(), "2.9");
  EXPECT_EQ(TreeFaults(doc), "");
}

TEST_F(Queries, ApplyPathGoesFromTheEnclosingElementToTheDefinition) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A') {fig(-)} {p('x')}))");
  MkDataDSU* title = UnitAt(doc, {2, 1});
  EXPECT_EQ(title->ApplyPath(Node({2, 2, 1})), UnitAt(doc, {2, 3, 1}));
  EXPECT_EQ(title->ApplyPath(Node({1})), nullptr);  // not below sec
  EXPECT_EQ(doc->ApplyPath(Node({2})), nullptr);    // no enclosing element
}

// ---- attribute values --------------------------------------------------------------------------

TEST_F(Queries, AttributeValuesByIndexByIdAndByName) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A')))");
  MkDataDSU* secUnit = UnitAt(doc, {2});
  EXPECT_EQ(secUnit->GetAttributeValue("role"), nullptr);  // no list yet
  secUnit->CreateDefaultAttributes();
  ASSERT_NE(secUnit->FindIdAttribute(), nullptr);
  EXPECT_EQ(secUnit->FindIdAttribute()->GetIndex(), kSecId);
  EXPECT_EQ(secUnit->FindAttribute(kSecRole2)->GetIndex(), kSecRole2);
  EXPECT_EQ(secUnit->FindAttribute(kFigEnt), nullptr);
  EXPECT_EQ(doc->FindIdAttribute(), nullptr);
  // Implied, the roles of a new element have no value until one is given.
  EXPECT_EQ(secUnit->GetAttributeValue("role"), nullptr);
  Set(secUnit, kSecRole, "main");
  Set(secUnit, kSecRole2, "other");

  ASSERT_NE(secUnit->GetAttributeValue("role"), nullptr);
  EXPECT_EQ(*secUnit->GetAttributeValue("role"), "main");
  std::string main = "main";
  std::string other = "other";
  EXPECT_EQ(*secUnit->GetAttributeValue("role", &main), "main");
  // Only the first attribute of the name is compared, though the second would match.
  EXPECT_EQ(secUnit->GetAttributeValue("role", &other), nullptr);
  EXPECT_EQ(secUnit->GetAttributeValue("Role"), nullptr);
  EXPECT_EQ(secUnit->GetAttributeValue("lang"), nullptr);

  secUnit->DeleteAttributes();
  EXPECT_EQ(secUnit->GetAttributes(), nullptr);
  EXPECT_EQ(secUnit->FindAttribute(kSecId), nullptr);
}

TEST_F(Queries, ANewIdPassesOverTheIdsTheDocumentHolds) {
  ListedIds listed({"s1", "f1", "s1", "f1", "s2"});
  MkDataDSU* doc = Build("doc(title('T') sec(title('A') {fig}))");
  Default(doc);
  EXPECT_EQ(Value(UnitAt(doc, {2}), kSecId), "s1");
  EXPECT_EQ(Value(UnitAt(doc, {2, 2, 1}), kFigId), "f1");
  // A unit made in the tree: the next two ids are taken already.
  MkDataDSU* second = doc->NewElementChild(Node({2}), 0);
  EXPECT_EQ(Value(second, kSecId), "s2");
}

TEST_F(Queries, WhileTheCheckIsPausedANewIdIsNotCheckedAgainstTheDocument) {
  ListedIds listed({"s1", "s1", "s2"});
  MkDataDSU* doc = Build("doc(title('T') sec(title('A')))");
  UnitAt(doc, {2})->CreateDefaultAttributes();
  {
    MkDataDSU::IdCheckPause pause;
    EXPECT_EQ(Value(doc->NewElementChild(Node({2}), 0), kSecId), "s1");
  }
  EXPECT_EQ(Value(doc->NewElementChild(Node({2}), 0), kSecId), "s2");
}

TEST_F(Queries, RebuildingKeepsTheValuesHeldAndAddsTheNewDefinitions) {
  ListedIds listed({"s1", "s2", "s3"});
  MkDataDSU* doc = Build("doc(title('T') sec(title('A') {p('x')}) sec(title('B')))");
  MkDataDSU* first = UnitAt(doc, {2});
  first->CreateDefaultAttributes();
  Set(first, kSecRole, "intro");
  secList->AddAttribute(new MkAttDefinition(kSecLang, new MkHandle("lang"), MkDeclaredValue::kCData,
                                            MkDefaultKind::kValue, new MkHandle("en")));
  doc->RebuildAttributes(set, sec);
  EXPECT_EQ(Value(first, kSecId), "s1");
  EXPECT_EQ(Value(first, kSecRole), "intro");
  EXPECT_EQ(Value(first, kSecLang), "en");
  EXPECT_EQ(first->GetAttributes()->Count(), 6);
  // A unit that had no values gets every default; other elements are left alone.
  // The ids made for the values kept are passed over.
  EXPECT_EQ(Value(UnitAt(doc, {3}), kSecId), "s3");
  EXPECT_EQ(Value(UnitAt(doc, {3}), kSecLang), "en");
  EXPECT_EQ(UnitAt(doc, {2, 2, 1})->GetAttributes(), nullptr);
}

// ---- checks and ID search ----------------------------------------------------------------------

// Entities: "logo" and "pic"; IDs: what the tree holds.
class Checker : public MkAttributeChecker {
 public:
  explicit Checker(MkDataDSU* root) : m_root(root) {}
  std::int32_t CheckEntityName(const MkHandle* value) override { return IsEntity(Text(value)); }
  std::int32_t CheckEntityNames(const MkHandle* value) override {
    return AllTokens(Text(value), [this](const std::string& t) { return IsEntity(t); });
  }
  std::int32_t CheckIdref(const MkHandle* value) override { return IsId(Text(value)); }
  std::int32_t CheckIdrefs(const MkHandle* value) override {
    return AllTokens(Text(value), [this](const std::string& t) { return IsId(t); });
  }

 private:
  static std::string Text(const MkHandle* value) {
    return value && value->GetText() ? *value->GetText() : std::string();
  }
  static bool IsEntity(const std::string& name) { return name == "logo" || name == "pic"; }
  bool IsId(const std::string& id) {
    MkHandle handle(id);
    return m_root->FindByIdValue(&handle, 0).IsHit();
  }
  template <typename Test>
  static std::int32_t AllTokens(const std::string& text, Test test) {
    std::istringstream tokens(text);
    std::string token;
    bool any = false;
    while (tokens >> token) {
      if (!test(token)) return 0;
      any = true;
    }
    return any;
  }
  MkDataDSU* m_root;
};

TEST_F(Queries, IdReferenceChecksAnswerTheFirstFailingUnitParentsFirst) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A') {p('x')} {fig}) sec(title('B')))");
  Default(doc);
  MkDataDSU* first = UnitAt(doc, {2});
  MkDataDSU* pUnit = UnitAt(doc, {2, 2, 1});
  Set(first, kSecId, "one");
  Set(UnitAt(doc, {3}), kSecId, "two");
  Set(first, kSecRef, "none");
  Set(pUnit, kPRef, "nowhere");
  Set(UnitAt(doc, {3}), kSecRef, "one");
  Set(UnitAt(doc, {3}), kSecRefs, "one");
  Checker checker(doc);
  MkHandle report("");

  MkSearchResult result = doc->CheckIdrefsDeep(&checker, 42, &report);
  EXPECT_EQ(result.unit, first);
  EXPECT_EQ(result.item, nullptr);
  EXPECT_EQ(result.tag, 42);
  EXPECT_TRUE(report.EqualsText("none"));

  Set(first, kSecRef, "two");
  Set(first, kSecRefs, "one  two");
  MkHandle second("");
  EXPECT_EQ(doc->CheckIdrefsDeep(&checker, 0, &second).unit, pUnit);
  EXPECT_TRUE(second.EqualsText("nowhere"));

  Set(pUnit, kPRef, "one");
  Set(first, kSecRefs, "one three");
  MkHandle third("");
  EXPECT_EQ(doc->CheckIdrefsDeep(&checker, 0, &third).unit, first);
  EXPECT_TRUE(third.EqualsText("one three"));

  Set(first, kSecRefs, "two");
  EXPECT_FALSE(doc->CheckIdrefsDeep(&checker, 0, nullptr).IsHit());
  // The entity attributes were never looked at.
  EXPECT_TRUE(doc->CheckEntityAttributes(&checker, nullptr));
}

TEST_F(Queries, EntityChecksTestSingleNamesAndLists) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A') {fig}))");
  Default(doc);
  MkDataDSU* fig = UnitAt(doc, {2, 2, 1});
  Checker checker(doc);
  struct {
    const char* ent;
    const char* ents;
    bool passes;
    const char* reported;
  } cases[] = {
      {"logo", "logo pic", true, ""},
      {"nope", "logo", false, "nope"},
      {"pic", "logo nope", false, "logo nope"},
      {"pic", "", false, ""},
  };
  for (auto& c : cases) {
    Set(fig, kFigEnt, c.ent);
    Set(fig, kFigEnts, c.ents);
    MkHandle report("");
    EXPECT_EQ(fig->CheckEntityAttributes(&checker, &report), c.passes) << c.ent << " / " << c.ents;
    EXPECT_TRUE(report.EqualsText(c.reported)) << c.ent << " / " << c.ents;
    MkSearchResult deep = doc->CheckEntityAttributesDeep(&checker, 5, nullptr);
    EXPECT_EQ(deep.unit, c.passes ? nullptr : fig);
  }
}

TEST_F(Queries, IdSearchFindsTheFirstUnitWithTheValueAsItsId) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A') {fig}) sec(title('B')))");
  Default(doc);
  Set(UnitAt(doc, {2}), kSecId, "x");
  Set(UnitAt(doc, {2, 2, 1}), kFigId, "f");
  Set(UnitAt(doc, {3}), kSecId, "f");
  // Not an ID: a value of another attribute is no hit.
  Set(UnitAt(doc, {3}), kSecRole, "x2");
  MkHandle f("f");
  MkSearchResult hit = doc->FindByIdValue(&f, 9);
  EXPECT_EQ(hit.unit, UnitAt(doc, {2, 2, 1}));
  EXPECT_EQ(hit.tag, 9);
  MkHandle role("x2");
  EXPECT_FALSE(doc->FindByIdValue(&role, 0).IsHit());
  MkHandle missing("y");
  EXPECT_FALSE(doc->FindByIdValue(&missing, 0).IsHit());
}

// A document read from a file: its tags gave no values, and nothing stood in for them. An
// attribute without a value is no value to look up, no ID and no reference to check.
TEST_F(Queries, AttributesATagLeftOutHaveNoValueToFindOrCheck) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A') {p('x')} {fig}) sec(title('B')))");
  std::function<void(MkDataDSU*)> read = [&](MkDataDSU* unit) {
    unit->CreateParsedAttributes();
    for (std::int32_t c = 1; c <= unit->ChildCount(); ++c) read(UnitAt(unit, {c}));
  };
  read(doc);
  MkDataDSU* first = UnitAt(doc, {2});
  ASSERT_NE(first->FindIdAttribute(), nullptr);
  EXPECT_EQ(first->FindIdAttribute()->GetValue()->GetText(), nullptr);
  EXPECT_EQ(first->GetAttributeValue("role"), nullptr);
  EXPECT_EQ(first->GetAttributeValue("id"), nullptr);
  MkHandle empty("");
  MkHandle none(nullptr);
  EXPECT_FALSE(doc->FindByIdValue(&empty, 0).IsHit());
  EXPECT_FALSE(doc->FindByIdValue(&none, 0).IsHit());
  Checker checker(doc);
  EXPECT_FALSE(doc->CheckIdrefsDeep(&checker, 0, nullptr).IsHit());
  EXPECT_FALSE(doc->CheckEntityAttributesDeep(&checker, 0, nullptr).IsHit());
  // A value given is checked as before.
  Set(UnitAt(doc, {2, 2, 1}), kPRef, "nowhere");
  EXPECT_EQ(doc->CheckIdrefsDeep(&checker, 0, nullptr).unit, UnitAt(doc, {2, 2, 1}));
  Set(UnitAt(doc, {3}), kSecId, "nowhere");
  EXPECT_FALSE(doc->CheckIdrefsDeep(&checker, 0, nullptr).IsHit());
}

// Units read from a file whose tags leave their attributes out read one list of values per
// element; a unit gets a list of its own when a value of its own is stored.
TEST_F(Queries, UnitsReadShareTheLeftOutValuesUntilOneOfTheirOwnIsStored) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A')) sec(title('B')) sec(title('C')))");
  MkDataDSU* first = UnitAt(doc, {2});
  MkDataDSU* second = UnitAt(doc, {3});
  for (MkDataDSU* unit : {first, second}) unit->CreateParsedAttributes();
  ASSERT_NE(first->ReadAttributes(), nullptr);
  EXPECT_EQ(first->ReadAttributes(), second->ReadAttributes());
  const std::string stored = Stored(second);

  Set(first, kSecId, "a");
  EXPECT_NE(first->ReadAttributes(), second->ReadAttributes());
  EXPECT_EQ(first->ReadAttributes()->Count(), second->ReadAttributes()->Count());
  EXPECT_EQ(Value(first, kSecId), "a");
  EXPECT_EQ(second->ReadAttributes()->Count(), 5);
  EXPECT_EQ(vcast<MkAttInst>(second->ReadAttributes()->GetAt(1))->GetValue()->GetText(), nullptr);
  // The stored form does not tell a shared list from one of the unit's own.
  EXPECT_EQ(Stored(second), stored);
  second->GetAttributes();
  EXPECT_EQ(Stored(second), stored);

  // A copy reads what the original read, and stores values of its own apart.
  MkDataDSU* third = UnitAt(doc, {4});
  third->CreateParsedAttributes();
  UnitTree copy(third->CloneUnit());
  EXPECT_EQ(copy->ReadAttributes(), third->ReadAttributes());
  Set(copy.root, kSecRole, "copied");
  EXPECT_EQ(Value(copy.root, kSecRole), "copied");
  EXPECT_EQ(vcast<MkAttInst>(third->ReadAttributes()->GetAt(4))->GetValue()->GetText(), nullptr);

  // A definition added since: units read from then on have it; those read before keep theirs.
  secList->AddAttribute(new MkAttDefinition(kSecLang, new MkHandle("lang"), MkDeclaredValue::kCData,
                                            MkDefaultKind::kValue, new MkHandle("en")));
  UnitTree later(UnitBuilder::Build(Node({2}), "sec(title('D'))"));
  later->CreateParsedAttributes();
  ASSERT_NE(later->ReadAttributes(), nullptr);
  EXPECT_EQ(later->ReadAttributes()->Count(), 6);
  EXPECT_EQ(Value(later.root, kSecLang), "en");
  EXPECT_EQ(third->ReadAttributes()->Count(), 5);
}

// A file reference whose file holds `content`.
class FileData : public MkSharedData {
 public:
  explicit FileData(MkDataDSU* content) : m_content(content) { Init(); }
  MkBasicData* GetPrincipal() override { return m_content; }

 private:
  MkDataDSU* m_content;
};

TEST_F(Queries, IdSearchAndChecksGoIntoTheContentOfFileReferences) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A')))");
  UnitTree content(UnitBuilder::Build(Node({2}), "sec(title('F'))"));
  content->CreateDefaultAttributes();
  Set(content.root, kSecId, "inside");
  Set(content.root, kSecRef, "nothing");
  auto referenceOwner = MkMake<FileData, MkEnd::DeleteSelf>(content.root);
  FileData* reference = referenceOwner.get();
  MkDataDSU* title = UnitAt(doc, {2, 1});
  title->AppendUnit(title->NewRefItem(MkItemCode::kFileRef, std::move(referenceOwner)));

  MkHandle inside("inside");
  MkSearchResult hit = doc->FindByIdValue(&inside, 1);
  EXPECT_EQ(hit.unit, content.root);
  EXPECT_EQ(hit.tag, reinterpret_cast<std::intptr_t>(reference));
  Checker checker(doc);
  MkHandle report("");
  MkSearchResult failed = doc->CheckIdrefsDeep(&checker, 1, &report);
  EXPECT_EQ(failed.unit, content.root);
  EXPECT_EQ(failed.tag, reinterpret_cast<std::intptr_t>(reference));
  EXPECT_TRUE(report.EqualsText("nothing"));
  EXPECT_FALSE(doc->CheckEntityAttributesDeep(&checker, 1, nullptr).IsHit());
  // Other leaves hold no IDs.
  EXPECT_FALSE(UnitAt(doc, {1, 1})->FindByIdValue(&inside, 0).IsHit());
}

// ---- text search -------------------------------------------------------------------------------

TEST_F(Queries, TextSearchGoesOnFromACursorToWhatFollowsIt) {
  MkDataDSU* doc = Build("doc(title('T') sec(title('A') {p('abcab' em('xab'))} {p('ab')}))");
  MkHandle ab("ab");
  MkDataDSU* p1 = UnitAt(doc, {2, 2, 1});
  MkDataDSU* p1Text = UnitAt(p1, {1});
  MkDataDSU* em = UnitAt(p1, {2});
  MkDataDSU* emText = UnitAt(em, {1});
  MkDataDSU* p2Text = UnitAt(doc, {2, 3, 1, 1});

  MkSearchResult hit = p1->FindTextFrom(&ab, p1Text->FirstTextData(), 1, 0, 3, 0);
  EXPECT_EQ(hit.item, p1Text);
  EXPECT_EQ(hit.position, 3);
  EXPECT_EQ(hit.tag, 3);
  hit = p1->FindTextFrom(&ab, p1Text->FirstTextData(), 4, 0, 0, 0);
  EXPECT_EQ(hit.unit, em);
  EXPECT_EQ(hit.item, emText);
  EXPECT_EQ(hit.position, 1);
  // Past the end of its own unit the search goes on up to the unit asked.
  EXPECT_FALSE(p1->FindTextFrom(&ab, emText->FirstTextData(), 2, 0, 0, 0).IsHit());
  hit = UnitAt(doc, {2})->FindTextFrom(&ab, emText->FirstTextData(), 2, 0, 0, 0);
  EXPECT_EQ(hit.item, p2Text);
  EXPECT_EQ(hit.position, 0);
  // Without a cursor from the start; a cursor elsewhere finds nothing.
  EXPECT_EQ(p1->FindTextFrom(&ab, nullptr, 0, 0, 0, 0).item, p1Text);
  EXPECT_FALSE(p1->FindTextFrom(&ab, p2Text->FirstTextData(), 0, 0, 0, 0).IsHit());
  EXPECT_EQ(UnitAt(doc, {2})->FindTextInChildrenAfter(&ab, UnitAt(doc, {2, 2}), 0, 0, 0).item, p2Text);
  EXPECT_FALSE(UnitAt(doc, {2})->FindTextInChildrenAfter(&ab, p1, 0, 0, 0).IsHit());
  EXPECT_FALSE(doc->NoPosition2(&ab, nullptr, 0, 0, 7, 0).IsHit());
}

}  // namespace
