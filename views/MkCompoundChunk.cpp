/*
 * Sends clicks, keys and focus either to the text view or to an embedded reference's control,
 * depending on the type of the piece at the selection's start. The public button and key handlers
 * run their InFrame halves inside vframe; those look up the piece and either pass the event on to
 * MkTextChunk or turn it into a command for the piece's control. The two style methods at the end
 * dress one item's piece in a style taken from the view control.
 */
#include "views/MkCompoundChunk.h"

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkCompoundTag.h"
#include "foundation/document/MkDataCompound.h"
#include "kit/core/vbuttonEvent.h"
#include "kit/core/vexception.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vtextSelection.h"
#include "views/MkEditCommands.h"
#include "views/MkStyleText.h"
#include "views/MkTextVCtrl.h"
#include "views/MkUnitViewCommands.h"

VK_DEFINE_CLASS(MkCompoundChunk, MkTextChunk)

namespace {
// Half-open range: 0xfc00 itself counts, kUnicodeBase no longer does. HandleKeyInFrame uses it to
// tell keys that may move the caret from typed characters.
bool CompoundChunkIsSpecial(const vkeystroke& key) { return key.code >= 0xfc00 && key.code < vkey::kUnicodeBase; }

bool CompoundChunkIsEmbedded(std::int32_t type) {
  return type == MkCompoundChunk::kItemPiece || type == MkCompoundChunk::kReferencePiece;
}

// The keys an embedded piece hands its reference's control: Backspace and Return, and with the
// Command modifier the arrows too.
bool CompoundChunkIsItemKey(const vkeystroke& key, bool command) {
  switch (key.code) {
    case vkey::kBackspace:
    case vkey::kReturn:
      return true;
    case vkey::kLeft:
    case vkey::kUp:
    case vkey::kRight:
    case vkey::kDown:
      return command;
    default:
      return false;
  }
}

// Without a piece or a control the command is dropped silently; ItemClick and the item key methods
// still report the event as taken.
void CompoundChunkSendTo(MkCompoundTag* piece, std::int32_t command) {
  if (MkVControl* control = piece ? piece->GetPieceControl() : nullptr) control->Machine(command);
}
}  // namespace

// Looks up just the selection's start, so a range over several pieces goes by the first of them.
MkCompoundTag* MkCompoundChunk::PieceAtSelection() const {
  auto* compound = vcast<MkDataCompound>(GetDataText());
  vtextSelection* selection = GetSelection();
  if (!compound || !selection) return nullptr;
  return compound->PieceAt(static_cast<std::int32_t>(selection->GetStart()));
}

std::int32_t MkCompoundChunk::PieceTypeAtSelection() const {
  MkCompoundTag* piece = PieceAtSelection();
  return piece ? piece->GetPieceType() : kTextPiece;
}

// An embedded piece first makes its reference current and then takes vtextview's focus directly,
// passing over MkTextChunk's. For a piece type that is neither text nor embedded nothing happens.
void MkCompoundChunk::Focus() {
  MkCompoundTag* piece = PieceAtSelection();
  const std::int32_t type = piece ? piece->GetPieceType() : kTextPiece;
  if (type == kTextPiece) {
    MkTextChunk::Focus();
  } else if (CompoundChunkIsEmbedded(type)) {
    CompoundChunkSendTo(piece, MkViewCmd::kReferenceClicked);
    vtextview::Focus();
  }
}

bool MkCompoundChunk::HandleButtonDown(const vbuttonEvent& event) {
  bool handled = true;
  // When the frame fails, whatever the inner call left in handled is ignored: the user hears a
  // beep and the click counts as handled.
  if (!vframe([&] { handled = HandleButtonDownInFrame(event); })) {
    MkBeep();
    return true;
  }
  return handled;
}

bool MkCompoundChunk::HandleButtonDownInFrame(const vbuttonEvent& event) {
  bool handled = true;
  // A single click puts the caret first, so the piece is the one clicked.
  if (event.clicks == 1) handled = MkTextChunk::HandleButtonDown(event);
  // For a double click the base has not seen this event yet, so the piece is found by the
  // selection as it already stands.
  MkCompoundTag* piece = PieceAtSelection();
  const std::int32_t type = piece ? piece->GetPieceType() : kTextPiece;
  if (type == kTextPiece) {
    // A single click already went to the base above; only the other click counts go there now, so
    // no event reaches it twice.
    if (event.clicks != 1) handled = MkTextChunk::HandleButtonDown(event);
    vtextSelection* selection = GetSelection();
    if (selection && selection->GetStart() < selection->GetEnd()) Send(MkViewCmd::kTextRangeSelected);
    return handled;
  }
  if (CompoundChunkIsEmbedded(type)) return ItemClick(event, piece) != 0;
  return handled;
}

// Click counts other than one and two send no command but still return 1, so the caller reports
// the click as handled.
std::int32_t MkCompoundChunk::ItemClick(const vbuttonEvent& event, MkCompoundTag* piece) {
  if (event.clicks == 1)
    CompoundChunkSendTo(piece, MkViewCmd::kReferenceClicked);
  else if (event.clicks == 2)
    CompoundChunkSendTo(piece, MkViewCmd::kReferenceDoubleClicked);
  return 1;
}

bool MkCompoundChunk::HandleKey(const vkeystroke& key) {
  bool handled = true;
  if (!vframe([&] { handled = HandleKeyInFrame(key); })) {
    MkBeep();
    return true;
  }
  return handled;
}

bool MkCompoundChunk::HandleKeyInFrame(const vkeystroke& key) {
  if (MkIsModifierKey(static_cast<std::int32_t>(key.code))) return vtextview::HandleKey(key);
  const bool command = (key.modifiers & vkey::kCommand) != 0;
  // Alt without Command goes to the text chunk before a piece is looked up; Alt together with
  // Command carries on as a command key.
  if ((key.modifiers & vkey::kAlt) && !command) return MkTextChunk::HandleKey(key);
  MkCompoundTag* piece = PieceAtSelection();
  const std::int32_t type = piece ? piece->GetPieceType() : kTextPiece;
  if (!CompoundChunkIsEmbedded(type)) {
    if (command && CommandKeyToCommand(key)) return true;
    return KeyToCommand(key);
  }
  // The caret may have come into the piece without a click: the key makes the reference
  // current as a click would have.
  if (CompoundChunkIsItemKey(key, command)) CompoundChunkSendTo(piece, MkViewCmd::kReferenceClicked);
  // The order matters: a key that ItemKeyWithModifier takes reaches neither the general shortcuts
  // nor ItemKey. Command with Return thus sends kNewElementBefore, while plain Return falls
  // through to ItemKey and sends kCreateNext.
  if (command && (ItemKeyWithModifier(key, piece) != 0 || CommandKeyToCommand(key))) return true;
  if (ItemKey(key, piece) != 0) return true;
  // Nothing is typed into a reference, but the caret may still leave it.
  const bool moves = !command && CompoundChunkIsSpecial(key) && key.code != vkey::kDelete &&
                     key.code != vkey::kBackspace && key.code != vkey::kReturn && key.code != vkey::kEnter;
  return moves ? vtextview::HandleKey(key) : false;
}

bool MkCompoundChunk::KeyToCommand(const vkeystroke& key) {
  vtextSelection* selection = GetSelection();
  const long start = selection ? selection->GetStart() : 0;
  const long end = selection ? selection->GetEnd() : 0;
  // Backspace asks only at a bare caret: with start 3 and end 7 it goes straight to the base. A 0
  // from KeyMayAct swallows the key by returning true, so the base never sees it.
  const bool asks = (key.code == vkey::kBackspace && start == end) || key.code == vkey::kLeft ||
                    key.code == vkey::kUp || key.code == vkey::kRight || key.code == vkey::kDown;
  MkTextVCtrl* control = GetViewControl();
  if (asks && control && control->KeyMayAct(key.code, static_cast<std::int32_t>(start)) == 0) return true;
  return MkTextChunk::KeyToCommand(key);
}

std::int32_t MkCompoundChunk::ItemKeyWithModifier(const vkeystroke& key, MkCompoundTag* piece) {
  std::int32_t command = MkEditCmd::kNoCommand;
  switch (key.code) {
    case vkey::kBackspace: command = MkViewCmd::kDeleteReference; break;
    case vkey::kReturn: command = MkViewCmd::kNewElementBefore; break;
    case vkey::kLeft: command = MkViewCmd::kPreviousSame; break;
    case vkey::kUp: command = MkViewCmd::kStepOut; break;
    case vkey::kRight: command = MkViewCmd::kNextSame; break;
    case vkey::kDown: command = MkViewCmd::kStepIn; break;
    default: return 0;
  }
  CompoundChunkSendTo(piece, command);
  return 1;
}

std::int32_t MkCompoundChunk::ItemKey(const vkeystroke& key, MkCompoundTag* piece) {
  switch (key.code) {
    case vkey::kBackspace: CompoundChunkSendTo(piece, MkViewCmd::kDeleteReference); return 1;
    case vkey::kReturn: CompoundChunkSendTo(piece, MkViewCmd::kCreateNext); return 1;
    default: return 0;
  }
}

void MkCompoundChunk::ApplyFirstPieceStyle(MkSharedData* data) {
  auto* compound = vcast<MkDataCompound>(GetDataText());
  MkTextVCtrl* control = GetViewControl();
  MkStyleText* style = control ? control->TextStyle(true) : nullptr;
  const vtextStyle* kit = style ? style->GetKitStyle() : nullptr;
  if (compound && kit) compound->StylePiece(data, *kit);
}

// Differs from ApplyFirstPieceStyle just in taking DisplayStyle; the view control chooses it for
// emphasised pieces. Without a compound text, a control or a style nothing is restyled.
void MkCompoundChunk::ApplySecondPieceStyle(MkSharedData* data) {
  auto* compound = vcast<MkDataCompound>(GetDataText());
  MkTextVCtrl* control = GetViewControl();
  MkStyleText* style = control ? control->TextStyle(true) : nullptr;
  const vtextStyle* kit = style ? style->DisplayStyle() : nullptr;
  if (compound && kit) compound->StylePiece(data, *kit);
}
