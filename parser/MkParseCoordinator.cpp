/*
 * Sets the clauses' shared values to their start state in both the constructor and Init; a changed
 * start value belongs in both.
 */
#include "parser/MkParseCoordinator.h"

#include "foundation/base/MkVControl.h"

VK_DEFINE_CLASS(MkParseCoordinator, MkAdministrator)

MkParseCoordinator::MkParseCoordinator(MkManager* parseManager) : MkAdministrator(parseManager) {
  m_walkerNode = nullptr;
  m_walkerStatus = 1;
  m_clause = nullptr;
}

void MkParseCoordinator::Init() {
  MkAdministrator::Init();
  m_walkerNode = nullptr;
  m_walkerStatus = 1;
  m_clause = nullptr;
}

