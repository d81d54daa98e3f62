// Decides, after each grammar item a clause has tried, where the parse goes next in the
// grammar: it collects the facts of the item, asks the token decision tables, records the
// item's contribution in the group status of the clause that holds the group and moves the
// syntax-tree walker, whose report reaches the clause in charge through the coordinator.
#pragma once

#include <cstdint>

#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"
#include "kit/core/vsentinel.h"
#include "parser/MkParseCodes.h"
#include "parser/MkWeasel.h"
#include "syntax/MkWhichTokenNext.h"

class MkClause;
class MkErrorMgr;
class MkGrpStatus;
class MkNode;
class MkParseCoordinator;
class MkParseMgr;
class MkSyntaxElement;

// Control type 57 under the parse manager. Owns the walker; the tables are the grammar
// cache's.
class MkClauseFinder : public MkVControl {
  VK_DECLARE_CLASS(MkClauseFinder)
 public:
  using Details = MkWhichTokenNext::Details;

  // An item of a group as the decision reads it. The clause that tried it supplies these; an
  // item known to fail where it stands is passed without a clause, by its parts.
  struct Item {
    MkNode* node = nullptr;
    MkClause* parent = nullptr;  // the clause whose group holds the item
    MkGrpStatus* own = nullptr;  // the item's own group status, when it has one
    // For an item without a clause: whether it would have had a group status without a match.
    bool unmatchedOwn = false;
    std::int32_t clauseId = 0;
  };
  static Item ItemOf(MkClause* clause);

  MkClauseFinder() = default;
  MkClauseFinder(MkParseMgr* owner, MkParseCoordinator* coordinator, const MkWhichTokenNext* tables,
                 MkOwner<MkWeasel> walker);

  void Init() override;
  // The walker, then the control's destruction.
  void Destroy() override;

  virtual MkSyntaxElement* CurrentElement();
  virtual MkSyntaxElement* ParentElement();
  // To the first item of the current node.
  virtual void Descend();
  virtual void CollectTokenDetails(Details& details, MkClause* clause);
  // The action for the item, its contribution recorded in the parent's group status.
  virtual std::int32_t DecideNext(MkClause* clause, std::int32_t result);
  virtual void Ascend();
  virtual void Advance(MkClause* clause, std::int32_t result);
  // The fatal syntax fault at the parse's furthest point.
  virtual void ReportSyntaxError();
  virtual std::int16_t GroupOccurrence(MkClause* clause);
  virtual std::int16_t ContextGroupOccurrence(MkClause* clause);

  // The same by the item's parts.
  void CollectItemDetails(Details& details, const Item& item);
  std::int32_t DecideItem(const Item& item, std::int32_t result);
  // The action for an item's result, as DecideItem takes it from the item's facts, and the
  // contribution its group records; `unmatched` whether the item's own group matched nothing.
  // False for a combination the grammars never produce, which DecideItem reports.
  bool Decision(const Details& details, std::int32_t result, const MkWhichTokenNext::GroupFacts& facts,
                bool unmatched, std::int32_t clauseId, std::int32_t& action, std::int32_t& contribution) const;
  void AdvanceItem(const Item& item, std::int32_t result);
  // The group occurrence the tables read for the items of a group whose clause has the given
  // effective occurrence and sits in `above` (null at the top).
  static std::int16_t GroupOccurrenceIn(std::int16_t effective, MkClause* above);
  // The same where only whether a clause above is optional in its context is known.
  static std::int16_t GroupOccurrenceIn(std::int16_t effective, bool aboveOptional);
  const MkWhichTokenNext* GetTables() const { return m_tables; }

  void ReportFurthest(std::int32_t result);
  static bool IsOptional(std::int32_t occurrence);
  MkWeasel* GetWalker() const { return m_walker.get(); }

 private:
  // Sends a fatal record to the error manager, which ends the parse; raises when none does.
  void ReportFatal(std::int32_t number, std::int32_t type);
  MkErrorMgr* ErrorMgr();

  const MkWhichTokenNext* m_tables = nullptr;
  MkOwner<MkWeasel> m_walker;
  MkErrorMgr* m_errors = nullptr;  // the parse's; found on first use
  MkParseCoordinator* m_coordinator = nullptr;
};

// Inline: every item the parse tries is decided here.
inline bool MkClauseFinder::Decision(const Details& details, std::int32_t result,
                                     const MkWhichTokenNext::GroupFacts& facts, bool unmatched, std::int32_t clauseId,
                                     std::int32_t& action, std::int32_t& contribution) const {
  action = MkWhichTokenNext::kNextItem;
  contribution = 0;
  if (m_tables) m_tables->Decide(details, result, facts, action, contribution);
  if (action == MkWhichTokenNext::kNoMove || contribution == kMkUnset) return false;
  if (action == MkWhichTokenNext::kSameItem && unmatched)
    action = details.isLast ? MkWhichTokenNext::kLeaveGroup : MkWhichTokenNext::kNextItem;
  const std::int32_t id = clauseId;
  const bool single = id == MkGrammarCode::kSeparator || id == MkGrammarCode::kNameChar ||
                      id == MkGrammarCode::kNumber || id == MkGrammarCode::kNameToken ||
                      result == MkClauseResult::kMatchedOnce;
  if (single && action == MkWhichTokenNext::kSameItem) {
    if (details.connector == MkGrammarCode::kOr || details.isLast) {
      action = MkWhichTokenNext::kLeaveGroup;
    } else {
      action = MkWhichTokenNext::kNextItem;
    }
  }
  return true;
}
