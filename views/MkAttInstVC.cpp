#include "views/MkAttInstVC.h"

#include <algorithm>
#include <string>

#include "dtd/MkAttDefinition.h"
#include "dtd/MkAttributeMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkAttInst.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vkeystroke.h"
#include "kit/gui/vtextitem.h"
#include "views/MkAttStatic.h"

VK_DEFINE_CLASS(MkAttInstVC, MkVControl)

namespace {
std::string AttInstVCTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}

// The value field: Tab and Return accept what was typed.
class ValueField : public vtextitem {
 public:
  explicit ValueField(MkAttInstVC* view) : m_view(view) {}
  bool HandleKey(const vkeystroke& key) override {
    const bool movesOn = key.code == vkey::kTab || key.code == vkey::kReturn;
    const bool handled = vtextitem::HandleKey(key);
    if (movesOn) m_view->AcceptValue();  // the view may go: nothing of it is used after
    return handled || movesOn;
  }

 private:
  MkAttInstVC* m_view;
};
}  // namespace

void MkAttInstVC::Init() {
  MkVControl::Init();
  m_manager = nullptr;
  m_place = {};
  m_name.reset();
  m_value.reset();
}

void MkAttInstVC::Destroy() {
  for (vdialogItem* item : {static_cast<vdialogItem*>(m_name.get()), static_cast<vdialogItem*>(m_value.get())})
    if (item && item->GetContainer()) item->GetContainer()->RemoveItem(item);
  m_name.reset();
  m_value.reset();
  MkVControl::Destroy();
}

void MkAttInstVC::Setup(MkManager* document, MkAttInst* instance, vcontainer* container, MkAttributeMgr* manager) {
  m_manager = manager;
  Attach(document, 0, instance, container, nullptr, manager, kKind);
  MkAttDefinition* definition = manager && instance ? manager->AttributeByIndex(instance->GetIndex()) : nullptr;
  m_name = MkMake<MkAttStatic>();
  m_name->SetTitle(AttInstVCTextOf(definition ? definition->GetName() : nullptr));
  m_value.reset(new ValueField(this));
  m_value->Init();
  m_value->SetText(AttInstVCTextOf(instance ? instance->GetValue() : nullptr));
  m_value->SetCanFocus(true);
  m_value->SetBorder(true);
  if (container) {
    container->AppendItem(m_name.get());
    container->AppendItem(m_value.get());
  }
}

MkAttInst* MkAttInstVC::GetInstance() const {
  return vcast<MkAttInst>(GetModel());
}

vtextitem* MkAttInstVC::GetValueItem() const {
  return m_value.get();
}

vsize MkAttInstVC::PlaceItems(std::int32_t x, std::int32_t y) {
  if (!m_name || !m_value) return {0, 0};
  const std::int32_t height = std::max(m_name->GetPreferredSize().height, m_value->GetPreferredSize().height);
  m_place = {x, y, MkAttStatic::kWidth + kGap + kValueWidth, height};
  ApplyHook(y + height + kGap);
  return {m_place.width, height + kGap};
}

void MkAttInstVC::ApplyHook(std::int32_t height) {
  if (!m_name || !m_value) return;
  const std::int32_t bottom = height - m_place.y - m_place.height - kGap;
  m_name->SetBounds({m_place.x, bottom, MkAttStatic::kWidth, m_place.height});
  m_value->SetBounds({m_place.x + MkAttStatic::kWidth + kGap, bottom, kValueWidth, m_place.height});
}

void MkAttInstVC::Machine(std::int32_t command) {
  if (command == MkAttributeMgr::kCmdFocus && m_value) {
    m_value->TakeFocus();
    return;
  }
  MkVControl::Machine(command);
}

void MkAttInstVC::AcceptValue() {
  MkAttInst* instance = GetInstance();
  if (!instance || !m_value) return;
  if (m_value->GetText() != AttInstVCTextOf(instance->GetValue()))
    instance->SetValue(MkMake<MkHandle>(std::string_view{m_value->GetText()}), MkAttInst::kStateSpecified);
  if (m_manager) m_manager->Machine(MkAttributeMgr::kCmdValueChanged, MkMake<MkMachineData>(static_cast<vinstance*>(this)));
}
