// The element set of one document type: its elements and group elements, the id of the
// document element, and the display groups of inclusions and exclusions under a tree node.
#pragma once

#include <cstdint>
#include <string_view>

#include "dtd/MkElementSet.h"
#include "kit/core/vsentinel.h"

class MkEddData;
class MkElement;
class MkIList;
class MkList;
class MkStream;

// No class record of its own: IsKindOf and GetClassInfo answer as MkElementSet, and only the
// class id (152) tells the two apart, so never vcast to this class; test GetClassId().
class MkExceptionSet : public MkElementSet {
 public:
  // Init included (next id 1000, empty list, root id 777): the factory's maker for 152.
  MkExceptionSet();

  void Init() override;
  std::int16_t GetClassId() const override;
  // The element-set part, then int32 root element id.
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;

  std::int32_t GetRootElementId() const { return m_rootId; }
  void SetRootElement(const MkElement* element);
  void SetRootElementId(std::int32_t id) { m_rootId = id; }

  // A new list (the caller owns the list, not the elements) of the elements whose content type
  // equals `type` as 16-bit values, in set order; null when none.
  MkList* ElementsOfContentType(std::int32_t type);
  // The transient choice group of the node's effective inclusions (exclusions), named by the
  // node's index path; made once per node and found again afterwards. Null for an
  // exception-group node or a node without inclusions (exclusions).
  MkElement* BuildIncludesGroup(MkEddData* node);
  MkElement* BuildExcludesGroup(MkEddData* node);

 private:
  // Takes the id list over.
  MkElement* BuildGroup(MkEddData* node, MkIList* ids, std::string_view label);

  std::int32_t m_rootId = kMkUnset;
};
