// The SGML declaration: once it has been read, the expanded grammar below it is dropped.
#pragma once

#include "parser/MkClause.h"

class MkMajorDTDPart : public MkClause {
  VK_DECLARE_CLASS(MkMajorDTDPart)
 public:
  MkMajorDTDPart() = default;

  void AdvanceByStatus(std::int32_t flag) override;
};
