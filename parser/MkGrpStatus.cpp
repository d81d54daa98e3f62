/*
 * Keeps the running verdict on the passes through a clause's group. Record marks the item that
 * matched and merges its contribution, EndIteration decides whether the pass completed the group,
 * and GetResult lets an earlier completion outrank a poor last pass.
 */
#include "parser/MkGrpStatus.h"

#include "parser/MkClause.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseCoordinator.h"

VK_DEFINE_CLASS(MkGrpStatus, MkBasicData)

MkGrpStatus::MkGrpStatus(MkClause* clause) {
  MkBasicData::Init();
  m_clause = clause;
  m_coordinator = clause ? clause->GetCoordinator() : nullptr;
  Reset();
}

void MkGrpStatus::Init() {
  MkBasicData::Init();
  m_clause = nullptr;
  m_coordinator = nullptr;
  Reset();
}

void MkGrpStatus::Reset() {
  m_status = 1;
  m_matched = 0;
  m_mark = nullptr;
  m_completed = 0;
}

void MkGrpStatus::Record(std::int32_t result, std::int32_t contribution) {
  if (result == MkClauseResult::kMatched || result == MkClauseResult::kMatchedOnce) {
    m_mark = m_coordinator ? m_coordinator->GetWalkerNode() : nullptr;
    m_matched = 1;
  }
  Merge(contribution);
}

std::int32_t MkGrpStatus::EndIteration() {
  std::int32_t completes = 0;
  // Status 8 counts only while nothing has completed: a second pass ending at 8 returns 0, one
  // ending at 4 returns 1 again.
  if (m_status == MkClauseResult::kComplete || (m_status == MkClauseResult::kMatchedOnce && !m_completed)) {
    m_completed = 1;
    completes = 1;
  }
  m_matched = 0;
  m_status = 1;
  return completes;
}

std::int16_t MkGrpStatus::GetResult() const { return m_completed ? MkClauseResult::kComplete : m_status; }

std::int32_t MkGrpStatus::IsMarkedNode(MkClause* clause) const {
  return m_mark && clause && m_mark == clause->GetNode() ? 1 : 0;
}

std::int16_t MkGrpStatus::Merged(std::int16_t status, std::int32_t value) {
  // The one case where the status falls: 2 merged with 1 gives 1, while 4 merged with 1 stays 4.
  if (value == MkClauseResult::kFailed && status == MkClauseResult::kMatched) return MkClauseResult::kFailed;
  return value > status ? static_cast<std::int16_t>(value) : status;
}
