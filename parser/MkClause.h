// A live grammar item of the recursive descent: one node of the syntax tree (an item of a
// production, or a nested group). It analyses its group by running one sub-clause per item,
// learns each item's outcome, lets the clause finder move the walker, and on failure puts the
// input, its token and the recognition modes back as they were at its start.
#pragma once

#include <cstdint>
#include <utility>

#include "foundation/base/MkOwner.h"
#include "kit/core/vsentinel.h"
#include "parser/MkGrpStatus.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLAnalyser.h"
#include "parser/MkSGMLDataToken.h"

class MkCharReader;
class MkClauseFinder;
class MkEntityMgr;
class MkNode;
class MkParseClassMgr;
class MkParseCoordinator;
class MkParseMgr;
class MkPlainTag;
class MkRecogModes;
class MkSyntaxElement;

// Owns its current sub-clause, its group status and its token. The controls it caches are the
// parse's. A clause never leaves its parent's list of sub-controls: it is on none.
class MkClause : public MkSGMLAnalyser {
  VK_DECLARE_CLASS(MkClause)
 public:
  // How deep clauses may nest before the parse fails: the descent is a chain of calls, and a
  // grammar that nests without bound would otherwise run out of stack.
  static constexpr std::int32_t kMaxDepth = 1000;
  // Whether the clauses take their shortcuts (the default): plain tags read in one pass, and
  // OR groups that surely fail whole passed without a clause. Tests read documents both ways.
  static void SetShortcuts(bool enabled);
  static bool Shortcuts();

  MkClause() = default;

  void Init() override;
  // Hands the current clause back to the parent, leaves the owner, deletes the sub-clause (with
  // its own), the group status and the token.
  void Destroy() override;
  using MkSGMLAnalyser::Machine;
  // 1507 Analyse, 1508 Step, 1511 and 1512 OnChildResult; others are ignored.
  void Machine(std::int32_t command) override;
  MkParseMgr* GetContext() override;
  void DetachFromParentControl() override {}
  void SetParentControl(MkVControl* parent) override;

  virtual void Setup(MkClause* parent, MkVControl* owner, MkParseCoordinator* coordinator);
  void SetupShort(MkClause* parent, MkParseCoordinator* coordinator);
  // A token with a code becomes the last child of the own token (made on first use).
  void AddChildToken(MkOwner<MkSGMLDataToken> token);
  std::int16_t EffectiveOccurrence();
  std::int16_t ComputeOccurrence();
  void Step();
  void ReleaseOwnToken();
  virtual void Analyse();
  std::int16_t GetGrammarOccurrence();
  std::int16_t GetOccurrence() const { return m_occurrence; }
  std::int16_t GetEffectiveOccurrence() const { return m_effective; }
  std::int16_t GetContextOccurrence() const { return m_contextOccurrence; }
  std::int16_t GetDone() const { return m_done; }
  MkGrpStatus* GetGroupStatus() const { return m_status.get(); }
  MkParseCoordinator* GetCoordinator() const { return m_coordinator; }
  std::int32_t IsCurrentClause();
  virtual void OnChildResult(std::int32_t event);
  virtual void ReportResult();
  virtual void PassTokenUp();
  virtual std::int32_t IsLeftRecursive();
  virtual void Reset();
  // The code the clause finder is given for a sub-clause's result word (1, 2 or 8); the end
  // flag goes to `flag`, a 32 closing the entity when the result counts as a match.
  std::int32_t ClassifyChildResult(std::int32_t word, std::int32_t& flag);
  virtual void AnalyseCurrent();
  virtual void AdvanceByStatus(std::int32_t flag);
  void RestoreOnFailure();
  virtual void CloseEntity();
  void RunCheck();
  static std::int32_t SplitResultFlags(std::int32_t word, std::int32_t& flag);
  void TrimTokenTo(std::int32_t position);
  // A sub-clause for the code: from the parse-class manager, else one that fails.
  virtual MkOwner<MkClause> NewParseObject(std::int32_t code);
  virtual MkOwner<MkClause> NewSubClause();
  MkOwner<MkSGMLAnalyser> NewCheck();
  void LoadGrammarCodes();
  void Rewind();
  virtual void DoSetup(MkClause* parent, MkVControl* owner, MkParseCoordinator* coordinator);
  virtual void DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator);
  void FinishSetup();

  std::int32_t GetStartPosition() const { return m_start; }
  MkNode* GetNode() const { return m_node; }
  MkClause* GetParentClause() const { return m_parentClause; }
  MkClause* GetCurrentSubClause() const { return m_current.get(); }
  MkSGMLDataToken* GetToken() const { return m_token.get(); }
  std::int32_t GetClauseId() const { return m_clauseId; }
  std::int32_t GetDepth() const { return m_depth; }
  // Whether this clause or an enclosing one is optional now: what the clause finder asks of
  // a group's ancestors, kept up to date as clauses are set up and iterations complete.
  bool InOptionalContext() const { return m_optionalContext; }
  MkSyntaxElement* GrammarElement() const;
  // Whether the items of this clause's group whose outcome is sure where they stand are passed
  // without a sub-clause: their failure, or their match, is recorded as their clause would
  // record it. A clause that looks at each sub-clause before it runs says no.
  virtual bool PassesSureItems() const { return true; }
  void StartNewIteration();
  void ClearStartPosition() { m_start = 0; }
  void RefreshStartPosition();
  static std::int16_t CombineOccurrences(std::int16_t a, std::int16_t b) {
    if (a == kMkUnset) return b;
    if (b == kMkUnset) return a;
    namespace G = MkGrammarCode;
    const bool required = (a == G::kOnce || a == G::kOneOrMore) && (b == G::kOnce || b == G::kOneOrMore);
    const bool repeatable = a == G::kZeroOrMore || a == G::kOneOrMore || b == G::kZeroOrMore || b == G::kOneOrMore;
    if (required) return static_cast<std::int16_t>(repeatable ? G::kOneOrMore : G::kOnce);
    return static_cast<std::int16_t>(repeatable ? G::kZeroOrMore : G::kOptional);
  }
  static bool IsOptional(std::int32_t occurrence);
  std::int32_t NotAtEntityEnd();

 protected:
  void SetDone(std::int16_t done) { m_done = done; }
  void SetOwnToken(MkOwner<MkSGMLDataToken> token) { m_token = std::move(token); }
  void EnsureGroupStatus() {
    if (!m_status) m_status = MkMake<MkGrpStatus>(this);
  }
  MkEntityMgr* GetEntityMgr() const { return m_entities; }
  MkParseClassMgr* GetParseClassMgr() const { return m_classes; }
  // Sends a fatal problem of the engine to the error manager, which ends the parse.
  void ReportFatal(std::int32_t number);

 private:
  void ComputeContext();
  void StandOn(MkNode* node);
  // The element's parse-class code at a node; 0 without one.
  static std::int32_t ParseClassAt(MkNode* node);
  void ReturnCurrent();

  // An item of this clause's group whose outcome is known at the reading position. It fails at
  // once, with nothing to show for it but the furthest failure: a data item whose first
  // character it cannot take (kData), or a group whose first item is such a data item and
  // whose failure ends the group (kGroup). Most items tried at a tag or a reference are of this
  // kind. Or it is an XML delimiter that surely matches, with nothing to show but its token
  // and the move of the modes (kDelimiter).
  // Or an OR group every item of which is such a data item or such a group, so that the group
  // fails whole (kAlternatives): content at a tag, for one. Or text in XML content that its
  // data item surely reads up to the markup behind it (kText, MkPlainText), `length` long.
  enum class SureItem : std::uint8_t { kNone, kData, kGroup, kDelimiter, kAlternatives, kText };
  // The node's grammar element and its parse-class code come with it.
  SureItem SureItemAt(MkNode* node, MkSyntaxElement* element, std::int32_t code, MkNode*& first,
                      std::int32_t& length);
  // The length of plain text the data item of the element would read here; 0 when unsure.
  std::int32_t PlainTextHere(MkSyntaxElement* element);
  // Whether the data clause of the code and clause id fails on the character ahead without
  // reading further. Only characters that read without any other effect count.
  bool DataFailsHere(std::int32_t code, std::int32_t clauseId);
  // Whether the XML delimiter clause of the clause id, where it did not fail, matches: the
  // delimiter ahead is its own, and reading it reports nothing.
  bool DelimiterMatchesHere(std::int32_t clauseId);
  // The role of the delimiter a data clause would recognise at the reading position, the
  // first character read as the clause reads it (raw or classified); the reader is put back as
  // the clause's rewind puts it.
  std::int16_t RoleAhead(bool raw);
  // The same from the reader's last recognition when it holds for `ch`, the character ahead as
  // the clause reads it: the items of a group ask one after the other at one place.
  std::int16_t KnownOrReadRole(std::uint8_t ch, bool raw);
  // Whether every item of the OR group at the node surely fails here and the group's decisions,
  // item after item, end it failed; `noted` the item its clause would note last.
  bool AlternativesFailHere(MkNode* node, MkSyntaxElement* element, MkNode*& noted);
  // How a group at the node begins where it stands, as its clause would run it below a clause
  // `aboveId` (kNoClauseAbove: this one) that is optional in its context or not: unsure, or
  // its first item (`first`) is a data item that cannot take what stands here, and that
  // failure ends the group or only the item.
  enum class FirstItem : std::uint8_t { kUnsure, kFailsGroup, kFailsItem };
  static constexpr std::int32_t kNoClauseAbove = -1;
  FirstItem FirstItemFailure(MkNode* node, MkSyntaxElement* element, bool aboveOptional, std::int32_t aboveId,
                             MkNode*& first);
  // What a group of the clause id that begins here would find by the left-recursion guard.
  bool LeftRecursiveHere(std::int32_t clauseId, std::int32_t position);
  // The sure items the walker has reached since the last sub-clause: each is recorded and the
  // finder moves on, which may reach another. A sure item leaves no end flag.
  void PassSureItems(std::int32_t& flag);
  // A sure delimiter read as its clause reads it: its token joins this clause's, the modes
  // move, the reset's progress tick.
  void PassSureDelimiter(MkNode* node, std::int32_t clauseId);
  // Sure text read as its data clause reads it: the run, the delimiter behind it recognised and
  // given back, the token its check takes, the reset's progress tick.
  void PassPlainText(MkNode* node, MkSyntaxElement* element, std::int32_t length);
  // The check of an item read without a clause of its own, on the item's token: the token
  // stands as this clause's own while the check runs, as it would stand as the item clause's;
  // what the check leaves of it joins this clause's token, as the item clause would pass it up.
  void RunItemCheck(MkSyntaxElement* element, MkOwner<MkSGMLDataToken> token);
  // The clause of an XML start or end tag, or of an entity or character reference in content,
  // whose reading is sure (MkPlainTag, MkPlainReference) reads it in one pass and completes as
  // its items would have completed it: its token, the furthest point they would have noted,
  // the progress tick, the check. False, with nothing done, for any other clause or markup.
  bool PassPlainMarkup();
  // Whether names of this length are within the syntax's name length, which their checks test.
  bool NamesWithinLimit(std::int32_t longest);
  // The item whose failure the tag's items would have noted last, at the tag close; null when
  // none fails there.
  static MkNode* PlainTagFurthest(MkNode* body, bool endTag, const MkPlainTag& tag);
  // How deep plain markup's items would nest below its clause.
  static constexpr std::int32_t kPlainTagDepth = 8;
  // Names up to this long are within any name length a syntax sets.
  static constexpr std::int32_t kPlainNameLength = 8;
  // The walker's status after a step up.
  static constexpr std::int16_t kWalkerWentUp = 2;

  MkParseMgr* m_context = nullptr;
  MkParseCoordinator* m_coordinator = nullptr;
  MkNode* m_node = nullptr;
  MkSyntaxElement* m_element = nullptr;  // the node's grammar element
  MkOwner<MkClause> m_current;
  MkEntityMgr* m_entities = nullptr;
  std::int32_t m_clauseId = 0;
  std::int32_t m_start = 0;
  MkClauseFinder* m_finder = nullptr;
  MkOwner<MkSGMLDataToken> m_token;
  MkParseClassMgr* m_classes = nullptr;
  MkOwner<MkGrpStatus> m_status;
  std::int16_t m_done = 0;
  std::int32_t m_setUp = 0;
  MkRecogModes* m_modes = nullptr;
  std::int16_t m_occurrence = 777;
  std::int16_t m_effective = 777;
  std::int16_t m_contextOccurrence = 777;
  std::int32_t m_depth = 1;
  bool m_optionalContext = false;
  // The parent control, which is a clause or none: asked for several times per step, it is
  // kept as a clause wherever the parent is set.
  MkClause* m_parentClause = nullptr;
  MkCharReader* m_reader = nullptr;
  // The item the walker reached whose outcome is sure, waiting to be passed; for a group, its
  // first item.
  MkNode* m_sureNode = nullptr;
  MkNode* m_sureFirst = nullptr;
  MkSyntaxElement* m_sureElement = nullptr;  // the item's grammar element
  SureItem m_sureKind = SureItem::kNone;
  std::int32_t m_sureLength = 0;  // of sure text
};
