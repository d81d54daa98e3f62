/*
 * Lets a reference inside a text switch between its name and its text, and hands focus to the
 * control that owns it. Everything else goes to MkRefVCtl.
 */
#include "views/MkSHRefVCtl.h"

#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkSHRef.h"
#include "views/MkCompoundVC.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkUnitViewCommands.h"
#include "views/base/MkCommands.h"

VK_DEFINE_CLASS(MkSHRefVCtl, MkRefVCtl)

MkSHRefVCtl::MkSHRefVCtl(std::intptr_t id, std::intptr_t key, MkSHRef* reference, vcontainer* container,
                         MkVControl* parent, MkVControl* editManager) {
  Init();
  SetUpView({id, key, reference, container, parent, editManager});
}

MkSHRef* MkSHRefVCtl::GetReference() const { return vcast<MkSHRef>(GetModel()); }

void MkSHRefVCtl::Machine(std::int32_t command) {
  MkVControl* owning = IsOwned() ? GetOwningControl() : nullptr;
  switch (command) {
    case MkCmd::kDialogActivated:
    case MkEditCmd::kFocusRefreshed:
    case MkEditCmd::kTakeFocus:
      // Focus commands mean nothing to a reference standing alone, so they end here.
      if (!owning) return;
      // Made current, it takes the caret of the text it lives in.
      if (auto* text = vcast<MkCompoundVC>(owning); text && command != MkEditCmd::kFocusRefreshed) text->CaretIntoPiece(GetModel());
      owning->Machine(command);
      return;
    case MkViewCmd::kReferenceDoubleClicked:
    case MkViewCommand::kShowReferenceText:
    case MkViewCommand::kShowReferenceName: {
      // Read once, before SetExpandedState flips it, since both the owner's command and the new
      // state depend on it. All three commands toggle: when expanded, the owner gets
      // kShowReferenceName and the flag becomes 0, even if kShowReferenceText was what arrived.
      const bool expanded = IsExpanded();
      if (owning)
        owning->Machine(expanded ? MkViewCommand::kShowReferenceName : MkViewCommand::kShowReferenceText,
                        MkMake<MkMachineData>(static_cast<vinstance*>(GetModel())));
      SetExpandedState(expanded ? 0 : 1);
      // The refresh is requested last, once the owner and this view have both switched.
      if (MkEditMgrVCtrl* editor = MkEditGenVCtrl::GetEditManager()) editor->PostMachine(MkEditCmd::kRefreshRequest);
      return;
    }
    default:
      MkRefVCtl::Machine(command);
      return;
  }
}
