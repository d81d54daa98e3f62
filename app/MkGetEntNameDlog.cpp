#include "app/MkGetEntNameDlog.h"

#include <string>

#include "foundation/base/MkHandle.h"
#include "kit/gui/vconfirm.h"
#include "kit/gui/vtextitem.h"

VK_DEFINE_CLASS(MkGetEntNameDlog, MkModalDialog)

namespace {
std::string GetEntNameDlogTextOf(const MkHandle* handle) {
  return handle && handle->GetText() ? *handle->GetText() : std::string();
}
}  // namespace

void MkGetEntNameDlog::Init() {
  MkModalDialog::Init();
  m_name = m_text = m_type = m_error = nullptr;
}

void MkGetEntNameDlog::Build() {
  // Loaded by name, so that a run knows its layout.
  auto dialog = MkMake<vconfirm>();
  if (!dialog->LoadNamed(kLayout)) return;
  m_name = vcast<vtextitem>(dialog->FindItem(vnameIntern(kNameItem)));
  m_text = vcast<vtextitem>(dialog->FindItem(vnameIntern(kTextItem)));
  m_type = vcast<vtextitem>(dialog->FindItem(vnameIntern(kTypeItem)));
  m_error = vcast<vtextitem>(dialog->FindItem(vnameIntern(kErrorItem)));
  SetDialog(std::move(dialog));
}

void MkGetEntNameDlog::SetEntName(const MkHandle* name) {
  if (m_name) m_name->SetText(GetEntNameDlogTextOf(name));
}

void MkGetEntNameDlog::SetEntText(const MkHandle* text) {
  if (m_text) m_text->SetText(GetEntNameDlogTextOf(text));
}

void MkGetEntNameDlog::SetEntType(std::int32_t) {
  if (m_type) m_type->SetText(m_type->GetText());
}

void MkGetEntNameDlog::ShowNotUnique() {
  SetErrorText(kNotUniqueText);
}

void MkGetEntNameDlog::ClearError() {
  SetErrorText({});
}

void MkGetEntNameDlog::SetErrorText(std::string_view text) {
  if (m_error) m_error->SetText(std::string(text));
}

MkHandle* MkGetEntNameDlog::GetEntName() {
  return new MkHandle(std::string_view{m_name ? m_name->GetText() : std::string()});
}
