// The text chunk's keys and kit commands, seen from its view control: what each key types into
// the store and which commands it sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dtd/MkEddInfo.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataText.h"
#include "kit/core/vcommandContext.h"
#include "kit/core/vevent.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vscriptedInteraction.h"
#include "kit/core/vtext.h"
#include "kit/gui/vclipboard.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDocSyntaxXML.h"
#include "views/MkTextChunk.h"
#include "views/MkTextVCtrl.h"

namespace {

// Records what its chunk sends; the edit manager's answer to an offer is set by the test.
class ChunkRecorder : public MkTextVCtrl {
 public:
  // Each way of sending leaves its own mark in the log, in the order of the calls: "1934" is sent
  // at once, "1832:q" carries a character, "post1920" is put off and "?1833" is only an offer.
  void FromChunk(std::int32_t command) override { Note(std::to_string(command)); }
  void FromChunk(std::int32_t command, MkOwner<MkMachineData> data) override {
    // The data's flag holds the character's code, written here as one char, so this suits ASCII
    // keys only.
    Note(std::to_string(command) + ":" + std::string(1, static_cast<char>(data->GetFlag())));
  }
  void PostFromChunk(std::int32_t command) override { Note("post" + std::to_string(command)); }
  std::int32_t OfferKitCommand(std::int32_t command) override {
    Note("?" + std::to_string(command));
    // Accepts just the one command the test has put into takes. With 0, the default, every offer
    // made in these tests is declined and the chunk goes on by itself.
    return command == takes ? 1 : 0;
  }
  void Note(const std::string& what) { sent += (sent.empty() ? "" : " ") + what; }
  std::string sent;
  std::int32_t takes = 0;
};

class TextChunkTest : public ::testing::Test {
 protected:
  TextChunkTest() {
    // The main queue is shared by the whole process, so events left by an earlier test are run
    // before this one starts.
    veventQueue::Main().Drain();
    model.Init();
    // The text takes its model as an integer. The cast to vinstance comes first, since the address
    // of a base can differ from that of the whole object.
    text = MkMake<MkDataText>(nullptr, reinterpret_cast<std::intptr_t>(static_cast<vinstance*>(&model)));
    control = MkMake<ChunkRecorder>();
    chunk = MkMake<MkTextChunk>();
    chunk->Setup(control.get(), text.get());
    chunk->SetEditable(true);
    chunk->SetLayoutWidth(400);
  }
  ~TextChunkTest() override {
    // The chunk goes first, while the control and text it points to still exist, and the events it
    // leaves behind are run before the members are destroyed.
    chunk.reset();
    veventQueue::Main().Drain();
  }
  // Brings the chunk to a known state. The selection is set after the new text so that its offsets
  // fit, pending typing is flushed, and the log is cleared last because these steps may send
  // commands themselves.
  void Start(const std::string& with, long from, long to) {
    text->GetKitText()->Replace(0, text->GetKitText()->GetLength(), with);
    chunk->NoteTextChanged(false);
    chunk->SelectRange(from, to);
    chunk->FlushTyping();
    control->sent.clear();
  }
  std::string Store() const { return text->GetKitText()->GetString(); }

  vscriptedInteraction script;
  vscriptedInteraction::Scope scope{script};
  MkEddInfo model;
  MkOwner<MkDataText> text;
  MkOwner<ChunkRecorder> control;
  MkOwner<MkTextChunk> chunk;
};

vkeystroke ChunkKey(std::uint32_t code, std::uint32_t modifiers = 0, std::string typed = {}) {
  // A plain ASCII key types itself unless Alt or Command is held: 'x' gives "x", but 'x' with Alt
  // gives an empty text. A key beyond ASCII must bring its UTF-8 bytes along, as the euro sign in
  // the table does.
  if (typed.empty() && code < 0x80 && !(modifiers & (vkey::kAlt | vkey::kCommand))) typed = std::string(1, char(code));
  return {code, modifiers, typed};
}

TEST_F(TextChunkTest, KeysTypeIntoTheStoreOrBecomeCommands) {
  // The shortcuts are sent with both modifier bits set together, not with either one alone.
  constexpr std::uint32_t kCmd = vkey::kCommand | vkey::kControl;
  const struct {
    const char* what;
    vkeystroke key;
    long from, to;  // the selection before, in "ab"
    const char* store;
    // The whole log is compared, so order and extra commands count. A letter is offered as 1833
    // before it is typed and reported as 1934, while a space is typed without an offer. Deleting a
    // range reports 1900, deleting one character 1934.
    const char* sent;
  } cases[] = {
      {"Backspace before the first character merges up", ChunkKey(vkey::kBackspace), 0, 0, "ab", "1963"},
      {"Backspace elsewhere deletes one character", ChunkKey(vkey::kBackspace), 1, 1, "b", "1934"},
      {"Backspace over a range deletes it", ChunkKey(vkey::kBackspace), 0, 2, "", "1900"},
      {"Return creates the next element", ChunkKey(vkey::kReturn), 1, 1, "ab", "1903"},
      {"Shift+Return breaks the line", ChunkKey(vkey::kReturn, vkey::kShift), 1, 1, "a\rb", "1906 1934"},
      {"Left moves the caret", ChunkKey(vkey::kLeft), 1, 1, "ab", ""},
      {"Down moves the caret", ChunkKey(vkey::kDown), 1, 1, "ab", ""},
      {"Alt+Down creates a child", ChunkKey(vkey::kDown, vkey::kAlt), 1, 1, "ab", "1962"},
      {"keypad Enter creates a child", ChunkKey(vkey::kEnter), 1, 1, "ab", "1962"},
      {"a character is typed", ChunkKey('x'), 1, 1, "axb", "?1833 1934"},
      {"a space is typed", ChunkKey(' '), 1, 1, "a b", "1934"},
      {"a multi-byte character is typed whole", ChunkKey(vkey::kUnicodeBase + 0x20ac, 0, "\xe2\x82\xac"), 1, 1,
       "a\xe2\x82\xac" "b", "?1833 1934"},
      {"Alt with a character is the kit's", ChunkKey('x', vkey::kAlt), 1, 1, "ab", ""},
      {"Cmd+d shows the DTD", ChunkKey('d', kCmd), 1, 1, "ab", "1211"},
      {"Cmd+l merges up", ChunkKey('l', kCmd), 1, 1, "ab", "1963"},
      {"Cmd+r merges down", ChunkKey('r', kCmd), 1, 1, "ab", "1964"},
      {"Cmd+y shows the tags", ChunkKey('y', kCmd), 1, 1, "ab", "1365"},
      {"Cmd+/ cycles", ChunkKey('/', kCmd), 1, 1, "ab", "1960"},
      {"Cmd+\\ cycles back", ChunkKey('\\', kCmd), 1, 1, "ab", "1967"},
      {"Cmd+Backspace deletes the unit", ChunkKey(vkey::kBackspace, kCmd), 1, 1, "ab", "1918"},
      {"Cmd+Left goes to the previous text", ChunkKey(vkey::kLeft, kCmd), 1, 1, "ab", "1957"},
      {"Cmd+Up steps out", ChunkKey(vkey::kUp, kCmd), 1, 1, "ab", "1954"},
      {"Cmd+Right goes to the next text", ChunkKey(vkey::kRight, kCmd), 1, 1, "ab", "1956"},
      {"Cmd+Down steps in", ChunkKey(vkey::kDown, kCmd), 1, 1, "ab", "1955"},
      {"Cmd+Alt+space advances the shortcut", ChunkKey(' ', kCmd | vkey::kAlt), 1, 1, "ab", "1831"},
      {"Cmd+Alt+Left goes to the previous of the kind", ChunkKey(vkey::kLeft, kCmd | vkey::kAlt), 1, 1, "ab", "1953"},
      {"Cmd+Alt+Right goes to the next of the kind", ChunkKey(vkey::kRight, kCmd | vkey::kAlt), 1, 1, "ab", "1952"},
      {"Cmd+Alt+q starts the shortcut", ChunkKey('q', kCmd | vkey::kAlt), 1, 1, "ab", "1832:q"},
  };
  for (const auto& c : cases) {
    // Every row starts again from "ab" with an empty log, so the rows do not depend on their
    // order.
    Start("ab", c.from, c.to);
    chunk->HandleKey(c.key);
    EXPECT_EQ(Store(), c.store) << c.what;
    EXPECT_EQ(control->sent, c.sent) << c.what;
  }
  // Tested outside the table, which compares the store and the log but not the selection this key
  // changes.
  Start("ab", 1, 1);
  chunk->HandleKey(ChunkKey('6', kCmd));
  EXPECT_EQ(chunk->GetSelection()->GetStart(), 0) << "Cmd+6 selects all";
  EXPECT_EQ(chunk->GetSelection()->GetEnd(), 2);
}

TEST_F(TextChunkTest, ACharacterWhileTheShortcutWaitsGoesToTheEditManager) {
  // The offer is now accepted, so the character travels to the control with the command and never
  // reaches the store.
  control->takes = 1833;
  Start("ab", 1, 1);
  chunk->HandleKey(ChunkKey('e'));
  EXPECT_EQ(Store(), "ab");
  EXPECT_EQ(control->sent, "?1833 1833:e");
}

TEST_F(TextChunkTest, TypingSetsTheTypedFlagWhichACommitReports) {
  Start("ab", 2, 2);
  chunk->HandleKey(ChunkKey('c'));
  EXPECT_TRUE(chunk->IsTyped());
  EXPECT_GT(text->GetChangeCount(), 0) << "the text counts the change";
  control->sent.clear();
  // A commit reports typing once and clears the flag, so the second call below finds nothing to
  // report and the log stays as it is.
  chunk->CommitTyping();
  EXPECT_FALSE(chunk->IsTyped());
  EXPECT_EQ(control->sent, "1948");
  chunk->CommitTyping();
  EXPECT_EQ(control->sent, "1948") << "nothing typed since";
}

TEST_F(TextChunkTest, RefusedCharactersAndPastesBeepAndChangeNothing) {
  auto syntax = MkMake<MkDocSyntaxXML>(1);
  syntax->GetCharVerify()->SetShunned('#', 1);
  // 0xc3 is the first of the two UTF-8 bytes of the accented letter below. Shunning that single
  // byte is enough to refuse the whole word.
  syntax->GetCharVerify()->SetShunned(0xc3, 1);
  model.SetDocSyntax(std::move(syntax));
  Start("ab", 1, 1);
  // Each refusal shows a message, and the script has to be told of it before the key or paste that
  // brings it up.
  script.ExpectMessage();
  chunk->HandleKey(ChunkKey('#'));
  EXPECT_EQ(Store(), "ab");
  EXPECT_EQ(script.Beeps(), 1);
  EXPECT_EQ(chunk->IsTextAllowed("caf\xc3\xa9"), MkTextChunk::kTextRefused) << "checked byte by byte";
  EXPECT_EQ(chunk->IsTextAllowed("cafe"), MkTextChunk::kTextAllowed);

  vclipboard::SetText("x#y");
  script.ExpectMessage();
  vcommandContext context(nullptr, vcommandContext::Origin::kKey);
  chunk->IssueSelector(vtextview::kPaste, context);
  EXPECT_EQ(Store(), "ab") << "a refused paste pastes nothing";
  EXPECT_EQ(script.Beeps(), 2);
  // The log still holds the offer for '#'. Both actions were offered first and declined, and were
  // refused only after that, so no command reporting a change follows either offer.
  EXPECT_EQ(control->sent, "?1833 ?1930");

  vclipboard::SetText("xy");
  control->sent.clear();
  chunk->IssueSelector(vtextview::kPaste, context);
  EXPECT_EQ(Store(), "axyb");
  // The declined offer leaves the paste to the kit, and two commands then report it: 1910 and, for
  // the changed text, 1900.
  EXPECT_EQ(control->sent, "?1930 1910 1900");
  model.SetDocSyntax(nullptr);
}

TEST_F(TextChunkTest, KitCommandsGoToTheEditManagerFirst) {
  vcommandContext context(nullptr, vcommandContext::Origin::kKey);
  const struct {
    const char* what;
    int selector;
    long from, to;
    // The command the edit manager accepts in this row, 0 for none. An accepted offer ends the
    // matter: Undo with 1923 logs the offer alone, while with 0 the kit's own undo follows and
    // 1900 is sent.
    std::int32_t takes;
    const char* store;
    const char* sent;
  } cases[] = {
      {"Undo taken by the edit manager", vtextview::kUndo, 1, 1, 1923, "ab", "?1923"},
      {"Undo left to the kit", vtextview::kUndo, 1, 1, 0, "ab", "?1923 1900"},
      {"Cut without a selection cuts the unit", vtextview::kCut, 1, 1, 0, "ab", "post1920"},
      {"Cut with a selection is the kit's, the clipboard noted", vtextview::kCut, 0, 1, 0, "b", "1931 1900"},
      {"Copy without a selection copies the unit, then the kit", vtextview::kCopy, 1, 1, 0, "ab", "1922 1900"},
      {"Copy with a selection is the kit's, the clipboard noted", vtextview::kCopy, 0, 1, 0, "ab", "1932 1900"},
      {"Paste of a unit taken by the edit manager", vtextview::kPaste, 1, 1, 1930, "ab", "?1930"},
      {"Select All is the kit's and changes nothing", vtextview::kSelectAll, 1, 1, 0, "ab", ""},
  };
  for (const auto& c : cases) {
    Start("ab", c.from, c.to);
    control->takes = c.takes;
    // Cut and Copy look at the selection first: an empty one makes them act on the unit, 1920 or
    // 1922, and a range goes to the kit after 1931 or 1932. Only the unit's cut is posted and not
    // sent at once.
    chunk->IssueSelector(c.selector, context);
    EXPECT_EQ(Store(), c.store) << c.what;
    EXPECT_EQ(control->sent, c.sent) << c.what;
  }
}

}  // namespace
