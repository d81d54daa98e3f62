#include "app/MkModalDialog.h"

#include "kit/gui/vconfirm.h"

VK_DEFINE_CLASS(MkModalDialog, MkObject)

void MkModalDialog::Destroy() {
  MkObject::Destroy();
  delete m_dialog;
  m_dialog = nullptr;
}

std::int32_t MkModalDialog::RunModal() {
  if (!m_dialog) return kAnswerOther;
  return m_dialog->RunModal() == vconfirm::kOk ? kAnswerOk : kAnswerOther;
}

void MkModalDialog::SetDialog(vconfirm* dialog) {
  if (dialog == m_dialog) return;
  delete m_dialog;
  m_dialog = dialog;
}
