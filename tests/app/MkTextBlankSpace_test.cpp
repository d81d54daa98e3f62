// A text of the real editing window: the blank space under it, shown while tags are hidden and
// breaking no page, and the justification its style gives the ruler its store is laid out with.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/MkMultiFileDoc.h"
#include "app/MkVAREKApp.h"
#include "foundation/document/MkDataDSU.h"
#include "kit/core/vtext.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/MemoWindowSupport.h"
#include "views/MkBlankSpace.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkRuler.h"
#include "views/MkStyleText.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"

namespace {

// Where the tests lay the text out again.
constexpr std::int32_t kTextX = 8;
constexpr std::int32_t kTextY = 100;

// OpenAtText fills document and edit. Both stay null until it is called, so a test calls it first
// and checks its result before it uses either.
class TextBlankSpace : public MemoWithTextsWindow {
 protected:
  // The memo open, the caret in the text of its unit at `position` (1 to, 2 body).
  MkTextVCtrl* OpenAtText(std::int32_t position) {
    document = dynamic_cast<MkMultiFileDoc*>(app->OpenByName(memo));
    // EXPECT with an early return stands in for ASSERT here, because gtest's ASSERT macros only
    // work in functions that return void.
    EXPECT_TRUE(document);
    if (!document) return nullptr;
    DrainPosted();
    edit = document->GetEditManager();
    EXPECT_TRUE(edit);
    if (!edit) return nullptr;
    MkDataDSU* top = edit->FirstContentUnit();
    auto* unit = top ? vcast<MkDataDSU>(top->ChildAt(position)) : nullptr;
    EXPECT_TRUE(unit);
    if (!unit) return nullptr;
    edit->SetCurrentAt(unit, edit->FirstItemChild(unit), 0, nullptr);
    // The queue is drained once more after the caret is set and before the focus is read, so that
    // anything the move has posted has been handled.
    DrainPosted();
    return vcast<MkTextVCtrl>(edit->GetFocusControl());
  }

  MkMultiFileDoc* document = nullptr;
  MkEditMgrVCtrl* edit = nullptr;
};

TEST_F(TextBlankSpace, ABlankSpaceIsMadeOnceAndShowsUnderATextWhileTagsAreHidden) {
  MkTextVCtrl* text = OpenAtText(1);
  ASSERT_TRUE(text);
  ASSERT_EQ(text->GetBlankSpace(), nullptr) << "a text makes none of its own";
  // Height of the text alone, measured before it has a blank space; each case below is compared
  // with it.
  const vsize before = text->Layout(kTextX, kTextY);
  ASSERT_GT(before.height, 0);

  text->EnsureBlankSpace();
  MkBlankSpace* blank = text->GetBlankSpace();
  ASSERT_TRUE(blank);
  text->EnsureBlankSpace();
  EXPECT_EQ(text->GetBlankSpace(), blank) << "one item 108";

  const struct {
    const char* name;
    bool tags;
    std::int32_t strip;
  } cases[] = {
      {"tags hidden: the strip under the text", false, MkBlankSpace::kHeight},
      {"tags shown: none", true, 0},
  };
  for (const auto& c : cases) {
    // The command only flips the state, so it is sent just when the current state differs from the
    // one the case wants.
    if ((edit->ShowsTags() != 0) != c.tags) edit->ToggleShowTags();
    const vsize placed = text->Layout(kTextX, kTextY);
    // The strip adds its full height to the text while tags are hidden. With tags shown it stays
    // in place as an item of height 0, and the text is as high as before.
    EXPECT_EQ(placed.height, before.height + c.strip) << c.name;
    EXPECT_EQ(blank->GetSize().height, c.strip) << c.name;
    if (c.strip > 0) {
      EXPECT_EQ(blank->GetSize().width, text->OwnerWidth()) << c.name << ": the width the owner offers";
      EXPECT_EQ(blank->GetPosition().y, kTextY + before.height) << c.name << ": right under the text";
    }
  }
  // The last case leaves the tags shown, so they are hidden again and the text is laid out to
  // match.
  if (edit->ShowsTags()) edit->ToggleShowTags();
  text->Layout(kTextX, kTextY);
  EXPECT_EQ(script.Beeps(), 0);
}

TEST_F(TextBlankSpace, APageThatWouldEndInsideTheStripEndsAboveIt) {
  MkTextVCtrl* text = OpenAtText(1);
  ASSERT_TRUE(text);
  text->EnsureBlankSpace();
  text->Layout(kTextX, kTextY);
  MkBlankSpace* blank = text->GetBlankSpace();
  ASSERT_TRUE(blank && blank->GetSize().height == MkBlankSpace::kHeight);
  // The strip covers top up to, but not including, top + kHeight. A page bottom on either edge
  // cuts nothing and gives 0, while one strictly inside moves the break back up to top.
  const std::int32_t top = blank->GetPosition().y;
  const std::int32_t page = text->PageAreaHeight();
  ASSERT_GT(page, 0);
  const struct {
    std::int32_t bottom;
    std::int32_t end;
  } cases[] = {{top, 0}, {top + 1, top}, {top + MkBlankSpace::kHeight - 1, top}, {top + MkBlankSpace::kHeight, 0}};
  int asked = 0;
  for (const auto& c : cases) {
    // Pages whose bottom lies past the text's lines, so that only the strip can cut.
    MkTextChunk* chunk = text->GetChunk();
    ASSERT_TRUE(chunk);
    // The third argument is the page's start, so bottom - page puts the page's end exactly at
    // bottom. A case where the chunk finds a break of its own is skipped, since the answer would
    // then not come from the strip.
    if (chunk->PageBreakIn(0, 0, c.bottom - page) != 0) continue;
    EXPECT_EQ(text->FindPageBreak(0, 0, c.bottom - page), c.end) << c.bottom - top;
    ++asked;
  }
  // Guards against the skip above: without this count the test would pass even if no case had
  // reached FindPageBreak.
  EXPECT_EQ(asked, 4) << "the text's own lines never cut below their end";
}

TEST_F(TextBlankSpace, TheTextsStoreTakesTheRulerOfItsStylesJustificationAnUnknownOneAsLeft) {
  MkTextVCtrl* text = OpenAtText(1);
  ASSERT_TRUE(text);
  MkStyleText* style = text->TextStyle(true);
  ASSERT_TRUE(style);
  MkTextChunk* chunk = text->GetChunk();
  ASSERT_TRUE(chunk && chunk->GetText());
  const std::int16_t kept = style->GetJustification();
  const struct {
    std::int16_t justification;
    std::int32_t ruler;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}, {777, 0}};
  // The ruler seen in the first row, kept to compare addresses: 4, -1 and 777 must give this same
  // object and not merely an equal one.
  const MkRuler* left = nullptr;
  for (const auto& c : cases) {
    style->SetJustification(c.justification);
    // The style alone is changed above; the ruler is read from the store only after the wrap width
    // has been set again.
    chunk->SetWrapWidth(300);
    const auto* ruler = dynamic_cast<const MkRuler*>(chunk->GetText()->GetDefaultRuler());
    ASSERT_TRUE(ruler) << c.justification;
    EXPECT_EQ(ruler->GetJustification(), c.ruler) << c.justification;
    if (c.ruler == 0) {
      if (!left) left = ruler;
      EXPECT_EQ(ruler, left) << c.justification << ": one ruler shared for left";
    }
  }
  // The style belongs to the running application, so its justification is put back and the chunk
  // wrapped again with it.
  style->SetJustification(kept);
  chunk->SetWrapWidth(300);
  EXPECT_EQ(script.Beeps(), 0);
}

}  // namespace
