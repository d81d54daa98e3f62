/*
 * Builds a CSS rule from an element name and a text style. The properties gather as name and value
 * text in a list that AddProperty makes on first use, so GetProperties answers null until
 * something is added.
 */
#include "views/MkMatchRule.h"

#include <cmath>

#include "foundation/base/MkClassIds.h"
#include "kit/gui/vfont.h"
#include "views/MkStyleMgr.h"
#include "views/MkStyleText.h"

VK_DEFINE_CLASS(MkMatchRule, MkSharedData)

MkMatchRule::MkMatchRule(const std::string& element, MkStyleText* style) {
  Init();
  SetFontProperties(element, style);
}

void MkMatchRule::Init() {
  MkSharedData::Init();
  m_name.reset();
  m_outer = nullptr;
  m_properties.reset();
}

void MkMatchRule::Destroy() {
  m_name.reset();
  m_properties.reset();
  MkSharedData::Destroy();
}

std::int16_t MkMatchRule::GetClassId() const { return MkClassId::kMatchRule; }

void MkMatchRule::SetFontProperties(const std::string& element, MkStyleText* style) {
  m_name = MkMake<MkHandle>(std::string_view(element));
  const vfont* font = style && style->GetFont() ? style->GetFont() : MkStyleMgr::DefaultFont();
  AddProperty("font-family", font->GetFamily());
  AddProperty("font-style", style && style->GetItalic() ? "italic" : "normal");
  AddProperty("font-weight", style && style->GetBold() ? "bold" : "normal");
  // A length without its unit is no length to a CSS reader: the declaration would be dropped.
  AddProperty("font-size", std::to_string(static_cast<long>(std::floor(font->GetSize() + 0.5))) + "pt");
}

void MkMatchRule::AddProperty(const std::string& name, const std::string& value) {
  if (!m_properties) m_properties = MkMake<MkPairList, MkEnd::WithObjects>();
  m_properties->Add(name.c_str(), 0, value.c_str(), 0);
}
