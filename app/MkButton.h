// A push button whose picture is one of the icons, chosen by icon number;
// registered so that layouts can name it as an item class ("MkButton").
#pragma once

#include <cstdint>

#include "kit/core/vsentinel.h"
#include "kit/gui/vbutton.h"

class MkButton : public vbutton {
  VK_DECLARE_CLASS(MkButton)
 public:
  MkButton() = default;
  void Init() override;

  // Shows the icon of the id when it differs from the one shown: asked of
  // the resource manager; when no icon comes back nothing changes.
  virtual void SetImage(std::int32_t id);
  using vbutton::SetImage;
  // The id of the icon shown; 777 for none.
  std::int32_t GetImageId() const { return m_imageId; }

 private:
  std::int32_t m_imageId = kMkUnset;
};
