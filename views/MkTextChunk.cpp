#include "views/MkTextChunk.h"

#include <algorithm>

#include "dtd/MkEddInfo.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/document/MkDataText.h"
#include "foundation/ports/MkDataView.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"
#include "kit/core/vkeystroke.h"
#include "kit/core/vtext.h"
#include "kit/core/vtextSelection.h"
#include "kit/gui/vclipboard.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDocSyntax.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkPGTMgr.h"
#include "views/MkRuler.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleText.h"
#include "views/MkTextVCtrl.h"
#include "views/MkUnitViewCommands.h"

VK_DEFINE_CLASS(MkTextChunk, vtextview)

namespace {
// The frame the chunk draws around its lines.
constexpr std::int32_t kTextChunkFrame = 6;
// The entry of the editor's alerts that says a character is not allowed here.
constexpr std::int32_t kTextChunkRefusedEntry = 18;
// The lines are laid out this far inside the width the chunk is given.
constexpr std::int32_t kTextChunkWrapMargin = 8;

std::uint8_t TextChunkFirstByte(const vkeystroke& key) {
  if (!key.text.empty()) return static_cast<std::uint8_t>(key.text.front());
  return key.code < 256 ? static_cast<std::uint8_t>(key.code) : 0;
}
}  // namespace

void MkTextChunk::Init() {
  vtextview::Init();
  SetOwnUndo(false);
  m_control = nullptr;
  m_text = nullptr;
  m_lastHeight = -1;
  m_typed = false;
  m_mode = kModeShown;
  m_replacePending = false;
  m_highlighted = false;
  m_owned = 0;
  m_place = {};
  m_measuredWidth = -1;
}

void MkTextChunk::Setup(MkTextVCtrl* control, MkDataText* text) {
  m_control = control;
  m_text = text;
  m_typed = false;
  m_mode = kModeShown;
  m_replacePending = false;
  m_highlighted = false;
  m_owned = 0;
  m_place = {};
  m_measuredWidth = -1;
  SetText(text ? text->GetKitText() : nullptr);
  // A store of its own (the one the clone made) is not shown from here on, and a chunk keeps
  // one per text of the document.
  ReleaseOwnText();
  // Styled from the start: a text is never shown in the kit's plain font until a restyle.
  ApplyDefaultStyle();
  // Measured at the first placement, in the width the view gives it: a chunk made from the
  // sample has none yet, and lines a character wide would cost a layout per character.
  m_lastHeight = -1;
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
    } else if (TextLength() != before || (!move && (key.modifiers & vkey::kCommand) == 0)) {
      // A command key the kit took without changing the text (Ctrl+Z) is no typing: the record
      // Undo is about to use stays.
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
      } else {
        Send(MkEditCmd::kCutText);
      }
      break;
    case kCopy:
      Send(empty ? MkViewCmd::kCopyUnit : MkEditCmd::kCopyText);
      break;
    case kClear:
      // Clear takes what is selected; with nothing selected it has nothing to take.
      if (empty) {
        MkBeep();
        return 0;
      }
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

void MkTextChunk::TextWillChange(bool fromKey) {
  if (m_control) m_control->BeforeTextEdit(fromKey);
}

void MkTextChunk::Focus() {
  vtextview::Focus();
  SetHighlight(true);
  Send(MkEditCmd::kFocusTarget1905);
  Send(MkEditCmd::kTextFocused);
}

void MkTextChunk::Unfocus() {
  vframe([&] { vtextview::Unfocus(); });
  vcontainer* container = GetContainer();
  if (!container || container->GetCurrentItem() != this) SetHighlight(false);
}

std::int32_t MkTextChunk::SetMode(std::int16_t mode) {
  if (m_mode == kModeHidden && mode != kModeHidden) {
    if (m_control) m_control->SetRelayoutFlag(1);
    m_replacePending = true;
  }
  m_mode = mode == kModeShown || mode == kModeExpanded ? mode : kModeHidden;
  return 1;
}

std::int32_t MkTextChunk::AvailableWidth() const {
  if (!m_control) return 0;
  MkStyleText* style = m_control->TextStyle(true);
  return m_control->OwnerWidth() - (style ? std::max<std::int32_t>(style->GetValue(), 0) : 0);
}

void MkTextChunk::SetWrapWidth(std::int32_t width) {
  if (width <= 0) return;
  const std::int32_t wrap = std::max(width - kTextChunkWrapMargin, 1);
  SetLayoutWidth(wrap);
  vtext* store = GetText();
  MkStyleMgr* styles = MkStyleMgr::Instance();
  if (!store || !styles) return;
  MkStyleText* style = m_control ? m_control->TextStyle(true) : nullptr;
  std::int32_t justification = style ? style->GetJustification() : 0;
  // The style file may hold any number: one the rulers do not know lays out as left.
  if (justification < 0 || justification > 3) justification = 0;
  // The kit's text engine reads a ruler's right indent as an indent, not as the wrap width the
  // rulers keep there: the width rides on the layout width, and the ruler shared by every text
  // of the justification carries none.
  const auto* current = dynamic_cast<const MkRuler*>(store->GetDefaultRuler());
  if (current && current->Matches(justification, 0)) return;
  store->SetDefaultRuler(styles->RulerFor(justification, 0));
}

vsize MkTextChunk::NaturalSize() {
  const std::int32_t width = AvailableWidth();
  // Measuring lays the text out: done again only when the text or the width changed.
  if (width != m_measuredWidth) {
    SetWrapWidth(width);
    m_measuredHeight = TextHeight();
    m_measuredWidth = width;
    // The first measure is the height the chunk has until it reports a change.
    if (m_lastHeight < 0) m_lastHeight = m_measuredHeight;
  }
  return {std::max(width, 0), m_measuredHeight};
}

std::int32_t MkTextChunk::LineHeightAt(std::int32_t position) const {
  if (m_mode != kModeShown && m_mode != kModeExpanded) return 0;
  return GetLineHeight(GetLineOf(position));
}

vsize MkTextChunk::Extent() {
  const std::int32_t status = m_control ? m_control->LayoutStatus() : MkEditMgrVCtrl::kStatusNormal;
  const std::int32_t limit = m_control ? m_control->GetViewPrintOffset() : 0;
  if ((m_mode != kModeShown && m_mode != kModeExpanded) || m_owned != 0) return {};
  if (status == MkEditMgrVCtrl::kStatusPrinting && m_place.y >= limit) return {};
  if (TextLength() == 0) {
    vcontainer* container = GetContainer();
    if (!container || container->GetCurrentItem() != this) return {};
    const vsize full = FullSize();
    m_lastHeight = full.height;
    return full;
  }
  vsize size = NaturalSize();
  // Only the outline view shows a line other than the first at the top.
  SetFirstShownLine(status == MkEditMgrVCtrl::kStatusOutline ? FirstLineWithCharacters() : 0);
  switch (status) {
    case MkEditMgrVCtrl::kStatusNormal:
      return size;
    case MkEditMgrVCtrl::kStatusOutline:
      // One line, with the frame the lines are drawn in: the first that holds characters, so a
      // text that starts with a line end does not show as a blank line.
      size.height = std::min(size.height, GetLineHeight(GetFirstShownLine()) + kTextChunkFrame);
      break;
    case MkEditMgrVCtrl::kStatusPrinting:
      size.height = std::min(limit - m_place.y, size.height);
      break;
    default:
      return {};
  }
  m_lastHeight = size.height;
  return size;
}

std::int32_t MkTextChunk::FirstLineWithCharacters() const {
  const vtext* store = GetText();
  if (!store) return 0;
  const std::string text = store->GetString();
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first == std::string::npos ? 0 : GetLineOf(static_cast<long>(first));
}

bool MkTextChunk::HoldsItsPlace() const {
  if (m_replacePending) return false;
  if (m_control) {
    if (m_control->GetRelayoutFlag()) return false;
    const std::int32_t status = m_control->LayoutStatus();
    if (status != MkEditMgrVCtrl::kStatusNormal && status != MkEditMgrVCtrl::kStatusOutline) return false;
  }
  const bool shown = (m_mode == kModeShown || m_mode == kModeExpanded) && m_owned == 0;
  if (!shown) return true;
  // An empty text takes no room until it becomes its container's current item, which the edit
  // manager tells it before the next layout.
  if (TextLength() == 0) {
    const vcontainer* container = GetContainer();
    if (!container || container->GetCurrentItem() != this) return true;
  }
  return m_measuredWidth == AvailableWidth();
}

vsize MkTextChunk::Place(std::int32_t x, std::int32_t y) {
  if (m_replacePending) {
    FullSize();
    m_replacePending = false;
  }
  if (m_control && m_control->GetRelayoutFlag()) {
    ApplyDefaultStyle();
    Reformat();
    ForgetMeasure();
    m_control->Machine(MkViewCmd::kRestyled);
    m_control->SetRelayoutFlag(0);
  }
  m_place.x = x;
  m_place.y = y;
  const vsize size = Extent();
  m_place.width = size.width;
  m_place.height = size.height;
  return size;
}

void MkTextChunk::ApplyBounds(std::int32_t containerHeight) {
  SetBounds({m_place.x, containerHeight - m_place.y - m_place.height, m_place.width, m_place.height});
  Invalidate();
}

void MkTextChunk::RegisterBounds() { MkPGTMgr::SetItemBounds(m_place.x, m_place.y, m_place.width, m_place.height, this); }

std::int32_t MkTextChunk::HeightChanged() {
  const std::int32_t height = GetBounds().height;
  if (height == m_lastHeight) return 0;
  m_lastHeight = height;
  return 1;
}

void MkTextChunk::RelayoutInPlace() {
  const vrect before = m_place;
  if (m_control) m_control->SetRelayoutFlag(1, true);
  Place(m_place.x, m_place.y);
  // The same size where it stands: the layout of the views above still holds.
  if (m_control && (m_place.width != before.width || m_place.height != before.height)) m_control->LayoutChanged();
  Invalidate();
}

void MkTextChunk::ApplyDefaultStyle() {
  vtext* store = GetText();
  MkStyleText* style = m_control ? m_control->TextStyle(true) : nullptr;
  const vtextStyle* kit = style ? style->GetKitStyle() : nullptr;
  if (store && kit && !(store->GetDefaultStyle() == *kit)) store->SetDefaultStyle(*kit);
}

void MkTextChunk::Restyle(bool checkHeight) {
  ApplyDefaultStyle();
  ForgetMeasure();
  if (m_control) m_control->LayoutChanged();
  if (!checkHeight) {
    Invalidate();
    return;
  }
  const std::int32_t height = TextHeight();
  if (height != m_lastHeight) {
    m_lastHeight = height;
    Send(MkViewCmd::kRefreshRequest);
  } else {
    Invalidate();
  }
}

std::int32_t MkTextChunk::PageBreakIn(std::int32_t a, std::int32_t b, std::int32_t pageTop) {
  const std::int32_t height = m_control ? m_control->PageAreaHeight() : 0;
  const std::int32_t bottom = pageTop + height;
  if (height <= 0 || bottom < m_place.y || bottom >= m_place.y + m_place.height) return 0;
  return PageBreakBelow(a, b, pageTop);
}

std::int32_t MkTextChunk::PageBreakBelow(std::int32_t, std::int32_t, std::int32_t pageTop) {
  const std::int32_t height = m_control ? m_control->PageAreaHeight() : 0;
  // The room on the page below the chunk's top, less the frame above its first line.
  const std::int32_t room = pageTop + height - m_place.y - kTextChunkFrame / 2;
  std::int32_t used = 0;
  for (int line = 0; line < GetLineCount(); ++line) {
    const std::int32_t next = GetLineHeight(line);
    if (used + next > room) break;
    used += next;
  }
  return m_place.y + kTextChunkFrame / 2 + used;
}

void MkTextChunk::SetHighlight(bool on) {
  m_highlighted = on;
  const bool always = m_control && (m_control->GetOption() & MkStyleMgr::kOptionOutlineText) != 0;
  vframe([&] { SetBorder(on || always); });
  Invalidate();
}

void MkTextChunk::MakeCurrent() {
  vcontainer* container = GetContainer();
  if (container) {
    container->FocusItem(this);
    container->SetCurrentItem(this);
  }
  SetHighlight(true);
}

std::int32_t MkTextChunk::IsVisible() const {
  vcontainer* container = GetContainer();
  if (!container) return 0;
  const vrect visible = container->GetVisibleRect();
  const vrect& b = GetBounds();
  // The top-left corner, in the kit's upward y.
  const std::int32_t left = b.x;
  const std::int32_t top = b.y + b.height;
  return left >= visible.x && left < visible.x + visible.width && top > visible.y &&
                 top <= visible.y + visible.height
             ? 1
             : 0;
}

std::int32_t MkTextChunk::ScrollIntoView() {
  vcontainer* container = GetContainer();
  if (!container || IsVisible()) return 0;
  container->ScrollTo(GetBounds());
  return 1;
}
