// The kit dialog window of an MkDialogML: centred on the display when its
// layout loads, and telling its program object when it becomes active.
#pragma once

#include "kit/gui/vdialog.h"

class MkDialogML;

class MkDialog : public vdialog {
  VK_DECLARE_CLASS(MkDialog)
 public:
  MkDialog() = default;

  // The kit's load, then Centre.
  void Load(const vresource& layout) override;
  // First Notify(1102) on the program object, then the kit's activation.
  void Activate() override;

  // Centred on the display in both directions, kept inside it.
  virtual void Centre();
  virtual void SetOwner(MkDialogML* owner) { m_owner = owner; }
  MkDialogML* GetOwner() const { return m_owner; }

 private:
  MkDialogML* m_owner = nullptr;  // not owned: it owns this window
};
