#include "views/MkChooserVCtrl.h"

#include <utility>

#include "app/MkCommands.h"
#include "app/MkVAREKApp.h"
#include "foundation/base/MkMachineData.h"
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

void MkChooserVCtrl::Destroy() {
  if (MkVAREKApp* application = MkVAREKApp::Instance()) application->ClearCommandTarget(this);
  MkVControl::Destroy();
}

void MkChooserVCtrl::Machine(std::int32_t command) {
  switch (command) {
    case MkEditCmd::kTakeFocus:
      if (MkVAREKApp* application = MkVAREKApp::Instance()) application->SetCommandTarget(this);
      if (m_editor) m_editor->Machine(MkEditCmd::kChooserFocused);
      return;
    case MkCmd::kDialogActivated:
    case MkEditCmd::kFocusRefreshed:
    case MkEditCmd::kBeforeInsert:
    case MkEditCmd::kPrintBegin:
    case MkEditCmd::kPrintEnd:
      return;
    default:
      if (m_editor && MkEditMgrVCtrl::TakesFromView(command))
        m_editor->Machine(command);
      else if (MkManager* document = GetId())
        document->Machine(command);
      return;
  }
}

void MkChooserVCtrl::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  switch (command) {
    case MkCmd::kUndo:
      if (m_editor) m_editor->OfferKitCommand(MkEditCmd::kUndo);
      return;
    case MkCmd::kPaste:
      if (m_editor) m_editor->OfferKitCommand(MkEditCmd::kPaste);
      return;
    case MkCmd::kCut:
    case MkCmd::kCopy:
    case MkCmd::kClear:
    case MkCmd::kSelectAll:
      return;  // no text to act on
    default:
      MkVControl::Machine(command, std::move(data));
      return;
  }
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
