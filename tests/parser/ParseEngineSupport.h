// Test helpers for the grammar engine: a grammar compiled from rule text, a scripted data clause
// that matches one letter per clause id, clauses and managers that record what they are told,
// and a parse manager that runs such a grammar over a text held in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dtd/MkEntity.h"
#include "dtd/MkEntityMgr.h"
#include "dtd/MkPubCatMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/document/MkDataDoc.h"
#include "foundation/document/MkRef.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/ports/MkShellQueries.h"
#include "foundation/tree/MkNode.h"
#include "kit/core/vresource.h"
#include "kit/core/vscriptedInteraction.h"
#include "parser/MkCharReader.h"
#include "parser/MkClause.h"
#include "parser/MkErrorMgr.h"
#include "parser/MkParseClassMgr.h"
#include "parser/MkParseCodes.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLErr.h"
#include "syntax/MkRecogModes.h"
#include "syntax/MkRuleListCompiler.h"
#include "syntax/MkSyntaxInfo.h"
#include "syntax/MkWhichTokenNext.h"

namespace parsetest {

// Parse-class codes no class of the system uses.
inline constexpr std::int32_t kScriptedCode = 160;
inline constexpr std::int32_t kThrowingCode = 161;
inline constexpr std::int32_t kNoClassCode = 170;
// Clause ids 20-45 match the letters a-z, 5 a space; 46 matches 'x' and says its entity ended there;
// 47 never matches and says its entity ended.
inline constexpr std::int32_t kFirstLetter = 20;
inline constexpr std::int32_t kEntityEndX = 46;
inline constexpr std::int32_t kFailsAtEntityEnd = 47;
// The separator production matches one space.
inline constexpr std::int32_t kSeparator = 5;
// A mode the scripted clause pushes for every letter it matches.
inline constexpr std::int32_t kLetterMode = 30;

// The grammar of a test, from rule text.
class RuleGrammar : public MkSyntaxInfo {
 public:
  explicit RuleGrammar(std::string_view rules) {
    Init();
    BuildFromRules(rules);
  }
};

// What the recording clauses and managers saw.
struct Journal {
  std::vector<std::pair<std::int32_t, std::int32_t>> results;  // (clause id, result word)
  std::vector<std::int32_t> closedBy;                          // clause ids that closed an entity
  std::vector<std::pair<std::int32_t, std::string>> tokens;  // (code, text) of checked tokens' children
  std::int32_t scriptedMade = 0;
  std::int32_t checksRun = 0;

  std::int32_t LastResultOf(std::int32_t clauseId) const {
    for (auto it = results.rbegin(); it != results.rend(); ++it)
      if (it->first == clauseId) return it->second;
    return -1;
  }
};

inline Journal* g_journal = nullptr;

// A group clause that notes its results and the entities it closes.
class RecordingClause : public MkClause {
 public:
  void ReportResult() override {
    if (g_journal) g_journal->results.emplace_back(GetClauseId(), GetDone());
    MkClause::ReportResult();
  }
  void CloseEntity() override {
    if (g_journal) g_journal->closedBy.push_back(GetClauseId());
    MkClause::CloseEntity();
  }
};

// Matches the one letter of its clause id at the reading position.
class ScriptedData : public MkClause {
 public:
  ScriptedData() {
    if (g_journal) ++g_journal->scriptedMade;
  }
  void Analyse() override {
    MkEntityMgr* entities = GetEntityMgr();
    const std::int32_t start = GetStartPosition();
    const MkEntityMgr::Read read = entities->ReadChar();
    const std::int32_t id = GetClauseId();
    std::int16_t result = MkClauseResult::kFailed;
    if (read.status == MkEntityMgr::kDocumentEnd) {
      result = MkClauseResult::kFailed | MkClauseResult::kInputEnd;
    } else if (id == kFailsAtEntityEnd) {
      result = MkClauseResult::kFailed | MkClauseResult::kEntityEnd;
    } else if (read.status == MkEntityMgr::kChar && read.character == Letter(id)) {
      result = MkClauseResult::kComplete;
      if (id == kEntityEndX) result |= MkClauseResult::kEntityEnd;
    }
    if ((result & 0x0f) == MkClauseResult::kFailed) {
      if (MkParseMgr* parse = GetContext()) parse->NoteFurthest(GetNode(), 1, start);
      entities->SetPosition(start);
    } else {
      auto token = GetParseClassMgr()->NewToken();
      token->Set(id, start, 1, 0);
      AddChildToken(std::move(token));
      if (MkRecogModes* modes = GetContext()->GetRecogModes()) modes->PushMode(kLetterMode, 500, start);
    }
    SetDone(result);
    if (g_journal) g_journal->results.emplace_back(id, result);
    ReportResult();
  }
  // What a data clause gives its parent: its own token, as a child of the parent's.
  void AddChildToken(MkOwner<MkSGMLDataToken> token) {
    if (MkClause* parent = GetParentClause()) parent->AddChildToken(std::move(token));
  }
  void Reset() override {
    if (MkParseMgr* parse = GetContext()) parse->ProgressTick();
    MkClause::Reset();
  }
  static char Letter(std::int32_t id) {
    if (id == kEntityEndX) return 'x';
    if (id == kSeparator) return ' ';
    return static_cast<char>('a' + (id - kFirstLetter));
  }
};

// A clause that fails the way foreign code does.
class ThrowingData : public MkClause {
 public:
  void Analyse() override { throw std::runtime_error("out of memory"); }
};

// A check that counts its runs.
class CountingCheck : public MkSGMLAnalyser {
 public:
  void Run() override {
    if (g_journal) ++g_journal->checksRun;
  }
};
inline constexpr std::int32_t kCountingCheck = 340;

// A check that notes the code and text of each child of the token it is given.
class TokenCheck : public MkSGMLAnalyser {
 public:
  void SetupCheck(MkSGMLDataToken* token, MkParseCoordinator*, MkClause*) override { m_token = token; }
  void Run() override {
    if (!g_journal || !m_token) return;
    for (std::int32_t i = 1; i <= m_token->ChildCount(); ++i) {
      MkSGMLDataToken* child = m_token->ChildToken(i);
      MkHandle text{std::string_view()};
      child->AppendTextTo(&text);
      g_journal->tokens.emplace_back(child->GetCode(), text.GetText() ? *text.GetText() : std::string());
    }
  }

 private:
  MkSGMLDataToken* m_token = nullptr;
};
inline constexpr std::int32_t kTokenCheck = 341;

class TestClassMgr : public MkParseClassMgr {
 public:
  using MkParseClassMgr::MkParseClassMgr;
  MkOwner<MkSGMLAnalyser> CreateParseObject(std::int32_t code) override {
    if (code == 101 || code == 200) return MkMake<RecordingClause>();
    if (code == kScriptedCode) return MkMake<ScriptedData>();
    if (code == kThrowingCode) return MkMake<ThrowingData>();
    if (code == kCountingCheck) return MkMake<CountingCheck>();
    if (code == kTokenCheck) return MkMake<TokenCheck>();
    return MkParseClassMgr::CreateParseObject(code);
  }
};

// A registered control that counts the commands it hears.
class Listener : public MkVControl {
 public:
  Listener(MkSharedData* registry, std::int32_t kind, std::map<std::int32_t, int>* heard)
      : MkVControl(nullptr, 0, registry, nullptr, nullptr, nullptr, kind), m_heard(heard) {}
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { ++(*m_heard)[command]; }

 private:
  std::map<std::int32_t, int>* m_heard;
};

class RecordingCatalog : public MkPubCatMgr {
 public:
  using MkManager::Machine;
  void Machine(std::int32_t command) override { ++heard[command]; }
  std::map<std::int32_t, int> heard;
};

class RecordingFiles : public MkFileManager {
 public:
  using MkVControl::Machine;
  void Machine(std::int32_t command) override { ++heard[command]; }
  std::map<std::int32_t, int> heard;
};

// Takes the parse log.
class LogShell : public MkShellQueries {
 public:
  LogShell() { Install(this); }
  ~LogShell() override { Remove(this); }
  void DropParseLog() override { ++drops; }
  void TakeParseLog(MkOwner<MkIList, MkEnd::WithObjects> errors) override {
    ++logs;
    log = std::move(errors);
  }
  std::string Reports() {
    std::string text;
    for (std::int32_t i = 1; log && i <= log->Count(); ++i) {
      auto* error = vcast<MkSGMLErr>(log->ObjectAt(i));
      if (error && error->GetReport()->GetText()) text += *error->GetReport()->GetText();
    }
    return text;
  }
  int drops = 0;
  int logs = 0;
  MkOwner<MkIList, MkEnd::WithObjects> log;
};

// Runs a rule grammar over a text from the start production (1 unless given). A complete root
// result ends the parse as complete, anything else as a failure.
class TestParse : public MkParseMgr {
 public:
  TestParse(RuleGrammar& grammar, const std::string& text, MkDataDoc* target = nullptr, std::int32_t start = 1) {
    Init();
    SetTargetDocument(target);
    SetUpCoordination();
    SetSyntaxInfo(&grammar);
    BuildSyntaxTree(start);
    m_tables.Init();
    SetDecisionTables(&m_tables);
    modes.Init();
    SetRecogModes(&modes);
    CreateControls();
    classes = Register(MkMake<TestClassMgr>(this, GetCoordinator()));
    reader = Register(MkMake<MkCharReader>(GetCoordinator(), this));
    name = std::make_unique<MkHandle>("test.xml");
    MkHandle handle{std::string_view(text)};
    GetEntityMgr()->PushEntry(&handle, MkAdopt(new MkRef(name.get(), MkEntity::kKindGeneral, nullptr, 0)),
                              nullptr, 1);
    NotifySetUp();
    Machine(MkParseCmd::kTotalKnown);
  }

  // The parse goes while the members it reaches (modes, tables, the file name) still live.
  ~TestParse() override { DestroyIfInitialised(); }

  void CheckParseResult(MkMachineData* data) override {
    rootResult = data->GetNumber();
    std::int32_t flag = 0;
    const std::int32_t base = MkClause::SplitResultFlags(rootResult, flag);
    if (base == MkClauseResult::kMatched || base == MkClauseResult::kComplete ||
        base == MkClauseResult::kMatchedOnce)
      CompleteParse(static_cast<std::int16_t>(base));
    FailParse(MkParseError::kNotComplete);
  }

  // Start, telling whether it raised.
  bool Run() {
    try {
      Start();
      return true;
    } catch (const vargumentError& e) {
      raised = e.Text();
      return false;
    }
  }

  std::int32_t rootResult = -1;
  std::string raised;
  MkRecogModes modes;
  TestClassMgr* classes = nullptr;
  MkCharReader* reader = nullptr;
  std::unique_ptr<MkHandle> name;

 private:
  MkWhichTokenNext m_tables;
};

// The program's resource file while it lives, and a journal.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : m_previous(vresource::Current()), m_scope(script) {
    vresource::SetCurrent(vresource::Load(vresource::ProgramFile()));
    g_journal = &journal;
  }
  ~EngineTest() override {
    g_journal = nullptr;
    vresource::SetCurrent(m_previous);
  }

  Journal journal;
  LogShell shell;
  vscriptedInteraction script;

 private:
  vresource m_previous;
  vscriptedInteraction::Scope m_scope;
};

}  // namespace parsetest
