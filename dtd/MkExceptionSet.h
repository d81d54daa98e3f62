// The element set of one document type: its elements and group elements, the id of the
// document element, and the display groups of inclusions and exclusions under a tree node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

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
  // The element set's answers, from an index of the list: a full expansion names a display
  // group per node, and the names of a path share long prefixes, so searching the list for
  // each made the expansion cubic in the depth.
  MkElement* ElementByName(const MkHandle* name) override;
  std::int32_t AddElement(MkElement* element) override;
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
  // Brings the index up to the end of the list. The list only ever grows at its end; a list
  // replaced (Init, Read) is indexed afresh.
  void IndexEntries();
  void ForgetIndex();
  // The position of the first entry of that name, or 0: the name as the keyed lists compare
  // it (up to a zero byte) and its hash.
  std::int32_t PositionOfName(std::string_view compared, std::size_t hash);

  std::int32_t m_rootId = kMkUnset;
  // By a hash of each entry's name, its position; and the ids held.
  std::unordered_multimap<std::size_t, std::int32_t> m_positionsByName;
  std::unordered_set<std::int32_t> m_ids;
  const MkIList* m_indexedList = nullptr;
  std::int32_t m_indexed = 0;
};
