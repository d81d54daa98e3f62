#include "views/MkTextVCtrl.h"

#include "foundation/document/MkDataText.h"

VK_DEFINE_CLASS(MkTextVCtrl, MkVControl)

MkTextVCtrl::MkTextVCtrl(std::intptr_t id, std::intptr_t argument, MkDataText* text, vcontainer* container,
                         MkVControl* parent) {
  Init();
  SetUpView({id, argument, text, container, parent, nullptr});
}

void MkTextVCtrl::SetUpView(const MkViewArgs& args) {
  Attach(reinterpret_cast<MkManager*>(args.id), args.argument, args.model, args.container, args.parent, args.owner,
         kKind);
}

void MkTextVCtrl::Machine(std::int32_t command) {
  if (command != MkViewCommand::kTextEdited) return;
  if (MkDataText* text = GetText()) {
    text->MarkChanged(MkSharedData::kCmdChanged, nullptr);
    text->NotifyChangedExcept(this);
  }
}

MkDataText* MkTextVCtrl::GetText() const { return vcast<MkDataText>(GetModel()); }
