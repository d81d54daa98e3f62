/*
 * Makes numbered short reference maps and use maps and collects them in one set. Numbers are given
 * out at making, so an object that is refused or never added still uses one up. TakeShortRefs
 * hands the set over, and the manager then has none until Init makes another.
 */
#include "dtd/MkShortRefMgr.h"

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
  // The NewShortRef overloads share this counter, so numbers run on across them from
  // kFirstMapNumber.
  return MkAdopt(new MkShortRef(m_mapCounter++));
}

MkOwner<MkShortRef> MkShortRefMgr::NewShortRef(MkHandle* name, MkIList* entries) {
  return MkAdopt(new MkShortRef(name, entries, m_mapCounter++));
}

MkOwner<MkShortRef> MkShortRefMgr::NewShortRef(MkHandle* name) {
  return MkAdopt(new MkShortRef(name, m_mapCounter++));
}

void MkShortRefMgr::AddShortRef(MkOwner<MkShortRef> map) {
  // A refused map stays with the parameter and is deleted on return, as is one added after
  // TakeShortRefs.
  if (m_set && m_set->AddMap(map.get())) (void)map.release();  // the set's now
}

MkOwner<MkUseMap> MkShortRefMgr::NewUseMap() {
  return MkAdopt(new MkUseMap(m_useMapCounter++));
}

MkOwner<MkUseMap> MkShortRefMgr::NewUseMap(MkHandle* name, MkIList* elements, std::int32_t flag) {
  return MkAdopt(new MkUseMap(name, elements, flag, m_useMapCounter++));
}

void MkShortRefMgr::AddUseMap(MkOwner<MkUseMap> useMap) {
  if (m_set && m_set->AddUseMap(useMap.get())) (void)useMap.release();  // the set's now
}

MkOwner<MkShortRefSet> MkShortRefMgr::TakeShortRefs() {
  return std::move(m_set);
}
