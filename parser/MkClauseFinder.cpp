/*
 * Turns the result of a tried grammar item into a step of the syntax-tree walker. ItemOf reduces a
 * clause to its parts, CollectItemDetails gathers occurrence, connector and place, Decision picks
 * the action, and AdvanceItem carries it out. The facts have to be read before the walker steps,
 * because both the group lookup and the furthest-point report depend on where it stands. The
 * clause-based methods are thin wrappers over the item-based ones, so both routes decide alike.
 */
#include "parser/MkClauseFinder.h"

#include <utility>

#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/tree/MkNode.h"
#include "kit/core/vexception.h"
#include "kit/core/vsentinel.h"
#include "parser/MkClause.h"
#include "parser/MkErrorMgr.h"
#include "parser/MkGrpStatus.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseCoordinator.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLErr.h"
#include "syntax/MkSyntaxElement.h"

VK_DEFINE_CLASS(MkClauseFinder, MkVControl)

MkClauseFinder::MkClauseFinder(MkParseMgr* owner, MkParseCoordinator* coordinator, const MkWhichTokenNext* tables,
                               MkOwner<MkWeasel> walker)
    : MkVControl(nullptr, 0, coordinator, nullptr, nullptr, owner, MkParseControl::kClauseFinder) {
  m_tables = tables;
  m_walker = std::move(walker);
  m_coordinator = coordinator;
  m_errors = nullptr;
}

// Leaves the object without a walker: the element lookups then return null, and Descend and Ascend
// do nothing.
void MkClauseFinder::Init() {
  MkVControl::Init();
  m_tables = nullptr;
  m_walker.reset();
  m_errors = nullptr;
  m_coordinator = nullptr;
}

void MkClauseFinder::Destroy() {
  m_walker.reset();
  MkVControl::Destroy();
}

MkSyntaxElement* MkClauseFinder::CurrentElement() {
  auto* node = m_walker ? vcast<MkNode>(m_walker->GetCurrent()) : nullptr;
  return node ? vcast<MkSyntaxElement>(node->GetDefinition()) : nullptr;
}

MkSyntaxElement* MkClauseFinder::ParentElement() {
  auto* node = m_walker ? vcast<MkNode>(m_walker->GetCurrent()) : nullptr;
  auto* parent = node ? vcast<MkNode>(node->GetParent()) : nullptr;
  return parent ? vcast<MkSyntaxElement>(parent->GetDefinition()) : nullptr;
}

void MkClauseFinder::Descend() {
  if (m_walker) m_walker->Machine(MkRodent::kCmdFirstChild);
}

void MkClauseFinder::Ascend() {
  if (m_walker) m_walker->Machine(MkRodent::kCmdParent);
}

bool MkClauseFinder::IsOptional(std::int32_t occurrence) {
  return occurrence == MkGrammarCode::kOptional || occurrence == MkGrammarCode::kZeroOrMore;
}

MkClauseFinder::Item MkClauseFinder::ItemOf(MkClause* clause) {
  Item item;
  if (!clause) return item;
  item.node = clause->GetNode();
  item.parent = clause->GetParentClause();
  item.own = clause->GetGroupStatus();
  item.clauseId = clause->GetClauseId();
  return item;
}

void MkClauseFinder::CollectTokenDetails(Details& details, MkClause* clause) { CollectItemDetails(details, ItemOf(clause)); }

void MkClauseFinder::CollectItemDetails(Details& details, const Item& item) {
  details.itemOccurrence = static_cast<std::int16_t>(item.node ? item.node->GetOccurrence() : kMkUnset);
  // The group's occurrence is widened by its context: a kOnce group under an optional clause is
  // seen by its items as kOptional. An item without a parent clause gets kMkUnset.
  details.groupOccurrence =
      item.parent ? GroupOccurrenceIn(item.parent->GetEffectiveOccurrence(), item.parent->GetParentClause()) : kMkUnset;
  // The walker stands on the item: its group and its place there are the node's own.
  if (item.node && m_walker && m_walker->GetCurrent() == static_cast<vinstance*>(item.node)) {
    MkData* above = item.node->GetParent();
    MkSyntaxElement* group = nullptr;
    // Mostly the group is the holding clause's own, whose element the clause keeps.
    if (item.parent && above && above == item.parent->GetNode()) {
      group = item.parent->GrammarElement();
    } else {
      auto* parent = vcast<MkNode>(above);
      group = parent ? vcast<MkSyntaxElement>(parent->GetDefinition()) : nullptr;
    }
    details.connector = static_cast<std::int16_t>(group ? group->GetConnector() : kMkUnset);
    details.isLast = item.node->GetNextSibling() ? 0 : 1;
    return;
  }
  // Reached when the item has no node or the walker stands elsewhere. Group and place then come
  // from the walker's current node; without a walker the connector is unset and the item counts as
  // last.
  MkSyntaxElement* group = ParentElement();
  details.connector = static_cast<std::int16_t>(group ? group->GetConnector() : kMkUnset);
  details.isLast = m_walker ? m_walker->IsLastSibling() : 1;
}

std::int16_t MkClauseFinder::GroupOccurrence(MkClause* clause) {
  MkClause* parent = clause ? clause->GetParentClause() : nullptr;
  if (!parent) return kMkUnset;
  return GroupOccurrenceIn(parent->GetEffectiveOccurrence(), parent->GetParentClause());
}

std::int16_t MkClauseFinder::GroupOccurrenceIn(std::int16_t occurrence, MkClause* above) {
  // Each clause knows whether it or an enclosing one is optional: no walk up the chain.
  return GroupOccurrenceIn(occurrence, above && above->InOptionalContext());
}

// Under an optional context the whole group may be absent, so kOnce becomes kOptional and
// kOneOrMore becomes kZeroOrMore. Occurrences that are already optional, and any other code, come
// back unchanged.
std::int16_t MkClauseFinder::GroupOccurrenceIn(std::int16_t occurrence, bool aboveOptional) {
  if (IsOptional(occurrence)) return occurrence;
  if (!aboveOptional) return occurrence;
  if (occurrence == MkGrammarCode::kOnce) return MkGrammarCode::kOptional;
  if (occurrence == MkGrammarCode::kOneOrMore) return MkGrammarCode::kZeroOrMore;
  return occurrence;
}

// Widens as GroupOccurrenceIn does, but goes by the parent's own context occurrence instead of
// asking the clause above it. A null clause or one without a parent gives kMkUnset.
std::int16_t MkClauseFinder::ContextGroupOccurrence(MkClause* clause) {
  MkClause* parent = clause ? clause->GetParentClause() : nullptr;
  if (!parent) return kMkUnset;
  const std::int16_t occurrence = parent->GetEffectiveOccurrence();
  if (IsOptional(occurrence) || !IsOptional(parent->GetContextOccurrence())) return occurrence;
  if (occurrence == MkGrammarCode::kOnce) return MkGrammarCode::kOptional;
  if (occurrence == MkGrammarCode::kOneOrMore) return MkGrammarCode::kZeroOrMore;
  return occurrence;
}

std::int32_t MkClauseFinder::DecideNext(MkClause* clause, std::int32_t result) {
  return DecideItem(ItemOf(clause), result);
}

std::int32_t MkClauseFinder::DecideItem(const Item& item, std::int32_t result) {
  Details details;
  CollectItemDetails(details, item);
  // Without a parent clause or its group status the facts keep their defaults and no contribution
  // is recorded.
  MkGrpStatus* status = item.parent ? item.parent->GetGroupStatus() : nullptr;
  MkWhichTokenNext::GroupFacts facts;
  if (status) {
    facts.marked = status->IsMark(item.node) != 0;
    facts.completed = status->HasCompleted() != 0;
    facts.matched = status->HasMatch() != 0;
  }
  // Feeds the rule in Decision that a group which matched nothing is not tried again in place:
  // kSameItem becomes kLeaveGroup for the last item and kNextItem for others. A clause without a
  // group status counts as matched, since ItemOf leaves unmatchedOwn false.
  const bool unmatched = item.own ? !item.own->HasMatch() : item.unmatchedOwn;
  std::int32_t contribution = 0;
  std::int32_t action = MkWhichTokenNext::kNextItem;
  // Combinations the grammars never produce: a move that does not move, or no contribution.
  if (!Decision(details, result, facts, unmatched, item.clauseId, action, contribution))
    ReportFatal(MkParseError::kNoDecision, 1);
  // Recorded only after the decision, so that the marked, completed and matched facts describe the
  // group as it was before this result.
  if (status) status->Record(result, contribution);
  return action;
}

void MkClauseFinder::Advance(MkClause* clause, std::int32_t result) { AdvanceItem(ItemOf(clause), result); }

void MkClauseFinder::AdvanceItem(const Item& item, std::int32_t result) {
  const std::int32_t action = DecideItem(item, result);
  switch (action) {
    case MkWhichTokenNext::kNextItem:
      // Has to come before the step, because it reads the node the walker still stands on.
      ReportFurthest(result);
      m_walker->Step(MkRodent::kCmdNextSibling, nullptr);
      break;
    case MkWhichTokenNext::kSameItem:
      m_walker->Step(MkWeasel::kCmdFail, nullptr);
      break;
    case MkWhichTokenNext::kLeaveGroup:
      ReportFurthest(result);
      m_walker->Step(MkRodent::kCmdParent, nullptr);
      break;
    case MkWhichTokenNext::kNewIteration:
      // The new iteration is begun before the walker returns to the first sibling, so the clause
      // that step reports to finds it already started.
      if (item.parent) item.parent->StartNewIteration();
      m_walker->Step(MkRodent::kCmdFirstSibling, nullptr);
      break;
    case MkWhichTokenNext::kSyntaxError:
      ReportSyntaxError();
      break;
    case MkWhichTokenNext::kEndOfInput:
      // Goes up as kLeaveGroup does, but leaves the furthest point alone.
      m_walker->Step(MkRodent::kCmdParent, nullptr);
      break;
    default:
      break;
  }
}

void MkClauseFinder::ReportFurthest(std::int32_t result) {
  // Results other than kFailed and kComplete do not move the furthest point, nor do nodes with
  // children: it is noted at leaves of the grammar tree.
  if (result != MkClauseResult::kFailed && result != MkClauseResult::kComplete) return;
  auto* node = m_walker ? vcast<MkNode>(m_walker->GetCurrent()) : nullptr;
  if (!node || node->ChildCount() > 0) return;
  if (auto* owner = vcast<MkParseMgr>(GetOwner())) owner->NoteFurthestHere(node);
}

MkErrorMgr* MkClauseFinder::ErrorMgr() {
  if (m_errors) return m_errors;
  auto* owner = vcast<MkParseMgr>(GetOwner());
  // A failed lookup leaves the pointer null, so the next call searches again.
  m_errors = owner ? vcast<MkErrorMgr>(owner->FindParseControl(MkParseControl::kErrorMgr)) : nullptr;
  return m_errors;
}

void MkClauseFinder::ReportSyntaxError() {
  auto* owner = vcast<MkParseMgr>(GetOwner());
  MkErrorMgr* errors = ErrorMgr();
  if (owner && errors) {
    MkNode* node = nullptr;
    std::int32_t position = 0;
    // The fault is placed at the furthest point noted through ReportFurthest, not at the current
    // reading position.
    owner->GetFurthest(node, position);
    auto error = MkMake<MkSGMLErr>(MkSeverity::kFatal, MkReportType::kSyntaxFault, MkParseError::kSyntaxFault, node,
                                   position, owner);
    // The error manager goes away while it ends the parse: it is not asked again.
    m_errors = nullptr;
    errors->Machine(MkParseCmd::kError, MkMake<MkMachineData>(error.release()));
  }
  // Reached when there is no owner or error manager, or when the error manager's call returns.
  vraise("MkClauseFinder::ReportSyntaxError - Parse Failure");
}

void MkClauseFinder::ReportFatal(std::int32_t number, std::int32_t type) {
  auto* owner = vcast<MkParseMgr>(GetOwner());
  MkErrorMgr* errors = ErrorMgr();
  if (owner && errors) {
    auto* entities = owner->GetEntityMgr();
    // Unlike a syntax fault, this record carries the entity manager's current position, or 0
    // without an entity manager.
    auto error = MkMake<MkSGMLErr>(MkSeverity::kFatal, type, number, entities ? entities->GetPosition() : 0, owner);
    // Cleared before the call for the same reason as in ReportSyntaxError.
    m_errors = nullptr;
    errors->Machine(MkParseCmd::kError, MkMake<MkMachineData>(error.release()));
  }
  vraise("MkClauseFinder::DecideNext - Parse Failure");
}
