/*
 * Forwards node lookups to a DTD model that it does not own, and answers null while no model is
 * set.
 */
#include "dtd/MkEddMgr.h"

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"

VK_DEFINE_CLASS(MkEddMgr, MkVControl)

MkEddMgr::MkEddMgr(MkEddInfo* definitions) {
  // Init clears m_definitions, so it has to run before the assignment below, which would otherwise
  // be lost.
  Init();
  m_definitions = definitions;
}

void MkEddMgr::Init() {
  MkVControl::Init();
  m_definitions = nullptr;
}

MkEddData* MkEddMgr::GetRootNode() {
  return m_definitions ? m_definitions->GetTreeRoot() : nullptr;
}

MkEddData* MkEddMgr::NodeAtPath(MkIList* path) {
  return m_definitions ? m_definitions->NodeAtPath(path) : nullptr;
}

MkEddData* MkEddMgr::NodeById(std::int32_t nodeId) {
  return m_definitions ? m_definitions->NodeById(nodeId) : nullptr;
}

MkEddInfo* MkEddMgr::GetEddInfo() {
  return m_definitions;
}

MkEddData* MkEddMgr::GetTopLevel() {
  return m_definitions ? m_definitions->GetTopNode() : nullptr;
}
