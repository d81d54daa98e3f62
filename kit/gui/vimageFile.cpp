/*
 * Reads picture files through Qt into kit images and writes them as PNG. Load and LoadNamed share
 * one reader that returns a reason text, empty on success; Load reduces it to a bool, while
 * LoadNamed resolves the name first and shows the reason to the user.
 */
#include "kit/gui/vimageFile.h"

#include <set>
#include <string>

#include <QImageReader>

#include "kit/core/vfs.h"
#include "kit/core/vimage.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vpath.h"
#include "kit/gui/qt/vqtImage.h"
#include "kit/gui/qt/vqtText.h"

namespace {

// Reads the file into the image; the reason it could not, else empty.
std::string LoadImageFile(const std::string& path, vimage& image) {
  QImageReader reader(QString::fromStdString(path));
  // Refuse what would not fit a kit image before decoding it.
  QSize size = reader.size();
  // The size is invalid when the reader cannot tell it beforehand, and the check is then skipped.
  // The cast widens the product before it is compared.
  if (size.isValid() && (size.width() > vimage::kMaxSide || size.height() > vimage::kMaxSide ||
                         static_cast<long>(size.width()) * size.height() > vimage::kMaxPixels))
    return "the picture is too large";
  QImage picture = reader.read();
  if (picture.isNull()) {
    std::string reason = vqtEncode(reader.errorString());
    // A missing file gets this wording in place of Qt's own error text.
    if (!vfs::Exists(path)) reason = "there is no such file";
    return reason.empty() ? "it is no picture" : reason;
  }
  // Converted into a separate image first, so that a failure leaves the caller's image untouched.
  vimage loaded;
  loaded.Init();
  if (!vqtToImage(picture, loaded)) return "its colours cannot be kept";
  image.CopyFrom(loaded);
  return {};
}

}  // namespace

bool vimageFile::Load(const std::string& path, vimage& image) { return LoadImageFile(path, image).empty(); }

bool vimageFile::LoadNamed(const std::string& name, vimage& image) {
  const std::string path = ResourcePath(name);
  const std::string reason = LoadImageFile(path, image);
  if (reason.empty()) return true;
  // Remembers the paths already reported; a later failure of the same file returns false without a
  // message.
  static std::set<std::string> told;
  if (told.insert(path).second)
    vinteract().Message("VAREK", "The picture " + path + " that the resource file names was not used: " + reason + ".");
  return false;
}

bool vimageFile::SavePng(const vimage& image, const std::string& path) {
  return vqtImage(image).save(QString::fromStdString(path), "PNG");
}

// A name starting with '/' is used as it is; "icons/open.png" is joined to the program's
// directory.
std::string vimageFile::ResourcePath(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return vpath::Join(vfs::ProgramDirectory(), name);
}
