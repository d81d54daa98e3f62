// The base of the entity reference checks: the entity manager and the entity list manager
// of the parse.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/MkOwner.h"
#include "parser/MkXContent.h"

class MkEntity;
class MkRef;

class MkXEntityRef : public MkXContent {
  VK_DECLARE_CLASS(MkXEntityRef)
 public:
  MkXEntityRef() = default;

  virtual MkEntity* FindEntity(const std::string& name, std::int32_t kind);
  // Moves the reading position back to the start of the reference and has the entity stack
  // read the referenced text in its place; the stack's answer (MkEntityMgr::OpenReference).
  virtual std::int32_t PushReference(MkOwner<MkRef> reference, std::int32_t fileFlag);
  // A refusal of the entity stack (PushReference's answer) is fatal at the reference.
  void ReportRefusal(std::int32_t result, const std::string& name);
};
