// A text style: a style with a font, bold, italic and underline flags, a colour code and a
// justification, from which it builds the kit text style the views draw with, and on request
// the display variant the preference word asks for. Object streams keep only its plain style
// part; its own fields live in the style list file.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/core/vtextStyle.h"
#include "views/MkStyle.h"

class vfont;

class MkStyleText : public MkStyle {
  VK_DECLARE_CLASS(MkStyleText)
 public:
  MkStyleText() = default;
  // Kind 101, colour 100 (black), left, no flags; the built-in ids take their fonts.
  MkStyleText(std::int32_t id, MkOwner<MkHandle> name);

  void Init() override;
  void Destroy() override;
  std::int16_t GetClassId() const override;
  const vtextStyle* GetKitStyle() override;

  // The kit style with the underline and colour the preference word asks for, made anew each
  // call so a change of the preferences shows at once. Needs BuildKitStyle first.
  virtual const vtextStyle* DisplayStyle();
  virtual bool GetBold() const;
  virtual std::int32_t GetColour() const;
  // Null until set, or until BuildKitStyle gave the default font.
  virtual const vfont* GetFont() const;
  virtual bool GetItalic() const;
  virtual std::int16_t GetJustification() const;
  virtual bool GetUnderline() const;
  virtual void SetFontForId();
  // The kit attributes from the fields; a style without a font takes the default one.
  virtual void BuildKitStyle();
  virtual void SetBold(bool on);
  // Sets "Color" at once when the kit style exists, black included.
  virtual void SetColour(std::int32_t code);
  virtual void SetFont(const vfont* font);
  virtual void SetItalic(bool on);
  virtual void SetJustification(std::int16_t justification);
  virtual void SetUnderline(bool on);

 private:
  std::int32_t m_justification = 0;
  const vfont* m_font = nullptr;  // the kit's, shared
  std::unique_ptr<vtextStyle> m_kitStyle;
  std::unique_ptr<vtextStyle> m_display;
  bool m_bold = false;
  bool m_italic = false;
  bool m_underline = false;
  std::int32_t m_colour = 100;
};
