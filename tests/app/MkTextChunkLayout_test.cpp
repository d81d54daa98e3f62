// The text chunk in the view's layout: the room it takes in the normal, outline and printing
// modes, hidden or held by another control, empty and current or not; where a printed page
// breaks inside it; its highlight border; and the style manager's text sample it is copied from.
#include <gtest/gtest.h>

#include <string>

#include "views/base/MkCommands.h"
#include "foundation/base/MkSharedData.h"
#include "foundation/document/MkDataText.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vtextSelection.h"
#include "kit/core/vevent.h"
#include "kit/core/vresource.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/core/vtext.h"
#include "kit/gui/vfont.h"
#include "views/MkCompoundChunk.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkStyleAdorn.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleText.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"

namespace {

// A text view control whose layout answers the test sets: the mode, the printed page's end, the
// width, the page area and the preference word.
class ChunkLayoutControl : public MkTextVCtrl {
 public:
  // The overrides answer from the public fields below, so a test changes the view's state by
  // assigning a field before it calls Place or PageBreakIn.
  std::int32_t LayoutStatus() const override { return status; }
  std::int32_t GetViewPrintOffset() const override { return limit; }
  std::int32_t OwnerWidth() const override { return 300; }
  // Without a style, the measures in these tests do not depend on any style sheet;
  // ChunkStyledControl covers styled texts.
  MkStyleText* TextStyle(bool) const override { return nullptr; }
  std::int32_t PageAreaHeight() const override { return page; }
  std::uint16_t GetOption() const override { return option; }
  std::int32_t status = MkEditMgrVCtrl::kStatusNormal;
  std::int32_t limit = 0;
  std::int32_t page = 0;
  std::uint16_t option = 0;
};

// A chunk set up by hand with its control and text and put into a container, without the control's
// own Attach and CreateChunk. The control therefore does not know this chunk, and GetChunk on it
// gives null.
class TextChunkLayoutTest : public ::testing::Test {
 protected:
  TextChunkLayoutTest() {
    text = MkMake<MkDataText>(nullptr, 0);
    control = MkMake<ChunkLayoutControl>();
    chunk = MkMake<MkTextChunk>();
    // Setup ties the chunk to its control and text through plain pointers, so both are made before
    // it and must outlive it.
    chunk->Setup(control.get(), text.get());
    container.AppendItem(chunk.get());
  }
  ~TextChunkLayoutTest() override {
    // The container was given only a plain pointer, so the chunk is taken out before it is
    // deleted. The queue is drained last, while the control and the text still exist for any event
    // that is left.
    container.RemoveItem(chunk.get());
    chunk.reset();
    veventQueue::Main().Drain();
  }
  // Replaces the whole store behind the chunk's back. ForgetMeasure then drops the measure taken
  // of the old text, which the next placement could otherwise still use.
  void Fill(const std::string& with) {
    text->GetKitText()->Replace(0, text->GetKitText()->GetLength(), with);
    chunk->ForgetMeasure();
  }
  // Height of the first line without the chunk's margins; the outline case below adds 6 for those.
  std::int32_t OneLine() const { return chunk->GetLineHeight(0); }

  vcontainer container;
  MkOwner<MkDataText> text;
  MkOwner<ChunkLayoutControl> control;
  MkOwner<MkTextChunk> chunk;
};

constexpr std::int32_t kChunkLayoutNormal = MkEditMgrVCtrl::kStatusNormal;
constexpr std::int32_t kChunkLayoutOutline = MkEditMgrVCtrl::kStatusOutline;
constexpr std::int32_t kChunkLayoutPrinting = MkEditMgrVCtrl::kStatusPrinting;

TEST_F(TextChunkLayoutTest, TakesItsRoomByModeStatusAndPlace) {
  // Three lines of text, so the outline and the printed page's end cut it visibly.
  Fill("first line\rsecond line\rthird line");
  const vsize full = chunk->NaturalSize();
  // Strictly more than three lines, because the margins come on top. It also makes sure that one
  // line, the printed limit and the full height can be told apart.
  ASSERT_GT(full.height, 3 * OneLine());
  enum class ChunkRoom { kNone, kFull, kOneLine, kToLimit };
  const struct {
    const char* what;
    std::int16_t mode;
    std::int32_t status;
    // Passed to SetUserValue: anything but 0 here means that another control holds the chunk, and
    // it then takes no room even in the shown mode.
    std::int32_t owned;
    std::int32_t y;
    // End of the printed page in the same coordinates as y. Only the printing rows depend on it;
    // the normal and outline rows leave it at 0 and still get their room.
    std::int32_t limit;
    ChunkRoom room;
  } cases[] = {
      {"shown, normal", MkTextChunk::kModeShown, kChunkLayoutNormal, 0, 10, 0, ChunkRoom::kFull},
      {"shown inside an expanded reference", MkTextChunk::kModeExpanded, kChunkLayoutNormal, 0, 10, 0, ChunkRoom::kFull},
      {"hidden", MkTextChunk::kModeHidden, kChunkLayoutNormal, 0, 10, 0, ChunkRoom::kNone},
      {"a mode it does not know hides it", 7, kChunkLayoutNormal, 0, 10, 0, ChunkRoom::kNone},
      {"held by an owning control", MkTextChunk::kModeShown, kChunkLayoutNormal, 1, 10, 0, ChunkRoom::kNone},
      {"outline: one line", MkTextChunk::kModeShown, kChunkLayoutOutline, 0, 10, 0, ChunkRoom::kOneLine},
      {"printing, above the page's end: cut there", MkTextChunk::kModeShown, kChunkLayoutPrinting, 0, 10, 30, ChunkRoom::kToLimit},
      {"printing, wholly above the page's end", MkTextChunk::kModeShown, kChunkLayoutPrinting, 0, 10, 1000, ChunkRoom::kFull},
      {"printing, at the page's end", MkTextChunk::kModeShown, kChunkLayoutPrinting, 0, 30, 30, ChunkRoom::kNone},
      {"printing, below the page's end", MkTextChunk::kModeShown, kChunkLayoutPrinting, 0, 40, 30, ChunkRoom::kNone},
      {"a status no view has", MkTextChunk::kModeShown, 4711, 0, 10, 0, ChunkRoom::kNone},
  };
  // One chunk serves all rows, so mode, owner, status and limit are set every time and nothing
  // carries over from the row before.
  for (const auto& c : cases) {
    chunk->SetMode(c.mode);
    chunk->SetUserValue(c.owned);
    control->status = c.status;
    control->limit = c.limit;
    const vsize placed = chunk->Place(5, c.y);
    switch (c.room) {
      case ChunkRoom::kNone: EXPECT_EQ(placed.height, 0) << c.what; EXPECT_EQ(placed.width, 0) << c.what; break;
      case ChunkRoom::kFull: EXPECT_EQ(placed.height, full.height) << c.what; break;
      // Outline shows the first line and the margins, however many lines the text has.
      case ChunkRoom::kOneLine: EXPECT_EQ(placed.height, OneLine() + 6) << c.what; break;
      // With y 10 and the limit at 30 the chunk gets 20, less than its three lines need. With y at
      // 30 nothing is left, and that row expects no room at all.
      case ChunkRoom::kToLimit: EXPECT_EQ(placed.height, c.limit - c.y) << c.what; break;
    }
    // A visible chunk is as wide as the owner offers, 300, and not as wide as its longest line.
    if (c.room != ChunkRoom::kNone) { EXPECT_EQ(placed.width, 300) << c.what; }
    // The place is recorded even for a chunk that takes no room: y is the one asked for and the
    // height is 0.
    EXPECT_EQ(chunk->GetPlace().y, c.y) << c.what;
    EXPECT_EQ(chunk->GetPlace().height, placed.height) << c.what;
  }
}

TEST_F(TextChunkLayoutTest, AnEmptyTextTakesRoomOnlyWhileItIsTheCurrentItem) {
  Fill("");
  for (const std::int32_t status : {kChunkLayoutNormal, kChunkLayoutOutline, kChunkLayoutPrinting}) {
    control->status = status;
    // Far below the chunk, so that in the printing round the page's end cuts nothing. The other
    // two modes do not need it.
    control->limit = 1000;
    // Cleared in each round, since the round before left the chunk as the current item.
    container.SetCurrentItem(nullptr);
    EXPECT_EQ(chunk->Place(0, 10).height, 0) << status;
    container.SetCurrentItem(chunk.get());
    const vsize current = chunk->Place(0, 10);
    EXPECT_GT(current.height, 0) << status;
    // The height of the last placement can be asked for afterwards and must agree with what Place
    // returned.
    EXPECT_EQ(chunk->GetLastHeight(), current.height) << status;
  }
}

TEST_F(TextChunkLayoutTest, LeavingTheHiddenModeRelaysTheTextOutAtTheNextPlacement) {
  Fill("abc");
  chunk->SetMode(MkTextChunk::kModeHidden);
  // Cleared after the first switch to hidden, so that a flag seen later can only come from the
  // calls that follow.
  control->SetRelayoutFlag(0);
  chunk->SetMode(MkTextChunk::kModeHidden);
  EXPECT_EQ(control->GetRelayoutFlag(), 0) << "hidden to hidden changes nothing";
  chunk->SetMode(MkTextChunk::kModeShown);
  EXPECT_EQ(control->GetRelayoutFlag(), 1);
  // Place does the pending work and clears the flag, so the order matters: the flag is checked
  // before and after this call.
  EXPECT_GT(chunk->Place(0, 0).height, 0);
  EXPECT_EQ(control->GetRelayoutFlag(), 0) << "the placement restyled it";
}

TEST_F(TextChunkLayoutTest, APageBreaksAfterTheLastWholeLineOnIt) {
  Fill("one\rtwo\rthree\rfour");
  const std::int32_t line = OneLine();
  chunk->Place(0, 100);
  const std::int32_t height = chunk->GetPlace().height;
  // The text must be higher than four lines, or the page's end chosen below would not be sure to
  // fall inside it.
  ASSERT_GT(height, 4 * line);
  // The page that starts at 0 ends inside the chunk, two and a half lines below its first.
  control->page = 100 + 3 + 2 * line + line / 2;
  // The lines start 3 below the chunk's top, at 103. With a line height of 16 the page ends at 103
  // + 32 + 8 = 143, in the middle of the third line, so the break goes back to 135, the end of the
  // second.
  EXPECT_EQ(chunk->PageBreakIn(1, 0, 0), 100 + 3 + 2 * line);
  // A page ending above the chunk, or past its bottom, breaks elsewhere.
  control->page = 50;
  EXPECT_EQ(chunk->PageBreakIn(1, 0, 0), 0);
  // A page that ends exactly at the chunk's bottom holds all of it, so there is nothing to break
  // and the answer is 0.
  control->page = 100 + height;
  EXPECT_EQ(chunk->PageBreakIn(1, 0, 0), 0);
  control->page = 0;
  EXPECT_EQ(chunk->PageBreakIn(1, 0, 0), 0) << "no page area, no break";
}

TEST_F(TextChunkLayoutTest, TheBorderShowsWhileItIsTheActiveTextOrAlwaysByPreference) {
  // Sets a known start: no highlight, no current item, and an option word of 0, so no border from
  // any of the three.
  chunk->SetHighlight(false);
  EXPECT_FALSE(chunk->HasBorder());
  chunk->HighlightOn();
  EXPECT_TRUE(chunk->HasBorder());
  EXPECT_TRUE(chunk->IsHighlighted());
  chunk->HighlightOff();
  EXPECT_FALSE(chunk->HasBorder());
  // Making it current does two things at once: it turns the border on and makes the chunk the
  // container's current item.
  chunk->MakeCurrent();
  EXPECT_TRUE(chunk->HasBorder());
  EXPECT_EQ(container.GetCurrentItem(), chunk.get());
  // Losing the focus while still the container's current item keeps the border.
  chunk->Unfocus();
  EXPECT_TRUE(chunk->HasBorder());
  // The current item is cleared before Unfocus, because Unfocus looks at it to decide whether the
  // border may go.
  container.SetCurrentItem(nullptr);
  chunk->Unfocus();
  EXPECT_FALSE(chunk->HasBorder());
  control->option = MkStyleMgr::kOptionOutlineText;
  // The option is only read when the highlight is set again, hence this call after the word has
  // changed. Border and highlight then differ: the first stays on, the second is off.
  chunk->HighlightOff();
  EXPECT_TRUE(chunk->HasBorder()) << "the preference keeps every border";
  EXPECT_FALSE(chunk->IsHighlighted());
}

TEST_F(TextChunkLayoutTest, TheViewControlPassesItsStateAndHighlightCommandsToTheChunk) {
  Fill("abc");
  // With no chunk to pass it to, the state must be accepted quietly.
  control->SetState(MkTextChunk::kModeHidden);
  EXPECT_EQ(control->GetChunk(), nullptr) << "no container, no chunk";
  auto owned = MkMake<ChunkLayoutControl>();
  vcontainer pane;
  // Attach hands over the text and the pane, and CreateChunk needs both, so it comes second.
  // Before Attach the control has no place to put a chunk.
  owned->Attach(nullptr, 0, text.get(), &pane, nullptr, nullptr, MkTextVCtrl::kKind);
  owned->CreateChunk();
  MkTextChunk* made = owned->GetChunk();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(vcast<MkCompoundChunk>(made), nullptr) << "a text is shown in a compound chunk";
  owned->SetState(MkTextChunk::kModeHidden);
  EXPECT_EQ(made->GetMode(), MkTextChunk::kModeHidden);
  owned->SetState(MkTextChunk::kModeShown);
  EXPECT_EQ(made->GetMode(), MkTextChunk::kModeShown);
  // Held by an owning control, it takes no room; let go, it takes its room again.
  EXPECT_GT(owned->Layout(0, 0).height, 0);
  // The first argument switches the holding on or off and the second names the holder, which also
  // becomes the control that answers for this one.
  owned->SetOwningControl(1, control.get());
  EXPECT_EQ(owned->Layout(0, 0).height, 0);
  EXPECT_EQ(owned->AnsweringControl(), control.get());
  owned->SetOwningControl(0, nullptr);
  EXPECT_GT(owned->Layout(0, 0).height, 0);
  owned->Machine(MkEditCmd::kPrintEnd);
  EXPECT_TRUE(made->IsHighlighted());
  // Printing takes the highlight off. This also leaves it off for the next step, so the highlight
  // seen after the dialog is activated can only come from that command.
  owned->Machine(MkEditCmd::kPrintBegin);
  EXPECT_FALSE(made->IsHighlighted());
  owned->Machine(MkCmd::kDialogActivated);
  EXPECT_TRUE(made->IsHighlighted());
  EXPECT_EQ(pane.GetCurrentItem(), made);
  // Another view changed the text: placed again later, unless the document is closing.
  owned->SetRelayoutFlag(0);
  owned->Machine(MkSharedData::kCmdChanged);
  EXPECT_EQ(owned->GetRelayoutFlag(), 1);
  owned->SetRelayoutFlag(0);
  // Closing comes before the second change, and the flag was cleared just above, so a flag of 0
  // afterwards shows that the change was dropped.
  owned->Machine(MkCmd::kCloseAll);
  owned->Machine(MkSharedData::kCmdChanged);
  EXPECT_EQ(owned->GetRelayoutFlag(), 0) << "after 1800 a change is ignored";
  veventQueue::Main().Drain();
  // Locals are destroyed in reverse order, so the pane would go before the control declared ahead
  // of it. The control and its chunk are deleted here while the pane is still there, after the
  // queued events have run.
  owned.reset();
}

TEST_F(TextChunkLayoutTest, TheEditMenusTextCommandsReachTheChunkOfTheTextWithTheCaret) {
  Fill("abcd");
  auto owned = MkMake<ChunkLayoutControl>();
  vcontainer pane;
  owned->Attach(nullptr, 0, text.get(), &pane, nullptr, nullptr, MkTextVCtrl::kKind);
  owned->CreateChunk();
  MkTextChunk* made = owned->GetChunk();
  ASSERT_NE(made, nullptr);
  vcommandContext menu(nullptr, vcommandContext::Origin::kMenu);
  // Offsets 1 to 3 of "abcd" are "bc", so the cut leaves "ad" and Select All then spans 0 to 2.
  made->SelectRange(1, 3);
  owned->Machine(MkCmd::kTextCut, MkMake<MkMachineData>(static_cast<vinstance*>(&menu)));
  EXPECT_EQ(text->GetKitText()->GetString(), "ad") << "the menu's Cut cuts the selected text";
  owned->Machine(MkCmd::kTextSelectAll, MkMake<MkMachineData>(static_cast<vinstance*>(&menu)));
  EXPECT_EQ(made->GetSelection()->GetStart(), 0);
  EXPECT_EQ(made->GetSelection()->GetEnd(), 2);
  // The same kind of command without machine data: the chunk must cope with no command context.
  // The selection made above covers the whole text, so clearing leaves it empty.
  owned->Machine(MkCmd::kTextClear, nullptr);
  EXPECT_EQ(text->GetKitText()->GetString(), "") << "without a context too";
  veventQueue::Main().Drain();
  // As in the test above, the control must go before the pane that is declared after it.
  owned.reset();
}

// The style manager's text sample, copied for every text view.
class TextSampleTest : public ::testing::Test {
 protected:
  // The resource in use is saved before the program's own one is made current. Members are
  // initialised in the order they are declared, so script must stay ahead of m_scope.
  TextSampleTest() : m_previous(vresource::Current()), m_scope(script) {
    vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
    styles = MkMake<MkStyleMgr>(std::int16_t{23});
  }
  ~TextSampleTest() override {
    // The style manager was made while the program's resource was current, so it is deleted before
    // the previous one is put back.
    styles.reset();
    vresource::SetCurrent(m_previous);
  }
  vresource m_previous;
  vscriptedInteraction script;
  vscriptedInteraction::Scope m_scope;
  MkOwner<MkStyleMgr> styles;
};

TEST_F(TextSampleTest, EachRequestGivesANewEditableCompoundChunkOnTheBackColour) {
  MkOwner<MkCompoundChunk> first = styles->NewTextSample();
  MkOwner<MkCompoundChunk> second = styles->NewTextSample();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  for (MkCompoundChunk* sample : {first.get(), second.get()}) {
    EXPECT_TRUE(sample->IsEditable());
    EXPECT_TRUE(sample->CanFocus());
    EXPECT_FALSE(sample->HasBorder()) << "no border without the preference";
    ASSERT_TRUE(sample->GetBackground().has_value());
    EXPECT_EQ(*sample->GetBackground(), styles->BackColour());
  }
  // Each copy shows a store of its own until it is set up with a text.
  first->GetText()->Replace(0, 0, "mine");
  // Text typed into the first sample must not show up in the second, which it would if both copies
  // shared the prototype's store.
  EXPECT_EQ(second->GetText()->GetString(), "");
}

// A text view control whose text style the test holds.
class ChunkStyledControl : public MkTextVCtrl {
 public:
  MkStyleText* TextStyle(bool) const override { return style; }
  std::int32_t OwnerWidth() const override { return 300; }
  // Not owned. The test keeps the style in an owner declared before the control and deletes the
  // control first.
  MkStyleText* style = nullptr;
};

TEST_F(TextSampleTest, AStyleWithAnInsetHasItsSampleBesideTheTextAsHighAsTheText) {
  MkStyleMgr::SetInstance(styles.get());
  MkOwner<MkStyleText> style = MkMake<MkStyleText>(2000, MkMake<MkHandle>("note"));
  // The style's value is the inset in front of the text; 0 means none, and then no sample is made.
  style->SetValue(0);
  MkOwner<MkDataText> text = MkMake<MkDataText>(nullptr, 0);
  text->GetKitText()->Replace(0, 0, "a note");
  vcontainer pane;
  auto control = MkMake<ChunkStyledControl>();
  control->style = style.get();
  control->Attach(nullptr, 0, text.get(), &pane, nullptr, nullptr, MkTextVCtrl::kKind);
  control->CreateChunk();
  EXPECT_EQ(control->GetStyleSample(), nullptr) << "an inset of 0 has no sample";
  const vsize plain = control->Layout(10, 20);
  EXPECT_EQ(control->GetChunk()->GetPlace().x, 10);

  style->SetValue(40);
  // The inset is already 40, but 1999 is not the number of this control's style, so the change
  // passes it by. Only the call with 2000 makes the sample.
  control->StyleChanged(MkEditCmd::kStSetStyle, 1999);
  EXPECT_EQ(control->GetStyleSample(), nullptr) << "another style's change leaves it alone";
  control->StyleChanged(MkEditCmd::kStSetStyle, 2000);
  MkStyleAdorn* sample = control->GetStyleSample();
  ASSERT_NE(sample, nullptr);
  // Laid out at x 10 with an inset of 40, the sample fills 10 to 50 and the text starts at 50.
  // Sample and text together keep the 300 the owner offers.
  const vsize laid = control->Layout(10, 20);
  EXPECT_EQ(control->GetChunk()->GetPlace().x, 50) << "the text starts after the inset";
  EXPECT_EQ(laid.width, 300);
  EXPECT_EQ(sample->GetPosition().x, 10);
  EXPECT_EQ(sample->GetPosition().y, 20);
  EXPECT_EQ(sample->GetSize().width, 40);
  // The sample is stretched to the height of the laid out text, so it is only right after a
  // layout.
  EXPECT_EQ(sample->GetSize().height, laid.height);
  // Less width can wrap the text into more lines but never into fewer, so equal heights are fine
  // too.
  EXPECT_GE(laid.height, plain.height) << "the narrower text is as high or higher";

  style->SetValue(0);
  control->StyleChanged(MkEditCmd::kStSetStyle, 2000);
  EXPECT_EQ(control->GetStyleSample(), nullptr) << "back to no inset, the sample goes";
  veventQueue::Main().Drain();
  control.reset();
}

// A text shows its style from its first layout: a restyle changes neither its font nor its height.
TEST_F(TextSampleTest, ATextShowsItsStyleFromTheStartAsAfterARestyle) {
  MkStyleMgr::SetInstance(styles.get());
  MkOwner<MkStyleText> style = MkMake<MkStyleText>(2000, MkMake<MkHandle>("large"));
  style->SetFont(vfont::FindFromSpec("family:helvetica-size:24"));
  // Builds the kit's style from the font just set. It has to happen before the control is
  // attached, since the store is expected to have this style as soon as the chunk is made.
  style->BuildKitStyle();
  MkOwner<MkDataText> text = MkMake<MkDataText>(nullptr, 0);
  text->GetKitText()->Replace(0, 0, "a heading");
  vcontainer pane;
  auto control = MkMake<ChunkStyledControl>();
  control->style = style.get();
  control->Attach(nullptr, 0, text.get(), &pane, nullptr, nullptr, MkTextVCtrl::kKind);
  control->CreateChunk();
  MkTextChunk* chunk = control->GetChunk();
  ASSERT_NE(chunk, nullptr);
  EXPECT_TRUE(text->GetKitText()->GetDefaultStyle() == *style->GetKitStyle()) << "styled when it was set up";
  // Measured before any style change is sent; a chunk that took its style only on a restyle would
  // give a different height below.
  const vsize first = control->Layout(0, 0);
  control->StyleChanged(MkEditCmd::kStSetStyle, 2000);
  const vsize restyled = control->Layout(0, 0);
  EXPECT_EQ(restyled.height, first.height);
  // Equal heights alone would also come out if the style were never applied, so the height is held
  // against the default font's line plus the margins of 6.
  EXPECT_GT(first.height, vfont::Default()->GetLineHeight() + 6) << "taller than a line of the kit's own font";
  veventQueue::Main().Drain();
  control.reset();
}

TEST_F(TextSampleTest, TheBorderFollowsThePreferenceAsItWasWhenTheSampleWasMade) {
  // The option must be set before the first sample is asked for, because the prototype made then
  // keeps its border for all later copies, even when the option is cleared.
  styles->SetOptions(static_cast<std::int16_t>(MkStyleMgr::kOptionOutlineText));
  EXPECT_TRUE(styles->NewTextSample()->HasBorder());
  styles->SetOptions(0);
  EXPECT_TRUE(styles->NewTextSample()->HasBorder()) << "the prototype was made with the border";
}

}  // namespace
