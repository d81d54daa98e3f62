// What the attribute checks of the document tree ask of their checker, the document's attribute
// manager (dtd/MkAttributeMgr), which the edit manager's validation hands them: whether one
// attribute value is valid for its declared value. The units hand each value to the test of its
// declared value.
#pragma once

#include <cstdint>

class MkHandle;

class MkAttributeChecker {
 public:
  virtual ~MkAttributeChecker() = default;

  // Each answers not 0 when the value is valid: one entity name (ENTITY), a list of entity
  // names (ENTITIES), one ID that a unit of the document has (IDREF), a list of them (IDREFS).
  // The value is the attribute's own text object, null for a value without text.
  virtual std::int32_t CheckEntityName(const MkHandle* value) = 0;
  virtual std::int32_t CheckEntityNames(const MkHandle* value) = 0;
  virtual std::int32_t CheckIdref(const MkHandle* value) = 0;
  virtual std::int32_t CheckIdrefs(const MkHandle* value) = 0;
};
