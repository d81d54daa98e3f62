// A model group: content tokens joined by connectors, with an occurrence indicator after it. As
// a check it holds the group to one kind of connector; nested groups run their own checks.
#pragma once

#include <cstdint>
#include <vector>

#include "parser/MkXxGroup.h"

class MkXModelGroup : public MkXxGroup {
  VK_DECLARE_CLASS(MkXModelGroup)
 public:
  MkXModelGroup() = default;
  explicit MkXModelGroup(MkSGMLDataToken* group) : MkXxGroup(group) {}

  void DoXCheck() override;
  virtual std::vector<MkSGMLDataToken*> Members();
  // The role of the indicator that ends the group (519, 524, 526), else 0.
  virtual std::int32_t GetOccurrenceIndicator();
  static bool IsOccurrenceRole(std::int32_t code);
};
