// The view control of a picture, which will show its data's image. So far it registers with the
// picture data and takes the notices it sends.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataView.h"

class MkGIFData;

class MkGIFVCtrl : public MkVControl, public MkDataView {
  VK_DECLARE_CLASS(MkGIFVCtrl)
 public:
  MkGIFVCtrl() = default;
  MkGIFVCtrl(std::intptr_t id, std::intptr_t argument, MkGIFData* data, vcontainer* container, MkVControl* parent);

  void SetUpView(const MkViewArgs& args) override;

  MkGIFData* GetPicture() const;
};
