// The walker in the real main window: the arrows with the command key, in the chooser and in a
// text, move the edit position through the memo, and the editing window's context bar shows the
// path, the file and the indicator of where it stands.
#include <gtest/gtest.h>

#include <string>

#include "app/MkDocWindow.h"
#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/managers/MkNavigator.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/vmainview.h"
#include "kit/gui/vpane.h"
#include "kit/gui/vsimulate.h"
#include "kit/gui/vtextitem.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/MemoWindowSupport.h"
#include "views/MkChooserVCtrl.h"
#include "views/MkDSUVCtrl.h"
#include "views/MkEditCommands.h"
#include "views/MkContextVC.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkSpecialIndicatorX.h"
#include "views/MkSquirrel.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"
#include "views/MkUserTalker.h"

namespace {

// Drives the walker with simulated arrow keys and compares three views of its position: the
// walker's own current unit, the edit manager's current unit and the path in the context bar. A
// test opens the memo, drains the posted work and stores the edit manager in the shared pointer
// before it uses the helpers, which read everything through that pointer. Each arrow is sent to
// the item that has the caret at that moment, so a step begins where the one before it ended.
class ContextBarWindow : public MemoWithTextsWindow {
 protected:
  // The command key with the arrow, at the item that holds the caret: the chooser's talker or
  // the text's chunk.
  void Arrow(std::uint32_t arrow) {
    auto* pane = vcast<vpane>(edit->GetContainer());
    ASSERT_TRUE(pane);
    if (edit->GetFocusControl() == edit->GetChooser()) {
      ASSERT_TRUE(pane->FocusItem(edit->GetChooser()->GetTalker()));
    } else {
      auto* text = vcast<MkTextVCtrl>(edit->GetFocusControl());
      ASSERT_TRUE(text && text->GetChunk());
      // The focus is put on the item itself first, because the key is sent to the main window and
      // not to a particular view.
      ASSERT_TRUE(pane->FocusItem(text->GetChunk()));
    }
    vsimulate::Key(*app->GetMainWindow(), vkeystroke{arrow, vkey::kControl | vkey::kCommand, {}});
    DrainPosted();
  }
  std::string Path() const { return edit->GetContextBar()->GetText(); }
  // A missing unit, definition or name gives "?", so a lost position shows up as a failed
  // comparison and not as a crash.
  std::string Shown(MkDataDSU* unit) const {
    MkEddData* definition = unit ? unit->GetDefinition() : nullptr;
    MkHandle* name = definition ? definition->GetName() : nullptr;
    return name && name->GetText() ? *name->GetText() : "?";
  }

  MkEditMgrVCtrl* edit = nullptr;
};

TEST_F(ContextBarWindow, TheArrowsMoveTheWalkerAndTheContextPathFollows) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  DrainPosted();
  edit = document->GetEditManager();
  ASSERT_TRUE(edit && edit->GetContextBar() && edit->GetSquirrel());
  // Return's next element and the cycle ask the element-definition manager's navigator.
  EXPECT_NE(edit->GetNavigator(), nullptr);
  // The same object is required, not an equal one: the walker's questions must go to the navigator
  // of this document's own definitions.
  EXPECT_EQ(edit->GetNavigator(), document->GetEddMgr()->GetNavigator());
  MkContextVC* bar = edit->GetContextBar();
  // The bar shows in the window's own items.
  ASSERT_TRUE(edit->GetWindow());
  EXPECT_EQ(vcast<vtextitem>(edit->GetWindow()->FindItem(vnameIntern("contextPath")))->GetText(), "memo");
  EXPECT_EQ(bar->GetReferenceText(), "memo.vko");
  ASSERT_TRUE(bar->GetIconItem());
  EXPECT_EQ(bar->GetIconItem()->GetShownTag(), 322) << "memo's display state 4: its model expands";
  EXPECT_EQ(edit->GetFocusControl(), edit->GetChooser());

  // The steps form one walk and cannot be reordered. From memo, Down and Right both lead to "to";
  // from "to", Right goes on to body, and Up from body returns to memo. The last step has no text
  // before it, so the position and path stay as they were.
  const struct {
    const char* name;
    std::uint32_t arrow;
    const char* unit;
    const char* path;
  } steps[] = {
      {"the chooser's Down steps in", vkey::kDown, "to", "memo > to"},
      {"the text's Right: the next text", vkey::kRight, "body", "memo > body"},
      {"the text's Up steps out", vkey::kUp, "memo", "memo"},
      {"the chooser's Right: the first text inside", vkey::kRight, "to", "memo > to"},
      {"the text's Left at the first text fails", vkey::kLeft, "to", "memo > to"},
  };
  for (const auto& s : steps) {
    Arrow(s.arrow);
    // A failed assertion inside Arrow leaves only that helper, so the loop has to stop itself
    // before it checks a step that was never made.
    if (HasFatalFailure()) return;
    EXPECT_EQ(Shown(edit->GetSquirrel()->GetCurrent()), s.unit) << s.name;
    EXPECT_EQ(Shown(edit->GetCurrentUnit()), s.unit) << s.name << ": the edit manager followed the walker";
    EXPECT_EQ(Path(), s.path) << s.name;
  }
  // Five arrows, four of them moves: the one beep belongs to the final Left.
  EXPECT_EQ(script.Beeps(), 1) << "only the failed step beeps";
  EXPECT_EQ(bar->GetIconItem()->GetShownTag(), 325) << "to is #PCDATA";
  auto* text = vcast<MkTextVCtrl>(edit->GetFocusControl());
  ASSERT_TRUE(text) << "the text of to holds the caret";
  // The length counts the whole content, 12 characters with the space.
  EXPECT_EQ(edit->FocusTextLength(), static_cast<std::int32_t>(std::string("Ada Lovelace").size()));
  EXPECT_EQ(edit->FocusHasContent(), 1);
}

TEST_F(ContextBarWindow, AStyleChangeOfTheElementKindOfATextsElementConcernsTheText) {
  auto* document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
  ASSERT_TRUE(document);
  DrainPosted();
  edit = document->GetEditManager();
  ASSERT_TRUE(edit);
  // Moves the caret from the chooser into the first text; without this step the focused control
  // would not be a text.
  Arrow(vkey::kDown);
  auto* text = vcast<MkTextVCtrl>(edit->GetFocusControl());
  ASSERT_TRUE(text);
  auto* owner = vcast<MkDSUVCtrl>(text->GetParentControl());
  ASSERT_TRUE(owner);
  const std::int32_t kind = owner->ElementKindId();
  // The key depends on the command: the selected-style broadcast is matched by the kind of the
  // element around the text, and the match-element broadcast by that element's named id. Both are
  // taken from the owner, as the text has no element of its own.
  EXPECT_EQ(text->StyleChangeKey(MkEditCmd::kBroadcastSelectedStyle), kind) << "an element kind, not a style id";
  EXPECT_EQ(text->StyleChangeKey(MkEditCmd::kBroadcastMatchElement), owner->GetNamedElementId());
}

}  // namespace
