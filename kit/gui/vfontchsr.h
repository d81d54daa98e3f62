// The font chooser: run through the interaction service, with a hook that
// may refuse the chosen font.
#pragma once

#include <string>

#include "kit/core/vinstance.h"

class vfont;

class vfontchsr : public vinstance {
  VK_DECLARE_CLASS(vfontchsr)
 public:
  vfontchsr() = default;

  void SetTitle(std::string title) { m_title = std::move(title); }
  const std::string& GetTitle() const { return m_title; }
  // The font offered; null offers the kit's default.
  void SetFont(const vfont* font) { m_offered = font; }

  // Shows the chooser until the user picks a font that Accept takes (true)
  // or cancels (false).
  bool Run();
  // The accepted font; null before one was.
  const vfont* GetChosen() const { return m_chosen; }

  // Asked with each font picked; the base takes every one.
  virtual bool Accept(const vfont* font);

 private:
  std::string m_title;
  const vfont* m_offered = nullptr;
  const vfont* m_chosen = nullptr;
};
