#include "kit/gui/vimageFile.h"

#include <QImageReader>

#include "kit/core/vfs.h"
#include "kit/core/vimage.h"
#include "kit/core/vpath.h"
#include "kit/gui/qt/vqtImage.h"
#include "kit/gui/qt/vqtText.h"

bool vimageFile::Load(const std::string& path, vimage& image) {
  QImageReader reader(QString::fromStdString(path));
  // Refuse what would not fit a kit image before decoding it.
  QSize size = reader.size();
  if (size.isValid() && (size.width() > vimage::kMaxSide || size.height() > vimage::kMaxSide ||
                         static_cast<long>(size.width()) * size.height() > vimage::kMaxPixels))
    return false;
  QImage picture = reader.read();
  if (picture.isNull()) return false;
  vimage loaded;
  loaded.Init();
  if (!vqtToImage(picture, loaded)) return false;
  image.CopyFrom(loaded);
  return true;
}

bool vimageFile::SavePng(const vimage& image, const std::string& path) {
  return vqtImage(image).save(QString::fromStdString(path), "PNG");
}

std::string vimageFile::ResourcePath(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return vpath::Join(vfs::ProgramDirectory(), name);
}
