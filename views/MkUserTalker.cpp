/*
 * Turns the keys typed into a clump without text into command numbers for its controller.
 * HandleKey leaves bare modifier keys to the kit, looks the others up in one table for keys held
 * with the command modifier and one for plain keys, and sends what it finds to the controller's
 * Machine. Command keys the first table lacks are offered to the document. The clump starts hidden
 * and is shown while SetSubject has given it a subject; the key lookup itself does not consult the
 * subject.
 */
#include "views/MkUserTalker.h"

#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vexception.h"
#include "kit/core/vkeystroke.h"
#include "views/MkClumpTags.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkDocumentViewQueries.h"

VK_DEFINE_CLASS(MkUserTalker, MkVClump)

namespace {
// The control character Ctrl+\ types.
constexpr std::uint32_t kTalkerFileSeparator = 28;
// The key code of "/" on the keyboards the key table was made for.
constexpr std::uint32_t kTalkerSlashCode = 191;

// Folds ASCII capitals only: 'C' (67) becomes 67 - 65 + 97 = 99, 'c', while a code such as 191
// comes back unchanged.
std::uint32_t TalkerLower(std::uint32_t code) {
  return code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code;
}
}  // namespace

MkUserTalker::MkUserTalker(MkManager* document, vcontainer* container, MkVControl* controller,
                           MkSharedData* model) {
  Init();
  SetUp(document, container, controller, model, MkClumpTag::kChooserTalker);
  // SetUp turns focus and typing off, so both are turned on after it; set earlier they would be
  // lost.
  SetCanFocus(true);
  SetAcceptsTyping(true);
  SetBorder(false);
}

void MkUserTalker::SetSubject(MkEddData* subject) {
  SetDisplayState(MkClumpState::kHidden);
  m_subject = subject;
  if (subject) {
    SetDisplayState(MkClumpState::kShown);
  } else if (vcontainer* container = GetContainer(); container && container->GetCurrentItem() == this) {
    // Without a subject the clump gives up its place as current item, so the caret does not stay
    // in a hidden clump.
    container->SetCurrentItem(nullptr);
  }
  Invalidate();
}

std::optional<std::int32_t> MkUserTalker::CommandKey(const vkeystroke& key) {
  const bool alt = (key.modifiers & vkey::kAlt) != 0;
  switch (key.code) {
    case vkey::kBackspace: return MkViewCmd::kDeleteUnit;
    case vkey::kReturn: return MkViewCmd::kNewElementBefore;
    case vkey::kLeft: return alt ? MkViewCmd::kPreviousSame : MkViewCmd::kPreviousText;
    case vkey::kUp: return MkViewCmd::kStepOut;
    case vkey::kRight: return alt ? MkViewCmd::kNextSame : MkViewCmd::kTextInside;
    case vkey::kDown: return MkViewCmd::kStepIn;
    case vkey::kEnter: return MkViewCmd::kToggleEmptyItem;
    case kTalkerFileSeparator:
    case '\\': return MkViewCmd::kCycleBack;
    case kTalkerSlashCode:
    case '/': return MkViewCmd::kCycle;
    default: break;
  }
  // Letters match in either case, and Alt counts for Left and Right alone: Command+Shift+C copies
  // just as Command+C does.
  switch (TalkerLower(key.code)) {
    case 'c': return MkViewCmd::kCopyUnit;
    case 'd': return MkViewCmd::kShowDTD;
    case 'l': return MkViewCmd::kMergeUp;
    case 'r': return MkViewCmd::kMergeDown;
    case 'v': return MkViewCmd::kPasteUnit;
    case 'x': return MkViewCmd::kCutUnit;
    case 'y': return MkViewCmd::kSGMLTags;
    case 'z': return MkViewCmd::kUndo;
    default: return std::nullopt;
  }
}

std::optional<std::int32_t> MkUserTalker::PlainKey(const vkeystroke& key) {
  if (key.code == vkey::kReturn) return MkViewCmd::kCreateNext;
  if (key.code == vkey::kDown && (key.modifiers & vkey::kAlt) != 0) return MkViewCmd::kCreateChild;
  if (key.code == vkey::kEnter) return MkViewCmd::kCreateChild;
  return std::nullopt;
}

bool MkUserTalker::MenuKey(const vkeystroke& key) {
  auto* document = dynamic_cast<MkDocumentViewQueries*>(GetDocument());
  return document && document->KeyCommand(static_cast<std::int32_t>(TalkerLower(key.code)));
}

bool MkUserTalker::HandleKey(const vkeystroke& key) {
  // The key word carries the key code in its upper half.
  if (MkIsModifierKey(static_cast<std::int32_t>(key.code << 16))) return KitKey(key);
  bool handled = false;
  // The controller may go with the command it is sent: nothing of this clump is touched after.
  const vframeResult result = vframe([&] {
    MkVControl* controller = GetController();
    if ((key.modifiers & vkey::kCommand) != 0) {
      if (const auto command = CommandKey(key)) {
        // Set before the command is sent, so the key counts as taken even when there is no
        // controller or the command raises.
        handled = true;
        if (controller) controller->Machine(*command);
        return;
      }
      if (MenuKey(key)) {
        handled = true;
        return;
      }
    }
    // A command key that neither the table nor the menu took also arrives here but matches
    // nothing: CommandKey has already claimed Return, Down and Enter.
    if (const auto command = PlainKey(key)) {
      handled = true;
      if (controller) controller->Machine(*command);
    }
  });
  if (result.raised) MkBeep();
  return handled;
}

void MkUserTalker::Focus() {
  if (MkVControl* controller = GetController()) controller->Machine(MkViewCmd::kChooserFocused);
  MkVClump::Focus();
}

void MkUserTalker::SyncState() {
  // Ignores the controller's state. SetUp calls this before it measures, so a new talker has size
  // 0 until it has a subject and is sized again.
  SetDisplayState(MkClumpState::kHidden);
}

void MkUserTalker::MeasureSize() {
  SetMeasured(kSide, kSide);
}
