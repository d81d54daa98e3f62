// The new-element dialog on its own: its choices as codes, the codes it shows, what a pick in
// the list copies, its title, its add buttons for the states of the definitions, and that a
// button reaches the manager that opened the dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/MkDialog.h"
#include "app/MkNewElDial.h"
#include "dtd/MkEddCommands.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkElement.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/tree/MkContentCodes.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vradioGroup.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "kit/gui/vtoggle.h"
#include "views/MkListView.h"

namespace {

// The manager the dialog was opened for: notes the commands it hears; at the root while its
// definitions have no tree.
class Manager : public MkEddMgr {
 public:
  explicit Manager(MkEddInfo* definitions) : MkEddMgr(definitions) {}
  using MkEddMgr::Machine;
  // Does not call the base, so a command is recorded and nothing acts on it. The using line above
  // keeps the base's other Machine overloads visible, which this override would otherwise hide.
  void Machine(std::int32_t command) override { heard.push_back(command); }
  std::vector<std::int32_t> heard;
};

// Builds the dialog on real definitions and a recording manager. Member order matters: members are
// destroyed in reverse, so the dialog goes before the manager it was set up with, the manager
// before its definitions, and the script's scope outlives them all.
class NewElementDialog : public ::testing::Test {
 protected:
  NewElementDialog() {
    definitions = MkMake<MkEddInfo>();
    manager = std::make_unique<Manager>(definitions.get());
    dialog.Init();
    dialog.Setup(nullptr, manager.get());
    elements = MkMake<MkIList>();
  }
  // The destructor body runs before any member is destroyed, so the dialog closes while its
  // manager, definitions and list still exist.
  ~NewElementDialog() override { dialog.Close(); }
  template <class T>
  T* Item(const char* name) {
    return vcast<T>(dialog.GetDialog()->FindItem(vnameIntern(name)));
  }
  void Choose(const char* group, const char* entry) {
    auto* radios = Item<vradioGroup>(group);
    radios->Select(radios->FindEntry(vnameIntern(entry)));
  }
  std::string Chosen(const char* group) {
    vtoggle* entry = Item<vradioGroup>(group)->GetSelected();
    return entry ? entry->GetTag() : "";
  }
  // Enters the element twice: in the definitions, which give it its id, and in the list, which
  // carries that id beside the name. A test may call it before or after SetElementList, since the
  // dialog is handed a pointer to this same list.
  MkElement* Add(const char* name, std::int32_t type) {
    MkHandle handle(name);
    MkElement* element = definitions->FindOrAddElement(&handle);
    element->SetContentType(type);
    elements->AddNameNumberObject(std::make_unique<std::string>(name), element->GetElementId(), element);
    return element;
  }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  MkOwner<MkEddInfo> definitions;
  std::unique_ptr<Manager> manager;
  MkNewElDial dialog;
  MkOwner<MkIList> elements;
};

TEST_F(NewElementDialog, ItStartsWithAModelGroupAndNoConnector) {
  ASSERT_TRUE(dialog.GetDialog());
  EXPECT_EQ(dialog.GetContentType(), MkContentType::kModelGroup);
  EXPECT_EQ(dialog.GetConnector(), MkConnector::kSingle);
  EXPECT_EQ(dialog.GetName(), nullptr) << "an empty field gives no name";
}

TEST_F(NewElementDialog, EachChoiceReadsAsItsCode) {
  const struct {
    const char* group;
    const char* entry;
    std::int32_t code;
  } kChoices[] = {
      {MkNewElDial::kTypeGroup, MkNewElDial::kTypeEmpty, MkContentType::kEmpty},
      {MkNewElDial::kTypeGroup, MkNewElDial::kTypeStruct, MkContentType::kModelGroup},
      {MkNewElDial::kTypeGroup, MkNewElDial::kTypeMixed, MkContentType::kPCData},
      {MkNewElDial::kConnectorGroup, MkNewElDial::kConnOr, MkConnector::kChoice},
      {MkNewElDial::kConnectorGroup, MkNewElDial::kConnSeq, MkConnector::kSequence},
      {MkNewElDial::kConnectorGroup, MkNewElDial::kConnNone, MkConnector::kSingle},
  };
  for (const auto& c : kChoices) {
    Choose(c.group, c.entry);
    // The group's name decides which getter is compared, because both kinds of code are plain
    // numbers in one table. Wrapping it in std::string compares the characters, not the two
    // pointers.
    const bool type = std::string(c.group) == MkNewElDial::kTypeGroup;
    EXPECT_EQ(type ? dialog.GetContentType() : dialog.GetConnector(), c.code) << c.entry;
  }
}

TEST_F(NewElementDialog, EachCodeShowsItsChoice) {
  // Several codes share one entry, so showing a code and reading it back need not return it:
  // kMixed shows kTypeMixed, which reads as kPCData. An undeclared type falls to kTypeStruct.
  const struct {
    std::int32_t type;
    const char* shown;
  } kTypes[] = {
      {MkContentType::kPCData, MkNewElDial::kTypeMixed},     {MkContentType::kMixed, MkNewElDial::kTypeMixed},
      {MkContentType::kMixedGroup, MkNewElDial::kTypeMixed}, {MkContentType::kModelGroup, MkNewElDial::kTypeStruct},
      {MkContentType::kEmpty, MkNewElDial::kTypeEmpty},      {MkContentType::kUndeclared, MkNewElDial::kTypeStruct},
  };
  for (const auto& c : kTypes) {
    dialog.ShowContentType(c.type);
    EXPECT_EQ(Chosen(MkNewElDial::kTypeGroup), c.shown) << c.type;
  }
  // kAllOf shows as kConnNone, the same entry as kSingle.
  const struct {
    std::int32_t connector;
    const char* shown;
  } kConnectors[] = {
      {MkConnector::kSequence, MkNewElDial::kConnSeq}, {MkConnector::kChoice, MkNewElDial::kConnOr},
      {MkConnector::kSingle, MkNewElDial::kConnNone},  {MkConnector::kAllOf, MkNewElDial::kConnNone},
  };
  for (const auto& c : kConnectors) {
    dialog.ShowConnector(c.connector);
    EXPECT_EQ(Chosen(MkNewElDial::kConnectorGroup), c.shown) << c.connector;
  }
}

TEST_F(NewElementDialog, APickCopiesTheNameAndTypeAndClearsTheConnector) {
  Add("br", MkContentType::kEmpty);
  Add("p", MkContentType::kMixedGroup);
  dialog.SetElementList(elements.get());
  // kSingle is also the starting connector, so another one is chosen first; otherwise the check
  // after the pick would pass even if nothing was cleared.
  Choose(MkNewElDial::kConnectorGroup, MkNewElDial::kConnOr);
  // Rows count from 1: row 1 is br, row 2 is p, in the order they were added.
  dialog.ListSelected(1, dialog.GetListView());
  EXPECT_EQ(Item<vtextitem>(MkNewElDial::kNameItem)->GetText(), "br");
  EXPECT_EQ(dialog.GetContentType(), MkContentType::kEmpty);
  EXPECT_EQ(dialog.GetConnector(), MkConnector::kSingle);
  dialog.ListSelected(2, dialog.GetListView());
  // p was added as kMixedGroup but reads back as kPCData, since the pick selects the mixed choice
  // and that choice has one code.
  EXPECT_EQ(dialog.GetContentType(), MkContentType::kPCData);
  // GetName returns a raw pointer that the caller owns; MkAdopt takes it over, so it is released
  // with the test.
  MkOwner<MkHandle> name = MkAdopt(dialog.GetName());
  ASSERT_TRUE(name);
  EXPECT_EQ(*name->GetText(), "p");
}

TEST_F(NewElementDialog, TheTitleFollowsTheDocumentsAndKeepsItsHandle) {
  MkHandle title("Report");
  dialog.SetTitle(&title);
  EXPECT_EQ(dialog.GetDialog()->GetTitle(), "Report : Add New Element");
  ASSERT_TRUE(title.GetText()) << "the handle is still the document's";
  // The cast types the null as a handle. Without a title the part before the colon is empty, but
  // the separator and the fixed text stay.
  dialog.SetTitle(static_cast<MkHandle*>(nullptr));
  EXPECT_EQ(dialog.GetDialog()->GetTitle(), " : Add New Element");
}

TEST_F(NewElementDialog, TheAddButtonsFollowTheDefinitions) {
  auto* before = Item<vbutton>(MkNewElDial::kBeforeButton);
  auto* after = Item<vbutton>(MkNewElDial::kAfterButton);
  auto* child = Item<vbutton>(MkNewElDial::kChildButton);
  // No element yet: only the root can be made.
  dialog.SetElementList(elements.get());
  EXPECT_EQ(before->GetTitle(), "Root");
  EXPECT_TRUE(before->IsEnabled());
  EXPECT_FALSE(after->IsEnabled());
  EXPECT_FALSE(child->IsEnabled());
  // Elements, and the manager's current node at the top: only a child.
  Add("doc", MkContentType::kModelGroup);
  // The element went into the list after the dialog received it, so the labels and states are
  // brought up to date by this call.
  dialog.UpdateAddLabel();
  EXPECT_EQ(before->GetTitle(), "Add Before");
  EXPECT_FALSE(before->IsEnabled());
  EXPECT_FALSE(after->IsEnabled());
  EXPECT_TRUE(child->IsEnabled());
  EXPECT_TRUE(child->IsDefault());
  EXPECT_FALSE(after->IsDefault());
}

TEST_F(NewElementDialog, AButtonReachesTheManagerItWasOpenedFor) {
  Add("doc", MkContentType::kModelGroup);
  dialog.SetElementList(elements.get());
  dialog.Show();
  // The pending activation is delivered here. It has to come before the clear, or it would land
  // among the clicks and break the exact comparison below.
  vsimulate::Idle();
  manager->heard.clear();  // its activation
  vsimulate::Click(*Item<vbutton>(MkNewElDial::kChildButton));
  vsimulate::Click(*Item<vbutton>("nlCancel"));
  EXPECT_EQ(manager->heard, (std::vector<std::int32_t>{MkEddCmd::kNlAddChild, MkEddCmd::kNlCancel}));
  // Activation updates the buttons and tells the manager, which ignores it.
  dialog.Notify(MkEddCmd::kDialogActivated);
  EXPECT_EQ(manager->heard.back(), MkEddCmd::kDialogActivated);
}

}  // namespace
