// The recognition modes of an SGML parse: the content modes follow the declared content of the
// element open in the parse.
#pragma once

#include "syntax/MkRecogModes.h"
#include "syntax/MkRecogModesXML.h"

class MkRecogModesSGML : public MkRecogModes {
  VK_DECLARE_CLASS(MkRecogModesSGML)
 public:
  // The literals of a tag's attribute values: references are recognised, "%" is data.
  static constexpr std::int32_t kLitaValue = MkRecogModesXML::kLitaValue;
  static constexpr std::int32_t kLitValue = MkRecogModesXML::kLitValue;
  // The mode of a tag, between its opening delimiter and its close.
  static constexpr std::int32_t kTag = 9;

  MkRecogModesSGML() = default;
  explicit MkRecogModesSGML(MkSharedData* owner);

  // In modes 0 and 10 the row of the open element's content: 14 or 17 for character data and
  // mixed content, 14 for RCDATA and CDATA.
  bool IsRecognised(std::int16_t role) override;
  void SetDefaultModes() override;
};
