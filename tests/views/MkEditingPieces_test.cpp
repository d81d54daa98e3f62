// The blank space under an editable item and the file-break view: when each shows, its size,
// and the commands the file break's clicks and keys send.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/base/MkVControl.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vevent.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vscriptedInteraction.h"
#include "views/MkBlankSpace.h"
#include "views/MkClumpHost.h"
#include "views/MkClumpTags.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkFileBreakView.h"
#include "views/MkSpecialIndicatorX.h"

namespace {

// An edit manager that only says whether it shows tags and which control has the focus.
class PiecesEditMgr : public MkEditMgrVCtrl {
 public:
  // Init and Destroy are tied to the object's lifetime, so a test can simply declare the editor as
  // a local.
  PiecesEditMgr() { Init(); }
  ~PiecesEditMgr() override { Destroy(); }
  // A null control has to be refused first: focus is null by default, and two nulls would
  // otherwise compare as equal.
  bool IsFocusControl(MkVControl* control) const override { return control && control == focus; }
  MkVControl* focus = nullptr;
};

class PiecesHost : public MkVControl, public MkClumpHost {
 public:
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { heard.push_back(command); }
  std::int32_t OfferedWidth() const override { return width; }
  bool HasText() const override { return text; }
  bool IsExpanded() const override { return expanded; }
  MkEditMgrVCtrl* HostEditManager() const override { return editor; }
  std::vector<std::int32_t> heard;
  std::int32_t width = 320;
  bool text = false;
  bool expanded = false;
  // Not owned, and null by default, which stands for a host without an edit manager. A test that
  // sets it has to clear it before its editor goes.
  MkEditMgrVCtrl* editor = nullptr;
};

// A file break whose document's display the test switches.
class SwitchedFileBreak : public MkFileBreakView {
 public:
  using MkFileBreakView::MkFileBreakView;
  bool shows = true;

 protected:
  // The answer is replaced here so that breaks can be switched on and off without a document
  // behind the view.
  bool DocumentShowsFileBreaks() const override { return shows; }
};

class EditingPieces : public ::testing::Test {
 protected:
  EditingPieces() {
    veventQueue::Main().Drain();
    container.Init();
    container.SetBounds({0, 0, 600, 400});
    host.Init();
    // The controller is shown before a test makes its clumps, so a clump that starts hidden does
    // so for a reason of its own.
    host.SetState(MkClumpState::kShown);
  }
  ~EditingPieces() override {
    // Queued commands run off while the host can still take them, before it and the container are
    // destroyed.
    veventQueue::Main().Drain();
    host.Destroy();
    container.Destroy();
  }
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  vcontainer container;
  PiecesHost host;
};

TEST_F(EditingPieces, TheBlankSpaceShowsWithoutTagsUnderATextOrTheFocusControl) {
  PiecesEditMgr editor;
  struct Case {
    bool hasEditor;
    bool tags;
    bool text;
    bool focus;
    std::int16_t state;
    std::int16_t shown;
  };
  constexpr std::int16_t kShown = MkClumpState::kShown;
  constexpr std::int16_t kHidden = MkClumpState::kHidden;
  constexpr std::int16_t kInReference = MkClumpState::kShownInReference;
  // The space needs an edit manager with tags off, and either a text or the focus. Given that, it
  // takes over kShown or kShownInReference as it stands; in any other state it is hidden, even
  // with both text and focus.
  const Case cases[] = {
      {true, false, true, false, kShown, kShown},
      {true, false, false, true, kShown, kShown},
      {true, false, true, false, kInReference, kInReference},
      {true, false, false, false, kShown, kHidden},  // neither text nor focus
      {true, true, true, true, kShown, kHidden},     // tags shown: the markers make the room
      {true, false, true, true, kHidden, kHidden},
      {true, false, true, true, 2, kHidden},         // any other state
      {false, false, true, true, kShown, kHidden},   // no edit manager
  };
  auto blank = MkMake<MkBlankSpace>(nullptr, &container, &host, nullptr);
  EXPECT_EQ(blank->GetClumpTag(), MkClumpTag::kBlankSpace);
  for (const Case& c : cases) {
    // The command can only flip the setting, and one editor serves all the cases, so it is toggled
    // just when the current setting differs from the wanted one.
    if ((editor.ShowsTags() != 0) != c.tags) editor.ToggleShowTags();
    host.editor = c.hasEditor ? &editor : nullptr;
    host.text = c.text;
    // The focus is asked of the controller that owns the space, not of the space itself.
    editor.focus = c.focus ? &host : nullptr;
    // The state is set last, after the editor, text and focus it depends on have been arranged.
    blank->SetDisplayState(c.state);
    EXPECT_EQ(blank->GetDisplayState(), c.shown)
        << c.hasEditor << c.tags << c.text << c.focus << " state " << c.state;
    const vsize size = blank->PlaceAt(0, 0);
    // Room follows the resulting state, not the requested one. A shown space takes the full
    // offered width of 320, and a hidden one nothing.
    EXPECT_EQ(size, MkClumpState::IsShown(c.shown) ? (vsize{320, MkBlankSpace::kHeight}) : (vsize{0, 0}));
  }
  // The editor is a local and goes before the fixture's host, so the host must not keep pointing
  // to it.
  host.editor = nullptr;
}

TEST_F(EditingPieces, AFileBreakShowsWhileTheDocumentShowsBreaksAndTheReferenceIsExpanded) {
  struct Case {
    bool shows;
    bool expanded;
    std::int16_t state;
    std::int16_t shown;
  };
  // Both conditions must hold, and then kShown and kShownInReference alike come out as kShown. The
  // blank space, by contrast, keeps the two apart.
  const Case cases[] = {
      {true, true, MkClumpState::kShown, MkClumpState::kShown},
      {true, true, MkClumpState::kShownInReference, MkClumpState::kShown},
      {true, false, MkClumpState::kShown, MkClumpState::kHidden},
      {false, true, MkClumpState::kShown, MkClumpState::kHidden},  // whatever the controller's state
      {true, true, 2, MkClumpState::kHidden},
      {true, true, MkClumpState::kHidden, MkClumpState::kHidden},
  };
  host.expanded = true;
  auto view = MkMake<SwitchedFileBreak>(nullptr, &container, &host, nullptr, MkClumpTag::kFileStart);
  EXPECT_TRUE(view->CanFocus());
  EXPECT_FALSE(view->AcceptsTyping());
  ASSERT_TRUE(view->GetIndicator());
  EXPECT_EQ(view->GetIndicator()->GetShownTag(), MkClumpTag::kFileStart);
  for (const Case& c : cases) {
    view->shows = c.shows;
    host.expanded = c.expanded;
    view->SetDisplayState(c.state);
    EXPECT_EQ(view->GetDisplayState(), c.shown) << c.shows << c.expanded << " state " << c.state;
    // The indicator follows the view in each case, so a hidden break leaves no icon behind.
    EXPECT_EQ(view->GetIndicator()->GetDisplayState(), c.shown);
    EXPECT_EQ(view->PlaceAt(0, 0),
              c.shown == MkClumpState::kShown ? (vsize{MkFileBreakView::kSide, MkFileBreakView::kSide}) : (vsize{}));
  }
}

TEST_F(EditingPieces, AFileBreakTurnsClicksAndKeysIntoTheReferencesCommands) {
  host.expanded = true;
  auto view = MkMake<MkFileBreakView>(nullptr, &container, &host, nullptr, MkClumpTag::kFileEnd);
  EXPECT_EQ(view->GetDisplayState(), MkClumpState::kShown) << "no document: breaks are shown";
  vbuttonEvent press;
  press.clicks = 1;
  view->HandleButtonDown(press);
  press.clicks = 2;
  EXPECT_TRUE(view->HandleButtonDown(press));
  // The single press sends 1914 and the double press 1916, each once.
  EXPECT_EQ(host.heard, (std::vector<std::int32_t>{1914, 1916}));

  struct KeyCase {
    std::uint32_t code;
    std::uint32_t modifiers;
    // What HandleKey returns, kept apart from what it sends because the two do not always agree.
    bool handled;
    std::vector<std::int32_t> sent;
  };
  // Backspace without the command modifier sends 1912 and Return sends 1903, yet both return
  // false, so the caller still sees the key as not handled. Return gives the same with the
  // modifier held. Down needs the modifier: with it 1955 goes out, without it nothing.
  const KeyCase keys[] = {
      {vkey::kBackspace, vkey::kCommand, true, {1912}},
      {vkey::kLeft, vkey::kCommand, true, {1953}},
      {vkey::kUp, vkey::kCommand, true, {1954}},
      {vkey::kRight, vkey::kCommand, true, {1952}},
      {vkey::kDown, vkey::kCommand, true, {1955}},
      {vkey::kBackspace, 0, false, {1912}},
      {vkey::kReturn, 0, false, {1903}},
      {vkey::kReturn, vkey::kCommand, false, {1903}},
      {vkey::kDown, 0, false, {}},
      {'a', 0, false, {}},
  };
  for (const KeyCase& k : keys) {
    // Cleared for each key, so that a row compares with its own commands and not with those before
    // it.
    host.heard.clear();
    EXPECT_EQ(view->HandleKey(vkeystroke{k.code, k.modifiers, ""}), k.handled) << std::hex << k.code;
    EXPECT_EQ(host.heard, k.sent) << std::hex << k.code << " " << k.modifiers;
  }
}

}  // namespace
