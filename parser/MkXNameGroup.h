// A name group: its members are names. As a check it holds the group to every rule of groups.
#pragma once

#include <vector>

#include "parser/MkXxGroup.h"

class MkXNameGroup : public MkXxGroup {
  VK_DECLARE_CLASS(MkXNameGroup)
 public:
  MkXNameGroup() = default;
  explicit MkXNameGroup(MkSGMLDataToken* group) : MkXxGroup(group) {}

  void DoXCheck() override;
  virtual std::vector<MkSGMLDataToken*> Members();
};
