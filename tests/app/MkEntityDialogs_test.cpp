// The entity dialogs' items follow the list and the set they are given: what can be inserted,
// added, modified and followed, and which fields can be edited.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MkCharDialog.h"
#include "app/MkDialog.h"
#include "app/MkFRDialog.h"
#include "app/MkGetEntNameDlog.h"
#include "app/MkLinkEntDialog.h"
#include "views/base/MkPopUp.h"
#include "app/MkSHDialog.h"
#include "app/MkSelectList.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "kit/core/vscriptedInteraction.h"
#include "dtd/MkEntityListMgr.h"
#include "kit/gui/vbutton.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"

namespace {

// A list of `rows` names.
MkOwner<MkIList> Names(int rows) {
  // The caller owns the list. Names run from "e1", so 2 gives "e1" and "e2", and 0 gives an empty
  // list rather than a null one.
  auto list = MkMake<MkIList>();
  for (int i = 1; i <= rows; ++i) list->AppendName(std::make_unique<std::string>("e" + std::to_string(i)));
  return list;
}

// A null item counts as off. An expected true therefore proves that the item exists and is
// enabled, while an expected false can't tell a missing item from a disabled one.
bool On(vdialogItem* item) {
  return item && item->IsEnabled();
}

// Init must come before Open. The second null is the manager, so dialogs opened here have none to
// send commands to; the button test opens its own with a manager.
template <class Dialog>
std::unique_ptr<Dialog> Opened() {
  auto dialog = std::make_unique<Dialog>();
  dialog->Init();
  dialog->Open(nullptr, nullptr);
  return dialog;
}

// The same three dialogs go through every case in turn, so each Select has to set the items
// afresh, on as well as off, whatever the case before left behind.
TEST(EntityDialogStates, FollowTheListAndTheSet) {
  struct Case {
    int rows;
    bool readOnly;
    bool insert, add, fields, modify, beforeAfter;
  };
  // Insert and before/after depend only on there being rows, add and the fields only on the set
  // being writable, and modify needs both. With 2 rows in a read-only set, insert stays on while
  // modify is off.
  const Case cases[] = {
      {0, false, false, true, true, false, false},
      {2, false, true, true, true, true, true},
      {0, true, false, false, false, false, false},
      {2, true, true, false, false, false, true},
  };
  auto shorthands = Opened<MkSHDialog>();
  auto files = Opened<MkFRDialog>();
  auto characters = Opened<MkCharDialog>();
  // Checked up front because On() would report a missing modify button as merely disabled.
  ASSERT_TRUE(shorthands->GetDialog() && shorthands->GetModifyButton());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + (c.readOnly ? " read-only" : " own set"));
    MkOwner<MkIList> list = Names(c.rows);
    shorthands->Select(list.get(), c.readOnly);
    EXPECT_EQ(On(shorthands->GetInsertButton()), c.insert);
    EXPECT_EQ(On(shorthands->GetAddButton()), c.add);
    EXPECT_EQ(On(shorthands->GetNameItem()), c.fields);
    EXPECT_EQ(On(shorthands->GetTextItem()), c.fields);
    EXPECT_EQ(On(shorthands->GetModifyButton()), c.modify);
    // Rows count from 1, and 0 means that nothing is selected.
    EXPECT_EQ(shorthands->GetSelection(), c.rows ? 1 : 0) << "the first row is selected";

    files->Select(list.get(), c.readOnly);
    EXPECT_EQ(On(files->GetInsertButton()), c.insert);
    EXPECT_EQ(On(files->GetAddButton()), c.add);
    auto* before = vcast<vbutton>(files->GetDialog()->FindItem(vnameIntern(MkFRDialog::kBeforeItem)));
    auto* after = vcast<vbutton>(files->GetDialog()->FindItem(vnameIntern(MkFRDialog::kAfterItem)));
    EXPECT_EQ(On(before), c.beforeAfter);
    EXPECT_EQ(On(after), c.beforeAfter);

    characters->Select(list.get(), c.readOnly);
    // Compared with null directly, since On() would give false for a disabled button too.
    EXPECT_EQ(characters->GetAddButton(), nullptr) << "characters are never added";
    EXPECT_EQ(On(characters->GetInsertButton()), c.insert);
    EXPECT_EQ(On(characters->GetNameItem()), c.fields);
    // The list dies at the end of this pass while the dialogs live on, so each one is given no
    // list before that happens.
    shorthands->Select(nullptr, false);
    files->Select(nullptr, false);
    characters->Select(nullptr, false);
  }
}

TEST(EntityDialogStates, FollowIsOffForAnEmptyLinkList) {
  auto links = Opened<MkLinkEntDialog>();
  ASSERT_TRUE(links->GetFollowButton());
  EXPECT_FALSE(On(links->GetFollowButton())) << "before any list";
  MkOwner<MkIList> none = Names(0);
  links->Select(none.get(), false);
  EXPECT_FALSE(On(links->GetFollowButton()));
  MkOwner<MkIList> two = Names(2);
  links->Select(two.get(), false);
  EXPECT_TRUE(On(links->GetFollowButton()));
  EXPECT_EQ(links->GetSelection(), 1);
  // Going back from two rows to none shows that the button is switched off again, not just off
  // from the start.
  links->Select(none.get(), false);
  EXPECT_FALSE(On(links->GetFollowButton()));
  // Both lists are declared after the dialog and so are destroyed before it; it must let go of the
  // last one first.
  links->Select(nullptr, false);
}

TEST(EntityDialogTitles, EachDialogAddsItsSuffixAndLeavesTheTitle) {
  MkHandle title("memo.vko");
  auto characters = Opened<MkCharDialog>();
  auto files = Opened<MkFRDialog>();
  auto shorthands = Opened<MkSHDialog>();
  auto links = Opened<MkLinkEntDialog>();
  MkEntityDialogs::Dialog* dialogs[] = {characters.get(), files.get(), shorthands.get(), links.get()};
  const char* expected[] = {"memo.vko: Characters", "memo.vko: File Refs", "memo.vko: Shorthands", "memo.vko: Links"};
  for (int i = 0; i < 4; ++i) {
    // All four dialogs get the same handle. If one appended its suffix in place, the next title
    // would come out as "memo.vko: Characters: File Refs".
    dialogs[i]->SetTitle(&title);
    EXPECT_EQ(dynamic_cast<MkDialogML*>(dialogs[i])->GetDialog()->GetTitle(), expected[i]);
  }
  EXPECT_EQ(*title.GetText(), "memo.vko");
}

// The manager of one document: notes the commands its dialogs send it.
class RecordingEntities : public MkEntityListMgr {
 public:
  RecordingEntities() : MkEntityListMgr(nullptr, static_cast<MkSharedData*>(nullptr)) {}
  using MkEntityListMgr::Machine;
  // Only notes the number and doesn't call the base, so no command is carried out. The using line
  // keeps this override from hiding other overloads of the name.
  void Machine(std::int32_t command) override { commands.push_back(command); }
  std::vector<std::int32_t> commands;
};

TEST(EntityDialogButtons, ReachTheDialogsOwnManagerAndActivationChangesNothing) {
  // Paired by index with the dialogs array below, so both must keep the same order.
  const struct {
    const char* button;
    std::int32_t number;
  } cases[] = {{"chRefCancel", 1828}, {"frRefCancel", 1826}, {"shRefCancel", 1827}, {"leCancel", 1858}};
  // Declared before the dialogs so that it outlives them, as they are opened with its address.
  RecordingEntities manager;
  auto characters = std::make_unique<MkCharDialog>();
  auto files = std::make_unique<MkFRDialog>();
  auto shorthands = std::make_unique<MkSHDialog>();
  auto links = std::make_unique<MkLinkEntDialog>();
  MkEntityDialog* dialogs[] = {characters.get(), files.get(), shorthands.get(), links.get()};
  for (int i = 0; i < 4; ++i) {
    dialogs[i]->Init();
    dialogs[i]->Open(nullptr, &manager);
    dialogs[i]->Notify(MkEntityListMgr::kCmdActivated);
    EXPECT_TRUE(manager.commands.empty()) << "1102 is not passed on";
    auto* button = vcast<vbutton>(dialogs[i]->GetDialog()->FindItem(vnameIntern(cases[i].button)));
    ASSERT_TRUE(button) << cases[i].button;
    dialogs[i]->Show();
    vsimulate::Idle();
    vsimulate::Click(*button);
    // Comparing the whole vector also catches a command sent twice or an extra one beside it.
    EXPECT_EQ(manager.commands, std::vector<std::int32_t>{cases[i].number}) << cases[i].button;
    // Without this the next dialog would fail the check for emptiness after its activation, still
    // finding 1828 from the first.
    manager.commands.clear();
    dialogs[i]->Close();
  }
}

TEST(EntityDialogFields, NamesAndTextsGoBothWays) {
  auto shorthands = Opened<MkSHDialog>();
  MkHandle name("copy");
  MkHandle text("(c)");
  shorthands->SetName(&name);
  shorthands->SetText(&text);
  EXPECT_EQ(*shorthands->GetName()->GetText(), "copy");
  EXPECT_EQ(*shorthands->GetText()->GetText(), "(c)");
  // A null name empties the field, and GetName still returns a handle, with empty text.
  shorthands->SetName(nullptr);
  EXPECT_EQ(*shorthands->GetName()->GetText(), "");
}

TEST(EntityDialogFields, TheCharacterKeysShowWhenNotZero) {
  auto characters = Opened<MkCharDialog>();
  auto* setKey = vcast<vtextitem>(characters->GetDialog()->FindItem(vnameIntern(MkCharDialog::kSetKeyItem)));
  auto* entityKey = vcast<vtextitem>(characters->GetDialog()->FindItem(vnameIntern(MkCharDialog::kEntityKeyItem)));
  ASSERT_TRUE(setKey && entityKey);
  characters->ShowKeys('a', 'b');
  // Zero leaves its field alone: the set key goes from "a" to "c", while the entity key keeps the
  // "b" of the first call.
  characters->ShowKeys('c', 0);
  EXPECT_EQ(setKey->GetText(), "c");
  EXPECT_EQ(entityKey->GetText(), "b");
}

TEST(EntityDialogFields, NoNotationIsChosenWhileThePopupShowsNone) {
  auto files = Opened<MkFRDialog>();
  ASSERT_TRUE(files->GetNotationPopup());
  // With no choice made the result is null, not a handle with empty text, so callers must test for
  // it.
  EXPECT_EQ(files->GetNotationName(), nullptr);
}

TEST(EntityNameDialog, ShowsTheEntityAndTheErrorExactly) {
  auto dialog = MkMake<MkGetEntNameDlog>();
  dialog->Build();
  ASSERT_TRUE(dialog->GetDialog());
  MkHandle name("amp");
  MkHandle text("&#38;");
  dialog->SetEntName(&name);
  dialog->SetEntText(&text);
  dialog->SetEntType(2);
  // GetEntName hands over a handle that the caller must delete. It holds the text at the time of
  // the call, so it is fetched again after the dialog has run.
  std::unique_ptr<MkHandle> typed(dialog->GetEntName());
  EXPECT_EQ(*typed->GetText(), "amp");
  auto* error = vcast<vtextitem>(dialog->GetDialog()->FindItem(vnameIntern(MkGetEntNameDlog::kErrorItem)));
  auto* data = vcast<vtextitem>(dialog->GetDialog()->FindItem(vnameIntern(MkGetEntNameDlog::kTextItem)));
  ASSERT_TRUE(error && data);
  // The entity's text is shown as written, with the character reference not resolved to an
  // ampersand.
  EXPECT_EQ(data->GetText(), "&#38;");
  dialog->ShowNotUnique();
  EXPECT_EQ(error->GetText(), "The entity name exists is not unique./nTry Again");
  dialog->ClearError();
  EXPECT_EQ(error->GetText(), "");

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  // The answer is queued before RunModal, which returns only once the dialog is answered. It types
  // "amp2" over "amp" and presses Ok.
  script.ExpectDialog("GetEntNameDlog", "Ok", {{"GetEntName", "amp2"}});
  EXPECT_EQ(dialog->RunModal(), MkModalDialog::kAnswerOk);
  typed.reset(dialog->GetEntName());
  EXPECT_EQ(*typed->GetText(), "amp2");
  script.ExpectDialog("GetEntNameDlog", "Cancel");
  EXPECT_EQ(dialog->RunModal(), MkModalDialog::kAnswerOther);
  EXPECT_EQ(script.Verify(), "");
}

}  // namespace
