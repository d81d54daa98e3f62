// A box: a framed rectangle drawn by its pane, showing a picture or a title.
#pragma once

#include <memory>
#include <string>

#include "kit/core/vdialogItem.h"

class vimage;

class vdialogBoxItem : public vdialogItem {
  VK_DECLARE_CLASS(vdialogBoxItem)
 public:
  // Out of line, where the types of the parts it owns are known.
  vdialogBoxItem();
  void Init() override;
  void Destroy() override;
  // "title", "image" (a picture file beside the resource file).
  void Load(const vresource& node) override;
  void InitCopy(const vdialogItem& source) override;

  const std::string& GetTitle() const { return m_title; }
  void SetTitle(std::string title);
  // The box shows a copy; null shows none. A picture larger than the box
  // is scaled down to fit, keeping its proportions.
  void SetImage(const vimage* image);
  const vimage* GetImage() const { return m_image.get(); }

  void Draw(vdrawContext& context) override;
  vsize GetPreferredSize() const override;

 private:
  std::string m_title;
  std::unique_ptr<vimage> m_image;
};
