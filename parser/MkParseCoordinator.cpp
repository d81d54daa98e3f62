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

void MkParseCoordinator::SetWalkerNode(MkNode* node) { m_walkerNode = node; }

void MkParseCoordinator::SetWalkerStatus(std::int16_t status) { m_walkerStatus = status; }

MkNode* MkParseCoordinator::GetWalkerNode() { return m_walkerNode; }

std::int16_t MkParseCoordinator::GetWalkerStatus() { return m_walkerStatus; }

void MkParseCoordinator::SetCurrentClause(MkVControl* clause) { m_clause = clause; }

MkVControl* MkParseCoordinator::GetCurrentClause() { return m_clause; }

void MkParseCoordinator::MachineToCurrentClause(std::int32_t command) {
  if (m_clause) m_clause->Machine(command);
}
