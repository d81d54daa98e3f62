// How the current iteration of a clause's group is going: the item that matched last, whether
// anything matched, the status reached so far and whether an earlier iteration completed it.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"

class MkClause;
class MkNode;
class MkParseCoordinator;

// Not persistent. The clause and coordinator are not owned; the clause owns its status.
class MkGrpStatus : public MkBasicData {
  VK_DECLARE_CLASS(MkGrpStatus)
 public:
  MkGrpStatus() = default;
  // Init included; takes the coordinator from the clause, then Reset.
  explicit MkGrpStatus(MkClause* clause);

  void Init() override;

  // Status 1, nothing matched, no mark, not completed.
  void Reset();
  MkNode* GetMark() const { return m_mark; }
  // A match (2 or 8) marks the walker's node; then Merge (contribution).
  void Record(std::int32_t result, std::int32_t contribution);
  // Closes an iteration of a repeated group: 1 when it completes the group (status 4, or 8 the
  // first time). The next iteration starts at status 1 with nothing matched; the mark stays.
  std::int32_t EndIteration();
  std::int16_t GetStatus() const { return m_status; }
  // 4 once completed, else the status.
  std::int16_t GetResult() const;
  std::int32_t IsMarkedNode(MkClause* clause) const;
  // The same for an item's node.
  std::int32_t IsMark(const MkNode* node) const { return m_mark && m_mark == node ? 1 : 0; }
  std::int32_t HasMatch() const { return m_matched; }
  std::int32_t HasCompleted() const { return m_completed; }
  void SetCompleted() { m_completed = 1; }
  // What recording the items of a group that matched in one pass leaves: the item that matched
  // last, and the status.
  void MarkMatched(MkNode* last, std::int16_t status) {
    m_mark = last;
    m_matched = 1;
    m_status = status;
  }
  // A larger value raises the status to itself; 1 after a match (status 2) marks the iteration
  // failed.
  void Merge(std::int32_t value) { m_status = Merged(m_status, value); }
  // The status Merge leaves from a status.
  static std::int16_t Merged(std::int16_t status, std::int32_t value);

 private:
  MkNode* m_mark = nullptr;  // not owned
  std::int32_t m_matched = 0;
  std::int16_t m_status = 1;
  std::int32_t m_completed = 0;
  MkClause* m_clause = nullptr;
  MkParseCoordinator* m_coordinator = nullptr;
};
