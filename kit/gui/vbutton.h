// A push button: a title or a picture, pushed by a click or the space key;
// pushing it issues its command, or ends a modal dialog with its name.
#pragma once

#include <memory>
#include <string>

#include "kit/gui/vcontrol.h"

class vimage;

class vbutton : public vcontrol {
  VK_DECLARE_CLASS(vbutton)
 public:
  // Out of line, where the types of the parts it owns are known.
  vbutton();
  void Init() override;
  void Destroy() override;
  // "title", "default" (Return pushes it), "image" (a picture file beside
  // the resource file), "closes" (pushing it closes its window as the
  // window's close box does).
  void Load(const vresource& node) override;
  void InitCopy(const vdialogItem& source) override;

  const std::string& GetTitle() const { return m_title; }
  void SetTitle(std::string title);
  bool IsDefault() const { return m_default; }
  void SetDefault(bool isDefault);
  // The button shows a copy of the picture; a null image shows none.
  void SetImage(const vimage* image);
  bool HasImage() const { return m_image != nullptr; }

  bool Closes() const { return m_closes; }
  // The command along the window's road; without a command, in a modal
  // dialog, the dialog ends with the button's name; a closing button
  // closes its window.
  void Hit() override;
  vsize GetPreferredSize() const override;

 private:
  void Sync();
  std::string m_title;
  bool m_default = false;
  bool m_closes = false;
  std::unique_ptr<vimage> m_image;
};
