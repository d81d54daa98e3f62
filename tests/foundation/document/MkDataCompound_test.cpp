// Compound texts: the pieces of a run laid out in one store (text pieces and embedded
// references), the queries by position and by data, typing at piece edges, handing the texts
// back, refreshing pieces, and the own text alone stored and copied.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkObjectFactory.h"
#include "foundation/document/MkCompoundTag.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/ports/MkCompoundViewQueries.h"
#include "foundation/ports/MkDataView.h"
#include "foundation/ports/MkDocumentServices.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextSelection.h"
#include "tests/foundation/base/MkStreamTestSupport.h"
#include "tests/foundation/document/MkLeafDataTestSupport.h"

namespace {

using DataCompoundText = MkDataText::Text;

// SetText takes the characters by owning pointer, so each call needs a string of its own.
DataCompoundText DataCompoundT(std::string_view chars) {
  return std::make_unique<std::string>(chars);
}

// Reads the whole kit store. While pieces are laid out, that is the characters of the run's pieces
// together, whereas GetString answers with the own text alone; the tests compare the two to tell
// them apart.
std::string DataCompoundChars(MkDataText& text) {
  return text.GetKitText()->GetString();
}

// The compound view of a run: a client of kind 31 that makes "&name;" for references.
class CompoundView : public MkVControl, public MkCompoundViewQueries {
 public:
  explicit CompoundView(MkSharedData* text) : MkVControl(nullptr, 0, text, nullptr, nullptr, nullptr, 31) {}
  // The cast yields null for data that is no reference, and null then goes back as the answer:
  // this view spells out references and nothing else.
  MkHandle* MakePieceText(MkSharedData* data) override {
    auto* ref = vcast<MkRef>(data);
    return ref ? MakeReferenceText(vcast<MkHandle>(ref->GetEntityName())) : nullptr;
  }
  // Builds a new handle on every call and keeps no pointer to it, so it is the caller's to delete.
  // The name "copy" becomes "&copy;", 6 characters, which is why the reference piece covers 3 to 9
  // in most tests.
  MkHandle* MakeReferenceText(const MkHandle* name) override {
    auto* text = new MkHandle("&");
    text->AppendHandle(name);
    text->AppendChar(';');
    return text;
  }
  // Counts the calls, so a test can tell pieces given back, which the view hears of, from pieces
  // dropped or replaced, which it does not.
  void PiecesReturned() override { ++returned; }
  int returned = 0;
};

// An entity list manager that knows one entity, and a document controller that offers it.
class OneEntity : public MkEntityListMgr {
 public:
  OneEntity() { Init(); }
  // Answers with the address of a member, so the caller must not delete it. A test can assign
  // other characters to that member and the next refresh picks them up. A null name or a name
  // other than "copy" gives null.
  MkHandle* GetEntText(const MkHandle* name, std::int32_t) override {
    return name && name->EqualsText("copy") ? &text : nullptr;
  }
  MkHandle text{"(c) 2024"};
};
class DataCompoundDocument : public MkManager, public MkDocumentServices {
 public:
  DataCompoundDocument() { Init(); }
  MkEntityListMgr* GetEntityListMgr() override { return &entities; }
  MkDocSyntaxMgr* GetDocSyntaxMgr() override { return nullptr; }
  OneEntity entities;
};

// A run of three items of one element: the compound text's own text "abc", a reference to the
// entity "copy", and a second text item "defgh".
class MkDataCompoundTest : public ::testing::Test {
 protected:
  // The initialisers run in the order the members are declared: model has to come before the texts
  // that take its key, and name before ref, which is given its address. Moving those declarations
  // would hand out unbuilt objects.
  MkDataCompoundTest()
      : own(new MkDataCompound(nullptr, nullptr, model.Key())),
        second(new MkDataCompound(nullptr, nullptr, model.Key())),
        name("copy"),
        ref(new MkSHRef(&name, 101, nullptr, model.Key())) {
    own->SetText(DataCompoundT("abc"), nullptr, true, false);
    second->SetText(DataCompoundT("defgh"), nullptr, true, false);
    // The compound view has to be a client of the text before any run is laid out, because it
    // supplies the characters of the reference piece. The factory test at the end shows the result
    // without one: a piece of length 0.
    view = new CompoundView(own);
    ownControl = new RecordingView(own, 11);
    refControl = new RecordingView(ref, 32);
    secondControl = new RecordingView(second, 11);
    run = MkMake<MkIList>().release();
    // The number of an entry is the kind its control was made with, 11 for a text and 32 for a
    // reference. GetPieceType later reports that number for the piece.
    run->AppendNumberObject(11, ownControl);
    run->AppendNumberObject(32, refControl);
    run->AppendNumberObject(11, secondControl);
  }
  ~MkDataCompoundTest() override {
    // The run lists the controls without owning them, so it can go first. The compound view
    // outlives its text and needs its own delete, which must come after the text's.
    delete run;
    delete own;  // its text view (ownControl) goes with it; the compound view is released
    delete view;
    delete second;
    ref->DeleteSelf();
  }
  // Clearing the change mark after laying out sets the zero point: a change count or change flag
  // checked later in a test then comes from what that test did, not from the fixture's SetText
  // calls.
  void LayOut() {
    own->SetPieces(run);
    own->ClearChanged();
  }

  TestModel model;
  MkDataCompound* own;
  MkDataCompound* second;
  MkHandle name;
  MkSHRef* ref;
  CompoundView* view;
  RecordingView* ownControl;
  RecordingView* refControl;
  RecordingView* secondControl;
  MkIList* run;
};

TEST_F(MkDataCompoundTest, SetPiecesLaysTheRunOutInOneStore) {
  LayOut();
  EXPECT_EQ(DataCompoundChars(*own), "abc&copy;defgh");
  ASSERT_EQ(own->PieceCount(), 3);
  // Start and end of each piece, with the end exclusive: "abc" takes 3 characters, "&copy;" 6 and
  // "defgh" 5, giving 0 to 3, 3 to 9 and 9 to 14. The end of one piece is the start of the next.
  const long ranges[3][2] = {{0, 3}, {3, 9}, {9, 14}};
  // Piece indexes count from 1, the table from 0.
  for (std::int32_t i = 1; i <= 3; ++i) {
    MkCompoundTag* piece = own->PieceAtIndex(i);
    EXPECT_EQ(piece->GetStart(), ranges[i - 1][0]) << i;
    EXPECT_EQ(piece->GetEnd(), ranges[i - 1][1]) << i;
    EXPECT_EQ(piece->GetTag().GetName(), vnameIntern("cpxTag"));
    EXPECT_EQ(piece->GetTag().GetText(), own->GetKitText());
    EXPECT_TRUE(piece->GetTag().GetFlags() & vtextTag::kFlagTag);
    // Only the reference is closed. That is what sends characters typed at either of its edges to
    // the neighbouring text pieces.
    EXPECT_EQ(piece->GetTag().IsClosed(), i == 2) << i;
  }
  EXPECT_EQ(own->GetKitText()->GetTags().size(), 3u);
  EXPECT_EQ(own->PieceAtIndex(2)->GetPieceData(), ref);
  EXPECT_EQ(own->PieceAtIndex(2)->GetPieceType(), 32);
  // Only the own text is the compound text's.
  EXPECT_EQ(*own->GetString(), "abc");
  EXPECT_TRUE(own->HasAnyText());
}

TEST_F(MkDataCompoundTest, TheSameRunAgainChangesNothingAndALongerRunRebuilds) {
  LayOut();
  // Keeping the address of the tag shows whether the second SetPieces rebuilt anything: a rebuilt
  // layout could not be expected to keep the same tag object.
  vtextTag* firstTag = &own->PieceAtIndex(1)->GetTag();
  own->SetPieces(run);
  EXPECT_EQ(&own->PieceAtIndex(1)->GetTag(), firstTag);
  EXPECT_EQ(own->GetChangeCount(), 0);

  MkDataCompound third(nullptr, nullptr, model.Key());
  third.SetText(DataCompoundT("XY"), nullptr, true, false);
  RecordingView thirdControl(&third, 11);
  run->AppendNumberObject(11, &thirdControl);
  own->SetPieces(run);
  EXPECT_EQ(DataCompoundChars(*own), "abc&copy;defghXY");
  EXPECT_EQ(own->PieceCount(), 4);
  EXPECT_EQ(own->GetKitText()->GetTags().size(), 4u);
  EXPECT_EQ(own->GetChangeCount(), 0) << "laying a run out is no edit of the text";
  EXPECT_EQ(ownControl->Count(MkSharedData::kCmdChanged), 0);
  // The third text and its control are locals, while the compound text lives until the fixture is
  // torn down. Dropping the pieces here leaves it none that refer to them.
  own->DropPieces();
  third.DeleteAllClients();
}

// Two pieces meet at 3 and at 9, so the position alone does not decide. In both cases the text
// piece wins over the closed reference: at 3 the one that ends there, at 9 the one that starts
// there.
TEST_F(MkDataCompoundTest, QueriesByPositionFollowTheCaretRules) {
  LayOut();
  MkCompoundTag* first = own->PieceAtIndex(1);
  MkCompoundTag* middle = own->PieceAtIndex(2);
  MkCompoundTag* last = own->PieceAtIndex(3);
  struct Case {
    std::int32_t position;
    MkCompoundTag* piece;
    bool atStart, atEnd;
  };
  const Case cases[] = {
      {0, first, true, false},
      {3, first, false, true},   // the end of a text piece belongs to it
      {4, middle, false, false},
      {9, last, true, false},    // at the end of the reference: the piece that starts there
      {14, last, false, true},
      {15, nullptr, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(own->PieceAt(c.position), c.piece) << c.position;
    EXPECT_EQ(own->IsAtPieceStart(c.position), c.atStart) << c.position;
    EXPECT_EQ(own->IsAtPieceEnd(c.position), c.atEnd) << c.position;
  }
  EXPECT_EQ(own->DataAt(5), ref);
  // Past the last piece there is no piece, yet DataAt still answers with data: it falls back to
  // the compound text itself.
  EXPECT_EQ(own->DataAt(99), own);
  EXPECT_EQ(own->PieceIndexOf(ref), 2);
  EXPECT_EQ(own->PieceIndexOf(second), 3);
  // Data without a piece gets index 1, the same as the first piece, and an end of 0. An index of 1
  // therefore does not prove that the data has a piece.
  EXPECT_EQ(own->PieceIndexOf(&model), 1);
  EXPECT_EQ(own->PieceStartOf(second), 9);
  EXPECT_EQ(own->PieceEndOf(ref), 9);
  EXPECT_EQ(own->PieceEndOf(&model), 0);
  EXPECT_EQ(own->PieceBefore(last), middle);
  EXPECT_EQ(own->PieceBefore(first), nullptr);
  EXPECT_EQ(own->PieceFor(second), last);
  EXPECT_TRUE(own->PieceHasText(ref));
}

TEST_F(MkDataCompoundTest, TypingAtPieceEdgesEditsTheTextPiecesNeverTheReference) {
  LayOut();
  vtext* store = own->GetKitText();
  store->Insert(3, "X");  // the caret at the end of the own text
  // The position counts the X already inserted: the reference has moved from 3 to 9 to 4 to 10, so
  // 10 is its end and the start of "defgh". The Y joins that text, which then covers 10 to 16.
  store->Insert(10, "Y");  // the caret at the end of the reference: the next text piece
  EXPECT_EQ(DataCompoundChars(*own), "abcX&copy;Ydefgh");
  EXPECT_EQ(*own->GetString(), "abcX");
  EXPECT_EQ(own->PieceStartOf(ref), 4);
  EXPECT_EQ(own->PieceEndOf(ref), 10);
  EXPECT_EQ(own->PieceStartOf(second), 10);
  EXPECT_EQ(own->PieceEndOf(second), 16);
}

TEST_F(MkDataCompoundTest, ReturningThePiecesGivesEachTextItsRangeBack) {
  LayOut();
  vtext* store = own->GetKitText();
  store->Insert(1, "1");   // typed into the own text
  // After the first insertion the store is "a1bc&copy;defgh" and the second item starts at 10, so
  // 12 lies two characters into it and the text becomes "de2fgh".
  store->Insert(12, "2");  // typed into the second item's piece
  // A second client of the same text, there to show that passing secondControl keeps the notice
  // from that one control and not from the others.
  RecordingView secondWatcher(second, 11);
  own->ReturnAllPieces(secondControl);
  EXPECT_EQ(DataCompoundChars(*own), "a1bc");
  EXPECT_EQ(DataCompoundChars(*second), "de2fgh");
  EXPECT_EQ(own->PieceCount(), 0);
  ASSERT_NE(own->GetPieces(), nullptr);  // the list stays, empty
  EXPECT_TRUE(own->GetKitText()->GetTags().empty());
  EXPECT_EQ(secondControl->Count(MkSharedData::kCmdChanged), 0);  // excepted
  EXPECT_EQ(secondWatcher.Count(MkSharedData::kCmdChanged), 1);
  EXPECT_TRUE(second->IsChanged());
  EXPECT_TRUE(name.EqualsText("copy"));
  EXPECT_EQ(ref->GetChangeCount(), 0);  // the reference is untouched
  EXPECT_EQ(*own->GetString(), "a1bc");  // without pieces: the whole text
  EXPECT_FALSE(own->HasAnyText());       // a pieces list, but empty
}

TEST_F(MkDataCompoundTest, OnlyChangedPiecesGoBackAndTheViewIsTold) {
  LayOut();
  // The fixture's SetText may have left the text marked as changed; without clearing it the check
  // below would prove nothing about the return.
  second->ClearChanged();
  own->ReturnAllPieces(nullptr);
  EXPECT_FALSE(second->IsChanged()) << "a piece that shows its text as it is changes nothing";
  EXPECT_FALSE(own->IsChanged());
  EXPECT_EQ(secondControl->Count(MkSharedData::kCmdChanged), 0);
  EXPECT_EQ(view->returned, 1);
  own->ReturnAllPieces(nullptr);
  EXPECT_EQ(view->returned, 1) << "nothing was laid out";
  // Returning left an empty pieces list behind, so the same run counts as new and is laid out
  // again.
  LayOut();
  own->DropPieces();
  EXPECT_EQ(view->returned, 1) << "dropped by its view, not given back";
  EXPECT_FALSE(own->IsChanged());
}

TEST_F(MkDataCompoundTest, WhileLaidOutTheTextAnswersForItsOwnTextAlone) {
  LayOut();  // "abc&copy;defgh"
  EXPECT_EQ(own->GetLength(), 3);
  EXPECT_TRUE(own->HasText());
  // A range is cut off at the end of the own text, here 3, although the store holds 14 characters:
  // asking for 20 from 1 gives "bc". A start beyond 3 gives an empty string, not characters of the
  // reference.
  EXPECT_EQ(*own->GetRange(1, 20), "bc");
  EXPECT_EQ(*own->GetRange(5, 2), "");
  const MkHandle inOwn("bc");
  const MkHandle inSecond("fg");
  const MkHandle across("c&");
  EXPECT_EQ(own->FindInText(&inOwn, 0), 1);
  EXPECT_EQ(own->FindInText(&inSecond, 0), -1) << "the second item's text is its own";
  // The search text stands in the store at 2, but it runs over the end of the own text, so it does
  // not count as found.
  EXPECT_EQ(own->FindInText(&across, 0), -1);
  // The only "g" belongs to the second item. The "b" below is in the own text, which grows to 4
  // characters and moves the reference's start from 3 to 4.
  EXPECT_EQ(own->ReplaceAll("g", "G"), 0);
  EXPECT_EQ(own->ReplaceAll("b", "BB"), 1);
  EXPECT_EQ(DataCompoundChars(*own), "aBBc&copy;defgh");
  EXPECT_EQ(own->PieceStartOf(ref), 4);
  EXPECT_EQ(DataCompoundChars(*second), "defgh");
}

// Each way of appending to a text from outside.
class MkDataCompoundAppendTest : public MkDataCompoundTest, public ::testing::WithParamInterface<int> {};

TEST_P(MkDataCompoundAppendTest, ATextSetFromOutsideGivesThePiecesBackFirst) {
  LayOut();
  // The second item starts at 9, so 11 is two characters into it. The pieces must go back before
  // the text is extended: otherwise the "!" would land behind "defgh" and the typed "2" would be
  // lost.
  own->GetKitText()->Insert(11, "2");  // typed into the second item's piece: "abc&copy;de2fgh"
  const MkHandle bang("!");
  switch (GetParam()) {
    case 0: own->AppendString(std::make_unique<std::string>("!")); break;
    case 1: own->AppendHandleText(&bang); break;
    case 2: own->AppendChar('!'); break;
    default: own->AppendChars("!"); break;
  }
  EXPECT_EQ(DataCompoundChars(*own), "abc!");
  EXPECT_EQ(own->PieceCount(), 0);
  EXPECT_EQ(DataCompoundChars(*second), "de2fgh") << "the typing is kept";
  EXPECT_EQ(view->returned, 1);
  EXPECT_TRUE(own->IsChanged());
}

// The range excludes its end, so the parameters are 0 to 3. The switch handles 3 in its default
// branch, so a further way needs a case of its own as well as a larger range.
INSTANTIATE_TEST_SUITE_P(Ways, MkDataCompoundAppendTest, ::testing::Range(0, 4));

TEST_F(MkDataCompoundTest, ANewRunKeepsTheOwnTextAndTakesTheTypingOfTheOldOne) {
  LayOut();
  vtext* store = own->GetKitText();
  // Three characters into the piece that starts at 9, hence "def2gh". The shorter run no longer
  // lists that text, so laying it out has to bring the typing home first.
  store->Insert(12, "2");  // into the second item's piece
  run->DestroyEntryAt(3);
  own->SetPieces(run);
  EXPECT_EQ(DataCompoundChars(*own), "abc&copy;");
  EXPECT_EQ(DataCompoundChars(*second), "def2gh");
  EXPECT_EQ(own->PieceEndOf(own), 3);
  EXPECT_EQ(own->GetChangeCount(), 0);
  EXPECT_EQ(view->returned, 0) << "its own view laid the new run out";
}

TEST_F(MkDataCompoundTest, APieceWhoseControlWentIsNeverReadAgain) {
  LayOut();
  own->GetKitText()->Insert(12, "2");
  // The entry is taken out before its control is deleted, so the run never holds a pointer to a
  // deleted control. The laid-out piece keeps its place in the store and has to forget control and
  // data by itself.
  run->DestroyEntryAt(3);
  delete secondControl;  // a view that went without its run being taken apart
  secondControl = nullptr;
  EXPECT_EQ(own->PieceAtIndex(3)->GetPieceControl(), nullptr);
  EXPECT_EQ(own->PieceAtIndex(3)->GetPieceData(), nullptr);
  EXPECT_TRUE(own->PiecesDiffer(run));
  // The second text still exists, but its piece no longer knows it. The piece's characters, with
  // the typed "2", are dropped.
  own->ReturnAllPieces(nullptr);
  EXPECT_EQ(DataCompoundChars(*own), "abc");
  EXPECT_EQ(DataCompoundChars(*second), "defgh") << "nothing to give its piece back to";
}

TEST_F(MkDataCompoundTest, ATextWithoutAPieceKeepsItsOwnText) {
  LayOut();
  MkDataText outside(nullptr, model.Key());
  outside.SetText(DataCompoundT("mine"), nullptr, true, false);
  outside.ClearChanged();
  own->ReturnPieceText(&outside, nullptr);
  EXPECT_EQ(DataCompoundChars(outside), "mine");
  EXPECT_FALSE(outside.IsChanged());
  second->ClearChanged();
  // Returning a single text marks it as changed even though its characters are the same, unlike
  // ReturnAllPieces, which skips such a piece. The layout stays in place with its 3 pieces.
  own->ReturnPieceText(second, nullptr);  // one with a piece gets it back
  EXPECT_EQ(DataCompoundChars(*second), "defgh");
  EXPECT_TRUE(second->IsChanged());
  EXPECT_EQ(own->PieceCount(), 3);
}

TEST_F(MkDataCompoundTest, RefreshingAPieceShowsItsTextsWholeNewTextSilently) {
  LayOut();
  // The new text has 11 characters, so the piece grows from 9 to 14 to 9 to 20. The store follows
  // only when RefreshPiece is called.
  second->SetText(DataCompoundT("much longer"), nullptr, true, false);
  own->RefreshPiece(second);
  EXPECT_EQ(DataCompoundChars(*own), "abc&copy;much longer");
  EXPECT_EQ(own->PieceStartOf(second), 9);
  EXPECT_EQ(own->PieceEndOf(second), 20);
  EXPECT_EQ(own->PieceEndOf(ref), 9);
  EXPECT_EQ(own->GetChangeCount(), 0);
  EXPECT_EQ(ownControl->Count(MkSharedData::kCmdChanged), 0);

  // An emptied piece, filled again, takes the new characters itself: the text piece in front
  // of it, which would otherwise take characters inserted at its end, keeps its range.
  second->SetText(nullptr, nullptr, true, false);
  own->RefreshPiece(second);
  EXPECT_EQ(DataCompoundChars(*own), "abc&copy;");
  // The emptied piece stays as a range of length 0 at 9, which is what lets the next refresh find
  // its place again.
  EXPECT_EQ(own->PieceStartOf(second), 9);
  EXPECT_EQ(own->PieceEndOf(second), 9);
  own->RefreshPiece(own);  // the own text is its own piece: unchanged
  EXPECT_EQ(DataCompoundChars(*own), "abc&copy;");
  second->SetText(DataCompoundT("new"), nullptr, true, false);
  own->RefreshPiece(second);
  EXPECT_EQ(DataCompoundChars(*own), "abc&copy;new");
  EXPECT_EQ(own->PieceStartOf(second), 9);
  EXPECT_EQ(own->PieceEndOf(second), 12);
  EXPECT_EQ(own->PieceEndOf(ref), 9);
  own->RefreshPiece(nullptr);
  EXPECT_EQ(DataCompoundChars(*own), "abc&copy;new");
}

TEST_F(MkDataCompoundTest, RefreshingAReferencePieceShowsItsNameOrItsEntityText) {
  LayOut();
  DataCompoundDocument doc;
  // The entity's text "(c) 2024" has 8 characters and replaces the 6 of "&copy;", so the piece now
  // ends at 11. Showing the name again, further down, needs no document.
  own->RefreshItemPiece(1942, ref, &doc);
  EXPECT_EQ(DataCompoundChars(*own), "abc(c) 2024defgh");
  EXPECT_EQ(own->PieceStartOf(ref), 3);
  EXPECT_EQ(own->PieceEndOf(ref), 11);
  EXPECT_EQ(own->PieceEndOf(own), 3);  // the piece before keeps its range
  EXPECT_TRUE(own->PieceAtIndex(2)->GetTag().IsClosed());
  own->RefreshItemPiece(MkViewCommand::kShowReferenceName, ref, nullptr);
  EXPECT_EQ(DataCompoundChars(*own), "abc&copy;defgh");
  EXPECT_EQ(own->PieceEndOf(own), 3);
  EXPECT_EQ(own->PieceStartOf(second), 9);
  EXPECT_EQ(own->GetChangeCount(), 0);
  // Without a document to resolve the entity in, the piece keeps what it shows.
  own->RefreshItemPiece(1942, ref, nullptr);
  EXPECT_EQ(DataCompoundChars(*own), "abc&copy;defgh");

  // An empty reference piece filled again: the own text in front of it keeps its range.
  doc.entities.text.AssignText("");
  // The empty entity text shrinks the piece to length 0 at 3, where the own text ends and the
  // second item starts. The "X" set next must go to the reference piece, giving it 3 to 4.
  own->RefreshItemPiece(1942, ref, &doc);
  EXPECT_EQ(DataCompoundChars(*own), "abcdefgh");
  doc.entities.text.AssignText("X");
  own->RefreshItemPiece(1942, ref, &doc);
  EXPECT_EQ(DataCompoundChars(*own), "abcXdefgh");
  EXPECT_EQ(own->PieceEndOf(own), 3);
  EXPECT_EQ(own->PieceStartOf(ref), 3);
  EXPECT_EQ(own->PieceEndOf(ref), 4);
  EXPECT_EQ(*own->GetString(), "abc");
}

TEST_F(MkDataCompoundTest, AnEmptiedTextPieceBehindAnotherStaysItsOwn) {
  // Without the closed reference between them, two open text pieces meet at 3. After the second is
  // emptied, "zz" goes in exactly where the own text ends, and must still count as the second's, 3
  // to 5.
  run->DestroyEntryAt(2);  // own text and second text, end to end
  LayOut();
  second->SetText(nullptr, nullptr, true, false);
  own->RefreshPiece(second);
  EXPECT_EQ(DataCompoundChars(*own), "abc");
  second->SetText(DataCompoundT("zz"), nullptr, true, false);
  own->RefreshPiece(second);
  EXPECT_EQ(DataCompoundChars(*own), "abczz");
  EXPECT_EQ(*own->GetString(), "abc");
  EXPECT_EQ(own->PieceStartOf(second), 3);
  EXPECT_EQ(own->PieceEndOf(second), 5);
}

TEST_F(MkDataCompoundTest, OnlyTheOwnTextIsStoredAndCopied) {
  LayOut();
  MemoryStream stream;
  stream.WriteObject(own);
  // The stream ends with the own text's characters; nothing of the reference or of the second item
  // follows them.
  EXPECT_EQ(Hex(stream.Bytes()), "21 00 00 00 92 00 03 00 00 00 61 62 63");
  std::unique_ptr<MkBasicData> back(stream.ReadObject());
  auto* read = vcast<MkDataCompound>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(DataCompoundChars(*read), "abc");
  // An object read back has no pieces list at all, unlike a text whose pieces were returned, which
  // keeps an empty one. The copy below is the same, and its kit text has no tags either.
  EXPECT_EQ(read->GetPieces(), nullptr);
  MemoryStream generated;
  own->WriteText(generated);
  EXPECT_EQ(generated.Bytes(), "abc");

  std::unique_ptr<MkSharedData> copy(own->CloneShared());
  auto* clone = vcast<MkDataCompound>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(DataCompoundChars(*clone), "abc");
  EXPECT_EQ(clone->GetPieces(), nullptr);
  EXPECT_TRUE(clone->GetKitText()->GetTags().empty());
  EXPECT_EQ(clone->GetKey(), own->GetKey());
}

TEST_F(MkDataCompoundTest, SplittingWithPiecesMovesOnlyTheOwnTextsTail) {
  LayOut();
  MkDataText tail(nullptr, model.Key());
  // Takes the own text from position 1 to its end, "bc", and leaves the pieces behind it alone;
  // they move up, so the reference starts at 1.
  own->MoveTailTo(&tail, 1);
  EXPECT_EQ(DataCompoundChars(tail), "bc");
  EXPECT_EQ(DataCompoundChars(*own), "a&copy;defgh");
  EXPECT_EQ(*own->GetString(), "a");
  EXPECT_EQ(own->PieceStartOf(ref), 1);
  own->MoveTailTo(&tail, 1);  // at the own text's end: nothing
  EXPECT_EQ(DataCompoundChars(tail), "bc");
}

TEST_F(MkDataCompoundTest, DroppingThePiecesKeepsTheOwnText) {
  LayOut();
  // Dropping removes the list itself, whereas returning leaves it empty. The queries then treat
  // the text as a whole: no piece at any position, the text itself as the data, and the edges at 0
  // and 3.
  own->DropPieces();
  EXPECT_EQ(DataCompoundChars(*own), "abc");
  EXPECT_EQ(own->GetPieces(), nullptr);
  EXPECT_TRUE(own->GetKitText()->GetTags().empty());
  EXPECT_EQ(DataCompoundChars(*second), "defgh");
  EXPECT_EQ(own->PieceAt(1), nullptr);
  EXPECT_EQ(own->DataAt(1), own);
  EXPECT_TRUE(own->IsAtPieceEnd(3));
  EXPECT_TRUE(own->IsAtPieceStart(0));
}

TEST_F(MkDataCompoundTest, SelectingAndStylingAPiece) {
  LayOut();
  own->SelectPiece(ref);
  EXPECT_EQ(own->GetWorkingSelection()->GetStart(), 3);
  EXPECT_EQ(own->GetWorkingSelection()->GetEnd(), 9);
  vtextStyle italic;
  italic.SetAttribute(vnameIntern("Italic"), "On");
  own->StylePiece(second, italic);
  ASSERT_EQ(own->GetKitText()->GetStyleRuns().size(), 1u);
  EXPECT_EQ(own->GetKitText()->GetStyleRuns()[0].start, 9);
  EXPECT_EQ(own->GetKitText()->GetStyleRuns()[0].end, 14);
  // PieceIndexOf reports 1 for this data, so styling by that index alone would have styled the own
  // text.
  own->StylePiece(&model, italic);  // no piece: nothing
  EXPECT_EQ(own->GetKitText()->GetStyleRuns().size(), 1u);
}

TEST_F(MkDataCompoundTest, DeletingTheTextTakesItsTagsOutAndReleasesTheCompoundView) {
  LayOut();
  int deaths = 0;
  auto* text = new MkDataCompound(nullptr, nullptr, model.Key());
  auto* compound = new RecordingView(text, 31, &deaths);
  auto* textView = new RecordingView(text, 11, &deaths);
  (void)textView;
  auto* content = MkMake<MkIList>().release();
  // The run names the compound view itself as the control of the own text, so the piece's control
  // is a client that outlives the text being deleted.
  content->AppendNumberObject(11, compound);  // its own control
  text->SetPieces(content);
  delete text;
  // One death is the text view's, which goes with its text. The compound view is only cut loose,
  // its model set to null, and is deleted by hand below.
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(compound->GetModel(), nullptr);
  delete compound;
  delete content;
}

TEST(MkDataCompoundFactory, BuildsCompoundTextsForTheTextClassId) {
  std::unique_ptr<MkBasicData> made(MkCreateObjectById(MkClassId::kDataText));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetClassInfo(), MkDataCompound::ClassRecord());
  auto* text = static_cast<MkDataCompound*>(made.get());
  EXPECT_EQ(text->GetPieces(), nullptr);
  EXPECT_FALSE(text->HasAnyText());
  EXPECT_EQ(text->CreateView(0, 0, nullptr, nullptr), nullptr);  // no views linked
  // Without a compound view, an embedded piece has no text.
  MkHandle entity("e");
  MkSHRef ref(&entity, 101, nullptr, 0);
  RecordingView refControl(&ref, 32);
  MkIList run;
  run.Init();
  run.AppendNumberObject(32, &refControl);
  // No compound view is there to spell out the reference, so the piece exists but covers no
  // characters: a count of 1 and a length of 0.
  text->SetPieces(&run);
  EXPECT_EQ(text->PieceCount(), 1);
  EXPECT_EQ(text->GetLength(), 0);
  // The text was declared first and so is destroyed last, after the run, the control and the
  // reference. Its pieces have to go while those still exist.
  text->DropPieces();
  ref.DeleteAllClients();
}

}  // namespace
