#include "views/MkTextChunk.h"

#include "dtd/MkEddInfo.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/document/MkDataText.h"
#include "foundation/document/MkDataView.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextSelection.h"
#include "kit/gui/vclipboard.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDocSyntax.h"
#include "views/MkEditCommands.h"
#include "views/MkTextVCtrl.h"
#include "views/MkUnitViewCommands.h"

VK_DEFINE_CLASS(MkTextChunk, vtextview)

namespace {
// The frame the chunk draws around its lines.
constexpr std::int32_t kTextChunkFrame = 6;
// The entry of the editor's alerts that says a character is not allowed here.
constexpr std::int32_t kTextChunkRefusedEntry = 18;

std::uint8_t TextChunkFirstByte(const vkeystroke& key) {
  if (!key.text.empty()) return static_cast<std::uint8_t>(key.text.front());
  return key.code < 256 ? static_cast<std::uint8_t>(key.code) : 0;
}
}  // namespace

void MkTextChunk::Init() {
  vtextview::Init();
  m_control = nullptr;
  m_text = nullptr;
  m_lastHeight = -1;
  m_typed = false;
}

void MkTextChunk::Setup(MkTextVCtrl* control, MkDataText* text) {
  m_control = control;
  m_text = text;
  m_typed = false;
  SetText(text ? text->GetKitText() : nullptr);
  // Until the view lays it out, the height it has now is the one reported.
  m_lastHeight = TextHeight();
}

std::int32_t MkTextChunk::TextLength() const {
  const vtext* store = GetText();
  return store ? static_cast<std::int32_t>(store->GetLength()) : 0;
}

std::int32_t MkTextChunk::TextHeight() const { return GetTextHeight() + kTextChunkFrame; }

std::int32_t MkTextChunk::IsCharacterAllowed(std::string_view character) const {
  MkEddInfo* model = m_text ? vcast<MkEddInfo>(reinterpret_cast<vinstance*>(m_text->GetKey())) : nullptr;
  MkDocSyntax* syntax = model ? model->GetDocSyntax() : nullptr;
  MkCharVerify* verify = syntax ? syntax->GetCharVerify() : nullptr;
  if (!verify) return 1;
  for (char byte : character) {
    const auto code = static_cast<std::uint8_t>(byte);
    std::uint8_t probe = code;
    if (verify->IsShunned(code) || (verify->FlagsOf(probe) & MkCharVerify::kNonSGMLBit) != 0) return 0;
  }
  return 1;
}

std::int32_t MkTextChunk::IsTextAllowed(std::string_view text) const {
  return IsCharacterAllowed(text) ? kTextAllowed : kTextRefused;
}

void MkTextChunk::Refuse() {
  MkBeep();
  MkShowResourceMessage(MkResourceLists::kEditorAlerts, kTextChunkRefusedEntry);
}

void MkTextChunk::Send(std::int32_t command) {
  if (m_control && command != MkEditCmd::kNoCommand) m_control->FromChunk(command);
}

void MkTextChunk::SendWithCharacter(std::int32_t command, std::uint8_t character) {
  if (m_control) m_control->FromChunk(command, MkMake<MkMachineData>(character));
}

std::int32_t MkTextChunk::Offer(std::int32_t command) {
  return m_control ? m_control->OfferKitCommand(command) : 0;
}

void MkTextChunk::NoteTextChanged(bool pasted) {
  if (m_text) m_text->MarkChanged(MkSharedData::kCmdChanged, nullptr);
  if (pasted) Send(MkViewCmd::kTextPasted);
  const std::int32_t height = TextHeight();
  if (height != m_lastHeight) {
    m_lastHeight = height;
    Send(MkViewCmd::kRefreshRequest);
  }
}

void MkTextChunk::CommitTyping() {
  if (!m_typed) return;
  m_typed = false;
  Send(MkViewCmd::kTypingCommitted);
}

void MkTextChunk::FlushTyping() {
  if (!m_typed) return;
  m_typed = false;
  Send(MkViewCommand::kTextEdited);
}

bool MkTextChunk::HandleKey(const vkeystroke& key) {
  if (MkIsModifierKey(static_cast<std::int32_t>(key.code))) return vtextview::HandleKey(key);
  const bool command = (key.modifiers & vkey::kCommand) != 0;
  const bool alt = (key.modifiers & vkey::kAlt) != 0;
  // Alt+Down still creates a child: only Alt with a character is the kit's.
  const bool special = key.code >= 0xfc00 && key.code < vkey::kUnicodeBase;
  if (alt && !command && !(special && key.code == vkey::kDown)) return vtextview::HandleKey(key);
  if (command && CommandKeyToCommand(key)) return true;
  return KeyToCommand(key);
}

bool MkTextChunk::CommandKeyToCommand(const vkeystroke& key) {
  std::int32_t command = MkEditCmd::kNoCommand;
  const std::uint8_t character = key.code < 256 ? static_cast<std::uint8_t>(key.code) : 0;
  if (key.modifiers & vkey::kAlt) {
    switch (key.code) {
      case ' ': command = MkEditCmd::kAdvanceEntityKey; break;
      case vkey::kLeft: command = MkViewCmd::kPreviousSame; break;
      case vkey::kRight: command = MkViewCmd::kNextSame; break;
      default: command = MkEditCmd::kStartEntityKey; break;
    }
  } else {
    switch (key.code) {
      case '\\': case 0x1c: command = MkViewCmd::kCycleBack; break;
      case '/': case 0xbf: command = MkViewCmd::kCycle; break;
      case 'd': case 'D': command = MkViewCmd::kShowDTD; break;
      case 'l': case 'L': command = MkViewCmd::kMergeUp; break;
      case 'r': case 'R': command = MkViewCmd::kMergeDown; break;
      case 'p': case 'P': command = MkViewCmd::kCommandP; break;
      case 'y': case 'Y': command = MkViewCmd::kSGMLTags; break;
      case vkey::kBackspace: command = MkViewCmd::kDeleteUnit; break;
      case vkey::kLeft: command = MkViewCmd::kPreviousText; break;
      case vkey::kUp: command = MkViewCmd::kStepOut; break;
      case vkey::kRight: command = MkViewCmd::kStepNextText; break;
      case vkey::kDown: command = MkViewCmd::kStepIn; break;
      case vkey::kEnter: command = MkViewCmd::kCommandEnter; break;
      case '6':
        // Command+6 selects all of the text.
        SelectRange(0, TextLength());
        return true;
      default: return false;
    }
  }
  if (command == MkEditCmd::kStartEntityKey)
    SendWithCharacter(command, character);
  else
    Send(command);
  return true;
}

bool MkTextChunk::KeyToCommand(const vkeystroke& key) {
  vtextSelection* selection = GetSelection();
  const long start = selection ? selection->GetStart() : 0;
  const long end = selection ? selection->GetEnd() : 0;
  std::int32_t command = MkEditCmd::kNoCommand;
  bool handled = true;
  bool accepted = true;
  bool move = false;
  vkeystroke typed = key;
  switch (key.code) {
    case vkey::kBackspace:
      if (start == 0 && end == 0)
        command = MkViewCmd::kMergeUp;
      else
        handled = false;
      break;
    case ' ':
      handled = false;
      break;
    case vkey::kReturn:
      if (key.modifiers & vkey::kShift) {
        typed.modifiers &= ~vkey::kShift;
        handled = false;
      } else {
        command = MkViewCmd::kCreateNext;
      }
      break;
    case vkey::kLeft:
    case vkey::kUp:
    case vkey::kRight:
      move = true;
      handled = false;
      break;
    case vkey::kDown:
      if (key.modifiers & vkey::kAlt) {
        command = MkViewCmd::kCreateChild;
      } else {
        move = true;
        handled = false;
      }
      break;
    case vkey::kEnter:
      command = MkViewCmd::kCreateChild;
      break;
    default:
      if (key.code >= 0xfc00 && key.code < vkey::kUnicodeBase) {
        // Other special keys (Home, End, Delete...) are the kit's; Delete changes the text.
        move = key.code != vkey::kDelete;
        handled = false;
      } else if (Offer(MkEditCmd::kCompleteEntityKey) != 0) {
        command = MkEditCmd::kCompleteEntityKey;
      } else {
        accepted = IsCharacterAllowed(key.text) != 0;
        handled = !accepted;
      }
      break;
  }
  bool result = command != MkEditCmd::kNoCommand;
  if (!handled) {
    const long before = TextLength();
    result = vtextview::HandleKey(typed);
    if (key.code == vkey::kBackspace && start != end) {
      m_typed = false;
      command = MkViewCommand::kTextEdited;
    } else if (!move || TextLength() != before) {
      command = MkEditCmd::kTyped;
      NoteTextChanged(false);
      m_typed = true;
    }
  }
  if (!accepted) {
    Refuse();
    return true;
  }
  if (command == MkEditCmd::kCompleteEntityKey)
    SendWithCharacter(command, TextChunkFirstByte(key));
  else
    Send(command);
  return result || command != MkEditCmd::kNoCommand;
}

int MkTextChunk::IssueSelector(int selector, vcommandContext& context) {
  vtextSelection* selection = GetSelection();
  const bool empty = !selection || selection->IsEmpty();
  bool handled = false;
  bool pasted = false;
  int answer = 1;
  switch (selector) {
    case kUndo:
      handled = Offer(MkEditCmd::kUndo) != 0;
      break;
    case kCut:
      if (empty) {
        if (m_control) m_control->PostFromChunk(MkViewCmd::kCutUnit);
        handled = true;
      }
      break;
    case kCopy:
      if (empty) Send(MkViewCmd::kCopyUnit);
      break;
    case kPaste:
      handled = Offer(MkEditCmd::kPaste) != 0;
      if (!handled) {
        if (IsTextAllowed(vclipboard::GetText()) != kTextAllowed) {
          Refuse();
          return 0;
        }
        pasted = true;
      }
      break;
    case kSelectAll:
      return vtextview::IssueSelector(selector, context);
    default:
      break;
  }
  if (handled) return answer;
  answer = vtextview::IssueSelector(selector, context);
  NoteTextChanged(pasted);
  Send(MkViewCommand::kTextEdited);
  return answer;
}

void MkTextChunk::Focus() {
  vtextview::Focus();
  Send(MkEditCmd::kFocusTarget1905);
  Send(MkEditCmd::kTextFocused);
}
