// The base of the entity reference checks: the entity manager and the entity list manager
// of the parse.
#pragma once

#include <cstdint>
#include <string>

#include "parser/MkXContent.h"

class MkEntity;

class MkXEntityRef : public MkXContent {
  VK_DECLARE_CLASS(MkXEntityRef)
 public:
  MkXEntityRef() = default;

  virtual MkEntity* FindEntity(const std::string& name, std::int32_t kind);
};
