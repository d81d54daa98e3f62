/*
 * Keeps the font, flags and colour of a text style and turns them into kit styles. BuildKitStyle
 * fills the main one from the fields; DisplayStyle hands out a second one whose underline and
 * colour follow the preferences. The setters for font and flags change only the fields, so
 * BuildKitStyle must run again before the kit style shows them, whereas SetColour also updates a
 * kit style that exists.
 */
#include "views/MkStyleText.h"

#include "foundation/base/MkClassIds.h"
#include "kit/core/vassert.h"
#include "kit/gui/vcolor.h"
#include "kit/gui/vfont.h"
#include "views/MkStyleCodes.h"
#include "views/MkStyleMgr.h"

VK_DEFINE_CLASS(MkStyleText, MkStyle)

namespace {
const char* StyleTextOnOff(bool on) { return on ? "On" : "Off"; }
std::string StyleTextColour(std::int32_t code) { return vcolor::ToText(MkStyleMgr::ColourSpecForCode(code)); }
}  // namespace

MkStyleText::MkStyleText(std::int32_t id, MkOwner<MkHandle> name)
    : MkStyle(id, std::move(name), MkStyleCode::kKindText) {
  m_justification = 0;
  m_font = nullptr;
  m_bold = m_italic = m_underline = false;
  m_colour = MkStyleCode::kBlack;
  SetFontForId();
}

void MkStyleText::Init() {
  MkStyle::Init();
  m_colour = MkStyleCode::kBlack;
  m_justification = 0;
  m_font = nullptr;
  m_kitStyle.reset();
  m_display.reset();
}

void MkStyleText::Destroy() {
  m_kitStyle.reset();
  m_display.reset();
  MkStyle::Destroy();
}

std::int16_t MkStyleText::GetClassId() const { return MkClassId::kStyleText; }

// Null until BuildKitStyle has run, and again after Init or Destroy.
const vtextStyle* MkStyleText::GetKitStyle() { return m_kitStyle.get(); }

const vtextStyle* MkStyleText::DisplayStyle() {
  VAREK_ASSERT(m_kitStyle);
  static const vname kColor = vnameIntern("Color");
  static const vname kUnderline = vnameIntern("Underline");
  // The colour is taken from the kit style on each call, so one set through SetColour since the
  // last call reaches the display style too.
  const std::string* own = m_kitStyle->FindAttribute(kColor);
  std::string colour = own ? *own : std::string();
  if (!m_display) m_display = std::make_unique<vtextStyle>(*m_kitStyle);
  std::uint16_t word = static_cast<std::uint16_t>(MkStyleQueries::Installed().GetOptions());
  // The preference alone decides here: the style's own underline flag is overridden in both
  // directions.
  m_display->SetAttribute(kUnderline, StyleTextOnOff(word & MkStyleMgr::kOptionUnderline));
  if (word & MkStyleMgr::kOptionColour) {
    MkStyleMgr* styles = MkStyleMgr::Instance();
    vcolorSpec spec = styles ? styles->TextEmphColour() : vcolorSpec{};
    m_display->SetAttribute(kColor, vcolor::ToText(spec));
  } else if (!colour.empty()) {
    m_display->SetAttribute(kColor, colour);
  } else {
    // The display style is kept between calls, so a colour the preference put there earlier has to
    // be removed once neither the preference nor the style asks for one.
    m_display->RemoveAttribute(kColor);
  }
  // Still owned by this style; the next call changes the same object.
  return m_display.get();
}

bool MkStyleText::GetBold() const { return m_bold; }
std::int32_t MkStyleText::GetColour() const { return m_colour; }
const vfont* MkStyleText::GetFont() const { return m_font; }
bool MkStyleText::GetItalic() const { return m_italic; }
std::int16_t MkStyleText::GetJustification() const { return static_cast<std::int16_t>(m_justification); }
bool MkStyleText::GetUnderline() const { return m_underline; }

// An id other than the three built-in ones clears the font, and BuildKitStyle then puts the
// default one in its place.
void MkStyleText::SetFontForId() {
  switch (GetId()) {
    case MkStyleCode::kBigLetters: m_font = vfont::FindFromSpec(MkStyleCode::kChicago12); break;
    case MkStyleCode::kHighlights: m_font = vfont::FindFromSpec(MkStyleCode::kHelvetica12); break;
    case MkStyleCode::kPlainText: m_font = vfont::FindFromSpec(MkStyleCode::kHelvetica9); break;
    default: m_font = nullptr; break;
  }
}

void MkStyleText::BuildKitStyle() {
  if (!m_kitStyle) m_kitStyle = std::make_unique<vtextStyle>();
  if (!m_font) m_font = MkStyleMgr::DefaultFont();
  m_kitStyle->SetAttribute(vnameIntern("Font"), m_font->GetSpec());
  m_kitStyle->SetAttribute(vnameIntern("Bold"), StyleTextOnOff(m_bold));
  m_kitStyle->SetAttribute(vnameIntern("Italic"), StyleTextOnOff(m_italic));
  m_kitStyle->SetAttribute(vnameIntern("Underline"), StyleTextOnOff(m_underline));
  // Black needs no attribute: a new kit style has no "Color" yet, and in an existing one SetColour
  // has already replaced the old colour.
  if (m_colour != MkStyleCode::kBlack) m_kitStyle->SetAttribute(vnameIntern("Color"), StyleTextColour(m_colour));
}

void MkStyleText::SetBold(bool on) { m_bold = on; }

void MkStyleText::SetColour(std::int32_t code) {
  // Compared before the field is overwritten; setting the code the style already has leaves the
  // kit style untouched.
  const bool changed = code != m_colour;
  m_colour = code;
  if (changed && m_kitStyle) m_kitStyle->SetAttribute(vnameIntern("Color"), StyleTextColour(code));
}

void MkStyleText::SetFont(const vfont* font) { m_font = font; }
void MkStyleText::SetItalic(bool on) { m_italic = on; }
void MkStyleText::SetJustification(std::int16_t justification) { m_justification = justification; }
void MkStyleText::SetUnderline(bool on) { m_underline = on; }
