// The data of a picture item: the decoded picture as a kit image, and the view that shows it.
// The picture lives only in memory: stored, a picture is a plain MkSharedData with no fields
// and reads back as one.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkSharedData.h"
#include "kit/core/vimage.h"

// The image's class is the program's image class (a kit image); copies are made of
// the same class and initialised by the kit as a copy.
class MkGIFData : public MkSharedData {
  VK_DECLARE_CLASS(MkGIFData)
 public:
  MkGIFData() = default;

  // No image.
  void Init() override;
  // The image is destroyed when there is one, then MkSharedData's.
  void Destroy() override;
  // CloneShared.
  MkGIFData* Clone() override;
  // A new picture data holding a separate copy of the image (none without one).
  MkGIFData* CloneShared() override;
  // A GIF view control (MkGIFVCtrl), when the views are there.
  MkVControl* CreateView(std::intptr_t id, std::intptr_t argument, vinstance* container,
                         MkVControl* parent) override;

  virtual vimage* GetImage() const;
  // Another image replaces (and destroys) the one held; every client is told (1101). No change
  // is counted.
  virtual void SetImage(MkOwner<vimage> image);

 private:
  MkOwner<vimage> m_image;
};
