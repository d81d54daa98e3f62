/*
 * Runs one item of the grammar over the input by recursive descent. A clause stands on a grammar
 * node and holds at most one sub-clause; Analyse runs it, Step hands its result to the finder, and
 * the walker's report comes back through Machine to put the next item in place. Items whose
 * outcome the next characters already settle are passed without a sub-clause. Tokens of matched
 * items go up from clause to clause, while a failure takes the position, the token and the
 * recognition modes back to m_start. Setup comes before Analyse, and Reset before a clause is used
 * again.
 */
#include "parser/MkClause.h"

#include <string_view>
#include <utility>

#include "dtd/MkEntityMgr.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/tree/MkNode.h"
#include "kit/core/vassert.h"
#include "kit/core/vexception.h"
#include "kit/core/vsentinel.h"
#include "parser/MkCharReader.h"
#include "parser/MkClauseFinder.h"
#include "parser/MkDelimDataXML.h"
#include "parser/MkErrorMgr.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseCoordinator.h"
#include "parser/MkParseMgr.h"
#include "parser/MkPlainReference.h"
#include "parser/MkPlainTag.h"
#include "parser/MkPlainText.h"
#include "parser/MkSGMLErr.h"
#include "parser/MkUnknownClause.h"
#include "syntax/MkCharClasses.h"
#include "syntax/MkCharVerify.h"
#include "syntax/MkDocSyntaxMgr.h"
#include "syntax/MkQuantitySet.h"
#include "syntax/MkRecogModes.h"
#include "syntax/MkRecogModesXML.h"
#include "syntax/MkSyntaxElement.h"

VK_DEFINE_CLASS(MkClause, MkSGMLAnalyser)

namespace {

// Null for a missing node and for a node whose definition is no syntax element, so callers test
// one pointer for both.
MkSyntaxElement* ElementOf(MkNode* node) {
  return node ? vcast<MkSyntaxElement>(node->GetDefinition()) : nullptr;
}

// The two occurrences that allow a further iteration; StartNewIteration asks this before it sends
// a finished iteration's token up.
bool IsRepeatable(std::int32_t occurrence) {
  return occurrence == MkGrammarCode::kZeroOrMore || occurrence == MkGrammarCode::kOneOrMore;
}

// One switch for the whole process, not for a parse. Plain markup, plain text and the look at all
// alternatives of an OR group depend on it; DataFailsHere and DelimiterMatchesHere do not consult
// it.
bool g_shortcuts = true;

}  // namespace

void MkClause::SetShortcuts(bool enabled) { g_shortcuts = enabled; }

bool MkClause::Shortcuts() { return g_shortcuts; }

void MkClause::Init() {
  MkSGMLAnalyser::Init();
  m_context = nullptr;
  m_coordinator = nullptr;
  m_node = nullptr;
  m_element = nullptr;
  m_entities = nullptr;
  m_clauseId = 0;
  m_start = 0;
  m_finder = nullptr;
  m_classes = nullptr;
  m_done = 0;
  // While this is 0, a setup attaches the clause and looks up the parse's controls. Reset leaves
  // it alone, so a reused clause skips both.
  m_setUp = 0;
  m_modes = nullptr;
  m_occurrence = kMkUnset;
  m_effective = kMkUnset;
  m_contextOccurrence = kMkUnset;
  m_depth = 1;
  m_optionalContext = false;
  m_parentClause = nullptr;
  m_reader = nullptr;
  m_sureNode = nullptr;
  m_sureFirst = nullptr;
  m_sureElement = nullptr;
  m_sureKind = SureItem::kNone;
  m_sureLength = 0;
}

void MkClause::Destroy() {
  // The sub-clause first: it hands the current clause to this one, which hands it on.
  m_current.reset();
  // The coordinator must not go on naming a clause that is being destroyed, so the parent becomes
  // current while the link to it still exists.
  if (m_coordinator && IsCurrentClause()) m_coordinator->SetCurrentClause(GetParentControl());
  DetachFromOwner();
  SetOwner(nullptr);
  m_status.reset();
  m_token.reset();
  MkSGMLAnalyser::Destroy();
}

// kAnalyse runs the clause to its result, kStep settles just the present sub-clause and starts the
// next. The two walker events arrive while the finder is moving, from inside Descend, Advance or
// AdvanceItem. Other commands are ignored.
void MkClause::Machine(std::int32_t command) {
  switch (command) {
    case MkParseCmd::kAnalyse: Analyse(); break;
    case MkParseCmd::kStep: Step(); break;
    case MkParseCmd::kWalkerMoved:
    case MkParseCmd::kWalkerStayed: OnChildResult(command); break;
    default: break;
  }
}

// Answers the cached manager first, then climbs the parents; a clause without a parent clause
// needs a parse manager as its owner, else the answer is null.
MkParseMgr* MkClause::GetContext() {
  if (m_context) return m_context;
  if (MkClause* parent = GetParentClause()) return parent->GetContext();
  if (auto* owner = vcast<MkParseMgr>(GetOwner())) return owner;
  return nullptr;
}

// Keeps the clause-typed parent in step with the control's parent. A parent that is no clause
// leaves it null.
void MkClause::SetParentControl(MkVControl* parent) {
  MkSGMLAnalyser::SetParentControl(parent);
  m_parentClause = vcast<MkClause>(parent);
}

MkSyntaxElement* MkClause::GrammarElement() const { return m_element; }

// Node and element change together here, so m_element is at all times the definition of m_node.
void MkClause::StandOn(MkNode* node) {
  m_node = node;
  m_element = ElementOf(node);
}

// 0 stands for no node or no syntax element, the same answer an element with code 0 would give.
std::int32_t MkClause::ParseClassAt(MkNode* node) {
  auto* element = node ? vcast<MkSyntaxElement>(node->GetDefinition()) : nullptr;
  return element ? element->GetCode(MkSyntaxElement::kParseClassCode) : 0;
}

// Places the clause on the walker's present node, so the walker must already stand on the item.
// FinishSetup comes second because it needs the grammar element, the parent and the entity manager
// that DoSetup finds.
void MkClause::Setup(MkClause* parent, MkVControl* owner, MkParseCoordinator* coordinator) {
  DoSetup(parent, owner, coordinator);
  FinishSetup();
}

// The setup of sub-clauses: they have a parent but no owner, and reach the parse manager through
// the parent.
void MkClause::SetupShort(MkClause* parent, MkParseCoordinator* coordinator) {
  DoSetupShort(parent, coordinator);
  FinishSetup();
}

void MkClause::DoSetup(MkClause* parent, MkVControl* owner, MkParseCoordinator* coordinator) {
  // The first coordinator is kept for the life of the clause; one passed to a later setup has no
  // effect.
  if (!m_coordinator) m_coordinator = coordinator;
  StandOn(m_coordinator ? m_coordinator->GetWalkerNode() : nullptr);
  // Needs the element StandOn has just set, and comes before Attach, which is handed the value
  // loaded here.
  LoadGrammarCodes();
  if (!m_setUp) {
    Attach(nullptr, 0, nullptr, nullptr, parent, owner, GetValue());
    m_parentClause = parent;
  } else {
    SetParentControl(parent);
    SetOwner(owner);
  }
  // Last, because GetContext climbs through the parent and owner set above.
  ComputeContext();
}

void MkClause::DoSetupShort(MkClause* parent, MkParseCoordinator* coordinator) {
  if (!m_coordinator) m_coordinator = coordinator;
  StandOn(m_coordinator ? m_coordinator->GetWalkerNode() : nullptr);
  LoadGrammarCodes();
  // On reuse the owner needs no clearing here, since Reset has already set it to null.
  if (!m_setUp) {
    Attach(nullptr, 0, nullptr, nullptr, parent, nullptr, GetValue());
    m_parentClause = parent;
  } else {
    // A clause's parent is a clause: what SetParentControl would find it to be.
    MkSGMLAnalyser::SetParentControl(parent);
    m_parentClause = parent;
  }
  ComputeContext();
}

void MkClause::ComputeContext() {
  // Cleared first, or GetContext would answer the manager of the previous use instead of looking
  // again.
  m_context = nullptr;
  m_context = GetContext();
  // A reused clause refreshes only its manager and keeps the controls found at its first setup, so
  // it may be reused only under the same parse manager.
  if (m_setUp || !m_context) return;
  m_entities = vcast<MkEntityMgr>(m_context->FindParseControl(MkParseControl::kEntityMgr));
  m_classes = vcast<MkParseClassMgr>(m_context->FindParseControl(MkParseControl::kParseClassMgr));
  m_finder = vcast<MkClauseFinder>(m_context->FindParseControl(MkParseControl::kClauseFinder));
  m_reader = vcast<MkCharReader>(m_context->FindParseControl(MkParseControl::kCharReader));
  m_modes = m_context->GetRecogModes();
}

// The order matters: the effective occurrence is derived from m_occurrence, and the values for the
// context from the effective one. The parent must be set up already, because its values are read
// here.
void MkClause::FinishSetup() {
  MkClause* parent = GetParentClause();
  m_occurrence = ComputeOccurrence();
  m_effective = EffectiveOccurrence();
  // With a parent this describes only what lies above the clause, its own occurrence left out; a
  // top clause has nothing above and takes its own.
  m_contextOccurrence =
      parent ? CombineOccurrences(parent->m_effective, parent->m_contextOccurrence) : m_effective;
  m_depth = parent ? parent->m_depth + 1 : 1;
  // One optional clause anywhere on the way up is enough. The finder's tables get this to decide
  // whether a group may fail.
  m_optionalContext = IsOptional(m_effective) || (parent && parent->m_optionalContext);
  RefreshStartPosition();
  // Set last, since DoSetup and ComputeContext read it to tell a first setup from a reuse.
  m_setUp = 1;
}

void MkClause::LoadGrammarCodes() {
  MkSyntaxElement* element = GrammarElement();
  m_clauseId = element ? element->GetClauseId() : 0;
  // The value is the parse class code by which OnChildResult decides whether this object can serve
  // the next item. Without an element the old value stays.
  SetValue(element ? element->GetCode(MkSyntaxElement::kParseClassCode) : GetValue());
}

std::int16_t MkClause::GetGrammarOccurrence() {
  MkSyntaxElement* element = GrammarElement();
  return static_cast<std::int16_t>(element ? element->GetOccurrence() : kMkUnset);
}

// A definition has an occurrence of its own and the node that refers to it may add another; the
// clause follows the two combined.
std::int16_t MkClause::ComputeOccurrence() {
  const auto own = static_cast<std::int16_t>(m_node ? m_node->GetOccurrence() : kMkUnset);
  return CombineOccurrences(GetGrammarOccurrence(), own);
}

// Once a "one or more" item has completed an iteration it counts as "zero or more": the demand is
// met, so a later iteration may fail without failing the item.
std::int16_t MkClause::EffectiveOccurrence() {
  if (m_occurrence == MkGrammarCode::kOneOrMore && m_status && m_status->HasCompleted())
    return MkGrammarCode::kZeroOrMore;
  return m_occurrence;
}


bool MkClause::IsOptional(std::int32_t occurrence) {
  return occurrence == MkGrammarCode::kOptional || occurrence == MkGrammarCode::kZeroOrMore;
}

void MkClause::RefreshStartPosition() { m_start = m_entities ? m_entities->GetPosition() : 0; }

// Asks about the place where the clause began, not the present reading position. Without an entity
// manager the answer is 1.
std::int32_t MkClause::NotAtEntityEnd() { return m_entities && m_entities->AtEndAt(m_start) ? 0 : 1; }

std::int32_t MkClause::IsCurrentClause() {
  return m_coordinator && m_coordinator->GetCurrentClause() == this ? 1 : 0;
}

// Runs the clause until m_done holds its result and that is reported. The cheap ways out come
// first: the recursion guard, then markup read in one go, and only then the descent to the first
// item.
void MkClause::Analyse() {
  if (!m_status) m_status = MkMake<MkGrpStatus>(this);
  // Fails at once, before anything is read, so there is nothing to rewind.
  if (IsLeftRecursive()) {
    m_done = MkClauseResult::kFailed;
    ReportResult();
    return;
  }
  if (PassPlainMarkup()) return;
  // The walker's report during this call fills m_current or records a sure item; for an empty
  // group it does neither.
  if (m_finder) m_finder->Descend();
  std::int32_t flag = 0;
  PassSureItems(flag);
  // Either the group is empty or its items were all passed as sure ones; the group status alone
  // then gives the result.
  if (!m_current) {
    AdvanceByStatus(0);
    return;
  }
  AnalyseCurrent();
  while (m_current) Step();
}

// A clause is left recursive when an ancestor of the same id began at the same position with no
// input taken in between. With id 7 begun at 40 and another 7 above it, also begun at 40, the
// answer is 1; if the clause between them began at 35, the climb stops there with 0.
std::int32_t MkClause::IsLeftRecursive() {
  // Groups share this id, so a group directly inside a group would look like recursion without
  // being it.
  if (m_clauseId == MkGrammarCode::kGroupClause) return 0;
  for (MkClause* up = GetParentClause(); up; up = up->GetParentClause()) {
    // Input was taken since this ancestor began, and those above it began no later, so none of
    // them can match.
    if (up->m_start < m_start) return 0;
    if (up->m_clauseId != m_clauseId) continue;
    return m_entities && m_entities->GetPosition() == m_start ? 1 : 0;
  }
  return 0;
}

void MkClause::AnalyseCurrent() {
  if (!m_current) return;
  // Checked before the call, because each level of clauses is also a level of the C++ stack.
  // ReportFatal raises and does not come back.
  if (m_current->m_depth > kMaxDepth) ReportFatal(MkParseError::kTooDeep);
  if (m_coordinator) m_coordinator->SetCurrentClause(m_current.get());
  m_current->Analyse();
}

// Settles the finished sub-clause and starts what follows it. Needs a sub-clause in place whose
// Analyse has returned.
void MkClause::Step() {
  VAREK_ASSERT(m_current);
  std::int32_t flag = 0;
  const std::int32_t code = ClassifyChildResult(m_current->GetDone(), flag);
  // Taken before Advance, because the walker's report during that call may reset, return or
  // replace m_current.
  MkClause* finished = m_current.get();
  if (m_finder) {
    // The end of all input goes to the finder in place of the result code, so it outranks match
    // and failure alike.
    m_finder->Advance(finished, flag == MkClauseResult::kInputEnd ? MkClauseResult::kInputEnd : code);
    PassSureItems(flag);
  } else {
    // Without a finder there is no next item; giving the sub-clause back lets the clause settle
    // below.
    ReturnCurrent();
  }
  // The finder moved the walker and the walker's report set the next sub-clause, or ended the
  // group; a finished sub-clause still in place would be analysed again for ever.
  if (m_current && m_current->GetDone() != MkClauseResult::kRunning) ReportFatal(MkParseError::kNoDecision);
  if (m_current) {
    AnalyseCurrent();
  } else {
    // The end flag goes into m_done, so the parent sees the end of input in its own Step.
    AdvanceByStatus(flag);
  }
}

// Parts a result word into its base result and one end flag, the input end being looked at first.
// Only the flag that is reported is taken out of the word.
std::int32_t MkClause::SplitResultFlags(std::int32_t word, std::int32_t& flag) {
  flag = 0;
  if (word & MkClauseResult::kInputEnd) {
    flag = MkClauseResult::kInputEnd;
  } else if (word & MkClauseResult::kEntityEnd) {
    flag = MkClauseResult::kEntityEnd;
  }
  return word & ~flag;
}

// Narrows a sub-clause's word to failed, matched or matched once: complete counts as matched, and
// a word that is none of the known results counts as failed.
std::int32_t MkClause::ClassifyChildResult(std::int32_t word, std::int32_t& flag) {
  const std::int32_t base = SplitResultFlags(word, flag);
  if (base == MkClauseResult::kFailed) return MkClauseResult::kFailed;
  std::int32_t code = 0;
  if (base == MkClauseResult::kMatched || base == MkClauseResult::kComplete) {
    code = MkClauseResult::kMatched;
  } else if (base == MkClauseResult::kMatchedOnce) {
    code = MkClauseResult::kMatchedOnce;
  } else {
    return MkClauseResult::kFailed;
  }
  if (flag == MkClauseResult::kEntityEnd) {
    // The entity is closed only for a match, and the flag is then cleared, or the parent would see
    // the same end and close another entity. A failed sub-clause returned above with its flag
    // still set.
    CloseEntity();
    flag = 0;
  }
  return code;
}

void MkClause::ReturnCurrent() {
  if (!m_current) return;
  // Reset comes first so that a clause kept for reuse holds no parent, token or place as the
  // current clause.
  m_current->Reset();
  if (m_classes) {
    m_classes->ReturnParseObject(std::move(m_current));
  } else {
    m_current.reset();
  }
}

void MkClause::OnChildResult(std::int32_t event) {
  if (!m_coordinator) return;
  // The walker stands on no further item. Emptying m_current is what ends the loop in Analyse.
  if (m_coordinator->GetWalkerStatus() != 1) {
    ReturnCurrent();
    return;
  }
  MkNode* node = m_coordinator->GetWalkerNode();
  // The same item is to be tried again, so its clause object is only reset and set up once more at
  // the present position.
  if (event == MkParseCmd::kWalkerStayed) {
    if (!m_current) return;
    m_current->Reset();
    m_current->SetupShort(this, m_coordinator);
    return;
  }
  // The walker found no item below this clause's node: the group is empty.
  if (node == m_node) return;
  MkSyntaxElement* element = ElementOf(node);
  const std::int32_t code = element ? element->GetCode(MkSyntaxElement::kParseClassCode) : 0;
  // Tried before a sub-clause is made or reused, since avoiding that work is the point of a sure
  // item.
  if (PassesSureItems()) {
    MkNode* first = nullptr;
    std::int32_t length = 0;
    const SureItem kind = SureItemAt(node, element, code, first, length);
    if (kind != SureItem::kNone) {
      ReturnCurrent();
      // Only noted here, because the finder is still in the middle of its move. PassSureItems
      // takes the item up once that call has returned, so a run of sure items is a loop and not a
      // nest of calls.
      m_sureNode = node;
      m_sureFirst = first;
      m_sureElement = element;
      m_sureKind = kind;
      m_sureLength = length;
      return;
    }
  }
  // The same parse class code means the same kind of object, so the one in place serves the next
  // item without a round through the class manager.
  if (m_current && m_current->GetValue() == code) {
    m_current->Reset();
    m_current->SetupShort(this, m_coordinator);
    return;
  }
  ReturnCurrent();
  m_current = NewParseObject(code);
}

// True only when the item's clause would certainly fail on the next character; false means that
// the clause itself has to find out. The reading position is the same afterwards.
bool MkClause::DataFailsHere(std::int32_t code, std::int32_t clauseId) {
  MkCharVerify* tables = m_reader->GetTables();
  if (!tables) return false;
  // What the reader would read: a character, not an entity end.
  std::uint8_t c = 0;
  // At an end the clause must run, because its end status has effects of its own, such as closing
  // the entity.
  if (!m_entities->PeekNext(c)) return false;
  // A line end read is recorded as a line start at once.
  if (c == '\n' || c == '\r') return false;
  // A copy, so that c stays as it was peeked: data content is recognised from the raw character,
  // the delimiter items from the one classified through the tables.
  std::uint8_t read = c;
  switch (code) {
    case MkParseClass::kEntityEnd:
      // A character is waiting, so the entity does not end here.
      return true;
    case MkParseClass::kDelimiter:
    case MkParseClass::kDelimiterXML:
      // From cheap to costly: the character's class, then whether this delimiter can begin with
      // it, and last the recognition itself.
      if (tables->ClassifyKnown(read) != MkCharClass::kDelimChar) return true;
      if (!tables->DelimiterMayBeginWith(clauseId, read)) return true;
      // The longest match decides. Where both "<" and "</" are recognised and the input holds
      // "</", an item asking for "<" fails although its first character fits.
      return KnownOrReadRole(read, false) != clauseId;
    case MkParseClass::kDataContent:
      // Plain data, or a character it reports, is the clause's to read; a delimiter ends it
      // before it took anything.
      if (tables->ClassifyKnown(read) != MkCharClass::kDelimChar) return false;
      return KnownOrReadRole(c, true) != MkCharReader::kNoDelimiter;
    case MkParseClass::kSeparator: {
      const std::uint16_t charClass = tables->ClassifyKnown(read);
      // Classes outside this list are sure failures for a separator. Shunned and non-SGML
      // characters are left to the clause.
      return charClass != MkCharClass::kSpace && charClass != MkCharClass::kRE && charClass != MkCharClass::kRS &&
             charClass != MkCharClass::kSepChar && charClass != MkCharClass::kShunned &&
             charClass != MkCharClass::kNonSGML;
    }
    case MkParseClass::kName: {
      const std::uint16_t charClass = tables->ClassifyKnown(read);
      // A name must begin with a name start character; a digit such as "7" settles the failure
      // without a clause.
      return !m_reader->InClassSet(read, charClass, MkCharGroup::kNameStart);
    }
    default:
      return false;
  }
}

// The opposite test to DataFailsHere: true when the item's delimiter is certainly next and passing
// it needs no more than a token and a mode switch. Roles that ClosesOutsideTag picks out in the
// present modes stay with their clause.
bool MkClause::DelimiterMatchesHere(std::int32_t clauseId) {
  MkCharVerify* tables = m_reader->GetTables();
  std::uint8_t c = 0;
  if (!tables || !m_entities->PeekNext(c) || c == '\n' || c == '\r') return false;
  if (tables->ClassifyKnown(c) != MkCharClass::kDelimChar) return false;
  const std::int16_t role = KnownOrReadRole(c, false);
  return role == clauseId && !MkDelimDataXML::ClosesOutsideTag(m_context->GetRecogModes(), role);
}

// Several items are often tried at one place, so the reader's last recognition is asked first and
// the input is read only when that does not hold.
std::int16_t MkClause::KnownOrReadRole(std::uint8_t ch, bool raw) {
  std::int16_t role = MkCharReader::kNoDelimiter;
  return m_reader->KnownRoleAhead(ch, role) ? role : RoleAhead(raw);
}

// Really reads and then sets the position back. The character has to be read first because
// RecogniseDelimiter expects to stand behind it; when it finds nothing, role keeps kNoDelimiter.
std::int16_t MkClause::RoleAhead(bool raw) {
  const std::int32_t position = m_entities->GetPosition();
  std::uint8_t ch = 0;
  if (raw) {
    m_reader->ReadRawChar(ch);
  } else {
    std::uint16_t charClass = MkCharClass::kNoClass;
    m_reader->ReadChar(ch, charClass);
  }
  std::int16_t role = MkCharReader::kNoDelimiter;
  std::int32_t length = 0;
  m_reader->RecogniseDelimiter(ch, role, length);
  m_entities->SetPosition(position);
  return role;
}

// The guard of IsLeftRecursive for a clause not yet made: the climb begins with this clause, which
// would be its parent.
bool MkClause::LeftRecursiveHere(std::int32_t clauseId, std::int32_t position) {
  for (MkClause* up = this; up; up = up->GetParentClause()) {
    if (up->m_start < position) return false;
    if (up->m_clauseId == clauseId) return true;
  }
  return false;
}

// Tells in advance how an item will end, or kNone when its clause has to run. Only `first` and
// `length` are filled; nothing is consumed and no token made, since PassSureItems acts on the
// answer.
MkClause::SureItem MkClause::SureItemAt(MkNode* node, MkSyntaxElement* element, std::int32_t code,
                                       MkNode*& first, std::int32_t& length) {
  first = nullptr;
  length = 0;
  // The tests peek through the entity manager and recognise through the reader, so both must stand
  // on the same input.
  if (!element || !m_entities || !m_reader || !m_finder || !m_context || m_reader->GetEntityMgr() != m_entities)
    return SureItem::kNone;
  // An item beyond the depth bound is left to its clause, whose analysis reports the error.
  if (m_depth + 1 > kMaxDepth) return SureItem::kNone;
  if (code != MkParseClass::kClause && code != MkParseClass::kGroup) {
    if (DataFailsHere(code, element->GetClauseId())) return SureItem::kData;
    if (code == MkParseClass::kDataContent && (length = PlainTextHere(element)) > 0) return SureItem::kText;
    if (code == MkParseClass::kDelimiterXML && DelimiterMatchesHere(element->GetClauseId()))
      return SureItem::kDelimiter;
    return SureItem::kNone;
  }
  // A group, as its clause would run: the guard first, then its first item.
  if (m_depth + 2 > kMaxDepth) return SureItem::kNone;
  // Either the first item's failure ends the group, or the next item would be tried; in that case
  // the group is a sure failure only as an OR group in which every alternative fails.
  switch (FirstItemFailure(node, element, m_optionalContext, kNoClauseAbove, first)) {
    case FirstItem::kFailsGroup: return SureItem::kGroup;
    case FirstItem::kFailsItem:
      if (AlternativesFailHere(node, element, first)) return SureItem::kAlternatives;
      first = nullptr;
      return SureItem::kNone;
    default: return SureItem::kNone;
  }
}

// Looks one item deep: kFailsGroup when the first item's failure ends the group as failed,
// kFailsItem when the item fails but the group may go on, kUnsure otherwise. `first` is set only
// for the two failures.
MkClause::FirstItem MkClause::FirstItemFailure(MkNode* node, MkSyntaxElement* element, bool aboveOptional,
                                               std::int32_t aboveId, MkNode*& first) {
  first = nullptr;
  // A group the left-recursion guard stops is left to its clause: it reads nothing either way.
  const std::int32_t clauseId = element->GetClauseId();
  if (clauseId != MkGrammarCode::kGroupClause &&
      (clauseId == aboveId || LeftRecursiveHere(clauseId, m_entities->GetPosition())))
    return FirstItem::kUnsure;
  MkNode* item = node->FirstChild();
  MkSyntaxElement* itemElement = ElementOf(item);
  if (!itemElement) return FirstItem::kUnsure;
  const std::int32_t itemCode = itemElement->GetCode(MkSyntaxElement::kParseClassCode);
  // A first item that is itself a group would need a look further down, so it counts as unsure.
  if (itemCode == MkParseClass::kClause || itemCode == MkParseClass::kGroup) return FirstItem::kUnsure;
  if (!DataFailsHere(itemCode, itemElement->GetClauseId())) return FirstItem::kUnsure;
  // The group's first decision, in a group that has just begun: it must end the group failed.
  const MkWhichTokenNext* tables = m_finder->GetTables();
  if (!tables) return FirstItem::kUnsure;
  MkWhichTokenNext::Details details;
  details.itemOccurrence = static_cast<std::int16_t>(item->GetOccurrence());
  details.connector = static_cast<std::int16_t>(element->GetConnector());
  const std::int16_t occurrence =
      CombineOccurrences(static_cast<std::int16_t>(element->GetOccurrence()), static_cast<std::int16_t>(node->GetOccurrence()));
  details.groupOccurrence = MkClauseFinder::GroupOccurrenceIn(occurrence, aboveOptional);
  details.isLast = item->GetNextSibling() ? 0 : 1;
  std::int32_t action = MkWhichTokenNext::kNextItem;
  std::int32_t contribution = 0;
  tables->Decide(details, MkClauseResult::kFailed, MkWhichTokenNext::GroupFacts{}, action, contribution);
  first = item;
  // The group's status starts at 1, which is failed, so a contribution of 0 or 1 leaves it there;
  // a higher one could turn the group into a match.
  if (action != MkWhichTokenNext::kLeaveGroup || contribution < 0 || contribution > MkClauseResult::kFailed)
    return FirstItem::kFailsItem;
  return FirstItem::kFailsGroup;
}

// Plays an OR group through without making its clause. A single doubt about an item or a decision
// gives false. `noted` ends up as the item that failed last, which the furthest-point note needs.
bool MkClause::AlternativesFailHere(MkNode* node, MkSyntaxElement* element, MkNode*& noted) {
  if (!g_shortcuts || element->GetConnector() != MkGrammarCode::kOr) return false;
  const std::int16_t occurrence =
      CombineOccurrences(static_cast<std::int16_t>(element->GetOccurrence()), static_cast<std::int16_t>(node->GetOccurrence()));
  // The group's clause would stand below this one, optional in its context when it or this
  // one is; its items are decided as its clause would have them decided.
  const bool groupOptional = IsOptional(occurrence) || m_optionalContext;
  MkWhichTokenNext::Details details;
  details.connector = static_cast<std::int16_t>(element->GetConnector());
  details.groupOccurrence = MkClauseFinder::GroupOccurrenceIn(occurrence, this);
  // A group's status starts at 1, which is failed when nothing raises it.
  std::int16_t status = MkClauseResult::kFailed;
  for (MkNode* item = node->FirstChild(); item; item = item->GetNextSibling()) {
    MkSyntaxElement* itemElement = ElementOf(item);
    if (!itemElement) return false;
    const std::int32_t code = itemElement->GetCode(MkSyntaxElement::kParseClassCode);
    const bool group = code == MkParseClass::kClause || code == MkParseClass::kGroup;
    if (group) {
      // The OR group's id goes along because its clause, not made yet, would stand above the item
      // at the same position and count for the recursion guard.
      if (FirstItemFailure(item, itemElement, groupOptional, element->GetClauseId(), noted) != FirstItem::kFailsGroup)
        return false;
    } else {
      if (!DataFailsHere(code, itemElement->GetClauseId())) return false;
      noted = item;
    }
    details.itemOccurrence = static_cast<std::int16_t>(item->GetOccurrence());
    details.isLast = item->GetNextSibling() ? 0 : 1;
    std::int32_t action = MkWhichTokenNext::kNextItem;
    std::int32_t contribution = 0;
    if (!m_finder->Decision(details, MkClauseResult::kFailed, MkWhichTokenNext::GroupFacts{}, group,
                            itemElement->GetClauseId(), action, contribution))
      return false;
    // Each failure must lead to the next alternative and the last one out of the group. With three
    // items that is next, next, leave; any other course, such as a repeat or an early exit, is
    // left to the clause.
    if (action != (details.isLast ? MkWhichTokenNext::kLeaveGroup : MkWhichTokenNext::kNextItem)) return false;
    status = MkGrpStatus::Merged(status, contribution);
  }
  return status == MkClauseResult::kFailed;
}

// Carries out the recorded item and whatever sure items follow it. Each AdvanceItem moves the
// walker, whose report may record another item, put a sub-clause in m_current or end the group.
void MkClause::PassSureItems(std::int32_t& flag) {
  while (MkNode* node = m_sureNode) {
    const SureItem kind = m_sureKind;
    MkNode* first = m_sureFirst;
    MkSyntaxElement* element = m_sureElement;
    // The record is emptied before the item is passed, since AdvanceItem may fill it again;
    // clearing it afterwards would lose the next item.
    m_sureNode = nullptr;
    m_sureFirst = nullptr;
    m_sureElement = nullptr;
    m_sureKind = SureItem::kNone;
    // The item was judged on a character still to be read, so an end flag from an earlier
    // sub-clause no longer applies.
    flag = 0;
    if (kind == SureItem::kDelimiter) {
      PassSureDelimiter(node, element ? element->GetClauseId() : 0);
      continue;
    }
    if (kind == SureItem::kText) {
      PassPlainText(node, element, m_sureLength);
      continue;
    }
    const std::int32_t position = m_entities->GetPosition();
    // The data clause's failure: the furthest point, its rewind, its reset's progress tick.
    // A group's finder notes its first item again and the group rewinds to the same place; an
    // OR group's clause notes each item as it fails, the last one last.
    const bool grouped = kind == SureItem::kGroup || kind == SureItem::kAlternatives;
    MkNode* failed = grouped ? first : node;
    m_context->NoteFurthest(failed, MkClauseResult::kFailed, position);
    m_entities->SetPosition(position);
    if (m_modes) m_modes->PopToLevel(position);
    m_context->ProgressTick();
    if (kind == SureItem::kGroup && failed->ChildCount() == 0)
      m_context->NoteFurthest(failed, MkClauseResult::kFailed, m_entities->GetPosition());
    MkClauseFinder::Item item;
    item.node = node;
    item.parent = this;
    // For a group, tells the finder that the item's own content went unmatched, which a plain data
    // item does not have.
    item.unmatchedOwn = grouped;
    item.clauseId = element ? element->GetClauseId() : 0;
    m_finder->AdvanceItem(item, MkClauseResult::kFailed);
  }
}

// Does what the delimiter's clause would: reads it, hands up a token, switches the modes and
// advances the walker as matched.
void MkClause::PassSureDelimiter(MkNode* node, std::int32_t clauseId) {
  const std::int32_t start = m_entities->GetPosition();
  std::int16_t status = 0;
  std::int16_t role = MkCharReader::kNoDelimiter;
  std::int32_t length = 0;
  const bool read = m_reader->ReadDelimiter(status, role, length);
  VAREK_ASSERT(read && role == clauseId && length > 0);
  MkOwner<MkSGMLDataToken> token = m_classes ? m_classes->NewToken() : MkMake<MkSGMLDataToken>(m_context);
  // The reader now stands behind the delimiter: at 52 after one of length 2, the token begins at
  // 50.
  token->Set(clauseId, m_entities->GetPosition() - length, length, 0);
  AddChildToken(std::move(token));
  // Uses the position before the delimiter, the same measure by which a rewind pops the modes.
  MkDelimDataXML::SwitchModes(m_context->GetRecogModes(), role, start, this);
  m_context->ProgressTick();
  MkClauseFinder::Item item;
  item.node = node;
  item.parent = this;
  item.clauseId = clauseId;
  m_finder->AdvanceItem(item, MkClauseResult::kMatched);
}

// The length of plain text ahead, or 0 when the clause must read it. Only items with the data
// content check qualify, and only while the mode is content.
std::int32_t MkClause::PlainTextHere(MkSyntaxElement* element) {
  if (!g_shortcuts || !m_classes || !m_modes) return 0;
  if (element->GetCode(MkSyntaxElement::kCheckCode) != MkTextProduction::kDataContentCheck) return 0;
  if (m_modes->CurrentMode() != MkRecogModesXML::kContent) return 0;
  return MkPlainText::Length(m_entities->PeekRun(), m_modes, m_reader->GetTables());
}

void MkClause::PassPlainText(MkNode* node, MkSyntaxElement* element, std::int32_t length) {
  m_entities->SkipRun(length);
  std::uint8_t ch = 0;
  // Reads the character behind the text and recognises the delimiter there, as the data clause
  // does to find its end; the position then goes back. Text of 5 from 100 skips to 105, the read
  // makes it 106, and 106 - 1 is 105 again, so the token covers 100 to 104.
  const std::int16_t status = m_reader->ReadRawChar(ch);
  const std::int32_t behind = m_entities->GetPosition();
  std::int16_t role = MkCharReader::kNoDelimiter;
  m_reader->RecogniseDelimiterRole(ch, role);
  VAREK_ASSERT(status == MkCharReader::kChar && role != MkCharReader::kNoDelimiter);
  m_entities->SetPosition(behind - 1);
  MkOwner<MkSGMLDataToken> token = m_classes->NewToken();
  token->Set(element->GetClauseId(), m_entities->GetPosition() - length, length, 1);
  RunItemCheck(element, std::move(token));
  m_context->ProgressTick();
  MkClauseFinder::Item item;
  item.node = node;
  item.parent = this;
  item.clauseId = element->GetClauseId();
  m_finder->AdvanceItem(item, MkClauseResult::kMatched);
}

// Runs the check of an item that has no clause of its own. The check works on this clause, so the
// item's token stands in m_token during the run and the clause's own token is put back afterwards.
void MkClause::RunItemCheck(MkSyntaxElement* element, MkOwner<MkSGMLDataToken> token) {
  const std::int32_t code = element->GetCode(MkSyntaxElement::kCheckCode);
  MkOwner<MkSGMLAnalyser> check = code == MkSyntaxElement::kNoCheck ? nullptr : m_classes->CreateIfCode(code);
  MkOwner<MkSGMLDataToken> own = std::exchange(m_token, std::move(token));
  if (check) {
    check->SetupCheck(m_token.get(), m_coordinator, this);
    check->Run();
  }
  // Takes whatever the check left, which may be nothing; AddChildToken ignores a null token.
  MkOwner<MkSGMLDataToken> left = std::exchange(m_token, std::move(own));
  AddChildToken(std::move(left));
}

// Reads a whole start tag, end tag or reference at once when it is plain, and leaves the state its
// items would have left. Each false return comes before the position, token or status is changed,
// so Analyse can go on with the ordinary descent.
bool MkClause::PassPlainMarkup() {
  namespace T = MkTagProduction;
  namespace P = MkReferenceProduction;
  if (!m_element || !g_shortcuts) return false;
  const std::int32_t check = m_element->GetCode(MkSyntaxElement::kCheckCode);
  if (check != T::kStartTagCheck && check != T::kEndTagCheck && check != P::kEntityRefCheck &&
      check != P::kCharRefCheck)
    return false;
  if (!m_entities || !m_reader || !m_context || !m_classes || !m_modes || !m_status ||
      m_reader->GetEntityMgr() != m_entities)
    return false;
  // The items nest a few levels below the clause; near the bound they are left to it.
  if (m_depth + kPlainTagDepth > kMaxDepth) return false;
  // In content the markup moves the modes back to where they stood: into it and out.
  if (m_modes->CurrentMode() != MkRecogModesXML::kContent) return false;
  const std::int32_t start = m_entities->GetPosition();
  std::int32_t length = 0;
  MkNode* mark = nullptr;
  MkNode* furthest = nullptr;
  std::int32_t furthestAt = 0;
  const std::string_view run = m_entities->PeekRun();
  if (check == T::kStartTagCheck || check == T::kEndTagCheck) {
    const bool endTag = check == T::kEndTagCheck;
    // The grammar's shape of the tag: (delimiter, (body)), the body's last item the close.
    MkNode* group = m_node ? m_node->FirstChild() : nullptr;
    group = group ? group->GetNextSibling() : nullptr;
    MkNode* body = group ? group->FirstChild() : nullptr;
    MkPlainTag tag;
    if (!body || !tag.Read(run, endTag, m_reader) || !NamesWithinLimit(tag.LongestName())) return false;
    length = tag.Length();
    m_token = tag.Tokens(m_clauseId, start, m_classes, m_context);
    mark = group;
    // The last failure the items would have noted, where the tag closes: a syntax fault
    // further on names its own.
    furthest = PlainTagFurthest(body, endTag, tag);
    // The furthest failure lies at the first character of the close. For "<a>" at 10 that is 10 +
    // 3 - 1 = 12, the ">"; for "<a/>" it is 10 + 4 - 2 = 12, the "/".
    furthestAt = start + length - (tag.ClosesEmpty() ? 2 : 1);
  } else {
    const bool charRef = check == P::kCharRefCheck;
    // The grammar's shape of the reference: (delimiter, name or number, close).
    MkNode* name = m_node ? m_node->FirstChild() : nullptr;
    mark = name ? name->GetNextSibling() : nullptr;
    mark = mark ? mark->GetNextSibling() : nullptr;
    MkPlainReference reference;
    // The close must be the last of exactly three items, or the grammar has another shape than the
    // one assumed here.
    if (!mark || mark->GetNextSibling() || !reference.Read(run, charRef, m_reader) ||
        !NamesWithinLimit(reference.NameLength()))
      return false;
    length = reference.Length();
    m_token = reference.Tokens(m_clauseId, start, m_classes, m_context);
    // A hexadecimal number fails as a decimal one first, at its "x".
    if (reference.IsHexadecimal()) {
      MkNode* alternatives = name->GetNextSibling();
      MkNode* decimal = alternatives ? alternatives->FirstChild() : nullptr;
      furthest = decimal ? decimal->FirstChild() : nullptr;
      // In "&#x41;" at 10 the "&#" takes 10 and 11, so the decimal attempt stops at 12.
      furthestAt = start + 2;
    }
  }
  m_entities->SkipRun(length);
  if (furthest) m_context->NoteFurthest(furthest, MkClauseResult::kFailed, furthestAt);
  m_context->ProgressTick();
  // Marks the last item as complete, and the walker is set as having gone up, because no item was
  // walked to bring about either; AdvanceByStatus then reads the status as usual.
  m_status->MarkMatched(mark, MkClauseResult::kComplete);
  m_coordinator->SetWalkerStatus(kWalkerWentUp);
  AdvanceByStatus(0);
  return true;
}

// Short names pass without a look at the syntax's quantities. A missing syntax manager or a limit
// of 0 sets no bound.
bool MkClause::NamesWithinLimit(std::int32_t longest) {
  if (longest <= kPlainNameLength) return true;
  auto* syntax = vcast<MkDocSyntaxMgr>(m_context->FindDocControl(MkParseControl::kDocSyntaxMgr));
  const std::int32_t limit = syntax ? syntax->GetQuantity(MkQuantitySet::kNAMELEN) : 0;
  // A name too long is the name's check's to report.
  return limit <= 0 || longest <= limit;
}

// The node whose failure would have been noted last had the items run, or null when none would
// have. It depends on the order of the body's items, and a missing node on the way also gives
// null.
MkNode* MkClause::PlainTagFurthest(MkNode* body, bool endTag, const MkPlainTag& tag) {
  // The body's items: the name, the attributes (start tags), the separators, the close.
  MkNode* name = body->FirstChild();
  if (endTag) {
    // Separators before the close match it up to the close; none fail there.
    if (tag.SpaceBeforeClose()) return nullptr;
    return name ? name->GetNextSibling() : nullptr;
  }
  MkNode* attributes = name ? name->GetNextSibling() : nullptr;
  MkNode* separators = attributes ? attributes->GetNextSibling() : nullptr;
  MkNode* close = separators ? separators->GetNextSibling() : nullptr;
  // "/>": the close ">" fails first.
  if (tag.ClosesEmpty()) return close ? close->FirstChild() : nullptr;
  // In "<a>" the separators are tried at the ">" and fail there, after the attributes.
  if (!tag.SpaceBeforeClose()) return separators;
  // After separators another attribute is tried: its name fails at the close.
  MkNode* spec = attributes ? attributes->FirstChild() : nullptr;
  MkNode* named = spec && spec->FirstChild() ? spec->FirstChild()->GetNextSibling() : nullptr;
  return named ? named->FirstChild() : nullptr;
}

MkOwner<MkClause> MkClause::NewParseObject(std::int32_t code) {
  MkOwner<MkClause> clause;
  if (m_classes) {
    MkOwner<MkSGMLAnalyser> object = m_classes->GetParseObject(code, 0);
    // An object of another kind is not adopted; it goes when this block ends, and the unknown
    // clause below takes its place.
    if (vcast<MkClause>(object.get())) clause = MkAdopt(static_cast<MkClause*>(object.release()));
  }
  if (!clause) {
    // The caller thus gets a clause in any case. It carries the code, so OnChildResult can still
    // compare it with the next item's.
    clause = MkMake<MkUnknownClause>();
    clause->SetValue(code);
  }
  clause->SetupShort(this, m_coordinator);
  return clause;
}

MkOwner<MkClause> MkClause::NewSubClause() {
  return NewParseObject(ParseClassAt(m_coordinator ? m_coordinator->GetWalkerNode() : nullptr));
}

// Turns the group status into the clause's result: a failure gives the input back, a match runs
// the check and sends the token up. The end flag is added to the result, and SplitResultFlags
// takes it off again in the parent.
void MkClause::AdvanceByStatus(std::int32_t flag) {
  if (!m_status) m_status = MkMake<MkGrpStatus>(this);
  const std::int16_t result = m_status->GetResult();
  if (result == MkClauseResult::kFailed) {
    RestoreOnFailure();
    Rewind();
  } else if (result == MkClauseResult::kMatched || result == MkClauseResult::kComplete ||
             result == MkClauseResult::kMatchedOnce) {
    // The group matched, but its last iteration failed. Only that one is undone: with m_start
    // moved to 80 after two good iterations, the reading goes back to 80 and their tokens stay,
    // and the result is still a match.
    if (m_status->GetStatus() == MkClauseResult::kFailed) {
      RestoreOnFailure();
      Rewind();
    } else {
      // The check goes first, since it may use or give back the token; only what it leaves is
      // passed up.
      RunCheck();
      if (m_token) PassTokenUp();
    }
  }
  m_done = static_cast<std::int16_t>(flag + result);
  ReportResult();
}

// A sub-clause only hands control back, and its parent reads the result in Step. A clause without
// a parent sends it to its owner instead.
void MkClause::ReportResult() {
  if (GetParentControl()) {
    if (m_coordinator) m_coordinator->SetCurrentClause(GetParentControl());
    return;
  }
  if (m_coordinator) m_coordinator->SetCurrentClause(nullptr);
  if (MkVControl* owner = GetOwner())
    owner->Machine(MkParseCmd::kResult, MkMake<MkMachineData>(static_cast<std::int32_t>(m_done), this));
}

void MkClause::AddChildToken(MkOwner<MkSGMLDataToken> token) {
  if (!token) return;
  // Code 0 marks a token that does not belong in the tree, so it is reset and goes back to the
  // pool.
  if (token->GetCode() == 0) {
    token->ResetToPool(m_classes);
    if (m_classes) m_classes->PushToken(std::move(token));
    return;
  }
  // The clause's own token is made only when a first child arrives, so a clause that matched
  // nothing leaves none. It begins at the present iteration's start.
  if (!m_token) {
    m_token = m_classes ? m_classes->NewToken() : MkMake<MkSGMLDataToken>(GetContext());
    m_token->Set(m_clauseId, m_start, 0, 0);
  }
  m_token->AppendChildToken(std::move(token));
}

void MkClause::PassTokenUp() {
  if (!m_token) return;
  if (MkClause* parent = GetParentClause()) {
    parent->AddChildToken(std::move(m_token));
    return;
  }
  // At the top there is no one to take the token. Ownership is let go first because Release gives
  // the token back itself.
  MkSGMLDataToken* token = m_token.release();
  token->Release(m_classes);
}

void MkClause::ReleaseOwnToken() {
  if (!m_token) return;
  MkSGMLDataToken* token = m_token.release();
  token->Release(m_classes);
}

// Must run before Rewind, which clears m_start. Tokens of earlier iterations survive the trim, and
// these are still checked and passed up.
void MkClause::RestoreOnFailure() {
  TrimTokenTo(m_start);
  if (!m_token) return;
  RunCheck();
  PassTokenUp();
}

// Drops what was taken from the position on: the whole token when it began there, else only the
// children that did.
void MkClause::TrimTokenTo(std::int32_t position) {
  if (!m_token) return;
  if (!m_token->ReleaseChildrenIfFrom(position, m_entities, m_classes)) {
    // A token that began earlier keeps its earlier children; those of the input given back go,
    // or the input read again would be in the token twice.
    m_token->ReleaseChildrenFrom(position, m_classes);
    return;
  }
  MkSGMLDataToken* token = m_token.release();
  token->Release(m_classes);
}

// Leaves m_start at 0, so a clause that goes on must call RefreshStartPosition next, as
// StartNewIteration does.
void MkClause::Rewind() {
  const std::int32_t position = m_start;
  if (m_entities) m_entities->SetPosition(position);
  TrimTokenTo(position);
  if (m_modes) m_modes->PopToLevel(position);
  m_start = 0;
}

void MkClause::CloseEntity() {
  if (!m_entities) return;
  // Fetched before the pop, after which the current entry is another one; the manager is told only
  // when the entity is off the stack.
  MkEntityEntry* ending = m_entities->GetCurrentEntry();
  m_entities->MarkCurrentEnded();
  m_entities->PopEntry();
  if (m_context) m_context->EntityClosed(ending, this);
}

MkOwner<MkSGMLAnalyser> MkClause::NewCheck() {
  MkSyntaxElement* element = GrammarElement();
  if (!element || !m_classes) return nullptr;
  const std::int32_t code = element->GetCode(MkSyntaxElement::kCheckCode);
  if (code == MkSyntaxElement::kNoCheck) return nullptr;
  return m_classes->CreateIfCode(code);
}

void MkClause::RunCheck() {
  MkSyntaxElement* element = GrammarElement();
  // A check that would do nothing but give the token back is carried out here directly, without
  // making the check object.
  if (element && m_classes && MkParseClassMgr::OnlyGivesTokenBack(element->GetCode(MkSyntaxElement::kCheckCode))) {
    ReleaseOwnToken();
    return;
  }
  MkOwner<MkSGMLAnalyser> check = NewCheck();
  if (!check) return;
  check->SetupCheck(m_token.get(), m_coordinator, this);
  check->Run();
}

// Closes one pass through a repeated item and opens the next. A failed pass is undone to its
// start; a matched one is kept, and the start moves behind it, so a later failure cannot undo it.
// Any other status changes nothing.
void MkClause::StartNewIteration() {
  if (!m_status) return;
  const std::int16_t status = m_status->GetStatus();
  if (status == MkClauseResult::kFailed) {
    // What is left of the token after the trim has its check run and goes up.
    if (m_token) RestoreOnFailure();
    Rewind();
    RefreshStartPosition();
    return;
  }
  if (status != MkClauseResult::kMatched && status != MkClauseResult::kComplete &&
      status != MkClauseResult::kMatchedOnce)
    return;
  const std::int32_t completes = m_status->EndIteration();
  // When the repetition comes from the node and the definition itself stands once, each iteration
  // is a result of its own and its token goes up now; otherwise the iterations gather in one
  // token.
  if (IsRepeatable(m_occurrence) && GetGrammarOccurrence() == MkGrammarCode::kOnce) PassTokenUp();
  // The demand of a "one or more" item is now met, so the values derived from its occurrence are
  // worked out again as in FinishSetup.
  if (completes) {
    m_effective = EffectiveOccurrence();
    MkClause* parent = GetParentClause();
    m_contextOccurrence =
        parent ? CombineOccurrences(parent->m_effective, parent->m_contextOccurrence) : m_effective;
    m_optionalContext = IsOptional(m_effective) || (parent && parent->m_optionalContext);
  }
  RefreshStartPosition();
}

// Makes the clause ready for another item. Its value, controls and coordinator stay, which is what
// lets SetupShort be brief.
void MkClause::Reset() {
  m_start = 0;
  // Has to come before the parent is cleared below, since the parent is the one that becomes
  // current.
  if (IsCurrentClause()) m_coordinator->SetCurrentClause(GetParentControl());
  if (m_status) m_status->Reset();
  DetachFromOwner();
  SetOwner(nullptr);
  // A cached clause must not name a parent that may be gone before the cache is.
  SetParentControl(nullptr);
  m_done = 0;
  m_clauseId = 0;
  m_token.reset();
  m_sureNode = nullptr;
  m_sureFirst = nullptr;
  m_sureElement = nullptr;
  m_sureKind = SureItem::kNone;
  m_sureLength = 0;
}

// Does not return: it reports the error at the present position if there is an error manager, and
// raises in any case, so callers need no path for going on.
void MkClause::ReportFatal(std::int32_t number) {
  MkParseMgr* context = GetContext();
  auto* errors = context ? vcast<MkErrorMgr>(context->FindParseControl(MkParseControl::kErrorMgr)) : nullptr;
  if (errors) {
    auto error = MkMake<MkSGMLErr>(MkSeverity::kFatal, MkReportType::kLocated, number,
                                   m_entities ? m_entities->GetPosition() : 0, context);
    // The error's ownership passes to the message data, hence the release.
    errors->Machine(MkParseCmd::kError, MkMake<MkMachineData>(error.release()));
  }
  // Without an error manager nothing ends the parse, and the clause must not go on.
  vraise("MkClause::ReportFatal - Parse Failure");
}
