// The text style dialog's font chooser: the chosen font goes to its owner,
// which may refuse it and keep the chooser open.
#pragma once

#include "kit/gui/vfontchsr.h"

class vfont;

class MkFontChooser : public vfontchsr {
  VK_DECLARE_CLASS(MkFontChooser)
 public:
  // What the chooser hands the chosen font to (the text style dialog).
  class Owner {
   public:
    virtual ~Owner() = default;
    // True takes the font and closes the chooser.
    virtual bool FontChosen(const vfont* font) = 0;
  };

  MkFontChooser() = default;
  void Init() override;

  // Not owned; without an owner every font is taken.
  virtual void SetOwner(Owner* owner) { m_owner = owner; }
  Owner* GetOwner() const { return m_owner; }

  // The kit's accept hook: the owner's answer.
  bool Accept(const vfont* font) override;

 private:
  Owner* m_owner = nullptr;
};
