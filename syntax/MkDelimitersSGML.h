// The delimiter set of the SGML syntax: roles 501-533 with the reference strings of string
// list 1202; a reference or start-tag open counts only before a name start character.
#pragma once

#include "syntax/MkDelimiters.h"

class MkDelimitersSGML : public MkDelimiters {
  VK_DECLARE_CLASS(MkDelimitersSGML)
 public:

  MkDelimitersSGML() = default;
  // The defaults; the character classes come from the owner when it has them already.
  explicit MkDelimitersSGML(MkSharedData* owner);

  std::int16_t GetClassId() const override;
  void SetDefaults() override;
  MkSGMLDelimiter* LongestMatchAfter(MkHandle* text, std::uint8_t c) override;

  // RelinkCharClasses, then SetModes.
  virtual void AttachModes(MkRecogModes* modes);
  virtual void SetModes(MkRecogModes* modes);
  virtual void DetachModes();
  virtual bool IsNameStartAfterRef(std::uint8_t c);
  virtual bool IsNameStartAfterTag(std::uint8_t c);
  // ERO and PERO need a name start character after them, STAGO too; `text` holds the
  // delimiter's `length` bytes and what follows.
  virtual bool ContextAllows(std::int32_t role, std::int32_t length, const MkHandle* text);

 protected:
  bool AllowsAt(std::int32_t role, std::int32_t length, const MkHandle* text) override;

 private:
  bool IsNameStart(std::uint8_t c);
};
