/*
 * Makes short reference maps and use maps, numbering each kind in its own sequence, and files them
 * in one set. Making and filing are separate steps: a new object stays the caller's until an Add
 * call passes it on. Init has to run first, because it creates the set that the Add calls need.
 */
#include "foundation/managers/MkShortRefMgr.h"

#include "dtd/MkShortRef.h"
#include "dtd/MkShortRefSet.h"
#include "dtd/MkUseMap.h"

VK_DEFINE_CLASS(MkShortRefMgr, MkVControl)

void MkShortRefMgr::Init() {
  MkVControl::Init();
  m_set = MkMake<MkShortRefSet>();
  m_mapCounter = kFirstMapNumber;
  m_useMapCounter = kFirstUseMapNumber;
}

void MkShortRefMgr::Destroy() {
  m_set.reset();
  MkVControl::Destroy();
}

MkShortRefSet* MkShortRefMgr::GetShortRefs() {
  return m_set.get();
}

MkOwner<MkShortRef> MkShortRefMgr::NewShortRef() {
  // The three overloads share this counter: the first map gets 1000, the next 1001, whichever
  // overload makes it.
  return MkMake<MkShortRef>(m_mapCounter++);
}

MkOwner<MkShortRef> MkShortRefMgr::NewShortRef(MkOwner<MkHandle> name,
                                               MkOwner<MkIList, MkEnd::WithObjects> entries) {
  return MkMake<MkShortRef>(std::move(name), std::move(entries), m_mapCounter++);
}

MkOwner<MkShortRef> MkShortRefMgr::NewShortRef(MkOwner<MkHandle> name) {
  return MkMake<MkShortRef>(std::move(name), m_mapCounter++);
}

void MkShortRefMgr::AddShortRef(MkOwner<MkShortRef> map) {
  // Ownership is given up only once the set accepts the map; a refused one is still held here and
  // dies with the parameter.
  if (m_set && m_set->AddMap(map.get())) (void)map.release();  // the set's now
}

MkOwner<MkUseMap> MkShortRefMgr::NewUseMap() {
  return MkMake<MkUseMap>(m_useMapCounter++);
}

MkOwner<MkUseMap> MkShortRefMgr::NewUseMap(MkOwner<MkHandle> name, MkOwner<MkIList> elements,
                                           std::int32_t flag) {
  return MkMake<MkUseMap>(std::move(name), std::move(elements), flag, m_useMapCounter++);
}

void MkShortRefMgr::AddUseMap(MkOwner<MkUseMap> useMap) {
  if (m_set && m_set->AddUseMap(useMap.get())) (void)useMap.release();  // the set's now
}

MkOwner<MkShortRefSet> MkShortRefMgr::TakeShortRefs() {
  return std::move(m_set);
}
