/*
 * Runs one parse from the unfolded grammar tree to a finished document or an announced failure.
 * SetUpCoordination comes first, as it creates the registries and reads the fragment flag by which
 * SetSyntaxKind picks the start production; the tree must exist before CreateControls passes its
 * root to the walker. Start leads through Machine to DoParse, where the root clause does the
 * analysis. CompleteParse and FailParse end it by a raise after m_status is set, and DoParse
 * catches that raise and judges the outcome by m_status.
 */
#include "parser/MkParseMgr.h"

#include <utility>

#include "dtd/MkEddData.h"
#include "dtd/MkEddInfo.h"
#include "dtd/MkEntityEntry.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDZU.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkPParseData.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/ports/MkUnitKinds.h"
#include "foundation/tree/MkNode.h"
#include "kit/core/vexception.h"
#include "kit/core/vinteraction.h"
#include "kit/core/vsentinel.h"
#include "parser/MkClauseFinder.h"
#include "parser/MkErrorMgr.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkSGMLErr.h"
#include "parser/MkUnknownClause.h"
#include "parser/MkWeasel.h"
#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxElementSet.h"
#include "syntax/MkSyntaxInfo.h"
#include "syntax/MkSyntaxInfoMgr.h"
#include "syntax/MkSyntaxTree.h"
#include "syntax/MkWhichTokenNext.h"

VK_DEFINE_CLASS(MkParseMgr, MkVControl)

namespace {

constexpr std::int32_t kProgressStep = 5;

}  // namespace

MkParseMgr::MkParseMgr() = default;

void MkParseMgr::Init() {
  MkVControl::Init();
  m_status = kStatusUnset;
  m_externalMarkup = false;
  m_readAs = ReadAs::kBytes;
  m_coordinator.reset();
  m_administrator.reset();
  m_request = nullptr;
  m_target = nullptr;
  m_topUnits.clear();
  m_recordEndText = false;
  m_modes = nullptr;
  m_definitions = nullptr;
  m_furthestNode = nullptr;
  m_furthestPosition = 0;
  m_total = 0;
  m_fragment = 0;
  m_progressShown = false;
  m_progressValue = 0;
  m_failureAnnounced = false;
  m_fatalText.clear();
  m_stoppedByUser = false;
  m_documentName.clear();
}

// The root clause goes first, as Setup gave it pointers to this manager and the coordinator. The
// manager is itself a client of the coordinator, so it leaves the registry before the registry
// ends.
void MkParseMgr::Destroy() {
  m_root.reset();
  CloseProgress();
  ReturnSyntaxTree();
  m_topUnits.clear();
  m_ownDefinitions.reset();
  m_definitions = nullptr;
  m_idPause.reset();
  if (m_coordinator) m_coordinator->RemoveClient(this);
  m_entities = nullptr;
  m_coordinator.reset();
  m_administrator.reset();
  MkVControl::Destroy();
}

void MkParseMgr::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  if (command == MkParseCmd::kResult && data) CheckParseResult(data.get());
}

void MkParseMgr::Machine(std::int32_t command) {
  switch (command) {
    case MkParseCmd::kFailure:
      // Set before the raise, so that DoParse on catching it neither announces the failure again
      // nor shows the system error text.
      m_status = kStatusFailed;
      AnnounceFailure();
      vraise(kFailureRaise);
    case MkParseCmd::kStart:
      RefreshProgress();
      try {
        DoParse();
      } catch (...) {
        vraise(kMachineRaise);
      }
      return;
    case MkParseCmd::kProgressTick:
      ProgressTick();
      return;
    case MkParseCmd::kTotalKnown: {
      MkEntityEntry* main = m_entities ? m_entities->GetRootEntry() : nullptr;
      m_total = main ? main->GetLength() : 0;
      if (m_total <= 0) m_total = 1;
      return;
    }
    default:
      MkVControl::Machine(command);
  }
}

void MkParseMgr::AnnounceFailure() {
  if (m_failureAnnounced) return;
  // Set before the listeners are told, so that a listener reporting a failure in turn does not
  // start the round again.
  m_failureAnnounced = true;
  // The error manager among them hands its list over and deletes itself.
  if (m_coordinator) m_coordinator->MachineToClientsReverse(this, MkParseCmd::kFailure);
  if (m_administrator) m_administrator->MachineToClientsReverse(this, MkParseCmd::kFailure);
  if (MkPubCatMgr* catalog = MkPubCatMgr::Global()) catalog->Machine(MkParseCmd::kFailure);
}

void MkParseMgr::NotifySetUp() {
  if (m_coordinator) m_coordinator->MachineToClients(this, MkParseCmd::kSetUpDone);
  if (m_administrator) m_administrator->MachineToClients(this, MkParseCmd::kSetUpDone);
}

void MkParseMgr::Start() {
  m_idPause.emplace();
  ShowProgress();
  try {
    Machine(MkParseCmd::kStart);
  } catch (...) {
    m_idPause.reset();
    throw;
  }
  m_idPause.reset();
}

void MkParseMgr::DoParse() {
  auto* root = m_tree ? vcast<MkNode>(m_tree->GetRoot()) : nullptr;
  auto* element = root ? vcast<MkSyntaxElement>(root->GetDefinition()) : nullptr;
  const std::int32_t code = element ? element->GetCode(MkSyntaxElement::kParseClassCode) : 0;
  auto* classes = vcast<MkParseClassMgr>(FindParseControl(MkParseControl::kParseClassMgr));
  MkOwner<MkSGMLAnalyser> object = classes ? classes->GetParseObject(code, 0) : nullptr;
  // Only a clause can be the root. For no object, or one of another class, an unknown clause that
  // carries the code takes its place.
  if (vcast<MkClause>(object.get())) {
    m_root = MkAdopt(static_cast<MkClause*>(object.release()));
  } else {
    object.reset();
    m_root = MkMake<MkUnknownClause>();
    m_root->SetValue(code);
  }
  m_root->Setup(nullptr, this, m_coordinator.get());
  if (m_coordinator) m_coordinator->SetCurrentClause(m_root.get());

  // Decides only whether the system error text is shown, and only while m_status is unset. An
  // argument error with the code kMkUnset is not foreign; anything else raised is. An analysis
  // that returns without a result leaves this false and still counts as failed.
  bool foreign = false;
  try {
    m_root->Machine(MkParseCmd::kAnalyse);
  } catch (const vargumentError& e) {
    foreign = e.Code() != kMkUnset;
  } catch (...) {
    foreign = true;
  }
  CloseProgress();
  if (m_status == kStatusUnset) {
    // Every listener learns of the failure before the user is told: the notice may raise too.
    m_status = kStatusFailed;
    AnnounceFailure();
    if (foreign) MkShowMessage(kSystemErrorText);
  }
  // Reached by a failure already announced, whose raise was caught above, as well as by one found
  // here. A completed parse returns normally.
  if (m_status == kStatusFailed) vraise(kDoParseRaise);
}

// The document gets its root before any listener is told. The closing raise unwinds the clauses
// still running up to DoParse, so the method does not return to its caller.
void MkParseMgr::CompleteParse(std::int16_t result) {
  m_status = result;
  CloseProgress();
  BuildDocumentRoot();
  if (m_coordinator) m_coordinator->MachineToClients(this, MkParseCmd::kComplete);
  if (m_administrator) m_administrator->MachineToClients(this, MkParseCmd::kComplete);
  ReportToManagers(MkParseCmd::kResult);
  if (MkPubCatMgr* catalog = MkPubCatMgr::Global()) catalog->Machine(MkParseCmd::kResult);
  vraise(kCompleteRaise);
}

void MkParseMgr::FailParse(std::int32_t number) {
  FailParse(MkMake<MkSGMLErr>(MkSeverity::kFatal, MkReportType::kLocated, number,
                              m_entities ? m_entities->GetPosition() : 0, this));
}

void MkParseMgr::FailParse(MkOwner<MkSGMLErr> error) {
  auto* errors = vcast<MkErrorMgr>(FindParseControl(MkParseControl::kErrorMgr));
  if (errors && error) errors->Machine(MkParseCmd::kError, MkMake<MkMachineData>(error.release()));
  // Without an error manager, or for a record that is not fatal, the parse still fails here.
  Machine(MkParseCmd::kFailure);
  vraise(kFailureRaise);
}

// A target document wins. Otherwise the way goes from the main entity's file reference to its file
// and that file's first client; a missing link, or a client that is not a document, gives null.
MkDataDoc* MkParseMgr::FindDocument() const {
  if (m_target) return m_target;
  auto* reference = m_entities ? vcast<MkFileRef>(m_entities->GetRootReference()) : nullptr;
  MkMultiFile* file = reference ? reference->GetFile() : nullptr;
  MkList* clients = file ? file->GetClients() : nullptr;
  return clients && clients->Count() > 0 ? vcast<MkDataDoc>(clients->GetAt(1)) : nullptr;
}

// `document` must not be null. For definitions borrowed from a fragment request m_ownDefinitions
// is empty, and the release does nothing.
void MkParseMgr::TakeDefinitions(MkDataDoc* document) {
  document->SetDTDModel(m_definitions);
  static_cast<void>(m_ownDefinitions.release());  // the document ends it with its tree
}

void MkParseMgr::BuildDocumentRoot() {
  MkDataDoc* document = FindDocument();
  if (!document) return;
  TakeDefinitions(document);
  if (!m_topUnits.empty()) {
    std::int16_t kind = MkUnitKind::kDocumentRoot;
    MkEddData* definition = m_definitions ? m_definitions->GetTreeRoot() : nullptr;
    // A fragment's container is defined by the target's parent: a paragraph under a section gives
    // a partial root defined by the section. A target without a parent stays the definition
    // itself, and the container is a document root after all.
    if (m_fragment && m_request) {
      kind = MkUnitKind::kPartialRoot;
      definition = m_request->GetTarget();
      auto* parent = definition ? vcast<MkEddData>(definition->GetParent()) : nullptr;
      if (parent) {
        definition = parent;
      } else {
        kind = MkUnitKind::kDocumentRoot;
      }
    }
    auto container = MkMake<MkDataDZU>(kind, definition);
    for (MkOwner<MkDataDSU>& unit : m_topUnits) {
      if (m_recordEndText) unit->TrimTextPass();
      // Ownership moves only when the container accepts the unit; a refused one stays in
      // m_topUnits and ends with the clear below.
      if (container->AddTopUnit(unit.get())) static_cast<void>(unit.release());  // the container's now
    }
    m_topUnits.clear();
    m_recordEndText = false;
    container->ClearChanged();
    document->SetRootUnit(std::move(container));
    document->NoteRootClean();
  }
  m_definitions = nullptr;
}

void MkParseMgr::GetFurthest(MkNode*& node, std::int32_t& position) const {
  node = m_furthestNode;
  position = m_furthestPosition;
}

MkDataDSU* MkParseMgr::GetLastTopUnit() const { return m_topUnits.empty() ? nullptr : m_topUnits.back().get(); }

MkVControl* MkParseMgr::FindParseControl(std::int32_t type) const {
  return m_coordinator ? m_coordinator->ClientForKind(type) : nullptr;
}

MkVControl* MkParseMgr::FindDocControl(std::int32_t type) const {
  return m_administrator ? m_administrator->ClientForKind(type) : nullptr;
}

// A whole document starts in the tree root, a fragment's content in the target itself. Both
// sibling modes start in the parent, whose content holds the siblings, or in the target when it
// has no parent.
MkEddData* MkParseMgr::GetStartDefinition() const {
  if (!m_fragment) return m_definitions ? m_definitions->GetTreeRoot() : nullptr;
  if (!m_request) return nullptr;
  MkEddData* target = m_request->GetTarget();
  switch (m_request->GetSecondValue()) {
    case MkPParseData::kModeContent: return target;
    case MkPParseData::kModeAfterSibling:
    case MkPParseData::kModeRepeatedSibling: {
      auto* parent = target ? vcast<MkEddData>(target->GetParent()) : nullptr;
      return parent ? parent : target;
    }
    default: return nullptr;
  }
}

// In the after-sibling mode the answer is 0 even for the target itself.
std::int32_t MkParseMgr::IsFragmentTarget(MkEddData* definition) const {
  if (!m_fragment || !m_request || definition != m_request->GetTarget()) return 0;
  const std::int32_t mode = m_request->GetSecondValue();
  return mode == MkPParseData::kModeContent || mode == MkPParseData::kModeRepeatedSibling ? 1 : 0;
}

void MkParseMgr::ProgressTick() {
  if (!m_progressShown || !m_entities) return;
  // In 64 bits: a position times 100 leaves 32 bits past 21 MB.
  const std::int64_t total = m_total > 0 ? m_total : 1;
  // Every data clause ticks: below the first position whose percentage moves the dialog, the
  // division is not needed.
  if (m_progressValue != m_tickValue || total != m_tickTotal) {
    m_tickValue = m_progressValue;
    m_tickTotal = total;
    // With 1 shown and a total of 1000 this is 7 * 1000 / 100 = 70: position 69 returns early, 70
    // is 7 percent and moves the bar, and the next mark is 130.
    m_tickFrom = (static_cast<std::int64_t>(m_progressValue) + kProgressStep + 1) * total / 100;
  }
  const auto position = static_cast<std::int64_t>(m_entities->GetPosition());
  if (position < m_tickFrom) return;
  const auto percent = static_cast<std::int32_t>(position * 100 / total);
  // Still needed, as the mark is rounded down: with 1 shown and a total of 150 it is 10, where the
  // percentage is 6 and the bar stays; position 11 gives 7.
  if (percent > m_progressValue + kProgressStep) SetProgressValue(percent);
}

void MkParseMgr::AddTopUnit(MkOwner<MkDataDSU> unit) {
  if (unit) m_topUnits.push_back(std::move(unit));
}

void MkParseMgr::NoteFurthest(MkNode* node, std::int32_t code, std::int32_t position) {
  (void)code;
  // On equal positions the later node wins: after a note at 40, another at 40 replaces the node,
  // and one at 39 changes nothing.
  if (position < m_furthestPosition) return;
  m_furthestNode = node;
  m_furthestPosition = position;
}

void MkParseMgr::NoteFurthestHere(MkNode* node) { NoteFurthest(node, 1, m_entities ? m_entities->GetPosition() : 0); }

void MkParseMgr::SetProgressText(const std::string& text) {
  if (m_progressShown) m_progressText = text;
}

void MkParseMgr::SetProgressValue(std::int32_t value) {
  if (!m_progressShown) return;
  m_progressValue = value;
  vinteract().ProgressStep(value);
}

void MkParseMgr::RefreshProgress() {
  if (m_progressShown) vinteract().ProgressStep(m_progressValue);
}

void MkParseMgr::ShowProgress() {
  if (m_progressShown) return;
  std::string title = GetProgressTitle(m_syntaxKind);
  if (title.empty()) title = kDefaultTitle;
  m_progressText = m_documentName.empty() ? std::string(kProgressTextUnnamed) : kProgressText + m_documentName;
  m_progressValue = 1;
  m_progressShown = true;
  vinteract().ProgressBegin(title, m_progressText, 100);
}

void MkParseMgr::CloseProgress() {
  if (!m_progressShown) return;
  // Cleared first, so that the calls from CompleteParse, DoParse and Destroy end the display only
  // once.
  m_progressShown = false;
  vinteract().ProgressEnd();
}

void MkParseMgr::SetUpCoordination() {
  m_coordinator = MkMake<MkParseCoordinator, MkEnd::DeleteSelf>(this);
  m_administrator = MkMake<MkAdministrator, MkEnd::DeleteSelf>(this);
  MkFileManager* files = MkFileManager::Instance();
  m_request = files ? files->GetParseData() : nullptr;
  if (m_request) m_fragment = m_request->GetFlag();
  MkShellQueries::Installed().DropParseLog();
  MkShellQueries::Installed().NameParseLog(m_documentName);
  m_total = 0;
}

void MkParseMgr::CreateControls() {
  m_coordinator->AddClient(MkParseControl::kParseMgr, this);
  m_entities = Register(MkMake<MkEntityMgr>(m_coordinator.get(), this));
  Register(MkMake<MkErrorMgr>(m_coordinator.get()));
  auto* root = m_tree ? vcast<MkNode>(m_tree->GetRoot()) : nullptr;
  // Takes the root as it is now: a later SetSyntaxKind would replace the tree without telling the
  // walker.
  auto walker = MkMake<MkWeasel>(m_coordinator.get(), root);
  if (!m_tables) {
    MkSyntaxInfoMgr* grammars = MkSyntaxInfoMgr::Instance();
    m_tables = grammars ? grammars->GetWhichTokenNext() : nullptr;
  }
  Register(MkMake<MkClauseFinder>(this, m_coordinator.get(), m_tables, std::move(walker)));
}

// A fragment is parsed against the definitions of its request, which are only borrowed; otherwise
// a new set is made and owned until TakeDefinitions gives it up.
void MkParseMgr::CreateDefinitions() {
  if (m_fragment && m_request) {
    m_definitions = m_request->GetDefinitions();
    return;
  }
  m_ownDefinitions = MkMake<MkEddInfo>();
  m_definitions = m_ownDefinitions.get();
}

void MkParseMgr::SetSyntaxKind(std::int32_t kind) {
  m_syntaxKind = kind;
  MkSyntaxInfoMgr* grammars = MkSyntaxInfoMgr::Instance();
  m_syntaxInfo = grammars ? grammars->GetSyntaxInfo(kind) : nullptr;
  std::int32_t start = 1;
  if (m_fragment) start = GetStartProduction();
  // A start production of 0 or below falls back to the first, as for a whole document.
  if (start < 2) start = 1;
  ReturnSyntaxTree();
  // The same grammar unfolds to the same tree for every parse: what earlier parses built of it
  // serves this one.
  if (m_syntaxInfo) {
    m_tree = grammars->LendSyntaxTree(kind, start);
    if (m_tree) {
      m_treeLender = grammars;
      m_lenderAlive = grammars->Watch();
      return;
    }
  }
  BuildSyntaxTree(start);
}

// A lent tree goes back only while its lender still lives; otherwise, as for a tree built here,
// the reset ends it. A second call finds neither lender nor tree and does nothing.
void MkParseMgr::ReturnSyntaxTree() {
  if (m_treeLender && m_tree && !m_lenderAlive.IsGone()) m_treeLender->ReturnSyntaxTree(std::move(m_tree));
  m_treeLender = nullptr;
  m_lenderAlive = MkLifeWatch();
  m_tree.reset();
}

void MkParseMgr::BuildSyntaxTree(std::int32_t start) {
  MkSyntaxElementSet* set = m_syntaxInfo ? m_syntaxInfo->GetElementSet() : nullptr;
  ReturnSyntaxTree();
  m_tree = MkMake<MkSyntaxTree>(nullptr, nullptr);
  // The tree then has no root, and DoParse looks for a class under code 0.
  if (!set) return;
  m_tree->CreateRoot(set->GetClause(static_cast<std::int16_t>(start)), set, 0);
}

// The file manager hears nothing when a target document is set. m_holdSuccess holds back only the
// success; other commands still go through.
void MkParseMgr::ReportToManagers(std::int32_t command) {
  if (m_target || (m_holdSuccess && command == MkParseCmd::kResult)) return;
  if (MkFileManager* files = MkFileManager::Instance()) files->Machine(command);
}
