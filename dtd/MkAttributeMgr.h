// The attribute manager of a document or a parse: the control through which everything else
// works with attributes. Here only as far as the document tree needs it: the attribute-list set
// it works on and the values a unit of an element starts with.
#pragma once

#include <cstdint>

#include "dtd/MkAttDefinition.h"
#include "foundation/MkVControl.h"

class MkAttListSet;
class MkElement;
class MkList;

// The set is not owned: the DTD model keeps it. Control kind 34.
class MkAttributeMgr : public MkVControl {
  VK_DECLARE_CLASS(MkAttributeMgr)
 public:
  static constexpr std::int32_t kControlKind = 34;

  // For creation by class, which then runs Init: no set.
  MkAttributeMgr() = default;
  // Init included; the manager then works on `set` (which may be null).
  explicit MkAttributeMgr(MkAttListSet* set);

  void Init() override;

  virtual MkAttListSet* GetAttListSet();
  // The set's DefaultInstances (a new list the caller owns), or null without a set.
  virtual MkList* DefaultInstances(const MkElement* element, const MkValueInUse& inUse = {});

  // Until the document is set up the set is handed in directly.
  void SetAttListSet(MkAttListSet* set) { m_set = set; }

 private:
  MkAttListSet* m_set = nullptr;  // not owned
};
