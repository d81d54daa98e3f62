#include "foundation/document/MkGIFData.h"

#include "foundation/ports/MkDataView.h"
#include "kit/core/vcontainer.h"
#include "kit/core/vimage.h"

VK_DEFINE_CLASS(MkGIFData, MkSharedData)

namespace {
constexpr const char* kPictureViewClass = "MkGIFVCtrl";

// A new image of the source's own class, initialised by the kit as a copy of it.
vimage* CopyImage(const vimage& source) {
  const vclass* record = source.GetClassInfo();
  vinstance* made = record && record->factory ? record->factory() : nullptr;
  auto* image = vcast<vimage>(made);
  if (!image) {
    delete made;
    image = new vimage;
  }
  image->InitCopy(source);
  return image;
}
}  // namespace

void MkGIFData::Init() {
  MkSharedData::Init();
  m_image.reset();
}

void MkGIFData::Destroy() {
  m_image.reset();
  MkSharedData::Destroy();
}

MkGIFData* MkGIFData::Clone() { return CloneShared(); }

MkGIFData* MkGIFData::CloneShared() {
  MkOwner<MkGIFData> copy = MkMake<MkGIFData>();
  if (m_image) copy->m_image = MkAdopt(CopyImage(*m_image));
  return copy.release();
}

MkVControl* MkGIFData::CreateView(std::intptr_t id, std::intptr_t argument, vinstance* container,
                                  MkVControl* parent) {
  return MkMakeDataView(kPictureViewClass, {id, argument, this, vcast<vcontainer>(container), parent, nullptr});
}

vimage* MkGIFData::GetImage() const { return m_image.get(); }

void MkGIFData::SetImage(MkOwner<vimage> image) {
  // The image held, given again, stays: destroying it would leave the data holding freed memory.
  if (image == m_image)
    (void)image.release();
  else
    m_image = std::move(image);
  NotifyChanged();
}
