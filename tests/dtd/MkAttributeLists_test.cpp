// Attribute definitions, lists and sets: which definitions apply to an element, the values a
// new element unit starts with, new indexes, the stored forms and the attribute text of start
// tags.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkEddInfo.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/ports/MkOutputCodes.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vexception.h"
#include "syntax/MkDocSyntaxSGML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/dtd/MkDtdModelSupport.h"
#include "tests/foundation/base/MkResourceTreeSupport.h"

namespace {
using namespace MkDeclaredValue;
using namespace MkDefaultKind;
namespace Code = MkOutputCode;

// A shell of its own for each test: a fresh identifier counter, a configuration and an HTML
// attribute map the test sets.
class FakeShell : public MkShellQueries {
 public:
  FakeShell() { Install(this); }
  ~FakeShell() override { Remove(this); }

  std::int16_t ConfigMode() override { return mode; }
  bool IsConfigName(std::string_view name) override { return names.count(std::string(name)) != 0; }
  MkHandle* MapHTMLAttribute(MkElement*, const MkHandle* attribute) override {
    auto found = html.find(Text(attribute));
    return found == html.end() ? nullptr : new MkHandle(found->second);
  }

  std::int16_t mode = kDefaultMode;
  std::set<std::string> names;
  std::map<std::string, std::string> html;
};

MkAttDefinition* Definition(std::uint16_t index, const char* name, std::int16_t declared = kCData,
                            std::int16_t kind = kImplied, const char* value = nullptr) {
  return new MkAttDefinition(index, new MkHandle(name), declared, kind,
                             value ? new MkHandle(value) : nullptr);
}

MkAttList* List(std::initializer_list<MkAttDefinition*> definitions,
                std::initializer_list<const MkElement*> users) {
  auto* list = new MkAttList;
  list->Init();
  for (MkAttDefinition* definition : definitions) list->AddAttribute(definition);
  for (const MkElement* user : users) list->AddElement(user);
  return list;
}

std::vector<std::string> DefinitionNames(MkList* definitions) {
  std::vector<std::string> names;
  for (std::int32_t p = 1; definitions && p <= definitions->Count(); ++p)
    names.push_back(Text(static_cast<MkAttDefinition*>(definitions->GetAt(p))->GetName()));
  MkList::DeleteList(definitions);
  return names;
}

struct Instance {
  std::uint16_t index;
  std::string value;
  std::uint16_t state;
};

std::vector<Instance> InstancesOf(MkList* instances) {
  std::vector<Instance> out;
  for (std::int32_t p = 1; instances && p <= instances->Count(); ++p) {
    auto* instance = static_cast<MkAttInst*>(instances->GetAt(p));
    out.push_back({instance->GetIndex(), Text(instance->GetValue()), instance->GetState()});
  }
  if (instances) instances->DestroyWithEntries();
  return out;
}

bool operator==(const Instance& a, const Instance& b) {
  return a.index == b.index && a.value == b.value && a.state == b.state;
}

std::ostream& operator<<(std::ostream& out, const Instance& i) {
  return out << "(" << i.index << ", \"" << i.value << "\", " << i.state << ")";
}

// fig and table use attributes; the lists are the set's.
class AttributeSetTest : public ::testing::Test {
 protected:
  AttributeSetTest() {
    model.Init();
    fig = Declare(model, "fig", MkContentType::kEmpty);
    table = Declare(model, "table", MkContentType::kModelGroup);
    plain = Declare(model, "plain", MkContentType::kPCData);
    set = new MkAttListSet;
    set->Init();
    model.SetAttListSet(MkAdopt(set));
  }
  // Adds a list whose users get their has-attributes flag.
  MkAttList* Add(std::initializer_list<MkAttDefinition*> definitions,
                 std::initializer_list<MkElement*> users) {
    MkAttList* list = List(definitions, {});
    for (MkElement* user : users) {
      list->AddElement(user);
      user->SetHasAttributes(1);
    }
    set->AddList(MkAdopt(list));
    return list;
  }

  FakeShell shell;
  MkEddInfo model;
  MkElement* fig;
  MkElement* table;
  MkElement* plain;
  MkAttListSet* set;
};

TEST_F(AttributeSetTest, AnElementWithoutTheAttributeFlagHasNoDefinitions) {
  MkAttList* list = Add({Definition(2000, "src")}, {fig});
  list->AddElement(plain);  // named by the list, but its flag is 0
  EXPECT_EQ(set->DefinitionsForElement(plain), nullptr);
  EXPECT_EQ(set->ListForElement(plain), nullptr);
  EXPECT_EQ(set->DefaultInstances(plain), nullptr);
  EXPECT_EQ(DefinitionNames(set->DefinitionsForElement(fig)), (std::vector<std::string>{"src"}));
}

TEST_F(AttributeSetTest, TwoListsOfOneElementGiveAllTheirDefinitionsFirstListFirst) {
  MkAttList* first = Add({Definition(2000, "id", kId), Definition(2001, "width")}, {table});
  Add({Definition(2002, "width"), Definition(2003, "frame")}, {table});
  EXPECT_EQ(DefinitionNames(set->DefinitionsForElement(table)),
            (std::vector<std::string>{"id", "width", "width", "frame"}));
  EXPECT_EQ(set->ListForElement(table), first);

  std::unique_ptr<MkIList> index(set->NameIndex());
  ASSERT_EQ(index->Count(), 3);
  EXPECT_EQ(*index->NameAt(2), "width");
  EXPECT_EQ(static_cast<MkAttDefinition*>(index->ObjectAt(2))->GetIndex(), 2001);
}

// The definitions appended to a caller's vector are the ones the list gives, in its order, after
// what the vector held; an element without the flag, or named by no list, adds nothing.
TEST_F(AttributeSetTest, AppendedDefinitionsAreTheListedOnesAfterWhatWasThere) {
  Add({Definition(2000, "id", kId), Definition(2001, "width")}, {table});
  Add({Definition(2002, "width"), Definition(2003, "frame")}, {table, fig});
  MkAttList* unnamed = Add({Definition(2004, "src")}, {});
  unnamed->AddElement(plain);  // named, but its flag is 0
  for (MkElement* element : {table, fig, plain}) {
    SCOPED_TRACE(Text(element->GetName()));
    std::vector<MkAttDefinition*> appended{nullptr};
    set->AppendDefinitions(element, appended);
    std::unique_ptr<MkList> definitions(set->DefinitionsForElement(element));
    std::vector<MkAttDefinition*> expected{nullptr};
    for (std::int32_t p = 1; definitions && p <= definitions->Count(); ++p)
      expected.push_back(static_cast<MkAttDefinition*>(definitions->GetAt(p)));
    EXPECT_EQ(appended, expected);
  }
}

// The lookup by index holds the lowest and the highest index a definition can have.
TEST_F(AttributeSetTest, LookupByIndexHoldsTheWholeIndexRange) {
  MkAttDefinition* lowest = Definition(0, "low");
  MkAttDefinition* highest = Definition(0xFFFF, "high");
  Add({lowest, highest}, {table});
  EXPECT_EQ(set->AttributeByIndex(0), lowest);
  EXPECT_EQ(set->AttributeByIndex(0xFFFF), highest);
  EXPECT_EQ(set->AttributeByIndex(0xFFFE), nullptr);
  EXPECT_EQ(set->AttributeByIndex(1), nullptr);
}

TEST_F(AttributeSetTest, LookupsByIndexAndByNameTakeTheFirstAndCompareCase) {
  Add({Definition(2000, "width"), Definition(2001, "WIDTH")}, {table});
  MkHandle lower("width"), upper("WIDTH"), other("Width");
  EXPECT_EQ(set->AttributeByName(&lower)->GetIndex(), 2000);
  EXPECT_EQ(set->AttributeByName(&upper)->GetIndex(), 2001);
  EXPECT_EQ(set->AttributeByName(&other), nullptr);
  EXPECT_EQ(Text(set->AttributeByIndex(2001)->GetName()), "WIDTH");
  EXPECT_EQ(set->AttributeByIndex(7), nullptr);
  EXPECT_EQ(set->AttributeDefinition(2000), set->AttributeByIndex(2000));
}

// The lookups by index and by element are kept between calls: every change of the lists shows
// in the next one.
TEST_F(AttributeSetTest, TheLookupsFollowEveryChangeOfTheLists) {
  MkAttList* first = Add({Definition(2000, "width")}, {table});
  EXPECT_EQ(set->AttributeByIndex(2001), nullptr);
  // A definition added to a list already in the set.
  MkAttDefinition* frame = Definition(2001, "frame");
  first->AddAttribute(frame);
  EXPECT_EQ(set->AttributeByIndex(2001), frame);
  // A list added after the first: the first list's definition of an index still wins.
  MkAttDefinition* second = Definition(2001, "frame");
  MkAttList* later = Add({second, Definition(2002, "align")}, {fig});
  EXPECT_EQ(set->AttributeByIndex(2001), frame);
  EXPECT_EQ(Text(set->AttributeByIndex(2002)->GetName()), "align");
  // A definition's index set anew.
  frame->SetIndex(2005);
  EXPECT_EQ(set->AttributeByIndex(2005), frame);
  EXPECT_EQ(set->AttributeByIndex(2001), second);
  // A definition taken out through the list handed out.
  auto* align = static_cast<MkAttDefinition*>(later->GetAttributes()->RemoveLast());
  EXPECT_EQ(set->AttributeByIndex(2002), nullptr);
  if (align->ReleaseUse() == 0) MkObject::Delete(align);
  // An element named by a list already in the set, then by a later one.
  plain->SetHasAttributes(1);
  EXPECT_EQ(set->DefinitionsForElement(plain), nullptr);
  EXPECT_EQ(set->ListForElement(plain), nullptr);
  later->AddElement(plain);
  EXPECT_EQ(set->ListForElement(plain), later);
  EXPECT_EQ(DefinitionNames(set->DefinitionsForElement(plain)), (std::vector<std::string>{"frame"}));
  first->AddElement(plain);
  EXPECT_EQ(set->ListForElement(plain), first);
  EXPECT_EQ(DefinitionNames(set->DefinitionsForElement(plain)),
            (std::vector<std::string>{"width", "frame", "frame"}));
}

TEST_F(AttributeSetTest, NullEntriesAreNeverEntered) {
  MkAttList* list = Add({nullptr, Definition(2000, "a")}, {table});
  set->AddList(nullptr);
  EXPECT_EQ(list->CountAttributes(), 1);
  EXPECT_EQ(set->GetLists()->Count(), 1);
  EXPECT_EQ(DefinitionNames(set->DefinitionsForElement(table)), (std::vector<std::string>{"a"}));
}

TEST_F(AttributeSetTest, DefaultInstancesCopyTheDefaultsWithState701) {
  Add({Definition(2000, "align", kNameGroup, kValue, "left"), Definition(2001, "note"),
       Definition(2002, "border", kNumber, kRequired)},
      {table});
  EXPECT_EQ(InstancesOf(set->DefaultInstances(table)),
            (std::vector<Instance>{{2000, "left", 701}, {2001, "", 701}, {2002, "", 701}}));
}

// An element read from a file starts with what the DTD declares and nothing else: no stand-in
// text, no new ID.
TEST_F(AttributeSetTest, OmittedInstancesHoldOnlyDeclaredDefaults) {
  Add({Definition(2000, "align", kNameGroup, kValue, "left"), Definition(2001, "note", kCData, kImplied, " "),
       Definition(2002, "id", kId, kImplied, "id"), Definition(2003, "version", kCData, kFixed, "1.0"),
       Definition(2004, "linkend", kIdRef, kRequired, "idref"), Definition(2005, "count", kNumber, kCurrent, "0")},
      {table});
  MkList* instances = set->OmittedInstances(table);
  ASSERT_TRUE(instances);
  std::vector<std::string> values;
  for (std::int32_t p = 1; p <= instances->Count(); ++p) {
    auto* instance = static_cast<MkAttInst*>(instances->GetAt(p));
    EXPECT_EQ(instance->GetState(), MkAttInst::kStateDefaulted);
    const std::string* text = instance->GetValue()->GetText();
    values.push_back(text ? "\"" + *text + "\"" : "none");
  }
  instances->DestroyWithEntries();
  EXPECT_EQ(values, (std::vector<std::string>{"\"left\"", "none", "none", "\"1.0\"", "none", "none"}));
  EXPECT_EQ(set->OmittedInstances(plain), nullptr);
}

// A new element: a value only where the declaration gives a default, or where the attribute is
// required (its stand-in, an ID a fresh one); an implied reference never names an ID that is not there.
TEST_F(AttributeSetTest, NewElementsGetDefaultsAndRequiredStandInsOnly) {
  Add({Definition(2000, "align", kNameGroup, kValue, "left"), Definition(2001, "note", kCData, kImplied, " "),
       Definition(2002, "id", kId, kImplied, "id"), Definition(2003, "version", kCData, kFixed, "1.0"),
       Definition(2004, "linkend", kIdRef, kRequired, "idref"), Definition(2005, "count", kNumber, kCurrent, "0"),
       Definition(2006, "key", kId, kRequired, "ignored"), Definition(2007, "refs", kIdRefs, kImplied, "idref")},
      {table});
  MkList* instances = set->DefaultInstances(table);
  ASSERT_TRUE(instances);
  std::vector<std::string> values;
  for (std::int32_t p = 1; p <= instances->Count(); ++p) {
    auto* instance = static_cast<MkAttInst*>(instances->GetAt(p));
    EXPECT_EQ(instance->GetState(), MkAttInst::kStateDefaulted);
    const std::string* text = instance->GetValue()->GetText();
    values.push_back(text ? "\"" + *text + "\"" : "none");
  }
  instances->DestroyWithEntries();
  EXPECT_EQ(values, (std::vector<std::string>{"\"left\"", "none", "none", "\"1.0\"", "\"idref\"", "none",
                                              "\"a0000000\"", "none"}));
}

// Elements read from a file share one text for an omitted value; each keeps its own once set.
TEST_F(AttributeSetTest, AnOmittedValueSetOnOneElementLeavesTheOthersAlone) {
  MkAttDefinition* align = Definition(2000, "align", kNameGroup, kValue, "left");
  Add({align}, {table});
  MkList* first = set->OmittedInstances(table);
  MkList* second = set->OmittedInstances(table);
  ASSERT_TRUE(first && second);
  auto* a = static_cast<MkAttInst*>(first->GetAt(1));
  auto* b = static_cast<MkAttInst*>(second->GetAt(1));
  b->SetValue(MkMake<MkHandle>("right"), MkAttInst::kStateSpecified);
  EXPECT_EQ(*a->GetValue()->GetText(), "left");
  EXPECT_EQ(*b->GetValue()->GetText(), "right");
  // A new default reaches the elements read after it; the earlier ones keep what they were given.
  align->SetDefaultValue(MkMake<MkHandle>("center"));
  MkList* third = set->OmittedInstances(table);
  ASSERT_TRUE(third);
  EXPECT_EQ(*static_cast<MkAttInst*>(third->GetAt(1))->GetValue()->GetText(), "center");
  EXPECT_EQ(*a->GetValue()->GetText(), "left");
  std::unique_ptr<MkAttInst> copy(a->Clone());
  first->DestroyWithEntries();
  EXPECT_EQ(*copy->GetValue()->GetText(), "left");
  second->DestroyWithEntries();
  third->DestroyWithEntries();
}

TEST_F(AttributeSetTest, EachNewIdValueIsFreshAndPassesOverValuesInUse) {
  Add({Definition(2000, "id", kId, kRequired, "ignored")}, {fig});
  EXPECT_EQ(InstancesOf(set->DefaultInstances(fig)), (std::vector<Instance>{{2000, "a0000000", 701}}));
  EXPECT_EQ(InstancesOf(set->DefaultInstances(fig)), (std::vector<Instance>{{2000, "a0000001", 701}}));
  // A document read back holds the values an earlier run gave.
  std::set<std::string> stored{"a0000002", "a0000003", "a0000005"};
  MkValueInUse inUse = [&](std::string_view value) { return stored.count(std::string(value)) != 0; };
  EXPECT_EQ(InstancesOf(set->DefaultInstances(fig, inUse)), (std::vector<Instance>{{2000, "a0000004", 701}}));
  EXPECT_EQ(InstancesOf(set->DefaultInstances(fig, inUse)), (std::vector<Instance>{{2000, "a0000006", 701}}));
}

TEST_F(AttributeSetTest, NewIndexesLieAboveEveryIndexHeld) {
  EXPECT_EQ(set->NextAttributeIndex(777), 777);
  Add({Definition(2000, "a"), Definition(2007, "b")}, {table});
  Add({Definition(2003, "c")}, {fig});
  EXPECT_EQ(set->NextAttributeIndex(777), 2008);
  EXPECT_EQ(set->NextAttributeIndex(2000), 2008);
  EXPECT_EQ(set->NextAttributeIndex(3000), 3000);
  // At the top of the 16-bit range the lowest free index is taken.
  Add({Definition(0xFFFF, "last")}, {fig});
  EXPECT_EQ(set->NextAttributeIndex(2000), 2001);
}

// Each list keeps its highest index between new definitions; every change shows in the next.
TEST_F(AttributeSetTest, TheHighestIndexFollowsEveryChangeOfTheLists) {
  MkAttDefinition* b = Definition(2007, "b");
  MkAttList* list = Add({Definition(2000, "a"), b}, {table});
  EXPECT_EQ(set->NextAttributeIndex(777), 2008);
  list->AddAttribute(Definition(2010, "c"));
  EXPECT_EQ(set->NextAttributeIndex(777), 2011);
  b->SetIndex(2020);
  EXPECT_EQ(set->NextAttributeIndex(777), 2021);
  auto* removed = static_cast<MkAttDefinition*>(list->GetAttributes()->RemoveLast());
  EXPECT_EQ(set->NextAttributeIndex(777), 2021);
  if (removed->ReleaseUse() == 0) MkObject::Delete(removed);
  b->SetIndex(1999);
  EXPECT_EQ(set->NextAttributeIndex(777), 2001);
}

// At the top of the 16-bit range the free index follows definitions added, removed and given
// another index, also after every index from the start up was found taken.
TEST_F(AttributeSetTest, TheLowestFreeIndexFollowsEveryChangeOfTheLists) {
  MkAttDefinition* top = Definition(0xFFFF, "top");
  MkAttList* list = Add({Definition(2000, "a"), top}, {table});
  EXPECT_EQ(set->NextAttributeIndex(2000), 2001);
  list->AddAttribute(Definition(2001, "b"));
  EXPECT_EQ(set->NextAttributeIndex(2000), 2002);
  Add({Definition(2002, "c")}, {fig});
  EXPECT_EQ(set->NextAttributeIndex(2000), 2003);
  auto* removed = static_cast<MkAttDefinition*>(list->GetAttributes()->RemoveLast());
  EXPECT_EQ(set->NextAttributeIndex(2000), 2001);
  if (removed->ReleaseUse() == 0) MkObject::Delete(removed);
  list->AddAttribute(Definition(0xFFFD, "d"));
  MkAttDefinition* e = Definition(0xFFFE, "e");
  list->AddAttribute(e);
  // Every index from 0xFFFD up is taken: the start comes back.
  EXPECT_EQ(set->NextAttributeIndex(0xFFFD), 0xFFFD);
  EXPECT_EQ(set->NextAttributeIndex(0xFFFE), 0xFFFE);
  e->SetIndex(3000);
  EXPECT_EQ(set->NextAttributeIndex(0xFFFD), 0xFFFE);
}

TEST(MkShellQueries, WithoutAnApplicationIdsCountFromA0000000) {
  MkShellQueries shell;
  EXPECT_EQ(shell.NewUniqueId(), "a0000000");
  EXPECT_EQ(shell.NewUniqueId(), "a0000001");
  EXPECT_EQ(shell.ConfigMode(), 800);
  EXPECT_FALSE(shell.IsConfigName("x"));
}

// ---- definitions ------------------------------------------------------------------------------

TEST(MkAttDefinition, TheDeclaredValueImpliesADefaultText) {
  ScopedResourceTree resources(R"({"Strings": {"1094": [
      "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
      "", "NAMEKIND", "ENTITYKIND", "NUMBERKIND", "", "IDREFKIND", "IDKIND"]}})");
  struct Case {
    std::int16_t declared;
    const char* text;
  };
  const Case cases[] = {{kCData, " "},
                        {kEntity, "ENTITYKIND"},
                        {kEntities, "ENTITYKIND"},
                        {kId, "IDKIND"},
                        {kIdRef, "IDREFKIND"},
                        {kIdRefs, "IDREFKIND"},
                        {kName, "NAMEKIND"},
                        {kNmTokens, "NAMEKIND"},
                        {kNumber, "NUMBERKIND"},
                        {kNuTokens, "NUMBERKIND"},
                        {kNotation, ""},
                        {kNameGroup, ""},
                        {600, ""}};
  for (const Case& c : cases) {
    std::unique_ptr<MkAttDefinition> definition(Definition(1, "a", c.declared));
    EXPECT_EQ(Taken(definition->DefaultForDeclaredValue()), c.text) << c.declared;
  }
  std::unique_ptr<MkAttDefinition> group(Definition(1, "align", kNameGroup));
  MkHandle left("left"), right("right");
  group->AddAllowedValue(&left);
  group->AddAllowedValue(&right);
  EXPECT_EQ(Taken(group->ValueKindText()), "left");
  group->EnsureDefault();
  EXPECT_EQ(Text(group->GetDefaultValue()), "left");
}

TEST(MkAttDefinition, EnsureDefaultKeepsAnExistingValueEvenAnEmptyOne) {
  std::unique_ptr<MkAttDefinition> definition(Definition(1, "a", kCData, kValue, ""));
  definition->EnsureDefault();
  EXPECT_EQ(Text(definition->GetDefaultValue()), "");
  std::unique_ptr<MkAttDefinition> bare(Definition(1, "a", kCData));
  bare->EnsureDefaultValue();
  EXPECT_EQ(Text(bare->GetDefaultValue()), " ");
}

TEST(MkAttDefinition, TwoIdDefaultsAreTwoIdentifiers) {
  FakeShell shell;
  std::unique_ptr<MkAttDefinition> id(Definition(1, "id", kId));
  std::string first = Taken(id->GetDefaultText());
  std::string second = Taken(id->DefaultValueForInstance());
  EXPECT_NE(first, second);
  EXPECT_EQ(first.size(), 8u);
}

TEST(MkAttDefinition, TheStoredFormHoldsTheGroupAsHandles) {
  auto* names = new MkIList;
  names->Init();
  names->AppendName(std::make_unique<std::string>("a"));
  MkAttDefinition definition(0x8001, new MkHandle("t"), kNameGroup, kValue, new MkHandle("a"), names);
  EXPECT_EQ(Hex(Stored(&definition)),
            "21 00 00 00 72 00"                                // tag, class 114
            " 09 03 00 00 01 00 00 00 74 FF FF FF FF"          // 777, "t", no attachment
            " 09 03 00 00 09 03 00 00 09 03 00 00"             // 777, 777, 777
            " 01 80 FF FF 04 02 00 00 5F 02 00 00"             // index sign-extended, 516, 607
            " 21 00 00 00 BA 00 01 00 00 00 61"                // default value "a"
            " 01 00 00 00 21 00 00 00 BA 00 01 00 00 00 61");  // one name, "a"
  std::unique_ptr<MkAttDefinition> read = RoundTrip<MkAttDefinition>(&definition);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetIndex(), 0x8001);
  EXPECT_EQ(read->GetDeclaredValue(), kNameGroup);
  EXPECT_EQ(read->GetDefaultKind(), kValue);
  EXPECT_EQ(Text(read->GetDefaultValue()), "a");
  ASSERT_NE(read->GetNameGroup(), nullptr);
  EXPECT_EQ(*read->GetNameGroup()->NameAt(1), "a");
}

TEST(MkAttDefinition, WithoutAllowedValuesItReadsBackWithoutAList) {
  std::unique_ptr<MkAttDefinition> definition(Definition(3, "w", kNumber, kImplied));
  std::unique_ptr<MkAttDefinition> read = RoundTrip<MkAttDefinition>(definition.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetAllowedValues(), nullptr);
  EXPECT_EQ(read->GetDefaultValue(), nullptr);
  EXPECT_EQ(Text(read->GetName()), "w");
}

// ---- stored lists -----------------------------------------------------------------------------

TEST_F(AttributeSetTest, ALinkedDefinitionReadsBackAsTwoDefinitionsOfOneIndex) {
  MkAttDefinition* shared = Definition(2000, "lang", kCData, kValue, "en");
  Add({shared}, {fig});
  Add({shared, Definition(2001, "span", kNumber)}, {table});

  std::unique_ptr<MkAttListSet> read = RoundTrip<MkAttListSet>(set);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetLists()->Count(), 2);
  auto* first = static_cast<MkAttList*>(read->GetLists()->GetAt(1));
  auto* second = static_cast<MkAttList*>(read->GetLists()->GetAt(2));
  EXPECT_NE(first->AttributeAt(1), second->AttributeAt(1));
  EXPECT_EQ(second->AttributeAt(1)->GetIndex(), 2000);
  EXPECT_EQ(read->AttributeByIndex(2000), first->AttributeAt(1));
  EXPECT_EQ(first->IsUsedBy(fig), 1);
  EXPECT_EQ(second->IsUsedBy(table), 1);
  EXPECT_EQ(second->IsUsedBy(fig), 0);
}

TEST(MkAttList, NullAndForeignObjectsReadAreLeftOut) {
  // Three definitions: the null object, a string, and one definition; one element id.
  MkAttDefinition definition(5, new MkHandle("x"), kCData, kImplied, nullptr);
  std::string bytes = "21 00 00 00 6F 00 03 00 00 00 16 00 00 00 21 00 00 00 BA 00 01 00 00 00 7A " +
                      Hex(Stored(&definition)) + " 01 00 00 00 E8 03 00 00";
  MemoryStream stream(FromHex(bytes));
  std::unique_ptr<MkBasicData> object(stream.ReadObject());
  auto* list = vcast<MkAttList>(object.get());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->CountAttributes(), 1);
  EXPECT_EQ(list->AttributeAt(1)->GetIndex(), 5);
  EXPECT_EQ(list->GetElementIds()->NumberAt(1), 1000);
}

TEST(MkAttList, ADamagedCountRaises) {
  MemoryStream stream(FromHex("21 00 00 00 6F 00 FF FF FF 7F"));
  EXPECT_THROW(delete stream.ReadObject(), vargumentError);
}

TEST(MkAttList, ASharedDefinitionLivesUntilItsLastList) {
  MkAttDefinition* shared = Definition(1, "s");
  MkAttList* a = List({shared}, {});
  MkAttList* b = List({shared}, {});
  EXPECT_EQ(shared->GetUseCount(), 2);
  delete a;
  EXPECT_EQ(Text(b->AttributeAt(1)->GetName()), "s");
  delete b;  // deletes the definition: the sanitizer build would report a leak otherwise
}

// ---- attribute text of start tags -------------------------------------------------------------

class SpecTextTest : public AttributeSetTest {
 protected:
  SpecTextTest() {
    Add({Definition(2000, "WIDTH", kNumber, kImplied, "1"), Definition(2001, "name", kCData, kRequired),
         Definition(2002, "title", kCData, kImplied)},
        {table});
    instances.Init();
  }
  ~SpecTextTest() override {
    while (auto* instance = static_cast<MkAttInst*>(instances.RemoveLast())) delete instance;
  }
  void Value(std::uint16_t index, const char* value, std::uint16_t state) {
    instances.Append(new MkAttInst(index, MkMake<MkHandle>(value), state));
  }
  std::string Spec(std::int32_t code) { return Taken(model.AttributeSpecText(&instances, code, table)); }

  MkList instances;
};

TEST_F(SpecTextTest, XMLTagsCarryEveryAttribute) {
  model.SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  Value(2000, "12", 701);
  Value(2001, "t1", 702);
  Value(9, "no definition", 702);
  Value(2002, "x", 701);
  EXPECT_EQ(Spec(Code::kXML), " WIDTH = \"12\" name = \"t1\" title = \"x\"");
  EXPECT_EQ(Spec(Code::kEditView), " WIDTH = \"12\" name = \"t1\" title = \"x\"");
  EXPECT_EQ(model.AttributeSpecText(nullptr, Code::kXML, table), nullptr);
}

// Which attributes a start tag carries, in XML and in SGML with minimised tags. Values read
// from a file keep state 701, as defaults do; a value a tag left out has no text.
TEST_F(AttributeSetTest, StartTagsCarryTheValuesReadAndLeaveOutWhatNobodyGave) {
  const struct {
    const char* what;
    std::int16_t declared;
    std::int16_t kind;
    const char* fallback;  // the definition's default value
    const char* value;     // null: no text
    std::uint16_t state;
    bool inXML;
    bool inSGML;
  } cases[] = {
      {"implied, left out", kCData, kImplied, " ", nullptr, 701, false, false},
      {"implied, given", kCData, kImplied, " ", "x", 701, true, true},
      {"implied, given empty", kCData, kImplied, " ", "", 701, true, true},
      {"implied ID, left out", kId, kImplied, "id", nullptr, 701, false, false},
      {"implied ID, given", kId, kImplied, "id", "s1", 701, true, true},
      {"ID of a new element", kId, kImplied, "id", "a0000000", 701, true, true},
      // A group's first name is what a new element starts with, and also a value a tag gives.
      {"group value, given", kNameGroup, kImplied, "left", "left", 701, true, true},
      {"defaulted, left out", kCData, kValue, "none", "none", 701, false, false},
      {"defaulted, given another", kCData, kValue, "none", "other", 701, true, true},
      {"defaulted, set in the editor", kCData, kValue, "none", "none", 702, true, true},
      // What a document without a DTD infers: nobody would give the empty default back.
      {"inferred, given empty", kCData, kValue, "", "", 701, true, true},
      {"fixed", kCData, kFixed, "1.0", "1.0", 701, true, false},
      {"required", kCData, kRequired, " ", "t", 701, true, true},
      {"required, set in the editor", kCData, kRequired, " ", "t", 702, true, true},
  };
  std::uint16_t index = 3000;
  for (const auto& c : cases) {
    ++index;
    Add({Definition(index, "a", c.declared, c.kind, c.fallback)}, {});
    MkList instances;
    instances.Init();
    instances.Append(new MkAttInst(index, c.value ? MkMake<MkHandle>(c.value) : MkMake<MkHandle>(nullptr), c.state));
    const std::string written = c.value ? std::string(" a = \"") + c.value + "\"" : std::string();
    model.SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
    EXPECT_EQ(Taken(model.AttributeSpecText(&instances, Code::kXML, fig)), c.inXML ? written : "") << c.what;
    model.SetDocSyntax(MkMake<MkDocSyntaxSGML>(0));
    ASSERT_NE(model.GetFeature(1) + model.GetFeature(3), 0);
    EXPECT_EQ(Taken(model.AttributeSpecText(&instances, Code::kSGML, fig)), c.inSGML ? written : "") << c.what;
    while (auto* instance = static_cast<MkAttInst*>(instances.RemoveLast())) delete instance;
  }
}

TEST_F(SpecTextTest, WithoutAnAttributeListSetThereIsNoText) {
  Value(2000, "12", 701);
  model.SetAttListSet(nullptr);
  EXPECT_EQ(model.AttributeSpecText(&instances, Code::kXML, table), nullptr);
}

TEST_F(SpecTextTest, LiteralsReadBackAsTheValueWasGiven) {
  model.SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  Value(2000, "say \"hi\"", 702);
  Value(2001, "it's \"x\"", 702);
  Value(2002, "a<b & c", 702);
  EXPECT_EQ(Spec(Code::kXML), " WIDTH = 'say \"hi\"' name = \"it's &#34;x&#34;\" title = \"a&lt;b &amp; c\"");
  model.SetDocSyntax(MkMake<MkDocSyntaxSGML>(0));
  EXPECT_EQ(Spec(Code::kSGML), " WIDTH = 'say \"hi\"' name = \"it's &#34;x&#34;\" title = \"a<b &#38; c\"");
  EXPECT_EQ(Spec(Code::kHTML), "");  // no HTML map entry for any of them
  EXPECT_EQ(Spec(Code::kEditView), " WIDTH = \"say \"hi\"\" name = \"it's \"x\"\" title = \"a<b & c\"");
}

TEST_F(SpecTextTest, HTMLOutputMapsTheNamesOfOtherDocumentTypes) {
  model.SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  Value(2000, "12", 702);
  Value(2001, "a \"b\"", 702);
  shell.html["WIDTH"] = "width";
  EXPECT_EQ(Spec(Code::kHTML), " width = \"12\"");
  model.SetDoctypeName(MkMake<MkHandle>("HTML"));
  EXPECT_EQ(Spec(Code::kHTML), " WIDTH = \"12\" name = \"a &quot;b&quot;\"");
}

// An HTML reader takes "&" and "<" in a value for markup as it does in text.
TEST_F(SpecTextTest, HTMLValuesEscapeTheAmpersandTheLessThanSignAndTheQuote) {
  model.SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  model.SetDoctypeName(MkMake<MkHandle>("HTML"));
  Value(2000, "a<b & \"c\" > d", 702);
  EXPECT_EQ(Spec(Code::kHTML), " WIDTH = \"a&lt;b &amp; &quot;c&quot; > d\"");
}

// XML and HTML files are read as UTF-8: a byte of a value that is no UTF-8 is a reference
// there; SGML and the editing view keep the value's bytes.
TEST_F(SpecTextTest, ValuesWriteBytesThatAreNoUTF8AsReferencesInXMLAndHTML) {
  model.SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  model.SetDoctypeName(MkMake<MkHandle>("HTML"));
  Value(2000, "caf\xE9 \xC3\xA9 \"x\"", 702);
  EXPECT_EQ(Spec(Code::kXML), " WIDTH = 'caf&#233; \xC3\xA9 \"x\"'");
  EXPECT_EQ(Spec(Code::kHTML), " WIDTH = \"caf&#233; \xC3\xA9 &quot;x&quot;\"");
  EXPECT_EQ(Spec(Code::kEditView), " WIDTH = \"caf\xE9 \xC3\xA9 \"x\"\"");
  model.SetDocSyntax(MkMake<MkDocSyntaxSGML>(0));
  EXPECT_EQ(Spec(Code::kSGML), " WIDTH = 'caf\xE9 \xC3\xA9 \"x\"'");
}

TEST_F(SpecTextTest, TheEditingViewHidesConfiguredNamesInMode802) {
  model.SetDocSyntax(MkMake<MkDocSyntaxXML>(0));
  Value(2000, "12", 702);
  Value(2001, "t1", 702);
  shell.names = {"WIDTH"};
  EXPECT_EQ(Spec(Code::kEditView), " WIDTH = \"12\" name = \"t1\"");
  shell.mode = MkShellQueries::kModeHideNames;
  EXPECT_EQ(Spec(Code::kEditView), " name = \"t1\"");
  EXPECT_EQ(Spec(Code::kXML), " WIDTH = \"12\" name = \"t1\"");
}

}  // namespace
