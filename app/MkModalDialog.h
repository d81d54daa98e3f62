// The base of the few dialogs that run modally and answer: a kit
// confirmation dialog that a subclass makes and fills, run until a button
// ends it.
#pragma once

#include <cstdint>

#include "foundation/base/MkObject.h"
#include "foundation/base/MkOwner.h"
#include "kit/gui/vconfirm.h"

// Lives for one modal run.
class MkModalDialog : public MkObject {
  VK_DECLARE_CLASS(MkModalDialog)
 public:
  static constexpr std::int32_t kAnswerOk = 1;
  static constexpr std::int32_t kAnswerOther = 2;

  MkModalDialog() = default;
  // Deletes the kit dialog.
  void Destroy() override;

  // The dialog's own work: fill the items, run, read the answers.
  virtual void Body() {}
  // Runs the kit dialog modally: 1 when the button "Ok" ended it, 2 for
  // every other way (another button, the close box, no dialog).
  virtual std::int32_t RunModal();
  // Runs Body.
  void Show() { Body(); }

  vconfirm* GetDialog() const { return m_dialog.get(); }

 protected:
  // The subclass's kit dialog, in place of the one before.
  void SetDialog(MkOwner<vconfirm> dialog);

 private:
  MkOwner<vconfirm> m_dialog;
};
