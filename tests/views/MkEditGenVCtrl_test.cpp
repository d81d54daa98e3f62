// The base of the item views that hold the caret: where each command goes (the edit manager as a
// unit command, the document controller, nowhere), the closing flag, the layout status it asks
// for, and the element chooser on it.
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/MkMachineData.h"
#include "kit/core/vcontainer.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkEditGenVCtrl.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/base/MkCommands.h"

namespace {

// Adds to the text with a space between entries: "" and "editor:1920" give "editor:1920", and a
// second entry would follow after a space. An empty text thus means that nothing was reached, and
// a command delivered twice shows as two entries.
std::string EditGenJoin(std::string so_far, const std::string& what) {
  return so_far.empty() ? what : so_far + " " + what;
}

// Notes what reaches it, as "editor:N" or "document:N".
class EditGenEditor : public MkEditMgrVCtrl {
 public:
  using MkEditMgrVCtrl::Machine;
  void Machine(std::int32_t command) override { (*log) = EditGenJoin(*log, "editor:" + std::to_string(command)); }
  // Noted apart from "editor:N", so the chooser test can tell a command offered to the kit from
  // one run as a unit command.
  std::int32_t OfferKitCommand(std::int32_t command) override {
    (*log) = EditGenJoin(*log, "offer:" + std::to_string(command));
    return 0;
  }
  // Null until the fixture sets it. A command that arrives earlier would write through the null
  // pointer.
  std::string* log = nullptr;
};

class EditGenDocument : public MkManager {
 public:
  // Initialised on construction, as the fixture hands the document to the control without a
  // further step.
  EditGenDocument() { Init(); }
  using MkManager::Machine;
  void Machine(std::int32_t command) override { (*log) = EditGenJoin(*log, "document:" + std::to_string(command)); }
  std::string* log = nullptr;
};

// The members go in reverse order: the control first, then the editor and the document it refers
// to, and last the log both of these write to.
class EditGenVCtrlTest : public ::testing::Test {
 protected:
  EditGenVCtrlTest() {
    editor = MkMake<EditGenEditor>();
    editor->log = &log;
    document.log = &log;
    control = MkMake<MkEditGenVCtrl>(&document, 0, nullptr, nullptr, nullptr, nullptr, 0);
    control->SetEditManager(editor.get());
  }
  std::string log;
  EditGenDocument document;
  MkOwner<EditGenEditor> editor;
  MkOwner<MkEditGenVCtrl> control;
};

TEST_F(EditGenVCtrlTest, EachCommandGoesToTheEditManagerTheDocumentOrNowhere) {
  // The first five commands reach the edit manager under their own number. 1841, 1851 and 1853
  // arrive one higher, for example 1841 as 1842.
  const struct {
    std::int32_t command;
    const char* reaches;
  } cases[] = {
      {MkCmd::kTextUndo, "editor:1923"},
      {MkCmd::kTextCut, "editor:1920"},
      {MkCmd::kTextCopy, "editor:1922"},
      {MkCmd::kTextPaste, "editor:1921"},
      {MkCmd::kTextClear, "editor:1918"},
      {1841, "editor:1842"},
      {1851, "editor:1852"},
      {1853, "editor:1854"},
      // Select All and what the edit manager sends down its views.
      {MkCmd::kTextSelectAll, ""},
      {MkCmd::kLayoutChanged, ""},
      {MkEditCmd::kStylesChanged, ""},
      {MkEditCmd::kMarkText, ""},
      {MkEditCmd::kBeforeInsert, ""},
      {MkEditCmd::kPrintBegin, ""},
      {MkEditCmd::kPrintEnd, ""},
      {MkEditCmd::kViews3111, ""},
      {MkEditCmd::kResetToRoot, ""},
      // Nobody here handles these.
      {3009, "document:3009"},
      {MkCmd::kCommitTyping, "document:1947"},
  };
  for (const auto& c : cases) {
    log.clear();
    control->Machine(c.command);
    EXPECT_EQ(log, c.reaches) << c.command;
    log.clear();
    // The same command goes through the overload that takes data. Both forms must lead to the same
    // place, so a case added to one of them needs its match in the other.
    control->Machine(c.command, MkMake<MkMachineData>(std::int32_t{7}, nullptr));
    EXPECT_EQ(log, c.reaches) << c.command << " with data";
  }
  log.clear();
  EXPECT_FALSE(control->IsClosing());
  // Closing sets a flag and is passed on to nobody, which is why it stands outside the table.
  control->Machine(MkCmd::kCloseAll);
  EXPECT_TRUE(control->IsClosing());
  EXPECT_EQ(log, "");
}

TEST_F(EditGenVCtrlTest, AnItemViewAnswersNoneForThePositionQueries) {
  EXPECT_FALSE(control->HasText());
  // An item view has no text, so length, caret and selection answer -1, which cannot be mistaken
  // for position 0.
  EXPECT_EQ(control->TextLength(), -1);
  EXPECT_EQ(control->CaretPosition(0), -1);
  EXPECT_EQ(control->Selection(), (std::pair<std::int32_t, std::int32_t>{-1, -1}));
  EXPECT_EQ(control->InsertCharacter('a'), 0);
  EXPECT_EQ(control->SegmentIndex(), 1);
  EXPECT_EQ(control->FindPageBreak(1, 0, 0), 0);
  EXPECT_EQ(control->AnsweringControl(), control.get());
  auto owning = MkMake<MkEditGenVCtrl>(&document, 0, nullptr, nullptr, nullptr, nullptr, 0);
  // Once it has an owning control, that one answers in its place. Before that, the control answers
  // for itself.
  control->SetOwningControl(1, owning.get());
  EXPECT_EQ(control->AnsweringControl(), owning.get());
  EXPECT_EQ(control->IsOwned(), 1);
  // The owning control is a local and goes before the fixture's control, so the link is undone
  // while both exist.
  control->SetOwningControl(0, nullptr);
}

TEST_F(EditGenVCtrlTest, TheLayoutStatusIsItsOwnTheOwningControlsOrTheEditManagers) {
  // Neither the control nor an owner has a status yet, so the edit manager's is the answer.
  editor->SetStatus(MkEditMgrVCtrl::kStatusPrinting);
  EXPECT_EQ(control->LayoutStatus(), MkEditMgrVCtrl::kStatusPrinting);
  auto owning = MkMake<MkEditGenVCtrl>(&document, 0, nullptr, nullptr, nullptr, nullptr, 0);
  // The edit manager still says printing, so the answer outline shows that the owning control
  // comes before it.
  owning->SetStatus(MkEditMgrVCtrl::kStatusOutline);
  control->SetOwningControl(1, owning.get());
  EXPECT_EQ(control->LayoutStatus(), MkEditMgrVCtrl::kStatusOutline);
  // With the owner gone, 4711 can come only from the control itself.
  control->SetOwningControl(0, nullptr);
  control->SetStatus(4711);
  EXPECT_EQ(control->LayoutStatus(), 4711) << "a control that is not live answers its own";
  // With no status of its own, no owner and no edit manager, the answer falls back to normal.
  auto alone = MkMake<MkEditGenVCtrl>(&document, 0, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(alone->LayoutStatus(), MkEditMgrVCtrl::kStatusNormal);
}

TEST_F(EditGenVCtrlTest, TheChooserCutsCopiesAndClearsTheCurrentUnitAndOffersUndoAndPaste) {
  auto chooser = MkMake<MkChooserVCtrl>(&document, 0, nullptr, nullptr, nullptr);
  chooser->SetEditManager(editor.get());
  // Undo and paste are offered, and paste goes out as 1930, not as the text paste 1921. Cut, copy
  // and clear run as unit commands on the edit manager.
  const struct {
    std::int32_t command;
    const char* reaches;
  } cases[] = {
      {MkCmd::kTextUndo, "offer:1923"},
      {MkCmd::kTextPaste, "offer:1930"},
      {MkCmd::kTextCut, "editor:1920"},
      {MkCmd::kTextCopy, "editor:1922"},
      {MkCmd::kTextClear, "editor:1918"},
      {MkCmd::kTextSelectAll, ""},
  };
  for (const auto& c : cases) {
    log.clear();
    chooser->Machine(c.command, MkMake<MkMachineData>(std::int32_t{0}, nullptr));
    EXPECT_EQ(log, c.reaches) << c.command;
  }
  log.clear();
  // A command the chooser does not know takes the same way to the document as in the plain item
  // view.
  chooser->Machine(3009);
  EXPECT_EQ(log, "document:3009");
}

}  // namespace
