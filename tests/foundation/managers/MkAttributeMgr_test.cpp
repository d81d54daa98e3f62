// The attribute manager: indexes of new definitions, defining and its refusals, the edit and
// assign dialogs, linking (values kept, a second link refused), the value checks by declared
// value, its commands, and the attribute window's views, focus and current unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttInst.h"
#include "dtd/MkAttList.h"
#include "dtd/MkAttListSet.h"
#include "dtd/MkAttributeCodes.h"
#include "dtd/MkAttributeDialogs.h"
#include "dtd/MkCurrentPosition.h"
#include "dtd/MkDocEntSet.h"
#include "dtd/MkEntityListMgr.h"
#include "dtd/MkShorthand.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/managers/MkAttributeMgr.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vscriptedInteraction.h"
#include "syntax/MkDocSyntaxMgrXML.h"
#include "syntax/MkDocSyntaxXML.h"
#include "tests/foundation/document/MkDataUnitTestSupport.h"
#include "tests/syntax/ProgramResources.h"

namespace {

using namespace MkConnector;
using namespace MkDeclaredValue;
using MkContentType::kModelGroup;
using Mgr = MkAttributeMgr;

// A missing value comes out as "(none)" and an empty one as an empty string, so the tests can tell
// the two apart.
std::string AttributeMgrText(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string("(none)");
}

// An entity list manager that notes the commands passed to it.
class Entities : public MkEntityListMgr {
 public:
  // The base class is built before the member sets, so it only gets the address here; the sets are
  // initialised and filled in the body. They hold one entity, "logo", which is the name the entity
  // checks in this file find.
  Entities() : MkEntityListMgr(nullptr, &sets) {
    sets.Init();
    sets.AddEntityToSet(
        1, MkAdopt(new MkShorthand(MkEntity::kKindGeneral, new MkHandle("logo"), new MkHandle("L"), 0)));
  }
  using MkEntityListMgr::Machine;
  // The commands are only recorded, which lets a test see what the attribute manager passes on.
  void Machine(std::int32_t command) override { commands.push_back(command); }
  MkDocEntSet sets;
  std::vector<std::int32_t> commands;
};

// Stands in for the document's edit manager and records the commands it is sent, so a test can
// count the redisplays.
class AttributeMgrEditor : public MkManager {
 public:
  AttributeMgrEditor() { Init(); }
  using MkManager::Machine;
  void Machine(std::int32_t command) override { commands.push_back(command); }
  std::vector<std::int32_t> commands;
};

class Document : public MkManager, public MkDocumentServices {
 public:
  // The syntax manager takes a pointer to the syntax, so syntax is declared before syntaxMgr and
  // is built first. The order of these members matters.
  Document() : syntaxMgr(nullptr, &syntax, nullptr) { Init(); }
  MkEntityListMgr* GetEntityListMgr() override { return &entities; }
  MkDocSyntaxMgr* GetDocSyntaxMgr() override { return &syntaxMgr; }
  MkManager* GetEditMgr() override { return &editor; }
  MkHandle* GetTitle() override { return &title; }
  MkDocSyntaxXML syntax{0};
  MkDocSyntaxMgrXML syntaxMgr;
  Entities entities;
  AttributeMgrEditor editor;
  MkHandle title{"doc.xml"};
};

// The active context: its unit and node are the test's.
class Context : public MkSharedData, public MkCurrentPosition {
 public:
  // A test changes unit or node directly. The attribute manager notices only when it is sent
  // kCmdContextChanged, or when a command makes it ask.
  Context() { Init(); }
  MkDataDSU* GetCurrentUnit() override { return unit; }
  MkEddData* GetCurrentDefinition() override { return node; }
  MkDataDSU* unit = nullptr;
  MkEddData* node = nullptr;
};

// The public fields stand for what a user has typed or chosen. A test fills them in and then sends
// the manager a command, which reads them through the getters; the counters show what the manager
// did with the dialog.
class FakeEdit : public MkAttributeDialogs::EditDialog {
 public:
  // An empty field is given back as null, which the manager takes as no name entered. Otherwise
  // each call makes a new handle for the caller.
  MkHandle* GetName() override { return name.empty() ? nullptr : new MkHandle(std::string_view(name)); }
  std::int16_t GetDeclaredValue() override { return declared; }
  std::int16_t GetDefaultKind() override { return kind; }
  MkHandle* GetDefaultValue() override { return new MkHandle(std::string_view(value)); }
  // Null stands for a group without names. A filled group is copied into a new list on each call,
  // so the names in the test's own vector stay as they are.
  MkIList* GetNameGroup() override {
    if (group.empty()) return nullptr;
    auto* list = new MkIList;
    list->Init();
    for (const std::string& n : group) list->AppendName(std::make_unique<std::string>(n));
    return list;
  }
  void ShowDefinition(MkAttDefinition* definition) override {
    shown = AttributeMgrText(definition->GetName());
  }
  void SetAttributeList(MkIList* list) override { attributes = list; }
  void Show() override { ++shows; }
  void Raise() override { ++raises; }
  void Close() override { ++closes; }
  std::string name, value, shown;
  std::vector<std::string> group;
  std::int16_t declared = kCData;
  std::int16_t kind = MkDefaultKind::kValue;
  MkIList* attributes = nullptr;
  int shows = 0, raises = 0, closes = 0;
};

// The selection holds the row of the attribute and then the row of the element. Rows count from 1,
// so the initial {0, 0} means that nothing is chosen.
class FakeAssign : public MkAttributeDialogs::AssignDialog {
 public:
  std::pair<std::int32_t, std::int32_t> GetSelection() override { return selection; }
  void SetAttributeList(MkIList* list) override { attributes = list; }
  void SetElementList(MkIList* list) override { elements = list; }
  void Show() override { ++shows; }
  void Raise() override {}
  void Close() override { ++closes; }
  std::pair<std::int32_t, std::int32_t> selection{0, 0};
  MkIList* attributes = nullptr;
  MkIList* elements = nullptr;
  int shows = 0, closes = 0;
};

// A value view: it takes 20 pixels and is as wide as its value is long (10 per character). A
// client of its instance, as the real views are.
class FakeView : public MkVControl {
 public:
  // The view attaches itself to the instance it shows, which ties the two together: when the
  // instance is destroyed, the manager can drop the view at its next layout.
  explicit FakeView(MkAttInst* instance) : instance(instance) {
    Init();
    Attach(nullptr, 0, instance, nullptr, nullptr, nullptr, 35);
  }
  using MkVControl::Machine;
  void Machine(std::int32_t command) override {
    if (command == Mgr::kCmdFocus) ++focused;
  }
  // The manager passes the vertical place and gets the size back. A value "main" gives 40 by 20
  // and "s1" gives 20 by 20, so the layout can be worked out by hand; an instance without a value
  // has width 0.
  vsize PlaceItems(std::int32_t, std::int32_t y) override {
    placedAt = y;
    return {10 * (instance->GetValue() ? instance->GetValue()->Length() : 0), 20};
  }
  void ApplyHook(std::int32_t argument) override { total = argument; }
  MkAttInst* instance;
  int focused = 0;
  std::int32_t placedAt = -1, total = -1;
};

class FakeWindow : public MkAttributeDialogs::Window {
 public:
  // Views are added and never taken out, so the length of the list counts the views made so far.
  // After the manager rebuilds the window the earlier entries point to views it may have deleted;
  // only the newest may be followed.
  MkVControl* NewValueView(MkAttInst* instance) override {
    auto* view = new FakeView(instance);
    views.push_back(view);
    return view;
  }
  void SizeContent(std::int32_t w, std::int32_t h) override { size = {w, h}; }
  void SetTitle(const MkHandle* t) override { title = AttributeMgrText(t); }
  void Show() override { ++shows; }
  std::vector<FakeView*> views;  // the latest made; the manager owns them
  std::pair<std::int32_t, std::int32_t> size{-1, -1};
  std::string title;
  int shows = 0;
};

// Records the node the page is told to show, and counts redraws and shows separately, so a test
// can tell a page that moved to another node from one that was opened again.
class FakePage : public MkAttributeDialogs::InfoPage {
 public:
  void SetObject(MkEddData* n) override { node = n; }
  void Redraw() override { ++redraws; }
  void SetTitle(const MkHandle* t) override { title = AttributeMgrText(t); }
  void Show() override { ++shows; }
  MkEddData* node = nullptr;
  std::string title;
  int redraws = 0, shows = 0;
};

// The manager gets its dialogs from whichever factory is installed. Each pointer stays null until
// the manager asks for that kind of dialog, and then gives the test a way to the object the
// manager uses.
class Dialogs : public MkAttributeDialogs {
 public:
  Dialogs() { Install(this); }
  ~Dialogs() override { Remove(this); }
  EditDialog* NewEditDialog(MkManager*, MkAttributeMgr*) override { return edit = new FakeEdit; }
  AssignDialog* NewAssignDialog(MkManager*, MkAttributeMgr*) override { return assign = new FakeAssign; }
  Window* NewWindow(MkManager*, MkAttributeMgr*) override { return window = new FakeWindow; }
  InfoPage* NewInfoPage(MkManager*, MkAttributeMgr*, MkEddData* node) override {
    page = new FakePage;
    page->node = node;
    return page;
  }
  FakeEdit* edit = nullptr;
  FakeAssign* assign = nullptr;
  FakeWindow* window = nullptr;
  FakePage* page = nullptr;
};

// The document object, ready before the manager registers with it.
struct AttributeMgrReadyDoc : MkDataDoc {
  AttributeMgrReadyDoc() { Init(); }
};

// No new identifiers are needed beyond these.
class Ids : public MkShellQueries {
 public:
  Ids() { Install(this); }
  ~Ids() override { Remove(this); }
};

// doc (sec+); sec (title, (p)*) with id ID and role CDATA; p #PCDATA.
class AttributeTest : public ::testing::Test {
 protected:
  // The order of the steps matters: the attribute lists and the model come first, then the tree of
  // units, then the attribute instances. The manager was built before any of this, when the
  // document had no model, so the command at the end is what makes it take up the set.
  AttributeTest() {
    title = m.Element("title");
    p = m.Element("p");
    MkElement* body = m.Group(kChoice, {{p}});
    sec = m.Element("sec", kModelGroup, kSequence, {{title}, Star(body)});
    doc = m.Element("doc", kModelGroup, kSequence, {Plus(sec)});
    auto* set = new MkAttListSet;
    set->Init();
    auto* list = new MkAttList;
    list->Init();
    list->AddAttribute(
        new MkAttDefinition(2000, new MkHandle("id"), kId, MkDefaultKind::kImplied, new MkHandle("")));
    list->AddAttribute(
        new MkAttDefinition(2001, new MkHandle("role"), kCData, MkDefaultKind::kValue, new MkHandle("main")));
    // The list holds the attributes of sec alone; title and p have none, which the tests of the
    // window rely on.
    list->AddElement(sec);
    sec->SetHasAttributes(1);
    set->AddList(MkAdopt(list));
    m.model->SetAttListSet(MkAdopt(set));
    m.Build(doc);
    // This fills the list of named elements that the assign dialog shows and in which the tests
    // look up the row of "sec".
    m.model->BuildNamedElements();
    data.SetDTDModel(m.model);
    data.SetRootUnit(MkAdopt(
        UnitBuilder::Build(m.model->GetTreeRoot(), "doc(sec(title('A') {p('x')}) sec(title('B')))")));
    // The paths count from 1, so these are the two sec units under the root.
    first = UnitAt(data.GetRootUnit(), {1});
    second = UnitAt(data.GetRootUnit(), {2});
    // The instances have to exist before Set is called, since it looks one up by index and writes
    // its value. Afterwards id is "s1" on the first unit and "s2" on the second, and role has its
    // default "main" on both.
    first->CreateDefaultAttributes();
    second->CreateDefaultAttributes();
    Set(first, 2000, "s1");
    Set(second, 2000, "s2");
    manager.Machine(Mgr::kCmdParseComplete);
  }
  // The unit must already have an attribute with this index, because the result of the search is
  // used without a check.
  static void Set(MkDataDSU* unit, std::uint16_t index, const char* value) {
    unit->FindAttribute(index)->SetValue(MkMake<MkHandle>(value), MkAttInst::kStateSpecified);
  }
  // An instance that does not exist and an instance without a value give different texts, so a
  // failed comparison shows which of the two happened.
  static std::string Value(MkDataDSU* unit, std::uint16_t index) {
    MkAttInst* attribute = unit->FindAttribute(index);
    return attribute ? AttributeMgrText(attribute->GetValue()) : "(no attribute)";
  }
  std::int32_t Row(MkIList* list, const char* name) { return list->PositionOfName(name); }

  Ids ids;
  syntaxtest::ProgramResources resources;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  Dialogs dialogs;
  UnitModel m;
  MkElement* title;
  MkElement* p;
  MkElement* sec;
  MkElement* doc;
  AttributeMgrReadyDoc data;
  MkDataDSU* first = nullptr;
  MkDataDSU* second = nullptr;
  Document document;
  Context context;
  // The manager is declared last and so is destroyed first, while the document, the context and
  // the data it was given still exist.
  Mgr manager{&document, 0, &context, nullptr, &data};
};

TEST_F(AttributeTest, SetUpTakesTheModelsSetNameIndexAndSyntax) {
  EXPECT_EQ(manager.GetAttListSet(), m.model->GetAttListSet());
  MkIList* index = manager.GetNameIndex();
  ASSERT_EQ(index->Count(), 2);
  EXPECT_EQ(*index->NameAt(1), "id");
  EXPECT_EQ(data.ClientForKind(Mgr::kControlKind), &manager);
  // New definitions go above the stored ones, so no instance can name the wrong one.
  MkAttDefinition* made =
      manager.DefineAttribute(new MkHandle("lang"), kCData, MkDefaultKind::kImplied, nullptr);
  ASSERT_NE(made, nullptr);
  // The highest index in the model is 2001, so the new definition gets 2002 and the one after it
  // 2003, though neither is linked to an element yet.
  EXPECT_EQ(made->GetIndex(), 2002);
  EXPECT_EQ(manager.NewAttDef(new MkHandle("more"), kCData, MkDefaultKind::kImplied, nullptr)->GetIndex(),
            2003);
}

TEST(AttributeSetUp, ADocumentWithoutAttributeDeclarationsGetsAnEmptySet) {
  UnitModel m;
  MkDataDoc data;
  data.Init();
  data.SetDTDModel(m.model);
  Document document;
  Mgr manager(&document, 0, nullptr, nullptr, &data);
  // The model has no set at first and the manager reports none. The command that ends the parse
  // puts an empty set into the model, and the manager then works on that same set.
  EXPECT_EQ(manager.GetAttListSet(), nullptr);
  manager.Machine(Mgr::kCmdParseComplete);
  ASSERT_NE(m.model->GetAttListSet(), nullptr);
  EXPECT_EQ(manager.GetAttListSet(), m.model->GetAttListSet());
  // With an empty set there is no stored index to go above, and the numbers start at 777 instead
  // of following on from 2000.
  EXPECT_EQ(manager.NewAttDef(new MkHandle("a"), kCData, MkDefaultKind::kImplied, nullptr)->GetIndex(), 777);
  EXPECT_EQ(manager.NewAttDef(new MkHandle("b"), kCData, MkDefaultKind::kImplied, nullptr)->GetIndex(), 778);
  EXPECT_EQ(manager.GetNameIndex()->Count(), 2);
  data.SetDTDModel(nullptr);
}

TEST(AttributeSetUp, WithoutAModelNoListIsMadeAndNoneIsHandedOut) {
  MkDataDoc data;
  data.Init();
  Document document;
  Mgr manager(&document, 0, nullptr, nullptr, &data);
  // The model is where a set would be kept. Without one the manager answers null, and callers have
  // to be ready for that.
  EXPECT_EQ(manager.NewAttList(), nullptr);
  EXPECT_EQ(manager.GetAttListSet(), nullptr);
}

TEST(AttributeSetUp, AParseMakesItsOwnSetUntilTheModelTakesIt) {
  // This constructor makes a manager for a parse, which has no document behind it. It therefore
  // collects the lists in a set of its own.
  Mgr parse(nullptr, nullptr);
  EXPECT_TRUE(parse.IsParseInstance());
  MkAttList* list = parse.NewAttList();
  MkAttDefinition* definition = parse.NewAttDef(new MkHandle("a"), 777, 777, nullptr);
  EXPECT_EQ(definition->GetIndex(), 2000);
  list->AddAttribute(definition);
  // Taking the set moves its ownership to the caller, but the manager goes on pointing to it, so
  // the set has to be kept as long as the manager is used.
  std::unique_ptr<MkAttListSet> set(parse.TakeAttListSet());
  EXPECT_EQ(set->GetLists()->Count(), 1);
  EXPECT_EQ(parse.GetAttListSet(), set.get());
  // Into an existing model, above what it holds.
  Mgr reuse(set.get(), nullptr, nullptr);
  // The set handed over already holds index 2000, so the next definition gets 2001.
  EXPECT_EQ(reuse.NewAttDef(new MkHandle("b"), 777, 777, nullptr)->GetIndex(), 2001);
}

TEST_F(AttributeTest, ANameThatExistsIsNotDefinedAgain) {
  script.ExpectMessage(Mgr::kNoChangeText);
  // The refusal gives null and one message. "role" is known from the model, so the different
  // declared value asked for here does not matter.
  EXPECT_EQ(manager.DefineAttribute(new MkHandle("role"), kName, MkDefaultKind::kImplied, nullptr), nullptr);
  // Defined but not linked yet: in the name index only, for either way of defining.
  ASSERT_NE(manager.DefineAttribute(new MkHandle("lang"), kCData, MkDefaultKind::kImplied, nullptr), nullptr);
  script.ExpectMessage(Mgr::kNoChangeText);
  // The second way of defining looks in the same name index. Only the first "lang" was added, so
  // the count is 3: id, role and lang.
  EXPECT_EQ(manager.DefineAttributeWithGroup(new MkHandle("lang"), kNameGroup, MkDefaultKind::kImplied,
                                             nullptr, nullptr),
            nullptr);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(script.Messages().size(), 2u);
  EXPECT_EQ(manager.GetNameIndex()->Count(), 3);
}

TEST_F(AttributeTest, AGroupAttributeWithoutNamesIsRefused) {
  manager.Machine(Mgr::kCmdEditAttributes);
  FakeEdit* edit = dialogs.edit;
  ASSERT_NE(edit, nullptr);
  // Both kinds of group attribute need names. The empty group reaches the manager as null, the
  // message is shown, and the count stays at 2.
  for (std::int16_t declared : {kNotation, kNameGroup}) {
    edit->name = "shape";
    edit->declared = declared;
    edit->group.clear();
    script.ExpectMessage(Mgr::kEmptyGroupText);
    manager.Machine(Mgr::kCmdAdd);
    EXPECT_EQ(manager.GetNameIndex()->Count(), 2) << declared;
  }
  EXPECT_EQ(script.Verify(), "");
  // The declared value is still kNameGroup from the last pass. With one name in the group the same
  // command now goes through and the count rises to 3.
  edit->group = {"round"};
  manager.Machine(Mgr::kCmdAdd);
  EXPECT_EQ(manager.GetNameIndex()->Count(), 3);
}

TEST_F(AttributeTest, TheEditDialogDefinesAndShowsDefinitions) {
  manager.Machine(Mgr::kCmdEditAttributes);
  FakeEdit* edit = dialogs.edit;
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->attributes, manager.GetNameIndex());
  // No name: the dialog has told the user; nothing is defined.
  manager.Machine(Mgr::kCmdAdd);
  EXPECT_EQ(manager.GetNameIndex()->Count(), 2);
  edit->name = "format";
  edit->declared = kNotation;
  edit->kind = MkDefaultKind::kImplied;
  edit->group = {"gif", "png"};
  manager.Machine(Mgr::kCmdAdd);
  // Rows 1 and 2 are id and role, so the new definition is at 3.
  auto* format = vcast<MkAttDefinition>(manager.GetNameIndex()->ObjectAt(3));
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->GetDeclaredValue(), kNotation);
  ASSERT_NE(format->GetNameGroup(), nullptr);
  EXPECT_EQ(format->GetNameGroup()->Count(), 2);
  // The number in the command's data is a row of the name index, counted from 1: row 2 is "role".
  manager.Machine(Mgr::kCmdShowDefinition, MkMake<MkMachineData>(std::int32_t{2}));
  EXPECT_EQ(edit->shown, "role");
  // Deleting a definition is answered with a message only, and no definition is removed by it.
  script.ExpectMessage(Mgr::kNoDeleteText);
  manager.Machine(Mgr::kCmdDelete);
  EXPECT_TRUE(script.Failures().empty());
  // The command for a dialog that is already open raises it; the factory is not asked for a second
  // one.
  manager.Machine(Mgr::kCmdEditAttributes);
  EXPECT_EQ(dialogs.edit, edit);
  EXPECT_EQ(edit->raises, 1);
  manager.Machine(Mgr::kCmdCloseEdit);
  EXPECT_EQ(edit->closes, 1);
}

TEST_F(AttributeTest, LinkingKeepsTheValuesUnitsHoldAndRefusesASecondLink) {
  // A value that differs from the default "main" is needed here, as otherwise the test could not
  // tell a kept value from one that was made anew.
  Set(first, 2001, "intro");
  ASSERT_NE(manager.DefineAttribute(new MkHandle("lang"), kCData, MkDefaultKind::kValue, new MkHandle("en")),
            nullptr);
  manager.Machine(Mgr::kCmdAssignAttributes);
  FakeAssign* assign = dialogs.assign;
  ASSERT_NE(assign, nullptr);
  EXPECT_EQ(assign->elements, m.model->GetNamedElements());
  // Nothing chosen: nothing happens.
  manager.Machine(Mgr::kCmdLink);
  EXPECT_TRUE(document.editor.commands.empty());

  assign->selection = {Row(manager.GetNameIndex(), "lang"), Row(m.model->GetNamedElements(), "sec")};
  // Linking gives every sec unit an instance of the new attribute with its default "en". The
  // values already there must survive, and with them the state that marks "intro" as specified.
  // The edit manager hears one redisplay for the whole change, not one for each unit.
  manager.Machine(Mgr::kCmdLink);
  EXPECT_EQ(Value(first, 2000), "s1");
  EXPECT_EQ(Value(first, 2001), "intro");
  EXPECT_EQ(Value(first, 2002), "en");
  EXPECT_EQ(Value(second, 2002), "en");
  EXPECT_EQ(first->FindAttribute(2001)->GetState(), MkAttInst::kStateSpecified);
  EXPECT_EQ(document.editor.commands, std::vector<std::int32_t>{Mgr::kCmdRedisplay});

  script.ExpectMessage(Mgr::kLinkedText);
  // The same pair is still selected, so this is a second link. It must not add another instance,
  // and the unit still has three. The set holds two lists: the one from the DTD and one that came
  // with the first link.
  manager.Machine(Mgr::kCmdLink);
  EXPECT_TRUE(script.Failures().empty());
  EXPECT_EQ(first->GetAttributes()->Count(), 3);
  EXPECT_EQ(manager.GetAttListSet()->GetLists()->Count(), 2);
  // The DTD's own attribute linked again is refused as well.
  assign->selection = {Row(manager.GetNameIndex(), "role"), Row(m.model->GetNamedElements(), "sec")};
  script.ExpectMessage(Mgr::kLinkedText);
  manager.Machine(Mgr::kCmdLink);
  EXPECT_EQ(first->GetAttributes()->Count(), 3);
  manager.Machine(Mgr::kCmdCloseAssign);
  EXPECT_EQ(assign->closes, 1);
}

TEST_F(AttributeTest, ValueChecksByDeclaredValue) {
  // The check for a taken id needs to know whose value is being checked: with the first unit as
  // the current one, "s1" is its own and passes, while "s2" is held by the other unit.
  manager.SetCurrentUnit(first, nullptr);
  struct Case {
    std::int16_t declared;
    const char* value;
    std::int16_t expected;
  };
  // In the list kinds several spaces between two tokens are accepted, but a space at the end
  // leaves an empty last token that is looked up and not found. So "logo  logo" passes and "logo "
  // does not. An id has to be a proper name before it is compared with the others, so "1st" fails
  // on its first character.
  const Case cases[] = {
      {kCData, "any text, even <this>", Mgr::kValid},
      {kCData, "bell \x07", MkDocSyntaxMgr::kNotSignificant},
      {kEntity, "logo", Mgr::kValid},
      {kEntity, "nope", Mgr::kErrNoSuchEntity},
      {kEntities, "logo  logo", Mgr::kValid},
      {kEntities, "logo nope", Mgr::kErrNoSuchEntity},
      {kEntities, "logo ", Mgr::kErrNoSuchEntity},
      {kId, "s1", Mgr::kValid},  // the unit's own
      {kId, "s2", Mgr::kErrIdTaken},
      {kId, "fresh", Mgr::kValid},
      {kId, "1st", MkDocSyntaxMgr::kBadChar},
      {kIdRef, "s2", Mgr::kValid},
      {kIdRef, "zz", Mgr::kErrNoSuchId},
      {kIdRefs, "s1 s2  s1", Mgr::kValid},
      {kIdRefs, "s1 s2 ", Mgr::kErrNoSuchId},
      {kIdRefs, "   ", Mgr::kErrNoSuchId},
      {kName, "name", Mgr::kValid},
      {kName, "1x", MkDocSyntaxMgr::kBadChar},
      {kNames, "a b", Mgr::kValid},
      {kNames, "a 1b", MkDocSyntaxMgr::kBadChar},
      {kNmToken, "1x", Mgr::kValid},
      {kNmToken, "a!", MkDocSyntaxMgr::kBadChar},
      {kNmTokens, "1 2", Mgr::kValid},
      {kNumber, "12", Mgr::kValid},
      {kNumber, "1a", MkDocSyntaxMgr::kBadChar},
      {kNumbers, "1 2", Mgr::kValid},
      {kNuToken, "1a", Mgr::kValid},
      {kNuTokens, "1a 2b", Mgr::kValid},
      {kNotation, "gif", Mgr::kValid},
      {kNotation, "1x", MkDocSyntaxMgr::kBadChar},
      {kNameGroup, "maybe", Mgr::kValid},  // no definition at hand
      {999, "whatever", Mgr::kValid},
  };
  for (const Case& c : cases) {
    MkHandle value(c.value);
    EXPECT_EQ(manager.CheckValue(&value, c.declared), c.expected) << c.declared << " \"" << c.value << "\"";
  }
}

TEST_F(AttributeTest, ChecksForADefinitionUseItsDeclaredValueAndGroup) {
  MkAttDefinition* answer =
      manager.DefineAttribute(new MkHandle("answer"), kNameGroup, MkDefaultKind::kImplied, nullptr);
  // The definition was made without a group, so its names are added one at a time before the
  // check. Then "yes" passes and "maybe" is refused, although the check without a definition
  // accepts "maybe".
  for (const char* name : {"yes", "no"}) {
    MkHandle handle(name);
    answer->AddGroupName(&handle);
  }
  MkHandle yes("yes"), maybe("maybe"), taken("s2");
  EXPECT_EQ(manager.CheckValueForDefinition(&yes, answer), Mgr::kValid);
  EXPECT_EQ(manager.CheckValueForDefinition(&maybe, answer), Mgr::kErrNotInGroup);
  manager.SetCurrentUnit(first, nullptr);
  // Index 2000 is id, so this goes through the check for ids; "s2" belongs to the second unit and
  // is refused.
  EXPECT_EQ(manager.CheckValueForDefinition(&taken, manager.AttributeByIndex(2000)), Mgr::kErrIdTaken);
  // The failing token of a list goes back to the caller.
  MkHandle refs("s1 gone s2");
  MkHandle* failing = nullptr;
  // The check stops at "gone", the first token that no unit has as its id, and gives it back in a
  // new handle that the caller deletes. The list that was passed in stays whole.
  EXPECT_EQ(manager.CheckTokenList(kIdRefs, &refs, &failing), Mgr::kErrNoSuchId);
  EXPECT_EQ(AttributeMgrText(failing), "gone");
  delete failing;
  EXPECT_EQ(AttributeMgrText(&refs), "s1 gone s2");
}

TEST_F(AttributeTest, TheManagerIsTheDocumentsAttributeChecker) {
  MkAttributeChecker& checker = manager;
  // "s1 x" fails in both ways: as a list because no unit has the id "x", and as a single reference
  // because the whole text is no id.
  MkHandle logo("logo"), both("s1 s2"), broken("s1 x");
  EXPECT_TRUE(checker.CheckEntityName(&logo));
  // A null name counts as a failed check here, not as nothing to check.
  EXPECT_FALSE(checker.CheckEntityName(nullptr));
  EXPECT_TRUE(checker.CheckIdrefs(&both));
  EXPECT_FALSE(checker.CheckIdrefs(&broken));
  EXPECT_FALSE(checker.CheckIdref(&broken));
  EXPECT_TRUE(checker.CheckEntityNames(&logo));
}

TEST(AttributeParse, AParseChecksIdsAndReferencesAsNames) {
  MkDocSyntaxXML syntax(0);
  MkDocSyntaxMgrXML syntaxMgr(nullptr, &syntax, nullptr);
  Entities entities;
  // No units exist during a parse, so there is nothing to compare an id or a reference with, and
  // only the form of the name is checked. "zz" passes here, though the same reference in a
  // document with units gives kErrNoSuchId.
  Mgr parse(&syntaxMgr, &entities);
  MkHandle anything("zz"), bad("1x"), logo("logo");
  EXPECT_EQ(parse.CheckID(&anything), Mgr::kValid);
  EXPECT_EQ(parse.CheckIDREF(&anything), Mgr::kValid);
  EXPECT_EQ(parse.CheckIDREF(&bad), MkDocSyntaxMgr::kBadChar);
  EXPECT_EQ(parse.CheckEntity(&logo), Mgr::kValid);
}

TEST_F(AttributeTest, CommandsWithoutAnEffectAndDataThatIsAlwaysDeleted) {
  // No dialog has been opened, so the commands that would read one have to pass without an effect.
  for (std::int32_t command : {Mgr::kCmdUnlink, 3056, Mgr::kCmdCloseEdit, Mgr::kCmdLink, Mgr::kCmdAdd})
    manager.Machine(command);
  // The data is handed over with the command, so the manager has to free it even for a command it
  // does nothing with.
  manager.Machine(3056, MkMake<MkMachineData>(std::int32_t{1}));
  manager.Machine(Mgr::kCmdShowDefinition, MkMake<MkMachineData>(std::int32_t{1}));
  // This command is passed on to the document's entity list manager, which records it. None of the
  // commands sent before it got that far.
  manager.Machine(Mgr::kCmdLinkValueChanged);
  EXPECT_EQ(document.entities.commands, std::vector<std::int32_t>{Mgr::kCmdLinkValueChanged});
  EXPECT_EQ(manager.GetNameIndex()->Count(), 2);
}

TEST_F(AttributeTest, TheWindowShowsTheCurrentElementsAttributes) {
  // Setting the unit alone changes nothing; the command after it makes the manager read the
  // context.
  context.unit = first;
  manager.Machine(Mgr::kCmdContextChanged);
  EXPECT_EQ(manager.GetCurrentUnit(), first);
  manager.Machine(Mgr::kCmdShowAttributes);
  FakeWindow* window = dialogs.window;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->title, "doc.xml");
  ASSERT_EQ(window->views.size(), 2u);
  EXPECT_EQ(manager.OwnedCount(), 2);
  FakeView* id = window->views[0];
  FakeView* role = window->views[1];
  // The rows are stacked: id starts at 0 and takes 20, so role starts at 20. The widths are 20 for
  // "s1" and 40 for "main", and the window gets the wider one and the sum of the heights, 40 by
  // 40.
  EXPECT_EQ(id->placedAt, 0);
  EXPECT_EQ(role->placedAt, 20);
  EXPECT_EQ(id->total, 40);
  EXPECT_EQ(window->size, std::make_pair(40, 40));
  EXPECT_EQ(id->focused, 1);

  // A value accepted moves the focus on, past the last back to the first.
  manager.Machine(Mgr::kCmdValueKept, MkMake<MkMachineData>(static_cast<vinstance*>(id)));
  EXPECT_EQ(role->focused, 1);
  manager.Machine(Mgr::kCmdValueChanged, MkMake<MkMachineData>(static_cast<vinstance*>(role)));
  EXPECT_EQ(id->focused, 2);
  EXPECT_TRUE(first->IsChanged());

  // Inside a group or on a text item the attributes are the enclosing element's.
  context.unit = UnitAt(first, {2});
  manager.Machine(Mgr::kCmdContextChanged);
  EXPECT_EQ(manager.GetCurrentUnit(), first);
  // The current unit is still the first sec, so the views are kept and no new ones are made.
  EXPECT_EQ(window->views.size(), 2u);
  context.unit = UnitAt(first, {1, 1});
  manager.Machine(Mgr::kCmdContextChanged);
  // The text item lies inside title, so title becomes the current unit. It has no attributes, and
  // the views of sec are taken away.
  EXPECT_EQ(manager.GetCurrentUnit(), UnitAt(first, {1}));
  // A unit without attributes shows an empty window.
  EXPECT_EQ(manager.OwnedCount(), 0);
  EXPECT_EQ(window->size, std::make_pair(0, 0));
  context.unit = second;
  manager.Machine(Mgr::kCmdContextChanged);
  EXPECT_EQ(manager.GetCurrentUnit(), second);
  // The list counts all the views ever made: two for the first sec and two new ones for the
  // second. The manager owns only the last two.
  EXPECT_EQ(window->views.size(), 4u);
  EXPECT_EQ(manager.OwnedCount(), 2);
  MkHandle renamed("renamed.xml");
  manager.SetTitle(&renamed);
  EXPECT_EQ(window->title, "renamed.xml");
}

TEST_F(AttributeTest, AViewWhoseInstanceWentLeavesAtTheNextLayout) {
  context.unit = first;
  manager.Machine(Mgr::kCmdContextChanged);
  manager.Machine(Mgr::kCmdShowAttributes);
  ASSERT_EQ(manager.OwnedCount(), 2);
  // Rows count from 1, so this is the view of role. It is kept to show later that the same view
  // stays and is not made again.
  MkVControl* role = manager.OwnedAt(2);
  // The instance of id is destroyed while its view is still in the window. The view is not dropped
  // here but by the next command, which lays the window out again.
  first->GetAttributes()->DestroyAt(1);
  manager.Machine(Mgr::kCmdShowAttributes);
  ASSERT_EQ(manager.OwnedCount(), 1);
  EXPECT_EQ(manager.OwnedAt(1), role);
  EXPECT_EQ(dialogs.window->size.second, 20) << "one row left";
}

TEST_F(AttributeTest, AUnitThatWentIsNeverReachedAgain) {
  context.unit = first;
  manager.Machine(Mgr::kCmdContextChanged);
  ASSERT_EQ(manager.GetCurrentUnit(), first);
  // The unit goes with nobody moving the context: the manager must not touch it again.
  first->DetachFromParent();
  first->DeleteTree(0);
  // The fixture's own pointer is cleared as well, since the unit it named no longer exists.
  first = nullptr;
  EXPECT_EQ(manager.GetCurrentUnit(), nullptr);
  manager.Machine(Mgr::kCmdShowAttributes);  // the window opens on no unit
  ASSERT_NE(dialogs.window, nullptr);
  EXPECT_TRUE(dialogs.window->views.empty());
  // The command comes with no data and there is no current unit to mark as changed; the manager
  // has to get through both.
  manager.Machine(Mgr::kCmdValueChanged, nullptr);
  MkHandle taken("s2");
  // The second sec is still in the document with the id "s2". With no current unit the id can't be
  // the unit's own, so it counts as taken.
  EXPECT_EQ(manager.CheckID(&taken), Mgr::kErrIdTaken);

  // The context names a unit again, even one made where the other stood: it is shown.
  context.unit = second;
  manager.Machine(Mgr::kCmdContextChanged);
  EXPECT_EQ(manager.GetCurrentUnit(), second);
  EXPECT_EQ(manager.OwnedCount(), 2);
}

TEST_F(AttributeTest, TheInformationPageFollowsTheNamedNode) {
  // A group is not an element, so the manager goes up from it to sec at {1}, and that is the node
  // the page gets.
  context.node = m.Node({1, 2});  // the group in sec's model
  manager.Machine(Mgr::kCmdAttributeInfo);
  FakePage* page = dialogs.page;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->node, m.Node({1}));
  EXPECT_EQ(page->shows, 1);
  // The page is already there, so it is shown again and not made anew: the same object counts a
  // second show.
  manager.Machine(Mgr::kCmdAttributeInfo);
  EXPECT_EQ(page->shows, 2);
  // The list of definitions is made for the caller, who frees it; for sec it holds id and role.
  std::unique_ptr<MkList> definitions(manager.DefinitionsForNode(page->node));
  ASSERT_NE(definitions, nullptr);
  EXPECT_EQ(definitions->Count(), 2);
  // An open page follows the current unit's node without being asked: it gets the new node and is
  // redrawn once.
  manager.SetCurrentUnit(second, m.Node({1, 1}));
  EXPECT_EQ(page->node, m.Node({1, 1}));
  EXPECT_EQ(page->redraws, 1);
}

TEST_F(AttributeTest, WithoutDialogsNothingOpens) {
  // With the factory removed the manager has nowhere to get a dialog from. The commands that open
  // one must leave everything closed, and the ones that read one must find nothing to read.
  Dialogs::Remove(&dialogs);
  for (std::int32_t command : {Mgr::kCmdEditAttributes, Mgr::kCmdAssignAttributes, Mgr::kCmdShowAttributes,
                               Mgr::kCmdAttributeInfo, Mgr::kCmdAdd, Mgr::kCmdLink})
    manager.Machine(command);
  EXPECT_EQ(manager.GetEditDialog(), nullptr);
  EXPECT_EQ(manager.GetAssignDialog(), nullptr);
  EXPECT_EQ(manager.OwnedCount(), 0);
}

}  // namespace
