// The keyword set of the XML standalone declaration's two values.
#pragma once

#include "parser/MkKeywordSet.h"

class MkSDDValuesXML : public MkKeywordSet {
  VK_DECLARE_CLASS(MkSDDValuesXML)
 public:
  static constexpr std::int16_t kParseClass = 117;

  MkSDDValuesXML() = default;
  // The keyword set's Init, then "no" (804) and "yes" (803), in that order.
  void Init() override;
};
