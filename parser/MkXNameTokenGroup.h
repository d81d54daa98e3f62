// A name token group: its members are name tokens. As a check it holds the group to every rule of groups.
#pragma once

#include <vector>

#include "parser/MkXxGroup.h"

class MkXNameTokenGroup : public MkXxGroup {
  VK_DECLARE_CLASS(MkXNameTokenGroup)
 public:
  MkXNameTokenGroup() = default;
  explicit MkXNameTokenGroup(MkSGMLDataToken* group) : MkXxGroup(group) {}

  void DoXCheck() override;
  virtual std::vector<MkSGMLDataToken*> Members();
};
