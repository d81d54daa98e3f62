#include "app/MkFontChooser.h"

VK_DEFINE_CLASS(MkFontChooser, vfontchsr)

void MkFontChooser::Init() {
  vfontchsr::Init();
  m_owner = nullptr;
}

bool MkFontChooser::Accept(const vfont* font) {
  return m_owner ? m_owner->FontChosen(font) : true;
}
