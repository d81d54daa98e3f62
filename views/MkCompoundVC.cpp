#include "views/MkCompoundVC.h"

#include "foundation/base/MkHandle.h"
#include "foundation/document/MkDataCompound.h"
#include "foundation/document/MkRef.h"

VK_DEFINE_CLASS(MkCompoundVC, MkTextVCtrl)

MkCompoundVC::MkCompoundVC(std::intptr_t id, std::intptr_t argument, MkDataCompound* text,
                           vcontainer* container, MkVControl* parent) {
  Init();
  SetUpView({id, argument, text, container, parent, nullptr});
}

MkHandle* MkCompoundVC::MakePieceText(MkSharedData* data) {
  auto* ref = vcast<MkRef>(data);
  auto* name = ref ? vcast<MkHandle>(ref->GetEntityName()) : nullptr;
  return name ? MakeReferenceText(name) : nullptr;
}

MkHandle* MkCompoundVC::MakeReferenceText(const MkHandle* name) {
  auto* text = new MkHandle("&");
  text->AppendHandle(name);
  text->AppendChar(';');
  return text;
}

MkDataCompound* MkCompoundVC::GetCompound() const { return vcast<MkDataCompound>(GetModel()); }
