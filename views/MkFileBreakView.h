// The mark where the document goes on in another file (its start or its end), shown while the
// document shows file breaks and the reference is expanded. It takes the focus but no typing;
// its clicks and keys become the reference's commands.
#pragma once

#include <cstdint>

#include "views/MkAdornClumpSIHolder.h"

class MkFileBreakView : public MkAdornClumpSIHolder {
  VK_DECLARE_CLASS(MkFileBreakView)
 public:
  static constexpr std::int32_t kSide = 16;

  MkFileBreakView() = default;
  // The code is 105 at the start of a file, 106 at its end; the data is not used.
  MkFileBreakView(MkManager* document, vcontainer* container, MkVControl* controller, MkSharedData* data,
                  std::int32_t code);

  bool HandleButtonDown(const vbuttonEvent& event) override;
  bool HandleKey(const vkeystroke& key) override;
  void MeasureSize() override;
  bool SetDisplayState(std::int16_t state) override;

 protected:
  // Whether the document the view belongs to shows its file breaks; a document shows them until
  // told not to, so without one: yes.
  virtual bool DocumentShowsFileBreaks() const;
};
