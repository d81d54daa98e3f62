// The image the icons (and the pictures of GIF files) are held in: a kit
// image with the display size that the editing view's indicators size the
// picture with (the width an upper bound, the height its height).
#pragma once

#include <cstdint>
#include <string>

#include "kit/core/vimage.h"

class MkImage : public vimage {
  VK_DECLARE_CLASS(MkImage)
 public:
  static constexpr std::int32_t kDefaultDisplaySize = 100;

  MkImage() = default;
  void Init() override;

  // Reads a picture file into the image; the display size goes back to its
  // default. False when the file cannot be read (the image is unchanged).
  bool LoadFile(const std::string& path);
  // The same for the picture file a resource entry names; one that cannot be read is told once.
  bool LoadResourceFile(const std::string& name);

  virtual std::int32_t GetDisplayHeight() const { return m_displayHeight; }
  virtual std::int32_t GetDisplayWidth() const { return m_displayWidth; }
  virtual void SetDisplayHeight(std::int32_t value) { m_displayHeight = value; }
  virtual void SetDisplayWidth(std::int32_t value) { m_displayWidth = value; }

 private:
  std::int32_t m_displayHeight = kDefaultDisplaySize;
  std::int32_t m_displayWidth = kDefaultDisplaySize;
};
