#include "views/MkChooserVCtrl.h"

#include "foundation/document/MkDataDSU.h"
#include "views/MkEditCommands.h"
#include "views/MkEditMgrVCtrl.h"

VK_DEFINE_CLASS(MkChooserVCtrl, MkVControl)

MkChooserVCtrl::MkChooserVCtrl(MkManager* id, std::intptr_t key, MkSharedData* model, vcontainer* container,
                               MkVControl* parent)
    : MkVControl(id, key, model, container, parent, nullptr, kKind) {}

void MkChooserVCtrl::Init() {
  MkVControl::Init();
  m_editor = nullptr;
  m_definition = nullptr;
  m_view = nullptr;
  m_viewLife = MkLifeWatch();
}

void MkChooserVCtrl::Machine(std::int32_t command) {
  if (command == MkEditCmd::kTakeFocus && m_editor) m_editor->Machine(MkEditCmd::kChooserFocused);
}

MkDataDSU* MkChooserVCtrl::OwnerModel() const {
  MkVControl* view = GetView();
  return view ? vcast<MkDataDSU>(view->GetModel()) : nullptr;
}

void MkChooserVCtrl::SetDefinition(MkEddData* definition) {
  m_definition = definition;
  if (!definition) LeaveView();
}

void MkChooserVCtrl::PlaceIn(MkVControl* view) {
  m_view = view;
  m_viewLife = view ? view->LifeToken().Watch() : MkLifeWatch();
}

void MkChooserVCtrl::LeaveView() {
  PlaceIn(nullptr);
}
