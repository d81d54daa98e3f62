// The registry of the controls that serve a parse, and the holder of the values the clauses
// share while the grammar is walked: the current clause and the walker's node and status.
#pragma once

#include <cstdint>

#include "foundation/base/MkVControl.h"
#include "parser/MkAdministrator.h"

class MkNode;
class MkVControl;

// Neither the walker node nor the current clause is owned.
class MkParseCoordinator : public MkAdministrator {
  VK_DECLARE_CLASS(MkParseCoordinator)
 public:
  MkParseCoordinator() = default;
  // Init included.
  explicit MkParseCoordinator(MkManager* parseManager);

  // No walker node, status 1, no current clause.
  void Init() override;

  // The node the walker stands on after its last step.
  // Inline, as the others: every step of the parse goes through them.
  void SetWalkerNode(MkNode* node) { m_walkerNode = node; }
  // The walker's last status: 1 it entered a node or stayed, 2 it went up or found no next.
  void SetWalkerStatus(std::int16_t status) { m_walkerStatus = status; }
  MkNode* GetWalkerNode() const { return m_walkerNode; }
  std::int16_t GetWalkerStatus() const { return m_walkerStatus; }
  void SetCurrentClause(MkVControl* clause) { m_clause = clause; }
  MkVControl* GetCurrentClause() const { return m_clause; }
  // The current clause's Machine (command); nothing without a clause.
  void MachineToCurrentClause(std::int32_t command) {
    if (m_clause) m_clause->Machine(command);
  }

 private:
  MkNode* m_walkerNode = nullptr;     // not owned
  std::int16_t m_walkerStatus = 1;
  MkVControl* m_clause = nullptr;     // not owned
};
