#include "dtd/MkShortRefMgr.h"

#include "dtd/MkShortRef.h"
#include "dtd/MkShortRefSet.h"
#include "dtd/MkUseMap.h"

VK_DEFINE_CLASS(MkShortRefMgr, MkVControl)

void MkShortRefMgr::Init() {
  MkVControl::Init();
  m_set = new MkShortRefSet;
  m_set->Init();
  m_mapCounter = kFirstMapNumber;
  m_useMapCounter = kFirstUseMapNumber;
}

void MkShortRefMgr::Destroy() {
  MkObject::Delete(m_set);
  m_set = nullptr;
  MkVControl::Destroy();
}

MkShortRefSet* MkShortRefMgr::GetShortRefs() {
  return m_set;
}

MkShortRef* MkShortRefMgr::NewShortRef() {
  return new MkShortRef(m_mapCounter++);
}

MkShortRef* MkShortRefMgr::NewShortRef(MkHandle* name, MkIList* entries) {
  return new MkShortRef(name, entries, m_mapCounter++);
}

MkShortRef* MkShortRefMgr::NewShortRef(MkHandle* name) {
  return new MkShortRef(name, m_mapCounter++);
}

void MkShortRefMgr::AddShortRef(MkShortRef* map) {
  if (!m_set || !m_set->AddMap(map)) MkObject::Delete(map);
}

MkUseMap* MkShortRefMgr::NewUseMap() {
  return new MkUseMap(m_useMapCounter++);
}

MkUseMap* MkShortRefMgr::NewUseMap(MkHandle* name, MkIList* elements, std::int32_t flag) {
  return new MkUseMap(name, elements, flag, m_useMapCounter++);
}

void MkShortRefMgr::AddUseMap(MkUseMap* useMap) {
  if (!m_set || !m_set->AddUseMap(useMap)) MkObject::Delete(useMap);
}

MkShortRefSet* MkShortRefMgr::TakeShortRefs() {
  MkShortRefSet* set = m_set;
  m_set = nullptr;
  return set;
}
