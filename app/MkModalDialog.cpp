#include "app/MkModalDialog.h"

#include "kit/gui/vconfirm.h"

VK_DEFINE_CLASS(MkModalDialog, MkObject)

void MkModalDialog::Destroy() {
  MkObject::Destroy();
  m_dialog.reset();
}

std::int32_t MkModalDialog::RunModal() {
  if (!m_dialog) return kAnswerOther;
  return m_dialog->RunModal() == vconfirm::kOk ? kAnswerOk : kAnswerOther;
}

void MkModalDialog::SetDialog(MkOwner<vconfirm> dialog) {
  if (dialog == m_dialog) {
    (void)dialog.release();  // kept already
    return;
  }
  m_dialog = std::move(dialog);
}
