#include "views/MkVClumpStatic.h"

#include "foundation/base/MkHandle.h"
#include "kit/core/vexception.h"
#include "kit/gui/vfont.h"
#include "views/MkClumpTags.h"
#include "views/MkStyleMgr.h"

VK_DEFINE_CLASS(MkVClumpStatic, vdialogLabelItem)

void MkVClumpStatic::Init() {
  vdialogLabelItem::Init();
  m_controller = nullptr;
  m_data = nullptr;
  m_tag = 0;
  m_container = nullptr;
  m_document = nullptr;
  m_state = 0;
  m_x = m_y = m_width = m_height = 0;
}

const vfont* MkVClumpStatic::GetClassFont() const {
  return MkStyleMgr::Instance() ? MkStyleMgr::ClumpFont() : vdialogLabelItem::GetClassFont();
}

bool MkVClumpStatic::HandleButtonDown(const vbuttonEvent& event) {
  vframe([&] { vdialogLabelItem::HandleButtonDown(event); });
  return true;
}

std::int32_t MkVClumpStatic::AppendText(const std::string& text, bool redraw) {
  const std::string joined = GetTitle() + text;
  SetTitleText(&joined, redraw);
  return 1;
}

vsize MkVClumpStatic::SetOrigin(std::int32_t x, std::int32_t y) {
  m_x = x;
  m_y = y;
  return ComputeSize();
}

vsize MkVClumpStatic::ComputeSize() {
  const vsize size = MkClumpState::IsShown(m_state) ? DefaultSize() : vsize{};
  m_width = size.width;
  m_height = size.height;
  return size;
}

void MkVClumpStatic::RefreshTitle() { SetTitle(std::string(GetTitle())); }

bool MkVClumpStatic::SetState(std::int16_t state) {
  m_state = state;
  return true;
}

void MkVClumpStatic::SetTextFrom(const MkHandle* text, bool redraw) {
  SetTitleText(text ? text->GetText() : nullptr, redraw);
}

void MkVClumpStatic::SetTitleText(const std::string* text, bool) { SetTitle(text ? *text : std::string()); }
