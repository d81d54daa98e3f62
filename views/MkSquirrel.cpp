#include "views/MkSquirrel.h"

#include "foundation/document/MkDataDSU.h"
#include "foundation/document/MkUnitKinds.h"
#include "views/MkEditCommands.h"

VK_DEFINE_CLASS(MkSquirrel, MkVControl)

void MkSquirrel::SetUpView(const MkViewArgs& args) {
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent,
         args.owner, kKind);
}

void MkSquirrel::Machine(std::int32_t command) {
  if (command < MkEditCmd::kWalkFirst || command > MkEditCmd::kWalkLast) return;
  if (MkVControl* owner = GetOwner()) owner->Machine(MkEditCmd::kStepFailed);
}

MkDataDSU* MkSquirrel::Normalize(MkDataDSU* unit) {
  if (!unit) return nullptr;
  const std::int16_t kind = unit->GetKind();
  // An item is never the position itself: the element around it is.
  if (kind != MkUnitKind::kElement && kind != MkUnitKind::kIncludedElement) return unit->EnclosingTextElement();
  return unit;
}
