// Document windows in the main window's area and the Windows menu that
// follows them as they open, close and change their titles; the editing
// window's close box asks its owner before anything happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MkApplWindow.h"
#include "app/MkCloseQuestion.h"
#include "app/MkDocWindow.h"
#include "app/MkSSMenu.h"
#include "app/MkSSMenuServer.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkVControl.h"
#include "kit/gui/vmainview.h"
#include "kit/gui/vmenu.h"
#include "kit/gui/vmenuItem.h"
#include "kit/gui/vsimulate.h"
#include "tests/app/AppTestSupport.h"
#include "views/base/MkCommands.h"

namespace {

// A document controller stand-in: answers the close question as told and
// records the commands its windows send it.
class Owner : public MkVControl, public MkCloseQuestion {
 public:
  Owner() { Init(); }
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { commands.push_back(command); }
  bool ConfirmClose(MkWindow*) override {
    ++questions;
    return agrees;
  }
  std::vector<std::int32_t> commands;
  int questions = 0;
  bool agrees = true;
};

// The Windows menu as "title=command" items.
std::vector<std::string> WindowsMenu() {
  std::vector<std::string> items;
  vmenu* menu = MkSSMenuServer::Instance()->GetWindowsMenu()->GetMenu();
  for (int i = 0; i < menu->GetItemCount(); ++i) {
    vmenuItem* item = menu->GetItemAt(i);
    items.push_back(item->GetTitle() + "=" + (item->GetTag() ? item->GetTag() : ""));
  }
  return items;
}

using V = std::vector<std::string>;

class DocWindows : public ::testing::Test {
 protected:
  // A window of the kind, titled, opened by its owner as the managers do.
  MkDocWindow* Make(std::int32_t kind, const std::string& title) {
    auto* window = new MkDocWindow();
    window->Init();
    EXPECT_TRUE(window->Open(kind, &owner)) << kind;
    window->SetTitle(title);
    window->Open();
    made.push_back(window);
    return window;
  }
  void TearDown() override {
    for (MkDocWindow* window : made) delete window;
  }
  StartedApp app;
  Owner owner;
  std::vector<MkDocWindow*> made;
};

TEST_F(DocWindows, EachKindLoadsItsLayoutInsideTheMainWindowsArea) {
  const struct {
    std::int32_t kind;
    const char* item;  // one item its layout must hold
  } kinds[] = {{MkDocWindow::kDefinitions, "guiPath"},
               {MkDocWindow::kEditing, "editScroll"},
               {MkDocWindow::kAttributes, "attScroll"}};
  vmainview* area = app->GetMainWindow()->GetMainView();
  ASSERT_TRUE(area);
  for (const auto& k : kinds) {
    MkDocWindow* window = Make(k.kind, "w");
    EXPECT_EQ(window->GetKind(), k.kind);
    EXPECT_EQ(window->GetMainView(), area) << k.kind;
    EXPECT_EQ(window->GetLeader(), app->GetMainWindow()) << k.kind;
    EXPECT_TRUE(window->IsOpen()) << k.kind;
    EXPECT_TRUE(window->FindItem(vnameIntern(k.item))) << k.item;
  }
  // The editing window's context bar items are there too.
  for (const char* name : {"contextPath", "refContext", "contextIcon"})
    EXPECT_TRUE(made[1]->FindItem(vnameIntern(name))) << name;

  MkDocWindow other;
  other.Init();
  EXPECT_FALSE(other.Open(303, &owner)) << "only the three kinds open";
}

TEST_F(DocWindows, TheWindowsMenuFollowsWindowsAsTheyOpenAndClose) {
  MkDocWindow* first = Make(MkDocWindow::kEditing, "a.xml");
  MkDocWindow* dtd = Make(MkDocWindow::kDefinitions, "a.xml: DTD");
  MkDocWindow* second = Make(MkDocWindow::kEditing, "b.xml");
  EXPECT_EQ(WindowsMenu(), (V{"a.xml=14000", "a.xml: DTD=14001", "b.xml=14002"}));

  // The editing window's close box: the owner is asked, agrees, gets 1800
  // at once and 3115 once the loop runs; the window stays shown meanwhile.
  vsimulate::CloseBox(*first);
  EXPECT_EQ(owner.questions, 1);
  EXPECT_EQ(owner.commands, (std::vector<std::int32_t>{MkCmd::kCloseAll}));
  EXPECT_TRUE(first->IsOpen()) << "it stays until the document goes";
  DrainPosted();
  EXPECT_EQ(owner.commands, (std::vector<std::int32_t>{MkCmd::kCloseAll, MkCmd::kCloseDoc}));
  EXPECT_EQ(WindowsMenu(), (V{"a.xml: DTD=14000", "b.xml=14001"})) << "numbered afresh";

  // The element-definition window leaves the menu and hides; no question.
  vsimulate::CloseBox(*dtd);
  EXPECT_FALSE(dtd->IsOpen());
  EXPECT_EQ(owner.questions, 1);
  EXPECT_EQ(WindowsMenu(), (V{"b.xml=14000"}));

  // Shown again from the menu (its kit open lists it again); a stale
  // number does nothing.
  app->Machine(14000);
  EXPECT_TRUE(second->IsOpen());
  dtd->Open();
  EXPECT_EQ(WindowsMenu(), (V{"b.xml=14000", "a.xml: DTD=14001"}));
  app->Machine(14005);

  // A window that goes leaves the menu with it.
  made.erase(std::find(made.begin(), made.end(), second));
  delete second;
  EXPECT_EQ(WindowsMenu(), (V{"a.xml: DTD=14000"}));
}

TEST_F(DocWindows, ANoToTheCloseQuestionLeavesWindowAndDocumentUntouched) {
  MkDocWindow* window = Make(MkDocWindow::kEditing, "a.xml");
  owner.agrees = false;
  vsimulate::CloseBox(*window);
  DrainPosted();
  EXPECT_EQ(owner.questions, 1);
  EXPECT_TRUE(owner.commands.empty()) << "neither 1800 nor 3115";
  EXPECT_TRUE(window->IsOpen());
  EXPECT_EQ(WindowsMenu(), (V{"a.xml=14000"}));
}

TEST_F(DocWindows, TheAttributeWindowOnlyHidesWhenClosed) {
  Make(MkDocWindow::kEditing, "a.xml");
  MkDocWindow* attributes = Make(MkDocWindow::kAttributes, "a.xml: Attributes");
  EXPECT_EQ(WindowsMenu(), (V{"a.xml=14000"})) << "never listed";
  vsimulate::CloseBox(*attributes);
  DrainPosted();
  EXPECT_FALSE(attributes->IsOpen());
  EXPECT_EQ(owner.questions, 0);
  EXPECT_TRUE(owner.commands.empty()) << "the document is not touched";
  EXPECT_EQ(WindowsMenu(), (V{"a.xml=14000"}));
  attributes->Open();
  EXPECT_TRUE(attributes->IsOpen());
  EXPECT_EQ(attributes->GetMainView(), app->GetMainWindow()->GetMainView());
}

TEST_F(DocWindows, AnEqualTitleIsListedOnceAndARenameFollows) {
  MkDocWindow* first = Make(MkDocWindow::kEditing, "same.xml");
  MkDocWindow* twin = Make(MkDocWindow::kEditing, "same.xml");
  EXPECT_EQ(WindowsMenu(), (V{"same.xml=14000"}));
  app->RemoveWindow(twin);
  EXPECT_EQ(WindowsMenu(), (V{"same.xml=14000"})) << "removing the unlisted twin removes nothing";
  EXPECT_EQ(app->GetWindowsList()->ObjectAt(1), first);

  first->SetTitle("renamed.xml");
  app->RenameWindow(first);
  EXPECT_EQ(WindowsMenu(), (V{"renamed.xml=14000"}));
  app->RenameWindow(twin);  // not listed: nothing
  EXPECT_EQ(WindowsMenu(), (V{"renamed.xml=14000"}));
}

TEST_F(DocWindows, AnEditingWindowWithoutOwnerJustHides) {
  auto* window = new MkDocWindow();
  window->Init();
  ASSERT_TRUE(window->Open(MkDocWindow::kEditing, nullptr));
  window->SetTitle("lone.xml");
  window->Open();
  made.push_back(window);
  vsimulate::CloseBox(*window);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_TRUE(WindowsMenu().empty());
}

}  // namespace
