// Tests of the text store: edits, tags, selections, styles, copies, observers.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kit/core/vname.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextRuler.h"

namespace {

// A loaded document holds hundreds of thousands of stores at once, so what
// a plain store costs decides how fast it loads.
static_assert(sizeof(vtext) <= 96);

// Names the store edit that a table row runs, so that one table can mix the three kinds.
enum class Op { kInsert, kDelete, kReplace };

// Runs one row's edit. An insert uses start and chars and ignores end, which is why the insert
// rows repeat start as end; a delete ignores chars.
void Apply(vtext& text, Op op, long start, long end, const std::string& chars) {
  switch (op) {
    case Op::kInsert: text.Insert(start, chars); break;
    case Op::kDelete: text.Delete(start, end); break;
    case Op::kReplace: text.Replace(start, end, chars); break;
  }
}

struct RangeCase {
  const char* name;
  Op op;
  long start;
  long end;
  const char* chars;
  // The range wanted for an open tag. The test derives the closed tag's range from it, so a row
  // states one result for both kinds.
  long wantStart;
  long wantEnd;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name when a
// case fails, instead of the bytes of the struct.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }


// One tag [4, 8) of "0123456789AB".
class vtextTagMoves : public testing::TestWithParam<std::tuple<RangeCase, bool>> {};

// Runs one edit against one tag, open or closed, and also checks that the tag still belongs to the
// store afterwards, even when the edit has emptied it.
TEST_P(vtextTagMoves, OneTagFollowsTheEdit) {
  const auto& [c, closed] = GetParam();
  vtext text;
  text.Insert(0, "0123456789AB");
  vtextTag tag(vnameIntern("cpxTag"), 4, 8, closed ? vtextTag::kFlagClosed : 0);
  text.AddTag(&tag);
  Apply(text, c.op, c.start, c.end, c.chars);
  // The table holds the open tag's answer, and inserts at 4 and 8 are corrected by 2, the length
  // of "xx". For an insert at 4 the wanted [4, 10) becomes [6, 10): the closed tag is pushed along
  // whole. For one at 8 it becomes [4, 8). A new insert row at either end must also use two
  // characters, or this correction no longer fits.
  long wantStart = c.wantStart, wantEnd = c.wantEnd;
  // A closed tag takes nothing inserted at its ends.
  if (closed && c.op == Op::kInsert && c.start == 4) wantStart += 2;
  if (closed && c.op == Op::kInsert && c.start == 8) wantEnd -= 2;
  EXPECT_EQ(tag.GetStart(), wantStart) << c.name;
  EXPECT_EQ(tag.GetEnd(), wantEnd) << c.name;
  EXPECT_EQ(tag.GetText(), &text);
}

// A replace acts like a delete followed by placing the new characters. "replace over start" first
// cuts [4, 8) to [2, 4), then the three characters go before it, giving [5, 7). "replace over end"
// cuts it to [4, 6), and the new character joins the tag, giving [4, 7). "replace covering" leaves
// an empty tag behind the new character, at 3. The replace rows hold for closed tags too, since
// the test corrects inserts alone.
const RangeCase kTagCases[] = {
    {"insert before", Op::kInsert, 2, 2, "xx", 6, 10},
    {"insert at start", Op::kInsert, 4, 4, "xx", 4, 10},
    {"insert inside", Op::kInsert, 6, 6, "xx", 4, 10},
    {"insert at end", Op::kInsert, 8, 8, "xx", 4, 10},
    {"insert after", Op::kInsert, 10, 10, "xx", 4, 8},
    {"delete before", Op::kDelete, 0, 2, "", 2, 6},
    {"delete up to start", Op::kDelete, 2, 4, "", 2, 6},
    {"delete over start", Op::kDelete, 2, 6, "", 2, 4},
    {"delete inside", Op::kDelete, 5, 7, "", 4, 6},
    {"delete over end", Op::kDelete, 6, 10, "", 4, 6},
    {"delete from end", Op::kDelete, 8, 10, "", 4, 8},
    {"delete after", Op::kDelete, 9, 11, "", 4, 8},
    {"delete exactly", Op::kDelete, 4, 8, "", 4, 4},
    {"delete covering", Op::kDelete, 3, 9, "", 3, 3},
    {"replace exactly", Op::kReplace, 4, 8, "abc", 4, 7},
    {"replace over start", Op::kReplace, 2, 6, "xyz", 5, 7},
    {"replace over end", Op::kReplace, 6, 10, "x", 4, 7},
    {"replace inside", Op::kReplace, 5, 6, "xyz", 4, 10},
    {"replace covering", Op::kReplace, 2, 10, "x", 3, 3},
    {"replace before", Op::kReplace, 0, 1, "xyz", 6, 10},
    {"replace after", Op::kReplace, 9, 12, "x", 4, 8},
};

// Combine pairs each of the 21 rows with closed false and true, which makes 42 tests.
INSTANTIATE_TEST_SUITE_P(Cases, vtextTagMoves,
                         testing::Combine(testing::ValuesIn(kTagCases), testing::Bool()));

// Three pieces that lie end to end, as a compound text keeps them: text
// [0, 3), an embedded (closed) piece [3, 6), text [6, 9).
struct PieceCase {
  const char* name;
  Op op;
  long start;
  long end;
  const char* chars;
  // Each pair is the start and end wanted for one piece after the edit, in the order in which the
  // pieces lie.
  long wantA[2];
  long wantB[2];
  long wantC[2];
};
void PrintTo(const PieceCase& c, std::ostream* os) { *os << c.name; }


class vtextPieces : public testing::TestWithParam<PieceCase> {};

// Applies one edit to the three touching pieces and checks where each one lands. All three carry
// the same name, so their positions and flags are what tells them apart.
TEST_P(vtextPieces, StayEndToEndAndTheRightPieceTakesTheEdit) {
  const PieceCase& c = GetParam();
  vtext text;
  text.Insert(0, "aaaRRRccc");
  vname name = vnameIntern("cpxTag");
  vtextTag a(name, 0, 3, vtextTag::kFlagTag);
  vtextTag b(name, 3, 6, vtextTag::kFlagTag | vtextTag::kFlagClosed);
  vtextTag cc(name, 6, 9, vtextTag::kFlagTag);
  for (vtextTag* t : {&a, &b, &cc}) text.AddTag(t);
  Apply(text, c.op, c.start, c.end, c.chars);
  EXPECT_EQ(a.GetStart(), c.wantA[0]) << c.name;
  EXPECT_EQ(a.GetEnd(), c.wantA[1]) << c.name;
  EXPECT_EQ(b.GetStart(), c.wantB[0]) << c.name;
  EXPECT_EQ(b.GetEnd(), c.wantB[1]) << c.name;
  EXPECT_EQ(cc.GetStart(), c.wantC[0]) << c.name;
  EXPECT_EQ(cc.GetEnd(), c.wantC[1]) << c.name;
  // These four checks do not depend on the row. The pieces must cover the text from 0 to its
  // length without a gap or an overlap, so a row whose wanted numbers break that rule fails here
  // even if the store agrees with them.
  EXPECT_EQ(a.GetStart(), 0);
  EXPECT_EQ(a.GetEnd(), b.GetStart());
  EXPECT_EQ(b.GetEnd(), cc.GetStart());
  EXPECT_EQ(cc.GetEnd(), text.GetLength());
}

// At a shared boundary the closed piece refuses the insert and its open neighbour takes it: at 3
// the first text grows to [0, 4), at 6 the last text grows to [6, 10). A replace gives the new
// characters to the piece that held the first replaced one. Replacing [2, 4) by "x" takes one
// character from each side, and the x goes to the first text, giving [0, 3), [3, 5), [5, 8).
const PieceCase kPieceCases[] = {
    {"insert at 0 goes to the first text", Op::kInsert, 0, 0, "x", {0, 4}, {4, 7}, {7, 10}},
    {"text before embedded takes its end", Op::kInsert, 3, 3, "x", {0, 4}, {4, 7}, {7, 10}},
    {"text after embedded takes its start", Op::kInsert, 6, 6, "x", {0, 3}, {3, 6}, {6, 10}},
    {"inside embedded grows it", Op::kInsert, 4, 4, "x", {0, 3}, {3, 7}, {7, 10}},
    {"append goes to the last text", Op::kInsert, 9, 9, "x", {0, 3}, {3, 6}, {6, 10}},
    {"replace embedded exactly", Op::kReplace, 3, 6, "xy", {0, 3}, {3, 5}, {5, 8}},
    {"replace last text exactly", Op::kReplace, 6, 9, "xyzw", {0, 3}, {3, 6}, {6, 10}},
    {"replace across a boundary", Op::kReplace, 2, 4, "x", {0, 3}, {3, 5}, {5, 8}},
    {"delete embedded collapses it", Op::kDelete, 3, 6, "", {0, 3}, {3, 3}, {3, 6}},
    {"delete everything", Op::kDelete, 0, 9, "", {0, 0}, {0, 0}, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, vtextPieces, testing::ValuesIn(kPieceCases));

// Either open tag could claim an insert at 3. A lone open tag keeps its start and grows when text
// is inserted there, but here the tag that ends at 3 takes the character and the second one shifts
// to [4, 7). If both grew, they would overlap.
TEST(vtextPieces, TwoTextsEndToEndGiveAnInsertToTheFirst) {
  vtext text;
  text.Insert(0, "aaabbb");
  vtextTag a(nullptr, 0, 3), b(nullptr, 3, 6);
  text.AddTag(&a);
  text.AddTag(&b);
  text.Insert(3, "x");
  EXPECT_EQ(a.GetEnd(), 4);
  EXPECT_EQ(b.GetStart(), 4);
  EXPECT_EQ(b.GetEnd(), 7);
}

// Neither closed neighbour takes the insert at 3, so the empty open tag grows from [3, 3) to [3,
// 5) and the second closed one moves on by two. Without this rule, text typed between two embedded
// pieces would belong to no tag.
TEST(vtextPieces, AnEmptyTextBetweenTwoEmbeddedTakesWhatIsTypedThere) {
  vtext text;
  text.Insert(0, "RRRSSS");
  vtextTag r(nullptr, 0, 3, vtextTag::kFlagClosed), e(nullptr, 3, 3), s(nullptr, 3, 6, vtextTag::kFlagClosed);
  for (vtextTag* t : {&r, &e, &s}) text.AddTag(t);
  text.Insert(3, "ab");
  EXPECT_EQ(r.GetEnd(), 3);
  EXPECT_EQ(e.GetStart(), 3);
  EXPECT_EQ(e.GetEnd(), 5);
  EXPECT_EQ(s.GetStart(), 5);
}

// A selection [4, 8) and a caret at 6 of "0123456789AB".
struct SelectionCase {
  const char* name;
  Op op;
  long start;
  long end;
  const char* chars;
  // The range wanted for the store's own selection; wantCaret is for a second selection made by
  // CreateSelection, so each row checks that the store moves both.
  long wantRange[2];
  long wantCaret;
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }


class vtextSelectionMoves : public testing::TestWithParam<SelectionCase> {};

// The caret starts inside the selected range, and must still be empty after each edit: an insert
// at its position moves both of its ends.
TEST_P(vtextSelectionMoves, FollowTheEdit) {
  const SelectionCase& c = GetParam();
  vtext text;
  text.Insert(0, "0123456789AB");
  text.GetSelection().Set(4, 8);
  auto caret = text.CreateSelection();
  caret->Set(6, 6);
  Apply(text, c.op, c.start, c.end, c.chars);
  EXPECT_EQ(text.GetSelection().GetStart(), c.wantRange[0]) << c.name;
  EXPECT_EQ(text.GetSelection().GetEnd(), c.wantRange[1]) << c.name;
  EXPECT_EQ(caret->GetStart(), c.wantCaret) << c.name;
  EXPECT_TRUE(caret->IsEmpty()) << c.name;
}

// Selections differ from open tags at their start: an insert at 4 pushes the whole range to [6,
// 10) instead of joining it. The caret follows the same rule, so an insert at 6 leaves it at 8,
// behind the new text. In "replace covering" both collapse to 3 and are then pushed behind the two
// new characters, to 5.
const SelectionCase kSelectionCases[] = {
    {"insert before", Op::kInsert, 1, 1, "xx", {6, 10}, 8},
    {"insert at start", Op::kInsert, 4, 4, "xx", {6, 10}, 8},
    {"insert at caret", Op::kInsert, 6, 6, "xx", {4, 10}, 8},
    {"insert at end", Op::kInsert, 8, 8, "xx", {4, 8}, 6},
    {"insert after", Op::kInsert, 11, 11, "xx", {4, 8}, 6},
    {"delete before", Op::kDelete, 0, 2, "", {2, 6}, 4},
    {"delete over start", Op::kDelete, 2, 5, "", {2, 5}, 3},
    {"delete covering", Op::kDelete, 3, 9, "", {3, 3}, 3},
    {"delete after", Op::kDelete, 9, 12, "", {4, 8}, 6},
    {"replace covering", Op::kReplace, 3, 9, "xy", {5, 5}, 5},
};

INSTANTIATE_TEST_SUITE_P(Cases, vtextSelectionMoves, testing::ValuesIn(kSelectionCases));

TEST(vtextSelection, ReplaceAndDeleteWorkOnTheSelectedCharacters) {
  vtext text;
  text.Insert(0, "hello world");
  vtextSelection& sel = text.GetSelection();
  sel.Set(6, 11);
  sel.Replace("there");
  EXPECT_EQ(text.GetString(), "hello there");
  // Replacing leaves a caret behind the new characters, here 6 + 5 = 11, so that further typing
  // continues after them.
  EXPECT_EQ(sel.GetStart(), 11);
  EXPECT_TRUE(sel.IsEmpty());
  sel.Set(0, 6);
  sel.Delete();
  EXPECT_EQ(text.GetString(), "there");
  // Deleting [0, 6) collapses the selection to its start.
  EXPECT_EQ(sel.GetStart(), 0);
  sel.Replace("oh ");  // a caret inserts
  EXPECT_EQ(text.GetString(), "oh there");
  EXPECT_EQ(sel.GetStart(), 3);
}

TEST(vtextSelection, SetIsOrderedAndClampedToTheText) {
  vtext text;
  text.Insert(0, "abcd");
  auto sel = text.CreateSelection();
  // The ends are put in order first or last with the same result: 9 and -3 become the whole text,
  // [0, 4).
  sel->Set(9, -3);
  EXPECT_EQ(sel->GetStart(), 0);
  EXPECT_EQ(sel->GetEnd(), 4);
  sel->Set(3, 1);
  EXPECT_EQ(sel->GetStart(), 1);
  EXPECT_EQ(sel->GetEnd(), 3);
}

TEST(vtext, RangesOutsideTheTextAreClamped) {
  vtext text;
  text.Insert(50, "abc");  // beyond the end: appended
  text.Insert(-4, "<");
  EXPECT_EQ(text.GetString(), "<abc");
  EXPECT_EQ(text.GetTextRange(-10, 100), "<abc");
  // A range given backwards is read as [1, 3), the same ordering rule that a selection's Set
  // follows.
  EXPECT_EQ(text.GetTextRange(3, 1), "ab");
  text.Delete(2, 99);
  EXPECT_EQ(text.GetString(), "<a");
  // The range [-1, 1) is cut to [0, 1), so just the first character is replaced.
  text.Replace(-1, 1, "[");
  EXPECT_EQ(text.GetString(), "[a");
  // A tag without a store has no length to be measured against, so its end of 40 is cut to 2 when
  // AddTag joins it to the text.
  vtextTag tag(nullptr, 1, 40);
  text.AddTag(&tag);
  EXPECT_EQ(tag.GetEnd(), 2);
}

// The characters to insert come from the store that is being changed. The result must be as if
// they had been read completely before the text grew or moved.
TEST(vtext, InsertingItsOwnCharactersIsSafe) {
  vtext text;
  text.Insert(0, "abcdefgh");
  text.Insert(0, text.GetString());
  EXPECT_EQ(text.GetString(), "abcdefghabcdefgh");
}

// Styles.
vtextStyle Bold() {
  vtextStyle s;
  s.SetAttribute(vnameIntern("Bold"), "On");
  return s;
}
vtextStyle Italic() {
  vtextStyle s;
  s.SetAttribute(vnameIntern("Italic"), "On");
  return s;
}

TEST(vtextStyles, ApplySplitsAndMergesRuns) {
  vtext text;
  text.Insert(0, "0123456789");
  text.ApplyStyle(2, 8, Bold());
  text.ApplyStyle(4, 6, Italic());
  // The runs are [2, 4) bold, [4, 6) italic and [6, 8) bold. Text in the default style has no run
  // of its own, which is why [0, 2) and [8, 10) are not counted.
  ASSERT_EQ(text.GetStyleRuns().size(), 3u);
  EXPECT_EQ(text.GetStyleAt(1), text.GetDefaultStyle());
  EXPECT_EQ(text.GetStyleAt(3), Bold());
  // Applying a style replaces the old one and does not add to it: the middle is italic alone, not
  // bold and italic.
  EXPECT_EQ(text.GetStyleAt(5), Italic());
  EXPECT_EQ(text.GetStyleAt(7), Bold());
  EXPECT_EQ(text.GetStyleAt(8), text.GetDefaultStyle());
  // The middle run now equals both neighbours, so the three must merge into one run, [2, 8).
  text.ApplyStyle(4, 6, Bold());
  ASSERT_EQ(text.GetStyleRuns().size(), 1u);
  EXPECT_EQ(text.GetStyleRuns()[0].start, 2);
  EXPECT_EQ(text.GetStyleRuns()[0].end, 8);
  // Giving text the default style removes its runs instead of storing a run that says the same
  // thing.
  text.ApplyStyle(0, 10, text.GetDefaultStyle());
  EXPECT_TRUE(text.GetStyleRuns().empty());
}

// New text takes the style of the character before it, or at 0 that of the character after it. The
// positions below build on one another: bold goes from [4, 6) to [4, 7), [5, 8) and [6, 9).
TEST(vtextStyles, RunsFollowEdits) {
  vtext text;
  text.Insert(0, "0123456789");
  text.ApplyStyle(0, 2, Italic());
  text.ApplyStyle(4, 6, Bold());
  text.Insert(6, "x");  // after a bold character: bold
  EXPECT_EQ(text.GetStyleAt(6), Bold());
  text.Insert(4, "y");  // after a plain character: plain, the run shifts
  EXPECT_EQ(text.GetStyleAt(4), text.GetDefaultStyle());
  EXPECT_EQ(text.GetStyleAt(5), Bold());
  text.Insert(0, "z");  // at 0 the following character's style
  EXPECT_EQ(text.GetStyleAt(0), Italic());
  // "z0123y45x6789": italic [0, 3), bold [6, 9). A replace takes the style
  // of the first replaced character.
  text.Replace(6, 10, "QQ");
  EXPECT_EQ(text.GetString(), "z0123yQQ789");
  EXPECT_EQ(text.GetStyleAt(6), Bold());
  // The replaced range [6, 10) also held the plain character 6, but both new characters are bold,
  // because the first replaced one was. The bold run is now [6, 8).
  EXPECT_EQ(text.GetStyleAt(7), Bold());
  EXPECT_EQ(text.GetStyleAt(8), text.GetDefaultStyle());
  // This removes the whole italic run [0, 3). An emptied run must disappear, which leaves the bold
  // one alone, now at [3, 5).
  text.Delete(0, 3);
  EXPECT_EQ(text.GetStyleAt(0), text.GetDefaultStyle());
  EXPECT_EQ(text.GetStyleRuns().size(), 1u);
}

// Setting the default drops the runs applied before it, so styles that should differ from the
// default have to be applied afterwards, as the selection does here.
TEST(vtextStyles, SetDefaultStyleGivesTheWholeTextTheDefaultAgain) {
  vtext text;
  text.Insert(0, "abcdef");
  text.ApplyStyle(1, 3, Bold());
  text.SetDefaultStyle(Italic());
  EXPECT_TRUE(text.GetStyleRuns().empty());
  EXPECT_EQ(text.GetStyleAt(2), Italic());
  text.GetSelection().Set(0, 2);
  text.GetSelection().ApplyStyle(Bold());
  EXPECT_EQ(text.GetStyleAt(1), Bold());
  EXPECT_EQ(text.GetStyleAt(2), Italic());
}

// Copies.
TEST(vtextCopy, IsIndependentOfTheOriginal) {
  // Held by pointer so that the original can be destroyed while the copy lives on.
  auto original = std::make_unique<vtext>();
  original->Insert(0, "hello world");
  original->ApplyStyle(0, 5, Bold());
  // This drops the bold run just applied, so the run is applied again on the next line; without
  // that the copy would have no run to bring along.
  original->SetDefaultStyle(Italic());
  original->ApplyStyle(0, 5, Bold());
  original->GetSelection().Set(2, 4);
  vtextTag tag(vnameIntern("cpxTag"), 6, 11, vtextTag::kFlagTag | vtextTag::kFlagClosed);
  original->AddTag(&tag);

  std::unique_ptr<vtext> copy = original->Copy();
  EXPECT_EQ(copy->GetString(), "hello world");
  EXPECT_EQ(copy->GetStyleRuns(), original->GetStyleRuns());
  EXPECT_EQ(copy->GetDefaultStyle(), Italic());
  EXPECT_EQ(copy->GetSelection().GetStart(), 2);
  EXPECT_EQ(copy->GetSelection().GetEnd(), 4);
  ASSERT_EQ(copy->GetTags().size(), 1u);
  // Copying makes a new tag for the copy, with the same name and flags, that belongs to the copy's
  // text. The original tag stays with its own store.
  vtextTag* twin = copy->GetTags()[0];
  EXPECT_NE(twin, &tag);
  EXPECT_EQ(twin->GetName(), tag.GetName());
  EXPECT_EQ(twin->GetFlags(), tag.GetFlags());
  EXPECT_EQ(twin->GetText(), copy.get());

  // From here each side is changed in turn while the other is checked, so any text, run, tag or
  // selection that the two still shared would show up.
  copy->Insert(0, ">> ");
  copy->ApplyStyle(0, 20, Italic());
  twin->SetRange(0, 1);
  EXPECT_EQ(original->GetString(), "hello world");
  EXPECT_EQ(original->GetStyleAt(1), Bold());
  EXPECT_EQ(tag.GetStart(), 6);
  EXPECT_EQ(original->GetSelection().GetStart(), 2);

  original->Delete(0, 6);
  original.reset();
  // The store's destructor detaches a tag that was added by its caller but does not delete it; the
  // tag is a local of this test.
  EXPECT_EQ(tag.GetText(), nullptr);
  EXPECT_EQ(copy->GetString(), ">> hello world");
  EXPECT_EQ(twin->GetStart(), 0);
  // The twin must not be used after this call. A tag that came in through AddTag behaves
  // differently: removing it leaves it to its owner.
  copy->RemoveTag(twin);  // the copy owned it: deleted, not leaked
  EXPECT_TRUE(copy->GetTags().empty());
}

// Each part alone, since a copy of a store that holds little must still bring
// the little it holds.
TEST(vtextCopy, KeepsEachPartEvenWhenItIsTheOnlyOne) {
  vtext styled;
  styled.Insert(0, "abc");
  styled.SetDefaultStyle(Italic());
  EXPECT_EQ(styled.Copy()->GetDefaultStyle(), Italic());
  EXPECT_EQ(styled.Copy()->GetStyleAt(1), Italic());

  vtext run;
  run.Insert(0, "abc");
  run.ApplyStyle(1, 2, Bold());
  EXPECT_EQ(run.Copy()->GetStyleRuns(), run.GetStyleRuns());

  vtext tagged;
  tagged.Insert(0, "abc");
  vtextTag tag(vnameIntern("onlyTag"), 1, 2);
  tagged.AddTag(&tag);
  std::unique_ptr<vtext> copy = tagged.Copy();
  ASSERT_EQ(copy->GetTags().size(), 1u);
  copy->Insert(0, "x");
  // Inserting into the copy moves its tag from 1 to 2, while the original's tag stays at 1.
  EXPECT_EQ(copy->GetTags()[0]->GetStart(), 2);
  EXPECT_EQ(tag.GetStart(), 1);

  // The ruler is declared before the store that points to it, so it outlives the store. A copy
  // points to the same ruler and does not clone it.
  vtextRuler ruler;
  ruler.Init();
  vtext ruled;
  ruled.SetDefaultRuler(&ruler);
  EXPECT_EQ(ruled.Copy()->GetDefaultRuler(), &ruler);

  vtext plain;
  plain.Insert(0, "abc");
  // Applying the default style adds no run, so this store still has nothing but its characters to
  // copy.
  plain.ApplyStyle(0, 3, plain.GetDefaultStyle());
  std::unique_ptr<vtext> plainCopy = plain.Copy();
  EXPECT_TRUE(plainCopy->GetStyleRuns().empty());
  EXPECT_TRUE(plainCopy->GetTags().empty());
  EXPECT_EQ(plainCopy->GetDefaultRuler(), nullptr);
}

// Removing a tag from a store that does not hold it must change nothing: the tag keeps its holder,
// and the holder keeps it in its list.
TEST(vtextLifetimes, AStoreThatNeverHeldATagCannotTakeItFromAnother) {
  vtext holder, stranger;
  holder.Insert(0, "abc");
  vtextTag tag(vnameIntern("heldTag"), 0, 2);
  holder.AddTag(&tag);
  stranger.RemoveTag(&tag);
  EXPECT_EQ(tag.GetText(), &holder);
  ASSERT_EQ(holder.GetTags().size(), 1u);
  EXPECT_TRUE(stranger.GetTags().empty());
}

// Observers.
struct Recorder : vtextObserver {
  // One line per notice, in order of arrival, so that a test can compare the whole sequence at
  // once.
  std::vector<std::string> heard;
  // The length is read from the store when the notice arrives, so it can already include a later
  // change made by another observer.
  void TextEdited(vtext& text, const vtextEdit& e) override {
    heard.push_back("edit " + std::to_string(e.start) + " -" + std::to_string(e.deleted) + "(" +
                    std::string(e.removed) + ") +" + std::to_string(e.inserted) + " len " +
                    std::to_string(text.GetLength()));
  }
  void StyleChanged(vtext&, long start, long end) override {
    heard.push_back("style " + std::to_string(start) + "-" + std::to_string(end));
  }
  void TagChanged(vtext&, const vtextTag* tag, vtextTagChange change) override {
    // The enum value is the index, so these words must stay in the order of the vtextTagChange
    // values. A null tag means that the tag was destroyed before its notice was delivered.
    const char* kinds[] = {"added", "removed", "changed"};
    heard.push_back(std::string("tag ") + kinds[static_cast<int>(change)] + (tag ? "" : " (gone)"));
  }
  void SelectionChanged(vtext&, const vtextSelection* sel) override {
    heard.push_back(sel ? "selection " + std::to_string(sel->GetStart()) + "-" + std::to_string(sel->GetEnd())
                        : "selection (gone)");
  }
  void TextRefreshed(vtext&) override { heard.push_back("refresh"); }
  void TextDestroyed(vtext&) override { heard.push_back("destroyed"); }
};

TEST(vtextObservers, EveryViewHearsEveryChange) {
  auto text = std::make_unique<vtext>();
  Recorder a, b;
  text->AddObserver(&a);
  text->AddObserver(&b);
  text->AddObserver(&a);  // once only
  text->Insert(0, "abcdef");
  text->Delete(1, 3);
  text->Replace(0, 1, "XY");
  text->ApplyStyle(0, 2, Bold());
  text->ApplyStyle(0, 2, Bold());  // no change, no notice
  // The default covers the whole text, so the notice is for all five characters of "XYdef", not
  // just for the run that goes away.
  text->SetDefaultStyle(Italic());
  vtextTag tag(nullptr, 0, 2);
  text->AddTag(&tag);
  tag.SetRange(1, 3);
  tag.SetFlags(vtextTag::kFlagTag);
  text->RemoveTag(&tag);
  text->GetSelection().Set(1, 2);
  text->Refresh();
  text.reset();
  // Both observers must hear exactly this, in this order. The second AddObserver(&a) and the
  // repeated ApplyStyle add no entry.
  const std::vector<std::string> want = {
      "edit 0 -0() +6 len 6", "edit 1 -2(bc) +0 len 4", "edit 0 -1(a) +2 len 5", "style 0-2",
      "style 0-5",           "tag added",             "tag changed",          "tag changed",
      "tag removed",         "selection 1-2",         "refresh",              "destroyed"};
  EXPECT_EQ(a.heard, want);
  EXPECT_EQ(b.heard, want);
}

TEST(vtextObservers, ACopyOfAnObservedStoreIsHeardOnlyByItsOwn) {
  vtext text;
  text.Insert(0, "abc");
  Recorder original, own;
  text.AddObserver(&original);
  // A copy starts without observers; the original's must not hear about edits to it.
  std::unique_ptr<vtext> copy = text.Copy();
  copy->Insert(0, "x");
  EXPECT_TRUE(original.heard.empty());
  copy->AddObserver(&own);
  copy->Delete(0, 2);
  const std::vector<std::string> want = {"edit 0 -2(xa) +0 len 2"};
  EXPECT_EQ(own.heard, want);
  EXPECT_TRUE(original.heard.empty());
}

// Removes itself, and another observer, while being told.
struct Remover : Recorder {
  // A second observer to remove during the notice, or null for none.
  vtextObserver* other = nullptr;
  void TextEdited(vtext& text, const vtextEdit& e) override {
    Recorder::TextEdited(text, e);
    text.RemoveObserver(this);
    if (other) text.RemoveObserver(other);
  }
};

// The remover stands between the other two, so during the first insert it takes out itself and an
// observer whose turn has not come. That one must not be told even of the edit in progress, and
// the second insert reaches the first observer alone.
TEST(vtextObservers, CanBeRemovedWhileBeingTold) {
  vtext text;
  Recorder first, last;
  Remover remover;
  remover.other = &last;
  text.AddObserver(&first);
  text.AddObserver(&remover);
  text.AddObserver(&last);
  text.Insert(0, "a");
  text.Insert(0, "b");
  EXPECT_EQ(first.heard.size(), 2u);
  EXPECT_EQ(remover.heard.size(), 1u);
  EXPECT_TRUE(last.heard.empty());
}

// Makes a change of its own from inside a notice.
struct Echo : Recorder {
  // Set before the nested insert, because that insert is reported to this observer too; without
  // the flag each notice would cause another insert.
  bool done = false;
  void TextEdited(vtext& text, const vtextEdit& e) override {
    Recorder::TextEdited(text, e);
    if (!done) {
      done = true;
      text.Insert(text.GetLength(), "!");
    }
  }
};

// The insert made inside the first notice must not overtake it. The last observer still has to
// hear of the first edit when the second is made, so the second notice waits until the first has
// gone round to everyone.
TEST(vtextObservers, NestedChangesArriveInOrderForEveryone) {
  vtext text;
  Recorder before, after;
  Echo echo;
  text.AddObserver(&before);
  text.AddObserver(&echo);
  text.AddObserver(&after);
  text.Insert(0, "ab");
  // The edits themselves, without the length the store had when each was told.
  auto edits = [](const Recorder& r) {
    std::vector<std::string> out;
    for (const std::string& h : r.heard) out.push_back(h.substr(0, h.find(" len")));
    return out;
  };
  const std::vector<std::string> want = {"edit 0 -0() +2", "edit 2 -0() +1"};
  EXPECT_EQ(edits(before), want);
  EXPECT_EQ(edits(echo), want);
  EXPECT_EQ(edits(after), want);
  EXPECT_EQ(text.GetString(), "ab!");
}

// Covers both orders of destruction: an observer that goes first leaves its store, and one that
// outlives its store is told and can then be destroyed without reaching for it.
TEST(vtextObservers, ADestroyedObserverIsNeverCalled) {
  vtext text;
  {
    Recorder gone;
    text.AddObserver(&gone);
  }
  text.Insert(0, "x");  // would call freed memory if the observer stayed
  Recorder later;
  {
    auto store = std::make_unique<vtext>();
    store->AddObserver(&later);
  }
  EXPECT_EQ(later.heard, std::vector<std::string>{"destroyed"});
}

// Destroys the store it is told about.
struct Owner : vtextObserver {
  std::unique_ptr<vtext> text;
  int calls = 0;
  void TextEdited(vtext&, const vtextEdit&) override {
    ++calls;
    // The store is destroyed while its own Insert is still running further up the stack, so
    // nothing on the way back may touch the store's members.
    text.reset();
  }
};

TEST(vtextObservers, AStoreDestroyedByAnObserverStopsTelling) {
  Owner owner;
  Recorder other;
  owner.text = std::make_unique<vtext>();
  // Insert is called through this plain pointer because owner.text becomes null during the call.
  // The pointer is dead afterwards, so the checks below look at the observers and the tag.
  vtext* raw = owner.text.get();
  raw->AddObserver(&owner);
  raw->AddObserver(&other);
  vtextTag tag;
  raw->AddTag(&tag);
  raw->Insert(0, "x");
  EXPECT_EQ(owner.calls, 1);
  // Only the last notice is checked, so the test leaves open whether this observer heard of the
  // edit before the end.
  EXPECT_EQ(other.heard.back(), "destroyed");
  EXPECT_EQ(tag.GetText(), nullptr);
}

// Destroys a tag while a notice that names it waits.
struct TagKiller : Recorder {
  std::unique_ptr<vtextTag> tag;
  void TextEdited(vtext& text, const vtextEdit& e) override {
    Recorder::TextEdited(text, e);
    // The tag goes at the first edit; later edits find the pointer empty and are just recorded.
    if (!tag) return;
    tag->SetRange(0, 1);  // a notice naming the tag is queued
    tag.reset();          // then the tag goes
  }
};

// The killer is added first, so it changes and destroys the tag before the later observer has
// heard of the edit. The two tag notices wait behind that edit, and by the time they arrive their
// pointer must have been set to null, as the tag's memory is gone.
TEST(vtextObservers, ATagDestroyedBeforeItsNoticeArrivesAsNull) {
  vtext text;
  TagKiller killer;
  Recorder later;
  killer.tag = std::make_unique<vtextTag>();
  text.AddObserver(&killer);
  text.AddObserver(&later);
  text.AddTag(killer.tag.get());
  text.Insert(0, "abc");
  EXPECT_TRUE(text.GetTags().empty());
  const std::vector<std::string> want = {"tag added", "edit 0 -0() +3 len 3", "tag changed (gone)",
                                         "tag removed (gone)"};
  EXPECT_EQ(later.heard, want);
}

// The tag and the selection are declared outside the block so that they live longer than the
// store. Both must lose their link to it, and the selection keeps its last range.
TEST(vtextLifetimes, TagsAndSelectionsOutliveTheirStore) {
  vtextTag tag(nullptr, 0, 2);
  std::unique_ptr<vtextSelection> sel;
  {
    vtext text;
    text.Insert(0, "abcd");
    text.AddTag(&tag);
    sel = text.CreateSelection();
    sel->Set(1, 3);
  }
  EXPECT_EQ(tag.GetText(), nullptr);
  EXPECT_EQ(sel->GetText(), nullptr);
  sel->Replace("x");  // inert
  EXPECT_EQ(sel->GetStart(), 1);
  tag.SetRange(5, 9);  // no store: no clamp to a length
  EXPECT_EQ(tag.GetEnd(), 9);
}

TEST(vtextLifetimes, ADestroyedTagLeavesItsStore) {
  vtext text;
  text.Insert(0, "abcd");
  {
    vtextTag tag(nullptr, 0, 2);
    text.AddTag(&tag);
    EXPECT_EQ(text.GetTags().size(), 1u);
  }
  EXPECT_TRUE(text.GetTags().empty());
  // The store must have forgotten the destroyed tag, since an insert moves the tags it still
  // holds.
  text.Insert(0, "x");
}

TEST(vtextLifetimes, ATagMovesFromOneStoreToAnother) {
  vtext one, two;
  one.Insert(0, "abcdef");
  two.Insert(0, "xy");
  vtextTag tag(nullptr, 1, 5);
  one.AddTag(&tag);
  // Adding a tag to a second store takes it out of the first, because a tag belongs to at most one
  // store. No RemoveTag is needed before.
  two.AddTag(&tag);
  EXPECT_TRUE(one.GetTags().empty());
  EXPECT_EQ(tag.GetText(), &two);
  EXPECT_EQ(tag.GetEnd(), 2);  // clamped to its new store
}

}  // namespace

namespace {

struct RefreshCounter : vtextObserver {
  void TextRefreshed(vtext&) override { ++refreshed; }
  int refreshed = 0;
};

TEST(vtextRuler, AStoreLaysItsTextOutAgainWhenItsRulerChangesAndACopyKeepsIt) {
  vtextRuler ruler;
  ruler.Init();
  ruler.SetAttribute(vnameIntern("Justification"), "Center");
  ruler.SetAttribute(vnameIntern("LeftIndent"), vtextRuler::FixedText(10));
  ruler.SetAttribute(vnameIntern("Wrap"), "Off");
  EXPECT_EQ(ruler.GetJustificationValue(), vtextRuler::Justification::kCenter);
  EXPECT_DOUBLE_EQ(ruler.GetLeftIndent(), 10.0);
  // Indents are kept as decimal text in units of 1/65536, so 10 becomes 10 * 65536 = 655360, and
  // GetLeftIndent turns it back into 10.0.
  EXPECT_EQ(*ruler.FindAttribute(vnameIntern("LeftIndent")), "655360");
  EXPECT_FALSE(ruler.IsWrap());

  vtext text;
  RefreshCounter observer;
  text.AddObserver(&observer);
  text.SetDefaultRuler(&ruler);
  // Setting the ruler that is already set must not cause another layout, so the count stays at 1.
  text.SetDefaultRuler(&ruler);
  EXPECT_EQ(observer.refreshed, 1);
  EXPECT_EQ(text.Copy()->GetDefaultRuler(), &ruler);
}

// Each getter falls back by itself: text that is not a number gives an indent of 0, an unknown
// word gives left justification, and Wrap, which was not set at all, counts as on.
TEST(vtextRuler, UnsetOrUnreadableAttributesGiveTheDefaults) {
  vtextRuler ruler;
  ruler.Init();
  ruler.SetAttribute(vnameIntern("RightIndent"), "wide");
  ruler.SetAttribute(vnameIntern("Justification"), "Sideways");
  EXPECT_TRUE(ruler.IsWrap());
  EXPECT_DOUBLE_EQ(ruler.GetRightIndent(), 0.0);
  EXPECT_EQ(ruler.GetJustificationValue(), vtextRuler::Justification::kLeft);
}

}  // namespace
