// The find-and-replace dialog and the export manager that keeps it: each button's search command
// for the scope and the files chosen, posted to the target (never called), a beep without a
// target, nothing for a target that went; one dialog made, then retargeted and raised; its texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/MkDFindReplace.h"
#include "app/MkDialog.h"
#include "app/MkExportMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkManager.h"
#include "kit/core/vevent.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/gui/vradioGroup.h"
#include "kit/gui/vtextitem.h"
#include "tests/app/AppTestSupport.h"
#include "views/MkEditCommands.h"
#include "views/base/MkCommands.h"

namespace {

// A target that notes the commands that reach it.
class SearchTarget : public MkManager {
 public:
  SearchTarget() { Init(); }
  using MkManager::Machine;
  // Commands are kept in arrival order and not passed on to the base class, so a test can compare
  // the whole list and notice a repeated delivery as well as a wrong one.
  void Machine(std::int32_t command) override { heard.push_back(command); }
  std::vector<std::int32_t> heard;
};

// Members are destroyed in reverse order: the target goes first, then the application, and the
// script scope outlasts both. Keep that order when adding members, since beeps are counted through
// the script.
class FindReplaceDialog : public ::testing::Test {
 protected:
  MkExportMgr* Exports() { return MkExportMgr::Instance(); }
  // Null until a first opening has made the dialog, so the helpers below are usable only after
  // that.
  MkDFindReplace* Dialog() { return Exports()->GetFindDialog(); }
  // A button of the dialog pushed.
  void Push(const char* button) {
    // A failed ASSERT leaves only this helper, not the calling test. The command is issued by the
    // button's interned name, without a simulated click.
    ASSERT_TRUE(Dialog() && Dialog()->GetDialog());
    Dialog()->GetDialog()->IssueCommand(vnameIntern(button));
  }
  void Choose(const char* group, const char* entry) {
    // The cast result is checked before use, so an item that is not a radio group fails with the
    // group's name instead of being dereferenced.
    auto* radios = vcast<vradioGroup>(Dialog()->GetDialog()->FindItem(vnameIntern(group)));
    ASSERT_TRUE(radios) << group;
    radios->Select(radios->FindEntry(vnameIntern(entry)));
  }
  void Type(const char* field, const char* text) {
    auto* item = vcast<vtextitem>(Dialog()->GetDialog()->FindItem(vnameIntern(field)));
    ASSERT_TRUE(item) << field;
    item->SetText(text);
  }
  // Takes ownership of the handle and frees it on return. "(none)" stands for a null handle or
  // null text, which keeps both apart from a field that is merely empty.
  static std::string Text(MkHandle* handle) {
    std::unique_ptr<MkHandle> owned(handle);
    return owned && owned->GetText() ? *owned->GetText() : "(none)";
  }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  StartedApp app;
  SearchTarget target;
};

TEST_F(FindReplaceDialog, EachButtonPostsTheSearchCommandOfTheChoices) {
  using namespace MkEditCmd;
  struct Case {
    const char* scope;
    const char* files;
    const char* button;
    std::int32_t posted;
  };
  const char* whole = MkDFindReplace::kWholeDocument;
  const char* element = MkDFindReplace::kCurrentElement;
  const char* all = MkDFindReplace::kAllFiles;
  const char* own = MkDFindReplace::kOwnFileOnly;
  // Three buttons run through all four pairs of scope and files, giving twelve rows. frReplace and
  // frFindByID get two opposite pairs each, to show that the choices do not alter their command.
  const Case cases[] = {
      {whole, all, "frFind", kFindDocumentIncluded},
      {whole, own, "frFind", kFindDocument},
      {element, all, "frFind", kFindElementIncluded},
      {element, own, "frFind", kFindElement},
      {whole, all, "frReplaceAll", kReplaceAllDocumentIncluded},
      {whole, own, "frReplaceAll", kReplaceAllDocument},
      {element, all, "frReplaceAll", kReplaceAllElementIncluded},
      {element, own, "frReplaceAll", kReplaceAllElement},
      {whole, all, "frReplaceFind", kReplaceFindDocumentIncluded},
      {whole, own, "frReplaceFind", kReplaceFindDocument},
      {element, all, "frReplaceFind", kReplaceFindElementIncluded},
      {element, own, "frReplaceFind", kReplaceFindElement},
      {element, all, "frReplace", kFrReplace},
      {whole, own, "frReplace", kFrReplace},
      {element, all, "frFindByID", kFrFindByID},
      {whole, own, "frFindByID", kFrFindByID},
  };
  Exports()->OpenFindDialog(&target, MkExportMgr::kFindMode);
  for (const Case& c : cases) {
    // Both groups are set on every pass because the one dialog serves all rows and would otherwise
    // keep the previous row's choices.
    Choose(MkDFindReplace::kScopeGroup, c.scope);
    Choose(MkDFindReplace::kFilesGroup, c.files);
    target.heard.clear();
    Push(c.button);
    EXPECT_TRUE(target.heard.empty()) << c.button << ": posted, not called";
    DrainPosted();
    // Comparing with a one-element list also proves that a push posts exactly once. For example,
    // element, own and "frReplaceAll" must yield just kReplaceAllElement.
    EXPECT_EQ(target.heard, std::vector<std::int32_t>{c.posted})
        << c.button << " " << c.scope << " " << c.files;
  }
  EXPECT_EQ(script.Beeps(), 0);
}

TEST_F(FindReplaceDialog, AFreshDialogFindsInTheWholeDocumentWithoutOtherFiles) {
  Exports()->OpenFindDialog(&target, MkExportMgr::kFindMode);
  // No choice has been made yet, so this pins the defaults: whole document, own file only.
  EXPECT_EQ(Dialog()->FindCommand(), MkEditCmd::kFindDocument);
  EXPECT_EQ(Dialog()->GetMode(), MkExportMgr::kFindMode);
  EXPECT_TRUE(Dialog()->GetDialog()->IsOpen());
  EXPECT_EQ(Dialog()->GetDialog()->GetLeader(), app->GetMainWindow()) << "the main window leads it";
  // Activation changes nothing: the command target stays the document's.
  Dialog()->Notify(MkCmd::kDialogActivated);
  // Draining first means that a command merely posted by the activation would be caught too.
  DrainPosted();
  EXPECT_TRUE(target.heard.empty());
}

TEST_F(FindReplaceDialog, WithoutATargetOrWithOneGoneAButtonBeepsAndPostsNothing) {
  Exports()->Machine(MkCmd::kFind);
  ASSERT_TRUE(Dialog());
  EXPECT_EQ(Dialog()->GetTarget(), nullptr) << "the application opens it without a target";
  Push("frFind");
  EXPECT_EQ(script.Beeps(), 1);

  {
    // Destroyed at the end of this block without ForgetFindTarget being called, so the dialog has
    // to notice the loss by itself.
    SearchTarget gone;
    Exports()->SetFindTarget(&gone);
    EXPECT_EQ(Dialog()->GetLiveTarget(), &gone);
  }
  Push("frFind");
  // The count is cumulative: one beep from the push without a target, one from this push.
  EXPECT_EQ(script.Beeps(), 2) << "a target that went is none";
}

TEST_F(FindReplaceDialog, APostToATargetThatGoesBeforeItArrivesIsDropped) {
  // Allocated on the heap so that it can be deleted between the post and its delivery.
  auto* going = new SearchTarget();
  Exports()->OpenFindDialog(going, MkExportMgr::kFindMode);
  Push("frFind");
  delete going;
  DrainPosted();  // nothing is delivered to the freed target
  EXPECT_EQ(Dialog()->GetLiveTarget(), nullptr);
  // The target was still alive when the button was pushed, so the dropped command causes no beep.
  EXPECT_EQ(script.Beeps(), 0);
}

TEST_F(FindReplaceDialog, OneDialogIsMadeThenRetargetedAndRaised) {
  Exports()->Machine(MkCmd::kFrFind);  // before any dialog: ignored
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(Exports()->GetFindText(), nullptr);
  EXPECT_EQ(Exports()->GetReplaceText(), nullptr);
  Exports()->SetFindTarget(&target);  // no dialog: nothing
  EXPECT_EQ(Dialog(), nullptr);

  Exports()->Machine(MkCmd::kFind);
  // Kept to compare identity after the dialog is cancelled and opened again.
  MkDFindReplace* first = Dialog();
  ASSERT_TRUE(first);
  Exports()->Machine(MkCmd::kFrCancel);
  EXPECT_FALSE(first->GetDialog()->IsOpen()) << "hidden, kept";
  Exports()->OpenFindDialog(&target, MkExportMgr::kFindMode);
  EXPECT_EQ(Dialog(), first) << "no second dialog";
  EXPECT_TRUE(first->GetDialog()->IsOpen());
  EXPECT_EQ(first->GetTarget(), &target);

  SearchTarget other;
  // Forgetting takes effect only when the argument is the current target, so one that goes away
  // cannot clear another's.
  Exports()->ForgetFindTarget(&other);
  EXPECT_EQ(first->GetTarget(), &target) << "another target is not forgotten";
  Exports()->ForgetFindTarget(&target);
  EXPECT_EQ(first->GetTarget(), nullptr);
}

TEST_F(FindReplaceDialog, TheTextsAreNewHandlesOfTheFields) {
  Exports()->OpenFindDialog(&target, MkExportMgr::kFindMode);
  // An untouched field gives a handle with empty text, not null; null is the answer only while
  // there is no dialog, as the test above shows.
  EXPECT_EQ(Text(Exports()->GetFindText()), "");
  Type(MkDFindReplace::kFindItem, "Lovelace");
  Type(MkDFindReplace::kReplaceItem, "Byron");
  EXPECT_EQ(Text(Exports()->GetFindText()), "Lovelace");
  EXPECT_EQ(Text(Exports()->GetReplaceText()), "Byron");
}

TEST_F(FindReplaceDialog, TheApplicationHandsTheDialogsCommandsToTheExportManager) {
  Exports()->OpenFindDialog(&target, MkExportMgr::kFindMode);
  // Sent to the application instead of the export manager. With the default choices it must come
  // out as kReplaceAllDocument, the same command the button posts for whole document and own file.
  app->Machine(MkCmd::kFrReplaceAll);
  DrainPosted();
  EXPECT_EQ(target.heard, std::vector<std::int32_t>{MkEditCmd::kReplaceAllDocument});
  app->Machine(MkCmd::kFrCancel);
  EXPECT_FALSE(Dialog()->GetDialog()->IsOpen());
  EXPECT_EQ(script.Beeps(), 0);
}

}  // namespace
