// The recognition modes of an XML parse: modes 21-32.
#pragma once

#include "syntax/MkRecogModes.h"

// Each constant is a row number of the table in MkRecogModes, so a new mode needs its row there
// and a place in the range that SetDefaultModes fills.
class MkRecogModesXML : public MkRecogModes {
  VK_DECLARE_CLASS(MkRecogModesXML)
 public:
  static constexpr std::int32_t kProlog = 21;
  static constexpr std::int32_t kLitaLiteral = 22;
  static constexpr std::int32_t kLitLiteral = 23;
  static constexpr std::int32_t kContent = 24;
  static constexpr std::int32_t kTag = 25;
  // The SGML fills pass this and the next constant as an inclusive range, so the two must stay
  // adjacent and in this order.
  static constexpr std::int32_t kLitaValue = 26;
  static constexpr std::int32_t kLitValue = 27;
  static constexpr std::int32_t kMarkedSection = 28;
  static constexpr std::int32_t kProcessingInstruction = 29;
  static constexpr std::int32_t kComment = 30;
  static constexpr std::int32_t kReference = 31;
  static constexpr std::int32_t kMarkedSectionStart = 32;

  MkRecogModesXML() = default;
  explicit MkRecogModesXML(MkSharedData* owner);

  // False in the literal, content, marked-section, processing-instruction and comment modes.
  bool IsMarkupMode() override;
  void SetDefaultModes() override;
};
