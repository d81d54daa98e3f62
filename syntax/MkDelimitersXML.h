// The delimiter set of the XML syntax: 29 delimiters with the strings of XML (the defaults of
// MkXMLDelimiterTable).
#pragma once

#include "syntax/MkDelimiters.h"

class MkDelimitersXML : public MkDelimiters {
  VK_DECLARE_CLASS(MkDelimitersXML)
 public:
  MkDelimitersXML() = default;
  explicit MkDelimitersXML(MkSharedData* owner);

  std::int16_t GetClassId() const override;
  void SetDefaults() override;
  MkSGMLDelimiter* LongestMatchAfter(MkHandle* text, std::uint8_t c) override;
  MkSGMLDelimiter* LongestMatch(MkHandle* text) override;

  // RelinkCharClasses, then SetModes.
  virtual void AttachModes(MkRecogModes* modes);
  virtual void DetachModes();
  virtual void SetModes(MkRecogModes* modes);
};
