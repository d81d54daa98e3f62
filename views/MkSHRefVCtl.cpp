#include "views/MkSHRefVCtl.h"

#include "app/MkCommands.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkSHRef.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"
#include "views/MkUnitViewCommands.h"

VK_DEFINE_CLASS(MkSHRefVCtl, MkRefVCtl)

namespace {
constexpr std::int32_t kSHRefShowText = 1942;
constexpr std::int32_t kSHRefShowName = 1943;
}  // namespace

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
      if (owning) owning->Machine(command);
      return;
    case MkViewCmd::kReferenceDoubleClicked:
    case kSHRefShowText:
    case kSHRefShowName: {
      const bool expanded = IsExpanded();
      if (owning)
        owning->Machine(expanded ? kSHRefShowName : kSHRefShowText,
                        MkMake<MkMachineData>(static_cast<vinstance*>(GetModel())));
      SetExpandedState(expanded ? 0 : 1);
      if (MkEditMgrVCtrl* editor = MkEditGenVCtrl::GetEditManager()) editor->PostMachine(MkEditCmd::kRefreshRequest);
      return;
    }
    default:
      MkRefVCtl::Machine(command);
      return;
  }
}
