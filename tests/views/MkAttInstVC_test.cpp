// The rows of the attribute window: the items each declaration makes in each configuration
// mode, the commits of valid and invalid values, the description and report texts, and the
// link between a row and its instance.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "views/base/MkPopUp.h"
#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttributeCodes.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "dtd/MkAttInst.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vkeystroke.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/base/MkResourceLookup.h"
#include "parser/MkSGMLErr.h"
#include "kit/core/vscriptedInteraction.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "tests/syntax/ProgramResources.h"
#include "views/MkAttInstVC.h"
#include "views/MkAttStatic.h"
#include "views/MkAttView.h"

namespace {

using namespace MkDeclaredValue;
using Row = MkAttInstVC;

vkeystroke AttInstVCKey(std::uint32_t code) {
  vkeystroke key;
  key.code = code;
  return key;
}

vbuttonEvent AttInstVCDoubleClick() {
  vbuttonEvent press;
  press.clicks = 2;
  return press;
}

// The configuration the rows ask about.
class RowShell : public MkShellQueries {
 public:
  // Read anew at each call, so a test may change the mode between one row and the next.
  std::int16_t ConfigMode() override { return mode; }
  // Being in the map is what counts; the number stored with the name is not looked at.
  bool IsConfigName(std::string_view name) override { return names.count(std::string(name)) > 0; }
  std::int16_t mode = kDefaultMode;
  std::map<std::string, int> names;
};

// An attribute manager with the test's definitions, which notes what its rows send it.
class RowOwner : public MkAttributeMgr {
 public:
  // There is no list set behind this manager: AttributeByIndex answers from the map below instead,
  // and gives null for an index that Define did not hand out.
  RowOwner() : MkAttributeMgr(static_cast<MkAttListSet*>(nullptr)) {}
  MkAttDefinition* AttributeByIndex(std::uint16_t index) override {
    auto found = definitions.find(index);
    return found == definitions.end() ? nullptr : found->second.get();
  }
  using MkAttributeMgr::Machine;
  // Notes the command and stops there, without calling the base class. Both overloads write to one
  // list, so the tests can compare the order of commands with and without data.
  void Machine(std::int32_t command) override { commands.push_back(command); }
  // Data may be absent or carry no object; if it carries one, that object has to be a row.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    commands.push_back(command);
    if (data && data->GetObject() != nullptr) {
      EXPECT_TRUE(vcast<Row>(data->GetObject()));
    }
  }
  std::map<std::uint16_t, MkOwner<MkAttDefinition>> definitions;
  std::vector<std::int32_t> commands;
};

// A client of a unit, which notes the commands the unit passes on.
class UnitProbe : public MkVControl {
 public:
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { commands.push_back(command); }
  std::vector<std::int32_t> commands;
};

// Ownership is split: the instances belong to the fixture, the definitions to the manager's map,
// and the rows are bare pointers that have to be deleted by hand. A test that deletes a row, or
// lets it go with its instance, must first or at once take it out of rows, or the destructor
// deletes it a second time.
class AttInstVCTest : public ::testing::Test {
 protected:
  AttInstVCTest() {
    MkShellQueries::Install(&shell);
    container.Init();
    // The width matters: the size test below expects a value 280 wide in this container of 400.
    container.SetBounds({0, 0, 400, 300});
  }
  ~AttInstVCTest() override {
    // Rows go first, while their instances, the container and the manager they were set up with
    // are still there.
    for (Row* row : rows) row->DeleteSelf();
    rows.clear();
    instances.clear();
    container.Destroy();
    MkShellQueries::Remove(&shell);
  }
  // A definition of the next index; a group's names are its allowed values.
  std::uint16_t Define(const std::string& name, std::int16_t declared, std::int16_t kind,
                       const std::string& value = "", std::vector<std::string> group = {}) {
    // Each call uses up an index, so two definitions named "status" in one test stay apart.
    const std::uint16_t index = next++;
    auto definition = MkAdopt(new MkAttDefinition(index, new MkHandle(std::string_view(name)), declared, kind,
                                                  new MkHandle(std::string_view(value))));
    for (const std::string& n : group) {
      MkHandle handle{std::string_view(n)};
      definition->AddAllowedValue(&handle);
    }
    // The definition is in the map before the index is returned, so a row made from that index can
    // find it during its setup.
    manager.definitions[index] = std::move(definition);
    return index;
  }
  // The instance starts as defaulted, which lets a later kStateSpecified show that a commit took
  // place. The row comes back as a bare pointer, and rows keeps a copy of it for the teardown.
  Row* RowFor(std::uint16_t index, const std::string& value) {
    instances.push_back(MkMake<MkAttInst>(index, MkMake<MkHandle>(std::string_view(value)), MkAttInst::kStateDefaulted));
    auto row = MkMake<Row>();
    row->Setup(nullptr, instances.back().get(), &container, &manager);
    rows.push_back(row.get());
    manager.AddOwned(Row::kKind, row.get());
    return row.release();
  }
  // A row for an instance whose tag left the attribute out: no value text.
  Row* RowWithoutValue(std::uint16_t index) {
    // A handle made from a null pointer has no text, which differs from an empty text: ValueOf
    // gives "(none)" for the first and "" for the second.
    instances.push_back(MkMake<MkAttInst>(index, MkMake<MkHandle>(nullptr), MkAttInst::kStateDefaulted));
    auto row = MkMake<Row>();
    row->Setup(nullptr, instances.back().get(), &container, &manager);
    rows.push_back(row.get());
    manager.AddOwned(Row::kKind, row.get());
    return row.release();
  }
  static std::string ValueOf(MkAttInst* instance) {
    return instance && instance->GetValue() && instance->GetValue()->GetText() ? *instance->GetValue()->GetText()
                                                                               : std::string("(none)");
  }
  // Setting the text changes the field alone; it is the Return key that commits it. A failed
  // assertion here leaves this helper and not the test that called it.
  static void Type(Row* row, const std::string& text) {
    MkAttStatic* field = row->GetValueItem();
    ASSERT_TRUE(field);
    field->SetText(text);
    field->HandleKey(AttInstVCKey(vkey::kReturn));
  }

  syntaxtest::ProgramResources resources;
  RowShell shell;
  vcontainer container;
  RowOwner manager;
  std::vector<MkOwner<MkAttInst>> instances;
  std::vector<Row*> rows;
  std::uint16_t next = 2000;
};

// Walks one attribute named "status" through the table and checks the value item's kind, its text
// and the number of items. Mode 801 makes a listed attribute read-only and mode 802 gives it no
// items, while in mode 800 the list has no effect.
TEST_F(AttInstVCTest, ItemsByDeclaredValueDefaultKindAndMode) {
  struct Case {
    std::int16_t declared;
    std::int16_t kind;
    std::int16_t mode;
    bool listed;
    std::int32_t valueTag;
    int items;
  };
  // In mode 801 a listed kNotation turns from a choice into a fixed value, and the same kCData
  // that is fixed when listed stays editable when not. The last case has a declared value the row
  // has no value item for, so the name is its single item.
  const Case cases[] = {
      {kCData, MkDefaultKind::kValue, 800, false, Row::kTagEditable, 2},
      {kCData, MkDefaultKind::kFixed, 800, false, Row::kTagFixed, 2},
      {kCData, MkDefaultKind::kImplied, 800, false, Row::kTagEditable, 2},
      {kIdRefs, MkDefaultKind::kRequired, 800, false, Row::kTagEditable, 2},
      {kNuTokens, MkDefaultKind::kFixed, 800, false, Row::kTagFixed, 2},
      {kNotation, MkDefaultKind::kImplied, 800, false, Row::kTagChoice, 2},
      {kNameGroup, MkDefaultKind::kValue, 800, false, Row::kTagChoice, 2},
      {kCData, MkDefaultKind::kValue, 800, true, Row::kTagEditable, 2},  // the list counts for nothing
      {kCData, MkDefaultKind::kValue, 801, true, Row::kTagFixed, 2},
      {kNotation, MkDefaultKind::kValue, 801, true, Row::kTagFixed, 2},
      {kCData, MkDefaultKind::kValue, 801, false, Row::kTagEditable, 2},
      {kCData, MkDefaultKind::kValue, 802, true, Row::kTagNone, 0},
      {kNameGroup, MkDefaultKind::kValue, 802, true, Row::kTagNone, 0},
      {kCData, MkDefaultKind::kValue, 802, false, Row::kTagEditable, 2},
      {530, MkDefaultKind::kValue, 800, false, Row::kTagNone, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.declared << " " << c.kind << " mode " << c.mode << " listed " << c.listed);
    shell.mode = c.mode;
    // Without this, a name listed by one case would still be listed in the next.
    shell.names.clear();
    if (c.listed) shell.names["status"] = 1;
    Row* row = RowFor(Define("status", c.declared, c.kind, "draft", {"draft", "final"}), "final");
    EXPECT_EQ(row->GetValueTag(), c.valueTag);
    EXPECT_EQ(row->ItemCount(), c.items);
    if (c.items > 0) {
      ASSERT_TRUE(row->GetNameItem());
      EXPECT_EQ(row->GetNameItem()->GetText(), "status");
    }
    // Which of the two items exists depends on the case, so each is checked where the row has it.
    if (MkAttStatic* field = row->GetValueItem()) {
      EXPECT_EQ(field->GetText(), "final");
      EXPECT_EQ(field->AcceptsTyping(), c.valueTag == Row::kTagEditable);
      EXPECT_EQ(field->GetClumpTag(), c.valueTag);
    }
    if (MkPopUp* popup = row->GetChoiceItem()) {
      EXPECT_EQ(popup->GetText(), "final");
      // Choices are numbered from 1: "final" is the second of "draft" and "final".
      EXPECT_EQ(popup->SelectedIndex(), 2);
    }
    // The items are placed before the container is counted. A row hidden by its mode takes up no
    // room at all.
    const vsize size = row->PlaceItems(0, 0);
    if (c.items == 0) {
      EXPECT_EQ(size, (vsize{0, 0}));
    }
    EXPECT_EQ(container.Items().size(), static_cast<std::size_t>(c.items));
    // Deleted inside the loop so that the container's count in the next case is that of its own
    // row alone. The pointer leaves rows at once, as the destructor would delete it again.
    rows.back()->DeleteSelf();
    rows.pop_back();
    EXPECT_TRUE(container.Items().empty()) << "the row's items go with it";
  }
}

// With no allowed names to list, the popup is filled from the instance's value "gif", which is its
// one row and is selected.
TEST_F(AttInstVCTest, ANotationWithoutNamesOffersTheCurrentValueAlone) {
  Row* row = RowFor(Define("format", kNotation, MkDefaultKind::kImplied), "gif");
  MkPopUp* popup = row->GetChoiceItem();
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup->GetRowCount(), 1);
  EXPECT_EQ(popup->GetRow(0), "gif");
  EXPECT_EQ(popup->SelectedIndex(), 1);
}

// A container of 400 leaves 280 for the value, so 120 goes to the rest of the row. At 80 the same
// sum would give -40, and the width stops at 0 instead.
TEST_F(AttInstVCTest, TheValueNeverNarrowerThanNothing) {
  container.SetBounds({0, 0, 80, 300});
  Row* row = RowFor(Define("status", kCData, MkDefaultKind::kValue), "x");
  ASSERT_TRUE(row->GetValueItem());
  EXPECT_EQ(row->GetValueItem()->GetSize(), (vsize{0, MkAttStatic::kHeight}));
  container.SetBounds({0, 0, 400, 300});
  // Works the width out again from the new bounds of the container.
  row->GetValueItem()->ComputeSize();
  EXPECT_EQ(row->GetValueItem()->GetSize(), (vsize{280, MkAttStatic::kHeight}));
  // Made with no row or container to measure against, the item takes its fixed width.
  MkAttStatic alone(nullptr, nullptr, nullptr, nullptr, "x", MkAttStatic::kTagFixed);
  EXPECT_EQ(alone.GetSize(), (vsize{MkAttStatic::kWidthAlone, MkAttStatic::kHeight}));
}

// Types a value, presses Return and compares four things: the commands sent to the manager, the
// instance's text, its state and the field. An accepted value ends as specified even if it was not
// changed; a refused one sends nothing, so the focus does not move.
TEST_F(AttInstVCTest, CommitsOfValidAndInvalidValues) {
  struct Case {
    const char* name;
    std::int16_t declared;
    const char* before;
    const char* typed;
    std::vector<std::int32_t> commands;
    const char* after;
    std::uint16_t state;
    bool reported;
  };
  // A changed value sends kCmdValueStored and an unchanged one kCmdMoveOn. TITLE and HREF add
  // kCmdLinkValue in both situations, but title in small letters does not, so the names are
  // compared with regard to case. Of the refused values, "x2" is dropped and "x1" comes back,
  // while "logo" was there before and is itself invalid, so the default takes its place: an empty
  // text, as Define was given none.
  const std::vector<Case> cases = {
      {"status", kCData, "draft", "final", {Row::kCmdValueStored}, "final", MkAttInst::kStateSpecified, false},
      {"status", kCData, "draft", "draft", {Row::kCmdMoveOn}, "draft", MkAttInst::kStateSpecified, false},
      {"TITLE", kCData, "a", "b", {Row::kCmdValueStored, Row::kCmdLinkValue}, "b", MkAttInst::kStateSpecified, false},
      {"HREF", kCData, "a", "a", {Row::kCmdMoveOn, Row::kCmdLinkValue}, "a", MkAttInst::kStateSpecified, false},
      {"title", kCData, "a", "b", {Row::kCmdValueStored}, "b", MkAttInst::kStateSpecified, false},
      // No document, so no unit holds the ID referred to and no entity is declared.
      {"see", kIdRef, "x1", "x2", {}, "x1", MkAttInst::kStateDefaulted, true},
      {"pic", kEntity, "logo", "logo", {}, "", MkAttInst::kStateDefaulted, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + c.typed);
    // A script for each case, so that its log holds the messages of this case alone.
    vscriptedInteraction script;
    vscriptedInteraction::Scope scope(script);
    if (c.reported) script.ExpectMessage(c.name);
    // Cleared before the row is made, so the comparison below also shows that setting up a row
    // sends no command.
    manager.commands.clear();
    Row* row = RowFor(Define(c.name, c.declared, MkDefaultKind::kImplied), c.before);
    MkAttInst* instance = row->GetInstance();
    Type(row, c.typed);
    EXPECT_EQ(manager.commands, c.commands);
    EXPECT_EQ(ValueOf(instance), c.after);
    EXPECT_EQ(instance->GetState(), c.state);
    EXPECT_EQ(row->GetValueItem()->GetText(), c.after) << "the field shows what the instance holds";
    // Compares the handles and not their texts: the row has to hold the instance's present value,
    // also after a commit replaced it.
    EXPECT_EQ(row->GetValue(), instance->GetValue());
    EXPECT_EQ(script.Log().size(), c.reported ? 1u : 0u);
    EXPECT_TRUE(script.Failures().empty());
  }
}

// Here the manager has a current unit, unlike in the cases above, so the fallback to the default
// can be announced. "gone" was the value already and refers to no unit, so there is no earlier
// valid text to return to, and the default "top" is stored.
TEST_F(AttInstVCTest, AnUnchangedInvalidValueBecomesTheDefaultAndAChange) {
  UnitModel m;
  m.Build(m.Element("memo"));
  UnitTree tree(UnitBuilder::Build(m.model->GetTreeRoot(), "memo"));
  ASSERT_TRUE(tree.root);
  manager.SetCurrentUnit(tree.root, nullptr);
  UnitProbe probe;
  probe.Init();
  // The unit's clients hear of the change, and the probe stands in for a view that shows the start
  // tag.
  tree.root->AddClient(&probe);
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  script.ExpectMessage("see");
  Row* row = RowFor(Define("see", kIdRef, MkDefaultKind::kImplied, "top"), "gone");
  Type(row, "gone");
  EXPECT_EQ(ValueOf(row->GetInstance()), "top") << "the default value in its place";
  EXPECT_EQ(row->GetInstance()->GetState(), MkAttInst::kStateDefaulted);
  // The command goes through the unit and not to the manager, whose list stays empty: the value
  // changed, but the row has not been left.
  EXPECT_EQ(probe.commands, (std::vector<std::int32_t>{Row::kCmdValueStored})) << "the start tag follows";
  EXPECT_TRUE(manager.commands.empty()) << "the focus stays";

  EXPECT_TRUE(script.Failures().empty());
  // The probe leaves the unit before it is destroyed, and the manager forgets the unit before the
  // tree, a local of this test, goes away beneath it.
  tree.root->RemoveClient(&probe);
  probe.Destroy();
  manager.SetCurrentUnit(nullptr, nullptr);
}

// An attribute its tag left out has no value: the row shows an empty field or no choice, and
// leaving it empty keeps it out, with no report and nothing standing in for it.
TEST_F(AttInstVCTest, AnAttributeWithoutValueStaysWithoutOneWhenLeftEmpty) {
  // No message is announced to this script, and the log is checked to be empty at the end.
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  // The definition has a default, "idref", so the test would notice if it were filled in for the
  // missing value.
  Row* see = RowWithoutValue(Define("see", kIdRef, MkDefaultKind::kImplied, "idref"));
  ASSERT_TRUE(see->GetValueItem());
  EXPECT_EQ(see->GetValueItem()->GetText(), "");
  Type(see, "");
  EXPECT_EQ(manager.commands, (std::vector<std::int32_t>{Row::kCmdMoveOn}));
  EXPECT_EQ(ValueOf(see->GetInstance()), "(none)");
  // Stays defaulted, whereas an unchanged value that does exist becomes specified in the commit
  // test above.
  EXPECT_EQ(see->GetInstance()->GetState(), MkAttInst::kStateDefaulted);

  Row* align = RowWithoutValue(Define("align", kNameGroup, MkDefaultKind::kImplied, "left", {"left", "right"}));
  ASSERT_TRUE(align->GetChoiceItem());
  // 0 means that no choice is selected, since choices count from 1. The default "left" is not
  // preselected.
  EXPECT_EQ(align->GetChoiceItem()->SelectedIndex(), 0);
  manager.commands.clear();
  // Commits straight away, without a key or a choice, as leaving the row untouched would.
  align->AcceptValue();
  EXPECT_EQ(ValueOf(align->GetInstance()), "(none)");
  EXPECT_EQ(manager.commands, (std::vector<std::int32_t>{Row::kCmdMoveOn}));
  EXPECT_TRUE(script.Log().empty());
  EXPECT_TRUE(script.Failures().empty());
}

TEST_F(AttInstVCTest, KeysAndClicksOfTheValue) {
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope(script);
  Row* fixed = RowFor(Define("kind", kCData, MkDefaultKind::kFixed, "memo"), "memo");
  // Made before the first key is sent, so the commands noted below also show that this second row
  // stays silent meanwhile.
  Row* typed = RowFor(Define("status", kCData, MkDefaultKind::kImplied), "draft");
  // Typing into a read-only value describes the attribute and changes nothing.
  script.ExpectMessage("kind");
  // The code is that of a typed letter, unlike the command keys Tab and Return.
  fixed->GetValueItem()->HandleKey(AttInstVCKey(vkey::kUnicodeBase + 'x'));
  EXPECT_EQ(fixed->GetValueItem()->GetText(), "memo");
  // Return on it moves on, unchanged.
  fixed->GetValueItem()->HandleKey(AttInstVCKey(vkey::kTab));
  // The whole list is compared, so the letter typed before has sent nothing to the manager either.
  EXPECT_EQ(manager.commands, (std::vector<std::int32_t>{Row::kCmdMoveOn}));
  // A double click on it describes it too.
  script.ExpectMessage("kind");
  fixed->GetValueItem()->HandleButtonDown(AttInstVCDoubleClick());
  // The typed text reaches the instance only with Tab or Return.
  typed->GetValueItem()->SetText("final");
  // SetText alone leaves the instance at "draft"; the Tab below brings "final" into it.
  EXPECT_EQ(ValueOf(typed->GetInstance()), "draft");
  manager.commands.clear();
  typed->GetValueItem()->HandleKey(AttInstVCKey(vkey::kTab));
  EXPECT_EQ(ValueOf(typed->GetInstance()), "final");
  EXPECT_EQ(manager.commands, (std::vector<std::int32_t>{Row::kCmdValueStored}));
  // A choice from the popup is committed like a typed value.
  Row* chosen = RowFor(Define("level", kNameGroup, MkDefaultKind::kValue, "low", {"low", "high"}), "low");
  manager.commands.clear();
  // The popup reports a choice with the same command number that the row sends when it moves on,
  // here with the chosen text as data. The row answers with kCmdValueStored, as "high" differs
  // from "low".
  chosen->Machine(Row::kCmdMoveOn, MkMake<MkMachineData>(std::make_unique<std::string>("high")));
  EXPECT_EQ(ValueOf(chosen->GetInstance()), "high");
  EXPECT_EQ(manager.commands, (std::vector<std::int32_t>{Row::kCmdValueStored}));
  // A value outside the group is refused.
  script.ExpectMessage("level");
  chosen->Machine(Row::kCmdMoveOn, MkMake<MkMachineData>(std::make_unique<std::string>("none")));
  EXPECT_EQ(ValueOf(chosen->GetInstance()), "high");
  // The popup goes back to the instance's value, so the refused "none" is not left showing.
  EXPECT_EQ(chosen->GetChoiceItem()->GetText(), "high");
  EXPECT_TRUE(script.Failures().empty());
}

// Builds the expected text from the same resource list the program uses, so that the test fixes
// the choice and the order of the parts and not their wording.
TEST_F(AttInstVCTest, TheDescriptionText) {
  const std::string sep = " : ";
  const auto entry = [](int n) { return MkResourceLookup::String(MkResourceLists::kAttributes, n); };
  struct Case {
    std::int16_t declared;
    std::int16_t kind;
    std::int16_t mode;
    std::string expected;
  };
  // Each text starts with the name, the declared value and the default kind, joined by the
  // separator. Some texts end with a separator and nothing after it, so the closing one is part of
  // what is expected. In the last case the attribute is listed and the mode is 801: the
  // system-controlled wording replaces the default kind, and entry 19 follows, as it does for the
  // fixed attributes.
  const Case cases[] = {
      {kIdRefs, MkDefaultKind::kRequired, 800,
       "a" + sep + entry(7) + sep + entry(23) + sep + entry(18) + sep + entry(28) + sep},
      {kCData, MkDefaultKind::kFixed, 800, "a" + sep + entry(2) + sep + entry(22) + sep + entry(19) + sep},
      {kCData, MkDefaultKind::kImplied, 800, "a" + sep + entry(2) + sep + entry(26) + sep + entry(18) + sep + entry(20)},
      {kNotation, MkDefaultKind::kCurrent, 800, "a" + sep + entry(16) + sep + entry(24) + sep + entry(21) + sep + entry(20)},
      {kNumbers, MkDefaultKind::kFixed, 800, "a" + sep + entry(13) + sep + entry(22) + sep + entry(19) + sep},
      {kNotation, MkDefaultKind::kValue, 801,
       "a" + sep + entry(16) + sep + "System-controlled Attribute" + sep + entry(19) + sep},
  };
  // Listed for the whole table, yet it shows in the last case alone, because the others run in
  // mode 800.
  shell.names["a"] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    shell.mode = c.mode;
    Row* row = RowFor(Define("a", c.declared, c.kind), "v");
    EXPECT_EQ(row->InfoText(), c.expected);
  }
  // One entry is checked against its actual wording, since a lookup that gave empty texts
  // throughout could satisfy the comparisons above.
  EXPECT_EQ(entry(7), "IDREFS");
}

// The report joins the name, the declared value, the parser's message and a closing text, with two
// spaces after each colon where the description has one. The typed "y z" does not appear in it.
TEST_F(AttInstVCTest, TheReportText) {
  Row* row = RowFor(Define("see", kIdRefs, MkDefaultKind::kImplied), "x");
  MkHandle typed("y z");
  const std::string text = row->InvalidText(&typed, MkAttributeMgr::kErrNoSuchId);
  EXPECT_EQ(text, "see :  IDREFS :  " + MkSGMLErr::MessageText(MkAttributeMgr::kErrNoSuchId) + " :  " +
                      MkResourceLookup::String(MkResourceLists::kAttributes, Row::kTextList));
}

// Runs through three ways the link can end: the row is deleted first, the instance deletes itself
// and takes the row along, or the instance is destroyed by its owner and the row remains.
TEST_F(AttInstVCTest, ARowIsItsInstancesClientAndLeavesItsOwner) {
  Row* row = RowFor(Define("status", kCData, MkDefaultKind::kValue), "draft");
  MkAttInst* instance = row->GetInstance();
  EXPECT_EQ(instance->ClientForKind(Row::kKind), row);
  // The manager deletes the row: the instance lives on without it.
  rows.pop_back();
  // The manager is told before the row is deleted, so its list never holds a pointer to a row that
  // is gone.
  manager.RemoveOwned(row);
  row->DeleteSelf();
  EXPECT_EQ(instance->ClientForKind(Row::kKind), nullptr);
  // The instance goes: its row goes with it and leaves the manager's list.
  row = RowFor(Define("role", kCData, MkDefaultKind::kValue), "main");
  // Taken out beforehand, because the row will be deleted along with its instance, and the pointer
  // in row is not to be used after that.
  rows.pop_back();
  ASSERT_EQ(manager.OwnedCount(), 1);
  // Released first, so that the owner does not delete the instance once more; the empty owner is
  // then removed from the vector.
  instances.back().release()->DeleteSelf();
  instances.pop_back();
  EXPECT_EQ(manager.OwnedCount(), 0);
  EXPECT_TRUE(container.Items().empty());
  // An instance deleted with its list leaves the row without it; a commit then changes nothing.
  row = RowFor(Define("level", kCData, MkDefaultKind::kValue), "low");
  // Destroying the instance through its owner, unlike DeleteSelf above, leaves the row alive with
  // a null instance. The row stays in rows, so the fixture deletes it.
  instances.back().reset();
  EXPECT_EQ(row->GetInstance(), nullptr);
  manager.commands.clear();
  // The field still takes the text and the Return key, but with no instance to store into, the
  // commit sends neither kCmdValueStored nor kCmdMoveOn.
  Type(row, "high");
  EXPECT_TRUE(manager.commands.empty());
}

}  // namespace
