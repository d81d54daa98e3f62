// The general entity reference of XML: lt, gt, apos, quot and amp need no declaration.
#pragma once

#include "parser/MkXGeneralEntRef.h"

class MkXGeneralEntRefXML : public MkXGeneralEntRef {
  VK_DECLARE_CLASS(MkXGeneralEntRefXML)
 public:
  MkXGeneralEntRefXML() = default;

  const char* PredefinedText(const std::string& name) override;
  // XML has no default entity.
  MkEntity* FindDefaultEntity() override { return nullptr; }
  // 1 to 5 for lt, gt, apos, quot, amp; 0 for any other name.
  static std::int32_t PredefinedIndex(const std::string& name);
};
