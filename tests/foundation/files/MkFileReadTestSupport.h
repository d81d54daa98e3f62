// The pieces the tests of the read cycle share: an installed file manager, a document controller
// with an entity list manager whose entity texts the test sets, controllers that record what the
// file manager tells them, and a file reference whose read the test scripts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dtd/MkEddInfo.h"
#include "dtd/MkEntityListMgr.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkParseCompEvnt.h"
#include "foundation/managers/MkEddMgr.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vevent.h"

// The file manager of a test, installed for its lifetime; the event queue starts and ends empty.
class InstalledFileManager {
 public:
  InstalledFileManager() {
    veventQueue::Main().Drain();
    MkFileManager::SetInstance(&files);
  }
  ~InstalledFileManager() {
    MkFileManager::SetInstance(nullptr);
    veventQueue::Main().Drain();
  }
  // Delivers everything posted, including what the deliveries post.
  static void DrainAll() {
    for (int round = 0; round < 20 && !veventQueue::Main().IsEmpty(); ++round) veventQueue::Main().Drain();
  }
  MkFileManager files;
};

// Entity texts and notations by entity name; kinds are not told apart.
class ScriptedEntities : public MkEntityListMgr {
 public:
  ScriptedEntities() { Init(); }
  MkHandle* GetEntText(const MkHandle* name, std::int32_t kind) override {
    auto found = texts.find(NameText(name));
    if (found != texts.end()) return found->second.get();
    return MkEntityListMgr::GetEntText(name, kind);
  }
  void SetEntityText(const MkHandle* name, MkOwner<MkHandle> text, std::int32_t) override {
    texts[NameText(name)].reset(text.release());
  }
  std::int32_t GetNotationIdKind(const MkHandle* name, std::int32_t) override {
    auto found = notationKinds.find(NameText(name));
    return found == notationKinds.end() ? kMkUnset : found->second;
  }
  MkHandle* GetNotationText(const MkHandle* name, std::int32_t) override {
    auto found = notations.find(NameText(name));
    return found == notations.end() ? nullptr : found->second.get();
  }
  std::int32_t GetEntityFlag(const MkHandle* name, std::int32_t) override { return done[NameText(name)]; }
  void SetEntityValues(const MkHandle* name, MkOwner<MkBasicData> value1, std::int32_t,
                       std::intptr_t) override {
    outputs[NameText(name)].reset(value1.release());
    done[NameText(name)] = 1;
  }
  MkHandle* GetResetFileRefName() override { return resetName.get(); }

  void SetText(const std::string& name, const std::string& text) {
    texts[name] = std::make_unique<MkHandle>(std::string_view(text));
  }
  void SetNotation(const std::string& name, std::int32_t idKind, const std::string& text) {
    notationKinds[name] = idKind;
    notations[name] = std::make_unique<MkHandle>(std::string_view(text));
  }
  std::string TextOf(const std::string& name) {
    auto found = texts.find(name);
    return found != texts.end() && found->second->GetText() ? *found->second->GetText() : std::string();
  }

  std::map<std::string, std::unique_ptr<MkHandle>> texts;
  std::map<std::string, std::int32_t> notationKinds;
  std::map<std::string, std::unique_ptr<MkHandle>> notations;
  std::map<std::string, std::int32_t> done;
  std::map<std::string, std::unique_ptr<MkBasicData>> outputs;
  std::unique_ptr<MkHandle> resetName;

 private:
  static std::string NameText(const MkHandle* name) {
    return name && name->GetText() ? *name->GetText() : std::string();
  }
};

// Records every command, and the reference a completion event names.
class RecordingController : public MkManager {
 public:
  RecordingController() { Init(); }
  void Machine(std::int32_t command, MkOwner<MkMachineData> data) override {
    received.push_back(command);
    if (auto* event = dynamic_cast<MkParseCompEvnt*>(data.get())) eventRefs.push_back(event->GetSecondValue());
    if (onCommand) onCommand(command);
  }
  void Machine(std::int32_t command) override {
    received.push_back(command);
    if (onCommand) onCommand(command);
  }
  std::vector<std::int32_t> received;
  std::vector<vinstance*> eventRefs;
  std::function<void(std::int32_t)> onCommand;
};

// Posts the file manager 3009 when told that a generation may run, as the edit manager does.
class GeneratingEditMgr : public MkManager {
 public:
  GeneratingEditMgr() { Init(); }
  using MkManager::Machine;
  void Machine(std::int32_t command) override {
    received.push_back(command);
    if (command == MkFileManager::kCmdRunWhenReady && MkFileManager::Instance())
      MkFileManager::Instance()->PostMachine(MkFileManager::kCmdRunGeneration);
  }
  std::vector<std::int32_t> received;
};

// A document controller: its entity list manager, an edit manager, an element-definition
// manager over a model the test sets, the sub-controllers it builds (recorded), the failed reads
// it is told of (recorded) and its list of file references.
class TestDocument : public MkManager, public MkDocumentServices {
 public:
  TestDocument() { Init(); }
  ~TestDocument() override {
    DestroyIfInitialised();
    delete m_title;
  }
  MkEntityListMgr* GetEntityListMgr() override { return &entities; }
  MkDocSyntaxMgr* GetDocSyntaxMgr() override { return nullptr; }
  MkManager* GetEditMgr() override { return &editor; }
  MkEddMgr* GetEddMgr() override { return definitions ? &eddMgr : nullptr; }
  MkEddInfo* GetDTDModel() override { return definitions ? eddMgr.GetEddInfo() : nullptr; }
  MkHandle* GetTitle() override { return m_title; }
  void SetTitle(MkHandle* title) override {
    delete m_title;
    m_title = title;
  }
  void OnFileRead(std::int32_t flag) override {
    ++filesRead;
    if (onFileRead) onFileRead(flag);
  }
  std::int32_t BuildControllers(MkFileRef* ref) override {
    ++builds;
    (void)ref;
    return 0;
  }
  // Recorded as "path: reason", then told as the default tells it.
  void FileReadFailed(const std::string& path, const std::string& reason) override {
    readFailures.push_back(path + ": " + reason);
    MkDocumentServices::FileReadFailed(path, reason);
  }
  void AddFileRef(MkFileRef* ref) override { refs.push_back(ref); }
  void RemoveFileRef(MkFileRef* ref) override { std::erase(refs, ref); }
  void SetDefinitions(MkEddInfo* model) {
    definitions = model;
    eddMgr.SetEddInfo(model);
  }
  std::string TitleText() const {
    return m_title && m_title->GetText() ? *m_title->GetText() : std::string();
  }

  ScriptedEntities entities;
  GeneratingEditMgr editor;
  MkEddMgr eddMgr{nullptr};
  MkEddInfo* definitions = nullptr;
  int filesRead = 0;
  int builds = 0;
  std::vector<MkFileRef*> refs;
  std::vector<std::string> readFailures;
  std::function<void(std::int32_t)> onFileRead;

 private:
  MkHandle* m_title = nullptr;
};

// A DTD model named by the test that tells when it is deleted.
class NamedModel : public MkEddInfo {
 public:
  NamedModel(const std::string& name, bool* deleted = nullptr) : m_deleted(deleted) {
    Init();
    SetDoctypeName(MkMake<MkHandle>(std::string_view(name)));
  }
  ~NamedModel() override {
    DestroyIfInitialised();
    if (m_deleted) *m_deleted = true;
  }

 private:
  bool* m_deleted;
};

// A file reference whose read is scripted: it records the read and ends it with `outcome`
// (sent to the file manager), after running `during`. Its DTD model is the one the test gives.
class ScriptedRef : public MkFileRef {
 public:
  explicit ScriptedRef(std::string label, std::vector<std::string>* log = nullptr)
      : MkFileRef(nullptr, 101, nullptr, 0), label(std::move(label)), m_log(log) {}
  std::int32_t StartRead(MkManager* doc) override {
    reader = doc;
    if (m_log) m_log->push_back("start " + label);
    if (during) during();
    if (m_log) m_log->push_back("end " + label);
    if (outcome && MkFileManager::Instance()) MkFileManager::Instance()->Machine(outcome);
    return 1;
  }
  std::intptr_t GetKey() override { return m_key; }
  void SetKey(std::intptr_t key) override { m_key = key; }
  std::int32_t WasParsed() override { return parsed; }
  std::int32_t IsDocumentsFile() const override { return documents; }
  void UnbindDefinitions() override { ++unbinds; }

  void SetModel(MkEddInfo* model) { m_key = reinterpret_cast<std::intptr_t>(static_cast<vinstance*>(model)); }
  MkEddInfo* Model() { return GetDTDModel(); }

  std::string label;
  std::int32_t outcome = MkFileManager::kCmdReadComplete;
  std::function<void()> during;
  std::int32_t parsed = 0;
  std::int32_t documents = 0;
  int unbinds = 0;
  MkManager* reader = nullptr;

 private:
  std::vector<std::string>* m_log;
};
