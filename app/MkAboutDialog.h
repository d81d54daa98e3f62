// The About box, which is also the splash window while the editor starts.
// Its buttons need no target: it ignores its commands, activation included.
#pragma once

#include "app/MkDialogML.h"

class MkAboutDialog : public MkDialogML {
  VK_DECLARE_CLASS(MkAboutDialog)
 public:
  MkAboutDialog() = default;

  // The layout "AboutDialogXML"; without one the window stays empty.
  void Build(MkVControl* owner) override;
  void Notify(std::int32_t command) override;
  // Paints the whole window at once, while start-up holds the loop.
  virtual void RedrawNow();
};
