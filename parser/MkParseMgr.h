// The control that runs one parse of one markup entity: it builds the parse's registries, its
// grammar tree and the controls that serve the clauses, runs the root clause's analysis inside
// one call, keeps the furthest point a clause failed at, and ends the parse on one road that
// tells every listener its outcome once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkOwner.h"
#include "foundation/base/MkVControl.h"
#include "foundation/document/MkDataDSU.h"
#include "parser/MkAdministrator.h"
#include "parser/MkClause.h"
#include "parser/MkParseCoordinator.h"
#include "parser/MkSGMLErr.h"

class MkClause;
class MkDataDoc;
class MkEddInfo;
class MkEntityEntry;
class MkEntityMgr;
class MkNode;
class MkPParseData;
class MkRecogModes;
class MkStream;
class MkSyntaxInfo;
class MkSyntaxInfoMgr;
class MkSyntaxTree;
class MkWhichTokenNext;

// Made by the language's parse manager; whoever made it calls Start and deletes it once Start
// has returned or raised (never the manager itself: its own Machine may still be running).
// Owned: the coordinator and the administrator (with every control registered with them), the
// root clause, the syntax tree, the top units and, unless a fragment request lent them, the
// definitions. The request, the target document and the grammar are not owned.
class MkParseMgr : public MkVControl {
  VK_DECLARE_CLASS(MkParseMgr)
 public:
  static constexpr std::int16_t kStatusUnset = 777;
  static constexpr std::int16_t kStatusFailed = 1505;
  static constexpr std::int32_t kSGML = 1;
  static constexpr std::int32_t kXML = 2;
  // The raises that end a parse (argument error, code 777).
  static constexpr const char* kCompleteRaise = "MkParseMgr::CheckParseResult - Parse Complete or Failure";
  static constexpr const char* kFailureRaise = "MkParseMgr::Machine - Parse Failure";
  static constexpr const char* kDoParseRaise = "MkParseMgr::DoParse - Fatal Parse Error";
  static constexpr const char* kMachineRaise = "MkParseMgr::Machine - Fatal Parse Error";
  static constexpr const char* kSystemErrorText = "Parser has failed because of System Error ";
  static constexpr const char* kDefaultTitle = "Parsing Input Data";
  // The progress window's message: the file's name follows the first, the second stands alone.
  static constexpr const char* kProgressText = "Reading ";
  static constexpr const char* kProgressTextUnnamed = "Reading the document";

  MkParseMgr();  // where the classes its owners end are known

  void Init() override;
  // The root clause, the progress, the tree, the top units, the own definitions; then the
  // registries with their controls.
  void Destroy() override;
  // 1509 with the root clause's result word: CheckParseResult; other data goes.
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override;
  // 1505 fails the parse, 1513 runs it, 6789 ticks, 6790 takes the total.
  void Machine(std::int32_t command) override;

  virtual void SetUp(MkStream* stream, std::int32_t syntaxKind) {
    (void)stream;
    (void)syntaxKind;
  }
  virtual void NotifySetUp();
  virtual void BuildDocumentRoot();
  // Judges the root clause's result; nothing here.
  virtual void CheckParseResult(MkMachineData* result) { (void)result; }
  // Runs the parse; returns when it completed, raises when it failed.
  virtual void Start();
  virtual void DoParse();
  virtual void GetFurthest(MkNode*& node, std::int32_t& position) const;
  virtual MkDataDSU* GetLastTopUnit() const;
  MkEddInfo* GetDefinitions() const { return m_definitions; }
  virtual MkParseMgr* GetParseMgr() { return this; }
  MkVControl* FindParseControl(std::int32_t type) const;
  virtual MkPParseData* GetRequest() const { return m_request; }
  MkRecogModes* GetRecogModes() const { return m_modes; }
  virtual std::int16_t GetStartProduction() const { return 1; }
  MkVControl* FindDocControl(std::int32_t type) const;
  virtual MkEddData* GetStartDefinition() const;
  // The title of the progress dialog; empty for the default.
  virtual std::string GetProgressTitle(std::int32_t syntaxKind) const {
    (void)syntaxKind;
    return std::string();
  }
  virtual std::int32_t GetSyntaxKind() const { return m_syntaxKind; }
  virtual std::int32_t IsFragment() const { return m_fragment; }
  // Whether declarations came from outside the document entity (an external subset or a
  // parameter entity reference): an entity the parse did not see declared may be declared
  // there, and XML does not make its reference a fatal error then.
  void NoteExternalMarkup() { m_externalMarkup = true; }
  bool HasExternalMarkup() const { return m_externalMarkup; }
  // How the document entity's bytes were read: by their byte order mark, which the XML
  // declaration's encoding must agree with.
  enum class ReadAs { kBytes, kUTF8Mark, kUTF16Mark };
  void NoteReadAs(ReadAs how) { m_readAs = how; }
  ReadAs GetReadAs() const { return m_readAs; }
  virtual std::int32_t IsFragmentTarget(MkEddData* definition) const;
  void ProgressTick();
  virtual void AddTopUnit(MkOwner<MkDataDSU> unit);
  // A clause left the entry's entity at its end (the entity stack's current entry is its
  // parent's now); nothing in the base.
  virtual void EntityClosed(MkEntityEntry* entry, MkClause* closer) {
    (void)entry;
    (void)closer;
  }
  // A text of the tree took a record end: only then can the pass after the parse, which
  // drops record ends beside elements, change anything, and only then does it walk the tree.
  void NoteRecordEndText() { m_recordEndText = true; }
  void NoteFurthest(MkNode* node, std::int32_t code, std::int32_t position);
  void NoteFurthestHere(MkNode* node);
  virtual void SetProgressText(const std::string& text);
  virtual void SetProgressValue(std::int32_t value);
  virtual void RefreshProgress();
  virtual void SetUpCoordination();
  virtual void CreateControls();
  virtual void CreateDefinitions();
  virtual void SetSyntaxKind(std::int32_t kind);
  virtual void ShowProgress();
  // Unless a target document is set, the file manager's Machine (command).
  virtual void ReportToManagers(std::int32_t command);

  // The ends of a parse, for the judging of the result. A complete parse: the document gets
  // its DTD model and root unit, the registered controls hear 1506, the file and catalog
  // managers 1509; then the raise that DoParse stops.
  [[noreturn]] void CompleteParse(std::int16_t result);
  // A result judged as failure: a fatal record of the number goes to the error manager, which
  // ends the parse as every fatal problem does.
  [[noreturn]] void FailParse(std::int32_t number);
  // The same with a record of the caller's making (a syntax fault at the furthest point).
  [[noreturn]] void FailParse(MkOwner<MkSGMLErr> error);

  // The grammar a parse runs; SetSyntaxKind takes the cache's, a test gives its own. The tree
  // is rooted at the start production's element. SetSyntaxKind borrows the cache's tree of the
  // grammar where it lends one, and gives it back when the parse ends.
  void SetSyntaxInfo(MkSyntaxInfo* grammar) { m_syntaxInfo = grammar; }
  void BuildSyntaxTree(std::int32_t start);
  void SetDecisionTables(const MkWhichTokenNext* tables) { m_tables = tables; }
  void SetRecogModes(MkRecogModes* modes) { m_modes = modes; }
  void SetTargetDocument(MkDataDoc* document) { m_target = document; }
  // The file manager is told of the success by the file that runs the parse, once it is done
  // with its read: what the file manager does then may end the file.
  void HoldSuccessForFile() { m_holdSuccess = true; }
  // Registers a control the set-up made with a registry: the registry ends it from now on.
  template <class T>
  T* Register(MkOwner<T> control) {
    return control.release();
  }

  // Why the parse failed, for the user: the first fatal record's text in a message's words
  // (empty until one came), and whether the user stopped the parse by cancelling the choice of
  // a file it needed. The error manager and the file finder tell it; the file's read asks.
  void NoteFatalRecord(std::string text) {
    if (m_fatalText.empty()) m_fatalText = std::move(text);
  }
  const std::string& GetFatalText() const { return m_fatalText; }
  void NoteStoppedByUser() { m_stoppedByUser = true; }
  bool WasStoppedByUser() const { return m_stoppedByUser; }
  // The name of the file read, which the progress window and the parse log name; empty for a
  // text given to the parse.
  void SetDocumentName(std::string name) { m_documentName = std::move(name); }
  const std::string& GetDocumentName() const { return m_documentName; }

  std::int16_t GetStatus() const { return m_status; }
  std::int32_t GetTotal() const { return m_total; }
  std::int32_t GetProgressValue() const { return m_progressValue; }
  bool IsProgressShown() const { return m_progressShown; }
  MkParseCoordinator* GetCoordinator() const { return m_coordinator.get(); }
  MkAdministrator* GetAdministrator() const { return m_administrator.get(); }
  MkEntityMgr* GetEntityMgr() const { return m_entities; }
  MkSyntaxTree* GetSyntaxTree() const { return m_tree.get(); }
  MkClause* GetRootClause() const { return m_root.get(); }
  std::int32_t TopUnitCount() const { return static_cast<std::int32_t>(m_topUnits.size()); }

 protected:
  void SetEntityMgr(MkEntityMgr* entities) { m_entities = entities; }
  void SetStatus(std::int16_t status) { m_status = status; }
  void SetTotal(std::int32_t total) { m_total = total; }

 private:
  // The borrowed tree back to its cache, or ended when the cache is gone.
  void ReturnSyntaxTree();
  // Every registered control (last first), and the catalog manager, hear 1505 once.
  void AnnounceFailure();
  void CloseProgress();
  void TakeDefinitions(MkDataDoc* document);
  MkDataDoc* FindDocument() const;

  MkOwner<MkParseCoordinator, MkEnd::DeleteSelf> m_coordinator;
  MkOwner<MkAdministrator, MkEnd::DeleteSelf> m_administrator;
  MkOwner<MkClause> m_root;
  MkPParseData* m_request = nullptr;
  std::int32_t m_fragment = 0;
  std::int16_t m_status = kStatusUnset;
  std::int32_t m_syntaxKind = 0;
  MkSyntaxInfo* m_syntaxInfo = nullptr;
  const MkWhichTokenNext* m_tables = nullptr;
  MkOwner<MkSyntaxTree> m_tree;
  // The cache the tree is borrowed from, while it is alive; none for a tree of the parse's own.
  MkSyntaxInfoMgr* m_treeLender = nullptr;
  MkLifeWatch m_lenderAlive;
  std::vector<MkOwner<MkDataDSU>> m_topUnits;
  bool m_recordEndText = false;
  MkEddInfo* m_definitions = nullptr;
  MkOwner<MkEddInfo> m_ownDefinitions;  // set unless a fragment request lent them
  MkNode* m_furthestNode = nullptr;
  std::int32_t m_furthestPosition = 0;
  bool m_progressShown = false;
  std::int32_t m_progressValue = 0;
  // The position below which a tick leaves the dialog as it is, for the value and total it
  // was worked out for.
  std::int64_t m_tickFrom = 0;
  std::int32_t m_tickValue = -1;
  std::int64_t m_tickTotal = 0;
  std::string m_progressText;
  MkDataDoc* m_target = nullptr;
  bool m_holdSuccess = false;
  MkEntityMgr* m_entities = nullptr;  // the coordinator's client
  MkRecogModes* m_modes = nullptr;
  std::int32_t m_total = 0;
  bool m_externalMarkup = false;
  ReadAs m_readAs = ReadAs::kBytes;
  bool m_failureAnnounced = false;
  std::string m_fatalText;
  bool m_stoppedByUser = false;
  std::string m_documentName;
  // Each new identifier would otherwise be checked against the whole document as it grows.
  std::optional<MkDataDSU::IdCheckPause> m_idPause;
};
