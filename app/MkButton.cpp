/*
 * Fetches an icon by number and remembers which one is shown, so that asking for the same one
 * again costs nothing.
 */
#include "app/MkButton.h"

#include <memory>

#include "kit/core/vsentinel.h"
#include "views/base/MkImage.h"
#include "views/base/MkResourceMgr.h"

VK_DEFINE_CLASS(MkButton, vbutton)

void MkButton::Init() {
  vbutton::Init();
  m_imageId = kMkUnset;
}

void MkButton::SetImage(std::int32_t id) {
  if (id == m_imageId) return;
  MkResourceMgr* resources = MkResourceMgr::Instance();
  if (!resources) return;
  MkOwner<MkImage> icon = resources->GetIcon(id);
  if (!icon) return;
  vbutton::SetImage(icon.get());  // the button keeps a copy
  // Recorded only after success, so a failed lookup can be tried again with the same id.
  m_imageId = id;
}
