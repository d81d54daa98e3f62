// The reference views: where each command of a reference's view goes (the Edit menu's become the
// reference commands, a removal tells the owning text and the reference's other views first),
// the shorthand reference's toggle between its name and its text, and the expand and collapse
// states of a file reference's view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/files/MkFileRef.h"
#include "kit/core/vevent.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkFileRefVCtl.h"
#include "views/MkSHRefVCtl.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkCommands.h"

namespace {

// Entries are joined by single spaces in the order they arrive, so one string comparison checks
// both who was told and in what order.
std::string RefViewsJoin(const std::string& so_far, const std::string& what) {
  return so_far.empty() ? what : so_far + " " + what;
}

// Notes what reaches it as "editor:N".
class RefViewsEditor : public MkEditMgrVCtrl {
 public:
  using MkEditMgrVCtrl::Machine;
  void Machine(std::int32_t command) override { *log = RefViewsJoin(*log, "editor:" + std::to_string(command)); }
  // Taking the focus is a direct call and not a command, so it is logged as a word of its own
  // without a number.
  std::int32_t SetFocusControl(MkVControl*) override {
    *log = RefViewsJoin(*log, "focus");
    return 0;
  }
  std::string* log = nullptr;
};

// An owning control (a compound text) or another view of the reference: "name:N[+data]".
class RefViewsListener : public MkVControl {
 public:
  RefViewsListener(std::string name, std::string* log) : m_name(std::move(name)), m_log(log) { Init(); }
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { *m_log = RefViewsJoin(*m_log, m_name + ":" + std::to_string(command)); }
  // Commands that carry data arrive here. The log shows only that an object came along, not which
  // one.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    *m_log = RefViewsJoin(*m_log, m_name + ":" + std::to_string(command) + (data && data->GetObject() ? "+ref" : ""));
  }

 private:
  std::string m_name;
  std::string* m_log;
};

// The reference and its view are bare pointers that the destructor ends through DeleteSelf. The
// editor and the log are members, so they are still there while the views go and while the last
// posted events are delivered.
class RefViewsTest : public ::testing::Test {
 protected:
  RefViewsTest() {
    // The queue is shared by all tests; events left by an earlier one would otherwise be delivered
    // in the middle of this one.
    veventQueue::Main().Drain();
    editor = MkMake<RefViewsEditor>();
    editor->log = &log;
    reference = new MkSHRef(&name, 101, nullptr, 0);
    view = new MkSHRefVCtl(0, 0, reference, nullptr, nullptr, editor.get());
    view->SetEditManager(editor.get());
  }
  ~RefViewsTest() override {
    reference->DeleteSelf();  // and its views
    veventQueue::Main().Drain();
  }
  std::string log;
  MkHandle name{"amp"};
  MkOwner<RefViewsEditor> editor;
  MkSHRef* reference = nullptr;
  MkSHRefVCtl* view = nullptr;
};

TEST_F(RefViewsTest, EachCommandOfAReferenceViewGoesWhereItActs) {
  RefViewsListener owning("owning", &log);
  RefViewsListener other("other", &log);
  reference->AddClient(MkViewKind::kText, &other);
  view->SetOwningControl(1, &owning);
  // The Edit menu's cut and clear go straight to the editor as 1925 and 1912. The reference's own
  // cut and delete end in the same two commands, but first send 1809 to the owning text and then
  // to the other view, so both hear of the removal before it happens. An empty string means that
  // nobody is told.
  const struct {
    std::int32_t command;
    const char* reaches;
  } cases[] = {
      {MkCmd::kTextCut, "editor:1925"},
      {MkCmd::kTextCopy, "editor:1927"},
      {MkCmd::kTextPaste, "editor:1926"},
      {MkCmd::kTextClear, "editor:1912"},
      {MkCmd::kTextUndo, "editor:1923"},
      {MkEditCmd::kBeforeInsert, "owning:1809"},
      {MkEditCmd::kDeleteReference, "owning:1809 other:1809 editor:1912"},
      {MkEditCmd::kCutReference, "owning:1809 other:1809 editor:1925"},
      {MkEditCmd::kFocusTarget1913, "focus"},
      {MkEditCmd::kCreateNext, "editor:1903"},
      {MkEditCmd::kNewElementBefore, "editor:1917"},
      {MkEditCmd::kCopyReference, "editor:1927"},
      {MkViewCmd::kNextSame, "editor:1952"},
      {MkViewCmd::kStepIn, "editor:1955"},
      {MkCmd::kCommitTyping, ""},
      // The shorthand's own: to the compound text it lives in.
      {MkCmd::kDialogActivated, "owning:1102"},
      {MkEditCmd::kTakeFocus, "owning:1901"},
  };
  for (const auto& c : cases) {
    // Notes are appended, so the log must be emptied before each command.
    log.clear();
    view->Machine(c.command);
    EXPECT_EQ(log, c.reaches) << c.command;
  }
  // Both listeners are locals and end before the fixture deletes the reference and its view, so
  // they are detached here.
  view->SetOwningControl(0, nullptr);
  reference->RemoveClient(&other);
  log.clear();
  view->Machine(MkCmd::kDialogActivated);
  EXPECT_EQ(log, "") << "not owned: nobody takes it";
}

TEST_F(RefViewsTest, AShorthandToggleTellsItsTextWhichFormToShowAndRefreshes) {
  RefViewsListener owning("owning", &log);
  view->SetOwningControl(1, &owning);
  EXPECT_FALSE(view->IsExpanded()) << "it starts collapsed: the name shows";
  // The same command goes both ways: the view's present state decides whether the text is sent
  // 1942 to expand or 1943 to collapse, and the state flips with it.
  view->Machine(MkViewCmd::kReferenceDoubleClicked);
  EXPECT_EQ(log, "owning:1942+ref") << "the entity's text";
  EXPECT_TRUE(view->IsExpanded());
  log.clear();
  view->Machine(MkViewCmd::kReferenceDoubleClicked);
  EXPECT_EQ(log, "owning:1943+ref") << "the name again";
  EXPECT_FALSE(view->IsExpanded());
  log.clear();
  // The refreshes are posted, not sent: the log held only the owning text's notes until the queue
  // was drained. Two toggles leave two refreshes, which are not merged.
  veventQueue::Main().Drain();
  EXPECT_EQ(log, "editor:1906 editor:1906") << "each toggle posted a refresh";
  view->SetOwningControl(0, nullptr);
}

TEST_F(RefViewsTest, AFileReferenceViewExpandsAndCollapsesItsSubTree) {
  MkHandle chapter("chapter");
  auto* file = new MkFileRef(&chapter, 101, nullptr, 0);
  MkVControl* made = file->CreateRefView(0, 0, nullptr, nullptr, editor.get());
  auto* fileView = vcast<MkFileRefVCtl>(made);
  ASSERT_NE(fileView, nullptr);
  EXPECT_EQ(fileView->GetPendingCommand(), MkFileRefVCtl::kNoCommand);
  EXPECT_EQ(fileView->GetFileView(), nullptr);
  // The sub-control stands in the expandable part of the view. It is linked in both directions,
  // from the view's list and by its own parent pointer.
  auto* sub = new MkVControl(static_cast<MkSharedData*>(nullptr), 0);
  fileView->AppendSubControl(sub);
  sub->SetParentControl(fileView);
  // Expanding is asked for through the state call, but the sub-control receives 10, the plain
  // shown state, and not the expand value.
  fileView->SetStateTree(MkRefVCtl::kStateExpand);
  EXPECT_TRUE(fileView->IsExpanded());
  EXPECT_EQ(sub->GetState(), 10) << "shown inside the expanded reference";
  fileView->SetStateTree(5);
  EXPECT_FALSE(fileView->IsExpanded());
  EXPECT_EQ(sub->GetState(), 5);
  // Showing a collapsed reference again must not reveal what is folded away inside it, so the
  // sub-control keeps its 5.
  fileView->SetStateTree(10);
  EXPECT_EQ(fileView->GetState(), 10);
  EXPECT_EQ(sub->GetState(), 5) << "10 is the control's alone";
  log.clear();
  fileView->Machine(MkCmd::kTextClear);
  EXPECT_EQ(log, "editor:1912");
  // The view goes before the reference that made it. The sub-control must not be deleted
  // separately.
  fileView->DeleteSelf();  // with the sub-control it holds
  delete file;
}

}  // namespace
