// A connector of a group: AND, OR or SEQ.
#pragma once

#include "parser/MkSGMLData.h"

class MkConnector : public MkSGMLData {
  VK_DECLARE_CLASS(MkConnector)
 public:
  MkConnector() = default;
  // The token's code is the role found.
  std::int16_t Recognise() override;
};
