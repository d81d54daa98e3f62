// The end of a reference: REFC, a record end, the end of an entity, or before any character that cannot continue the name.
#pragma once

#include "parser/MkDelimData.h"

class MkReferenceEnd : public MkDelimData {
  VK_DECLARE_CLASS(MkReferenceEnd)
 public:
  MkReferenceEnd() = default;
  std::int16_t Recognise() override;
};
