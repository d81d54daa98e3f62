/*
 * Routes commands for a reference's view and keeps its expanded flag in step with its display
 * state. Machine translates or forwards most commands to the edit manager taken from the owner at
 * set-up, and leaves unknown ones to the base class. Removal is announced to the owning control
 * and the reference's clients before the editor acts. A view may also follow a leader in a flow,
 * which it watches but does not own.
 */
#include "views/MkRefVCtl.h"

#include "foundation/base/MkSharedData.h"
#include "views/MkClumpTags.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkApplicationPort.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkRefVCtl, MkEditGenVCtrl)

void MkRefVCtl::SetUpView(const MkViewArgs& args) {
  // The id carries the document's manager as an integer, hence the cast back to a pointer.
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent, args.owner,
         kKind);
  SetExpanded(0);
  if (auto* editor = vcast<MkEditMgrVCtrl>(args.owner)) SetEditManager(editor);
}

void MkRefVCtl::Machine(std::int32_t command) {
  MkEditMgrVCtrl* editor = GetEditManager();
  // With no edit manager, commands meant for it are dropped.
  auto toEditor = [editor](std::int32_t cmd) {
    if (editor) editor->Machine(cmd);
  };
  auto tellOwning = [this] {
    if (IsOwned() && GetOwningControl()) GetOwningControl()->Machine(MkEditCmd::kBeforeInsert);
  };
  switch (command) {
    // The menu's cut goes straight to the editor; the owner is told only when kCutReference itself
    // arrives here.
    case MkCmd::kTextCut: return toEditor(MkEditCmd::kCutReference);
    case MkCmd::kTextCopy: return toEditor(MkEditCmd::kCopyReference);
    case MkCmd::kTextPaste: return toEditor(MkEditCmd::kPasteReference);
    case MkCmd::kTextClear: return toEditor(MkEditCmd::kDeleteReference);
    case MkEditCmd::kBeforeInsert:
      return tellOwning();
    case MkEditCmd::kDeleteReference:
    case MkEditCmd::kCutReference:
      // The owner and the clients hear of the removal while the reference is still the model; the
      // editor, which carries it out, comes last.
      tellOwning();
      if (MkSharedData* reference = GetModel()) reference->MachineToClients(this, MkEditCmd::kBeforeInsert);
      return toEditor(command);
    case MkEditCmd::kFocusTarget1913:
    case MkEditCmd::kFocusTarget1914:
    case MkEditCmd::kFocusTarget1941:
      if (auto* application = MkApplicationPort::Installed()) application->SetCommandTarget(this);
      if (editor) editor->SetFocusControl(this);
      return;
    case MkEditCmd::kShowLinkEnts:
    case MkEditCmd::kFileRefDialog:
    case MkEditCmd::kShorthandDialog:
    case MkEditCmd::kCreateNext:
    case MkEditCmd::kNewElementBefore:
    case MkEditCmd::kUndo:
    case MkEditCmd::kChooserFocused:
    case MkEditCmd::kPasteReference:
    case MkEditCmd::kCopyReference:
    case MkEditCmd::kPaste:
    case MkEditCmd::kChooserFocused1937:
    case MkViewCmd::kNextSame:
    case MkViewCmd::kPreviousSame:
    case MkViewCmd::kStepOut:
    case MkViewCmd::kStepIn:
      return toEditor(command);
    case MkCmd::kCommitTyping:
      // Ends here so that the base class does not see it.
      return;
    default:
      return MkEditGenVCtrl::Machine(command);
  }
}

vsize MkRefVCtl::PlaceItems(std::int32_t, std::int32_t) { return {}; }

void MkRefVCtl::SetStateTree(std::int16_t state) {
  switch (state) {
    case kStateExpand:
      // The flag is set before the state goes down the tree, so the children are shown with the
      // reference already marked expanded.
      SetExpandedState(1);
      MkVControl::SetStateTree(MkClumpState::kShownInReference);
      return;
    case MkClumpState::kHidden:
      SetExpandedState(0);
      MkVControl::SetStateTree(MkClumpState::kHidden);
      return;
    case MkClumpState::kShownInReference:
      // SetState rather than SetStateTree: the children keep their states.
      SetState(MkClumpState::kShownInReference);
      return;
    default:
      MkVControl::SetStateTree(state);
      return;
  }
}

void MkRefVCtl::SetOwningControl(std::int32_t owned, MkVControl* owning) {
  MkEditGenVCtrl::SetOwningControl(owned, owning);
  // Setting the present state again applies it under the new owner.
  SetState(GetState());
}

void MkRefVCtl::SetExpandedState(std::int32_t expanded) {
  SetExpanded(expanded);
  SetState(GetState());
}

void MkRefVCtl::SetFlow(MkVControl* leader) {
  // A control named as its own leader counts as having none. The watch is renewed with the
  // pointer, since FlowLeader relies on it to fall back to this control once the leader is gone.
  m_leader = leader == this ? nullptr : leader;
  m_leaderLife = m_leader ? m_leader->LifeToken().Watch() : MkLifeWatch();
  // Standing alone: a flow that still shows it lets it go.
  if (!m_leader) LeaveOwningFlow();
}
