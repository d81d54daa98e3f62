// The dialog framework: non-modal dialogs from their layouts telling their
// target of activation, modal ones answering by the button pressed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/MkAboutDialog.h"
#include "app/MkApplWindow.h"
#include "app/MkDialog.h"
#include "app/MkDialogML.h"
#include "app/MkModalDialog.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkManager.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vconfirm.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "tests/foundation/base/MkResourceTreeSupport.h"
#include "views/base/MkCommands.h"

namespace {

// Checks how dialogs are built from named layouts, how they report activation to a target, and
// what a modal run answers. The fixture puts these layouts into a resource tree, a test dialog
// fetches one by name while it is set up, and a recording target keeps the commands it is sent.
// Modal runs get their button from the scripted interaction. The last test does without the
// fixture: it needs a main window, so it starts the application and uses a layout not defined
// here.
constexpr const char* kLayouts = R"({
  "Dialogs": {
    "testDlog": {"title": "Test", "layout": {"column": [
      {"kind": "text", "name": "tdText"}, {"kind": "button", "name": "tdGo", "title": "Go", "command": "frFind"}]}},
    "testModal": {"title": "Question", "layout": {"column": [
      {"kind": "text", "name": "tmValue"},
      {"row": [{"kind": "button", "name": "Ok", "title": "OK"}, {"kind": "button", "name": "Cancel", "title": "Cancel"}]}]}}
  }
})";

// Keeps the commands in order of arrival and passes none on to the base. The using-declaration
// keeps the base's other Machine overloads visible, which the override alone would hide.
class DialogsTarget : public MkManager {
 public:
  using MkManager::Machine;
  void Machine(std::int32_t command) override { got.push_back(command); }
  std::vector<std::int32_t> got;
};

class TestDialog : public MkDialogML {
 public:
  // Runs in the course of Setup, so a test must choose its layout before that call. After a failed
  // load the text pointer stays null.
  void Build(MkVControl*) override {
    loaded = BuildFromLayout(vnameIntern(layout));
    if (loaded) text = GetDialog()->FindItem(vnameIntern("tdText"));
  }
  const char* layout = "testDlog";
  bool loaded = false;
  vdialogItem* text = nullptr;
};

class TestModal : public MkModalDialog {
 public:
  // Show leads here. The dialog is handed over to the base before the modal run, so the local
  // owner is empty afterwards, and RunModal works on the dialog the base holds.
  void Body() override {
    MkOwner<vconfirm> dialog = MkMake<vconfirm>();
    dialog->LoadNamed("testModal");
    SetDialog(std::move(dialog));
    answer = RunModal();
  }
  std::int32_t answer = 0;
};

class Dialogs : public ::testing::Test {
 protected:
  // The tree and the scope are built before the body runs, so the layouts and the script are in
  // place before a test makes its first dialog.
  Dialogs() : tree(kLayouts), scope(script) { target.Init(); }
  ScopedResourceTree tree;
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope;
  DialogsTarget target;
};

TEST_F(Dialogs, ADialogFromItsLayoutTellsItsTargetWhenActivated) {
  TestDialog dialog;
  dialog.Init();
  dialog.Setup(nullptr, &target);
  ASSERT_TRUE(dialog.loaded);
  ASSERT_TRUE(dialog.text) << "items found by name";
  EXPECT_EQ(dialog.GetDialog()->GetOwner(), &dialog);
  EXPECT_EQ(dialog.GetDialog()->GetLeader(), nullptr) << "no owner: no leader";
  dialog.GetDialog()->Activate();
  EXPECT_EQ(target.got, std::vector<std::int32_t>{MkCmd::kDialogActivated});
  dialog.SetTarget(nullptr);
  dialog.GetDialog()->Activate();  // nobody to tell
  EXPECT_EQ(target.got.size(), 1u);
}

TEST_F(Dialogs, ShownTwiceItIsOneWindowBroughtToTheFront) {
  TestDialog dialog;
  dialog.Init();
  dialog.Setup(nullptr, &target);
  MkDialog* window = dialog.GetDialog();
  dialog.Show();
  vsimulate::Idle();
  dialog.Show();
  dialog.BringToFront();
  EXPECT_EQ(dialog.GetDialog(), window);
  EXPECT_TRUE(window->IsOpen());
  dialog.Close();
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(dialog.GetDialog(), window) << "closing keeps the objects";
}

// A handle that tells when it is deleted.
class WatchedTitle : public MkHandle {
 public:
  WatchedTitle(const char* text, bool* deleted) : MkHandle(text), m_deleted(deleted) {}
  ~WatchedTitle() override { *m_deleted = true; }

 private:
  bool* m_deleted;
};

TEST_F(Dialogs, SetTitleLeavesTheHandleToTheCaller) {
  TestDialog dialog;
  dialog.Init();
  dialog.Setup(nullptr, nullptr);
  // Declared before the title, and so destroyed after it: the title's destructor still writes to
  // this flag at the end of the test.
  bool deleted = false;
  auto title = std::make_unique<WatchedTitle>("Mine", &deleted);
  dialog.SetTitle(title.get());
  EXPECT_FALSE(deleted) << "the handle is the caller's: a document's title stays its own";
  EXPECT_EQ(dialog.GetDialog()->GetTitle(), "Mine");
  ASSERT_TRUE(title->GetText());
  EXPECT_EQ(*title->GetText(), "Mine");
}

TEST_F(Dialogs, AMissingLayoutLeavesAnEmptyWindow) {
  TestDialog dialog;
  dialog.layout = "noSuchDlog";
  dialog.Init();
  dialog.Setup(nullptr, &target);
  EXPECT_FALSE(dialog.loaded);
  ASSERT_TRUE(dialog.GetDialog());
  // A window without items must still survive being shown and closed; these two calls pass by
  // returning.
  dialog.Show();
  dialog.Close();
}

TEST_F(Dialogs, TheAboutDialogIgnoresActivation) {
  MkAboutDialog about;
  about.Init();
  about.Setup(nullptr, &target);
  ASSERT_TRUE(about.GetDialog());
  about.GetDialog()->Activate();
  // Activation is tried by both ways, through the window and by a direct notification, and neither
  // may reach the target.
  about.Notify(MkCmd::kDialogActivated);
  EXPECT_TRUE(target.got.empty());
}

TEST_F(Dialogs, AModalDialogAnswersOneOnlyForOk) {
  const struct {
    const char* button;
    std::int32_t answer;
  } cases[] = {{"Ok", 1}, {"Cancel", 2}, {"", 2}};
  for (const auto& c : cases) {
    script.ExpectDialog("testModal", c.button);
    TestModal modal;
    modal.Init();
    modal.Show();
    EXPECT_EQ(modal.answer, c.answer) << "button \"" << c.button << "\"";
  }
  // RunModal is called without Show, so Body never sets a dialog. The answer is then the same 2
  // that Cancel gives, and no scripted entry is used up.
  TestModal none;
  none.Init();
  EXPECT_EQ(none.RunModal(), 2) << "no dialog made";
  EXPECT_EQ(script.Verify(), "");
}

TEST(DialogsOfTheApplication, OpenMakesTheMainWindowTheLeader) {
  StartedApp app;
  TestDialog dialog;
  dialog.layout = "AboutDialogXML";
  dialog.Init();
  dialog.Setup(nullptr, nullptr);
  // Setup alone sets no leader, even with the application running; it is Open that does.
  EXPECT_EQ(dialog.GetDialog()->GetLeader(), nullptr);
  dialog.Open();
  EXPECT_EQ(dialog.GetDialog()->GetLeader(), app->GetMainWindow());
}

}  // namespace
