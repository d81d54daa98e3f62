// The compound text's chunk over a run of a text, a reference and a text: keys and clicks go by
// the piece under the caret, to the chunk's own view control in a text piece and to the
// reference's control in the reference's piece, which such a key makes current first.
#include <gtest/gtest.h>

#include <string>

#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkSHRef.h"
#include "foundation/ports/MkCompoundViewQueries.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vevent.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextSelection.h"
#include "tests/foundation/document/MkLeafDataTestSupport.h"
#include "views/MkCompoundChunk.h"
#include "views/MkTextVCtrl.h"

namespace {

// The chunk's own view control: records what the chunk sends and asks; Left may not act at 0.
class CompoundChunkControl : public MkTextVCtrl {
 public:
  void FromChunk(std::int32_t command) override { Note(std::to_string(command)); }
  // The data's flag is written as one character after a colon, so command 7 with flag 'a' would
  // read "7:a". The data is dereferenced without a test, so this form needs non-null data.
  void FromChunk(std::int32_t command, MkOwner<MkMachineData> data) override {
    Note(std::to_string(command) + ":" + std::string(1, static_cast<char>(data->GetFlag())));
  }
  // Answers 0 to every command and notes nothing, so an offer never shows up in the expected
  // strings.
  std::int32_t OfferKitCommand(std::int32_t) override { return 0; }
  // The question is noted before it is answered, so a refused key still leaves its trace: Left at
  // 0 gives "may@0" and nothing after it. Only Left at 0 is refused; Backspace at 0 would be
  // allowed.
  std::int32_t KeyMayAct(std::uint32_t key, std::int32_t position) override {
    Note("may@" + std::to_string(position));
    return key == vkey::kLeft && position == 0 ? 0 : 1;
  }
  // A blank goes only between entries, so the order of calls is part of what is compared: "may@1",
  // then "1934", gives "may@1 1934".
  void Note(const std::string& what) { sent += (sent.empty() ? "" : " ") + what; }
  std::string sent;
};

// The compound view of the run (kind 31): "&name;" for the reference.
class CompoundChunkRunView : public MkVControl, public MkCompoundViewQueries {
 public:
  explicit CompoundChunkRunView(MkSharedData* text) : MkVControl(nullptr, 0, text, nullptr, nullptr, nullptr, 31) {}
  // Null for data that is not a reference; a text piece has its own characters.
  MkHandle* MakePieceText(MkSharedData* data) override {
    auto* ref = vcast<MkRef>(data);
    return ref ? MakeReferenceText(vcast<MkHandle>(ref->GetEntityName())) : nullptr;
  }
  // The name "e" becomes "&e;", three characters long, which is why the reference covers [2, 5) in
  // the store.
  MkHandle* MakeReferenceText(const MkHandle* name) override {
    auto* text = new MkHandle("&");
    text->AppendHandle(name);
    text->AppendChar(';');
    return text;
  }
};

// Same form as the control's own record, so both sides are compared as plain strings; a view that
// received nothing gives "".
std::string CompoundChunkSent(const RecordingView& view) {
  std::string sent;
  for (std::int32_t command : view.received) sent += (sent.empty() ? "" : " ") + std::to_string(command);
  return sent;
}

// The store holds "ab" (the own text, [0, 2)), "&e;" (the reference, [2, 5)) and "cd" ([5, 7)).
class CompoundChunkTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration: model must precede the data that
  // take its key, and name must precede ref, which is given its address.
  CompoundChunkTest()
      : own(new MkDataCompound(nullptr, nullptr, model.Key())),
        second(new MkDataCompound(nullptr, nullptr, model.Key())),
        name("e"),
        ref(new MkSHRef(&name, 101, nullptr, model.Key())) {
    // Events still queued from an earlier test would otherwise be delivered into this fixture.
    veventQueue::Main().Drain();
    own->SetText(std::make_unique<std::string>("ab"), nullptr, true, false);
    second->SetText(std::make_unique<std::string>("cd"), nullptr, true, false);
    view = new CompoundChunkRunView(own);
    ownPiece = new RecordingView(own, 11);
    refPiece = new RecordingView(ref, 32);
    secondPiece = new RecordingView(second, 11);
    // Each number repeats the kind its view was made with, and the order of appending is the order
    // in the store. The list stays owned here and goes when the constructor ends; own is only lent
    // it.
    MkOwner<MkIList> run = MkMake<MkIList>();
    run->AppendNumberObject(11, ownPiece);
    run->AppendNumberObject(32, refPiece);
    run->AppendNumberObject(11, secondPiece);
    own->SetPieces(run.get());
    control = MkMake<CompoundChunkControl>();
    chunk = MkMake<MkCompoundChunk>();
    chunk->Setup(control.get(), own);
    chunk->SetEditable(true);
    chunk->SetLayoutWidth(400);
  }
  ~CompoundChunkTest() override {
    // The chunk goes first because it was set up with raw pointers to the control and to own, and
    // both must outlive it.
    chunk.reset();
    control.reset();
    delete own;  // its piece views go with it; the run's view is let go
    delete view;
    delete second;
    ref->DeleteSelf();
    // Last, so that what the deletions themselves posted does not wait for the next test.
    veventQueue::Main().Drain();
  }
  // Puts the caret at an offset of the whole store with nothing selected. The records are cleared
  // last, so that whatever the move and the flush sent is not counted as the answer to the key or
  // click under test.
  void At(long position) {
    chunk->SelectRange(position, position);
    chunk->NoteTextChanged(false);
    chunk->FlushTyping();
    control->sent.clear();
    refPiece->received.clear();
  }
  std::string Store() const { return own->GetKitText()->GetString(); }

  // Declared before the scope that refers to it, and so destroyed after it; both span the life of
  // everything declared below.
  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  TestModel model;
  MkDataCompound* own;
  MkDataCompound* second;
  MkHandle name;
  MkSHRef* ref;
  CompoundChunkRunView* view;
  RecordingView* ownPiece;
  RecordingView* refPiece;
  RecordingView* secondPiece;
  MkOwner<CompoundChunkControl> control;
  MkOwner<MkCompoundChunk> chunk;
};

// A key carries typed text only if its code is below 0x80 and neither Alt nor Command is held: 'x'
// types "x", while 'd' with kCmd types nothing.
vkeystroke CompoundChunkKey(std::uint32_t code, std::uint32_t modifiers = 0) {
  std::string typed;
  if (code < 0x80 && !(modifiers & (vkey::kAlt | vkey::kCommand))) typed = std::string(1, char(code));
  return {code, modifiers, typed};
}

TEST_F(CompoundChunkTest, KeysGoByThePieceUnderTheCaret) {
  ASSERT_EQ(Store(), "ab&e;cd");
  constexpr std::uint32_t kCmd = vkey::kCommand | vkey::kControl;
  // The position counts from the start of the whole store: 6 is one character into "cd", 3 lies
  // between '&' and 'e'. An empty expectation means that nothing may arrive there. "1913 1912"
  // also fixes the order, 1913 before the key's own command.
  const struct {
    const char* what;
    long at;
    vkeystroke key;
    const char* store;
    const char* toChunkControl;
    const char* toReference;
  } cases[] = {
      {"a character in the own text is typed", 1, CompoundChunkKey('x'), "axb&e;cd", "1934", ""},
      {"a character in the second text's piece is typed", 6, CompoundChunkKey('x'), "ab&e;cxd", "1934", ""},
      {"the caret at a text piece's end is in that text", 2, CompoundChunkKey('x'), "abx&e;cd", "1934", ""},
      {"Left asks first and may move", 1, CompoundChunkKey(vkey::kLeft), "ab&e;cd", "may@1", ""},
      {"Left refused at the start is swallowed", 0, CompoundChunkKey(vkey::kLeft), "ab&e;cd", "may@0", ""},
      {"Backspace with nothing selected asks first", 1, CompoundChunkKey(vkey::kBackspace), "b&e;cd", "may@1 1934",
       ""},
      {"a character in the reference is not typed", 3, CompoundChunkKey('x'), "ab&e;cd", "", ""},
      {"Backspace in the reference deletes it", 3, CompoundChunkKey(vkey::kBackspace), "ab&e;cd", "", "1913 1912"},
      {"Return in the reference creates the next element", 3, CompoundChunkKey(vkey::kReturn), "ab&e;cd", "",
       "1913 1903"},
      {"Cmd+Backspace in the reference", 3, CompoundChunkKey(vkey::kBackspace, kCmd), "ab&e;cd", "", "1913 1912"},
      {"Cmd+Return in the reference", 3, CompoundChunkKey(vkey::kReturn, kCmd), "ab&e;cd", "", "1913 1917"},
      {"Cmd+Left in the reference", 3, CompoundChunkKey(vkey::kLeft, kCmd), "ab&e;cd", "", "1913 1953"},
      {"Cmd+Up in the reference", 3, CompoundChunkKey(vkey::kUp, kCmd), "ab&e;cd", "", "1913 1954"},
      {"Cmd+Right in the reference", 3, CompoundChunkKey(vkey::kRight, kCmd), "ab&e;cd", "", "1913 1952"},
      {"Cmd+Down in the reference", 3, CompoundChunkKey(vkey::kDown, kCmd), "ab&e;cd", "", "1913 1955"},
      {"another command key in the reference is the text's", 3, CompoundChunkKey('d', kCmd), "ab&e;cd", "1211", ""},
      {"Cmd+Left in a text is the text's", 1, CompoundChunkKey(vkey::kLeft, kCmd), "ab&e;cd", "1957", ""},
  };
  // All cases share one fixture, so each has to rebuild the run after its checks. These are
  // EXPECTs for that reason: a failed case still reaches the rebuilding, and the next one starts
  // from "ab&e;cd".
  for (const auto& c : cases) {
    At(c.at);
    chunk->HandleKey(c.key);
    EXPECT_EQ(Store(), c.store) << c.what;
    EXPECT_EQ(control->sent, c.toChunkControl) << c.what;
    EXPECT_EQ(CompoundChunkSent(*refPiece), c.toReference) << c.what;
    // Back to the run as it was.
    own->GetKitText()->Replace(0, own->GetKitText()->GetLength(), "");
    // The same three piece views are appended again below, so dropping the pieces must leave them
    // alive.
    own->DropPieces();
    MkOwner<MkIList> run = MkMake<MkIList>();
    run->AppendNumberObject(11, ownPiece);
    run->AppendNumberObject(32, refPiece);
    run->AppendNumberObject(11, secondPiece);
    // Both texts get their first contents back before SetPieces, since the run is put together
    // from them; an 'x' typed in an earlier case would otherwise stay.
    own->SetText(std::make_unique<std::string>("ab"), nullptr, true, false);
    second->SetText(std::make_unique<std::string>("cd"), nullptr, true, false);
    own->SetPieces(run.get());
  }
}

TEST_F(CompoundChunkTest, AClickOnTheReferenceGoesToItsControl) {
  vbuttonEvent press;
  At(3);
  // A double click sends 1915 alone, with no 1913 before it.
  press.clicks = 2;
  chunk->HandleButtonDown(press);
  EXPECT_EQ(CompoundChunkSent(*refPiece), "1915");
  EXPECT_EQ(control->sent, "");
  // The view's record only grows; without this the next check would read "1915 1913".
  refPiece->received.clear();
  press.clicks = 1;
  // Pieces are counted from 1, so 2 is the reference between the two texts. The result 1 goes with
  // the click having been passed on to the reference's control.
  EXPECT_EQ(chunk->ItemClick(press, own->PieceAtIndex(2)), 1);
  EXPECT_EQ(CompoundChunkSent(*refPiece), "1913");
}

TEST_F(CompoundChunkTest, FocusInTheReferenceIsTheReferencesAndInATextTheTexts) {
  At(3);
  chunk->Focus();
  EXPECT_EQ(CompoundChunkSent(*refPiece), "1913");
  EXPECT_EQ(control->sent, "");
  // Moving the caret also empties both records, so the "" below means that this second Focus sent
  // the reference nothing.
  At(1);
  chunk->Focus();
  EXPECT_EQ(CompoundChunkSent(*refPiece), "");
  EXPECT_EQ(control->sent, "1905 1933");
}

TEST_F(CompoundChunkTest, APlainTextHasNoPiecesAndBehavesAsAText) {
  // The fixture always builds a run, so it is taken apart here and the text set again, leaving
  // only "ab" in the store.
  own->DropPieces();
  own->SetText(std::make_unique<std::string>("ab"), nullptr, true, false);
  At(1);
  // With no pieces there is no piece to return, yet the type still says text. A caller that learns
  // the type is text must therefore still test the piece for null.
  EXPECT_EQ(chunk->PieceAtSelection(), nullptr);
  EXPECT_EQ(chunk->PieceTypeAtSelection(), MkCompoundChunk::kTextPiece);
  chunk->HandleKey(CompoundChunkKey('x'));
  EXPECT_EQ(Store(), "axb");
}

}  // namespace
