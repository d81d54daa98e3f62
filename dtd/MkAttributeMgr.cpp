/*
 * Passes requests for an element's starting attribute values to a borrowed attribute-list set,
 * answering null without one.
 */
#include "dtd/MkAttributeMgr.h"

#include "dtd/MkAttListSet.h"

VK_DEFINE_CLASS(MkAttributeMgr, MkVControl)

MkAttributeMgr::MkAttributeMgr(MkAttListSet* set) {
  Init();
  // Init clears m_set, so the set is stored after it.
  m_set = set;
}

void MkAttributeMgr::Init() {
  MkVControl::Init();
  m_set = nullptr;
}

MkAttListSet* MkAttributeMgr::GetAttListSet() {
  return m_set;
}

MkList* MkAttributeMgr::DefaultInstances(const MkElement* element, const MkValueInUse& inUse) {
  return m_set ? m_set->DefaultInstances(element, inUse) : nullptr;
}
