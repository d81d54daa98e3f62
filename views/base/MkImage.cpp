/*
 * Loads pictures through vimageFile and puts both display sizes back to 100 on success; a failed
 * load returns first, so sizes set earlier stay as they were.
 */
#include "views/base/MkImage.h"

#include "kit/gui/vimageFile.h"

VK_DEFINE_CLASS(MkImage, vimage)

void MkImage::Init() {
  vimage::Init();
  m_displayHeight = m_displayWidth = kDefaultDisplaySize;
}

bool MkImage::LoadFile(const std::string& path) {
  if (!vimageFile::Load(path, *this)) return false;
  m_displayHeight = m_displayWidth = kDefaultDisplaySize;
  return true;
}

bool MkImage::LoadResourceFile(const std::string& name) {
  if (!vimageFile::LoadNamed(name, *this)) return false;
  m_displayHeight = m_displayWidth = kDefaultDisplaySize;
  return true;
}
