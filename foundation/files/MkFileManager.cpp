#include "foundation/files/MkFileManager.h"

#include <algorithm>
#include <memory>

#include "dtd/MkEddInfo.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkResourceLists.h"
#include "foundation/files/MkEditorFile.h"
#include "foundation/files/MkFileRef.h"
#include "foundation/files/MkPParseData.h"
#include "foundation/files/MkParseCompEvnt.h"
#include "foundation/files/MkStartReadEvnt.h"
#include "foundation/ports/MkDocumentServices.h"
#include "foundation/ports/MkShellQueries.h"
#include "kit/core/vassert.h"

VK_DEFINE_CLASS(MkFileManager, MkVControl)

namespace {
MkFileManager* s_instance = nullptr;

// What a request or registration names: a manager or a file reference keeps a token.
MkLifeWatch WatchOf(vinstance* object) {
  if (auto* manager = dynamic_cast<MkManager*>(object)) return manager->LifeToken().Watch();
  if (auto* reference = dynamic_cast<MkFileRef*>(object)) return reference->LifeToken().Watch();
  return {};
}

// The data as a T, its owner moving with it; the data stays where it was when it is no T.
template <class T>
MkOwner<T> TakeAs(MkOwner<MkMachineData>& data) {
  auto* typed = dynamic_cast<T*>(data.get());
  if (typed) static_cast<void>(data.release());
  return MkAdopt(typed);
}

// A model that goes leaves the registry of loaded models.
[[maybe_unused]] const bool s_fileManagerForgetsGoneModels = (MkEddInfo::SetGoneHook([](MkEddInfo* model) {
  if (MkFileManager* files = MkFileManager::Instance()) files->ForgetDtdModel(model);
}), true);

const std::string* FileManagerNameOf(MkEddInfo* model) {
  MkHandle* name = model ? model->GetDoctypeName() : nullptr;
  return name ? name->GetText() : nullptr;
}
}  // namespace

// Out of line: the parse request's owner needs the whole class.
MkFileManager::MkFileManager() = default;

void MkFileManager::Init() {
  MkVControl::Init();
  Attach(nullptr, 0, nullptr, nullptr, nullptr, nullptr, kControlKind);
  m_currentRef = nullptr;
  m_currentRefLife = {};
  m_currentController = nullptr;
  m_currentControllerLife = {};
  m_generationFile = nullptr;
  m_generationRef = nullptr;
  m_generationRefLife = {};
  m_busy = 0;
  m_flagsLatched = 0;
  m_generationPending = 0;
  m_lastReadFailed = 0;
  m_generationCommand = kNoGeneration;
  m_pendingCommand = 0;
  m_firstSaveFlag = 1;
  m_secondSaveFlag = 1;
  m_parseData = nullptr;
  m_lastVersion = nullptr;
  m_waiting.clear();
  m_registry.clear();
}

void MkFileManager::Destroy() {
  if (s_instance == this) s_instance = nullptr;
  m_waiting.clear();
  m_registry.clear();
  ReplaceParseData(nullptr);
  MkVControl::Destroy();
}

// ---- commands ------------------------------------------------------------------------------------

// The data ends with its owner here, or with the handler it was moved to.
void MkFileManager::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  switch (command) {
    case kCmdStartRead:
      if (auto event = TakeAs<MkStartReadEvnt>(data)) StartRead(command, std::move(event));
      break;
    case kCmdStartReadWithRequest:
      if (auto event = TakeAs<MkStartReadEvnt>(data)) StartReadWithRequest(command, std::move(event));
      break;
    case kCmdCompleteNewDocument:
      if (auto event = TakeAs<MkStartReadEvnt>(data)) CompleteNewDocument(std::move(event));
      break;
    case kCmdSetSaveFlags:
      if (data && !m_flagsLatched) {
        std::int32_t mode = data->GetNumber();
        m_flagsLatched = 1;
        m_firstSaveFlag = mode & kSaveEntitySet;
        m_secondSaveFlag = mode & kSaveRootUnit;
      }
      break;
    case kCmdGenerationRequest:
    case kCmdGenerationRequestByRef:
      if (data) {
        auto* reference = dynamic_cast<MkFileRef*>(data->GetObject());
        m_generationRef = reference;
        m_generationRefLife = WatchOf(reference);
        m_generationFile = reference ? reference->GetFile() : nullptr;
        m_generationCommand = data->GetNumber();
        m_generationPending = 1;
        m_pendingCommand =
            m_generationCommand == kCmdRunGeneration || m_generationCommand == kCmdGenerateSGMLAll
                ? kCmdRunGeneration
                : m_generationCommand;
      }
      break;
    case kCmdGenerationController:
      if (data && !data->ObjectGone()) {
        m_currentController = dynamic_cast<MkManager*>(data->GetObject());
        m_currentControllerLife = WatchOf(m_currentController);
      }
      break;
    case kCmdRunWhenReady:
      RunWhenReady(data.get());
      break;
    case kCmdClearFailed:
      m_lastReadFailed = 0;
      if (data && !data->ObjectGone()) DropGeneration(dynamic_cast<MkFileRef*>(data->GetObject()));
      break;
    default:
      break;
  }
}

void MkFileManager::Machine(std::int32_t command) {
  switch (command) {
    case kCmdReadComplete:
      Completed();
      break;
    case kCmdReadFailed:
    case kCmdReadRefused:
    case kCmdNoFile:
      Failed(command);
      break;
    case kCmdRunGeneration:
    case kCmdRunGenerationXML:
    case kCmdRunGenerationXMLBare:
      RunGeneration();
      break;
    case kCmdClearFailed:
      m_lastReadFailed = 0;
      break;
    case kCmdResetSaveFlags:
      if (m_flagsLatched) {
        m_flagsLatched = 0;
        m_firstSaveFlag = 1;
        m_secondSaveFlag = 1;
      }
      break;
    default:
      break;
  }
}

// ---- reads ---------------------------------------------------------------------------------------

void MkFileManager::Defer(std::int32_t command, MkOwner<MkStartReadEvnt> event,
                          MkOwner<MkPParseData> request) {
  // A request whose controller or reference went meanwhile is dropped unread, with its parse
  // request.
  if (event->ValuesGone()) {
    request.reset();
    return;
  }
  VAREK_ASSERT(!request || request.get() == event->GetThirdValue());
  event->WatchValues(WatchOf(event->GetFirstValue()), WatchOf(event->GetSecondValue()));
  // The parse request travels on as the event's third value and is taken again on arrival.
  static_cast<void>(request.release());
  PostMachine(command, std::move(event));
}

bool MkFileManager::TakeCurrent(MkStartReadEvnt* event) {
  // One read at a time: a read starts only while none is current.
  VAREK_ASSERT(!m_busy && !m_currentRef);
  // Asked before the values are looked at: a value that is gone is not even cast.
  if (event->ValuesGone()) return false;
  auto* controller = dynamic_cast<MkManager*>(event->GetFirstValue());
  auto* reference = dynamic_cast<MkFileRef*>(event->GetSecondValue());
  if (!reference) return false;
  m_currentController = controller;
  m_currentControllerLife = WatchOf(controller);
  m_currentRef = reference;
  m_currentRefLife = WatchOf(reference);
  return true;
}

void MkFileManager::ReplaceParseData(MkOwner<MkPParseData> request) {
  // The old request ends before the new one is in place, as readers of GetParseData expect.
  m_parseData.reset();
  m_parseData = std::move(request);
}

MkFileRef* MkFileManager::LiveCurrentReference() const {
  return m_currentRefLife.IsGone() ? nullptr : m_currentRef;
}

void MkFileManager::StartRead(std::int32_t command, MkOwner<MkStartReadEvnt> event) {
  if (m_busy) return Defer(command, std::move(event), nullptr);
  const bool live = TakeCurrent(event.get());
  event.reset();
  if (!live) return;
  m_busy = 1;
  MkShellQueries::Installed().DropParseLog();
  ReplaceParseData(MkMake<MkPParseData>(nullptr, nullptr, 0, kMkUnset, 0));
  // The read runs to its end here: its completion or failure arrives before StartRead returns.
  m_currentRef->StartRead(m_currentController);
}

void MkFileManager::StartReadWithRequest(std::int32_t command, MkOwner<MkStartReadEvnt> event) {
  // The parse request is the manager's from here, whether the read runs, waits or is dropped.
  MkOwner<MkPParseData> request = MkAdopt(dynamic_cast<MkPParseData*>(event->GetThirdValue()));
  if (m_busy) return Defer(command, std::move(event), std::move(request));
  const bool live = TakeCurrent(event.get());
  event.reset();
  if (!live) return;
  ReplaceParseData(std::move(request));
  if (m_lastReadFailed == 0) {
    m_busy = 1;
    m_currentRef->StartRead(m_currentController);
  } else {
    Machine(kCmdReadRefused);
  }
}

void MkFileManager::CompleteNewDocument(MkOwner<MkStartReadEvnt> event) {
  // A new document takes the current read's place as a read does: never while another runs.
  if (m_busy) return Defer(kCmdCompleteNewDocument, std::move(event), nullptr);
  const bool live = TakeCurrent(event.get());
  event.reset();
  if (!live) return;
  m_busy = 1;
  m_currentRef->PrepareNewDocument();
  Machine(kCmdReadComplete);
}

std::vector<MkFileManager::Waiting> MkFileManager::TakeWaitingForCurrent() {
  std::vector<Waiting> found;
  MkFileRef* current = m_currentRef;
  const bool currentGone = m_currentRefLife.IsGone();
  for (std::size_t p = m_waiting.size(); p-- > 0;) {
    Waiting& entry = m_waiting[p];
    // Entries of a reference that went can never complete: its address may be taken again.
    const bool stale = entry.referenceLife.IsGone() || entry.controllerLife.IsGone();
    const bool mine = !currentGone && entry.reference == current;
    if (mine && !stale) found.push_back(entry);
    if (mine || stale) m_waiting.erase(m_waiting.begin() + static_cast<std::ptrdiff_t>(p));
  }
  return found;
}

void MkFileManager::NotifyParsed(std::int32_t command, MkOwner<MkParseCompEvnt> event) {
  for (const Waiting& entry : TakeWaitingForCurrent()) {
    // A controller told earlier may have deleted this one.
    if (entry.controllerLife.IsGone()) continue;
    entry.controller->Machine(command, MkAdopt<MkMachineData>(event ? event->Clone() : nullptr));
  }
}

void MkFileManager::NotifyFailed(std::int32_t command) {
  for (const Waiting& entry : TakeWaitingForCurrent()) {
    if (entry.controllerLife.IsGone()) continue;
    entry.controller->Machine(command);
  }
}

void MkFileManager::EndRead() {
  m_currentRef = nullptr;
  m_currentRefLife = {};
  m_currentController = nullptr;
  m_currentControllerLife = {};
  m_busy = 0;
}

void MkFileManager::Failed(std::int32_t command) {
  m_lastReadFailed = 1;
  NotifyFailed(command);
  EndRead();
  // The request belonged to the read that failed, as it does to one that completes.
  ReplaceParseData(nullptr);
}

void MkFileManager::Completed() {
  m_lastReadFailed = 0;
  std::int32_t command = kCmdReadComplete;
  MkFileRef* reference = LiveCurrentReference();
  MkManager* controller = m_currentControllerLife.IsGone() ? nullptr : m_currentController;
  const bool fragment = m_parseData && m_parseData->GetFlag() == 1;

  if (reference) {
    reference->AfterParse();
    MkEddInfo* model = reference->GetDTDModel();
    if (model) model->AddUse();
    MkEddInfo* shared = nullptr;
    if (fragment) {
      MkDocumentServices* services = MkDocumentServices::Of(controller);
      MkEddInfo* own = services ? services->GetDTDModel() : nullptr;
      const std::string* ownName = FileManagerNameOf(own);
      const std::string* readName = FileManagerNameOf(model);
      if (own && ownName && readName && *ownName == *readName) shared = own;
      const std::int32_t mode = m_parseData->GetSecondValue();
      if (!shared && mode != kModeKeepOwnDtd && mode != kModeKeepOwnDtdB && mode != kModeKeepOwnDtdC)
        command = kCmdReadFailed;
    } else if (model) {
      shared = LookUpRegistry(model, reference);
    }
    // A file that another document holds already keeps the model it is bound to there: that
    // document still shows its units, and the model is that document's to end. Taking it would
    // delete the other document with its model; the reader's view refuses the file instead.
    const bool heldElsewhere = fragment && reference->IsShared();
    if (command == kCmdReadComplete && shared && model && shared != model && !heldElsewhere) {
      reference->UnbindDefinitions();
      reference->SetKey(reinterpret_cast<std::intptr_t>(shared));
      shared->AddUse();
      model->DeleteSelf();
    }
  }
  // Only the document's own file builds its controllers: a referenced file read for it must not
  // build them again.
  if (!fragment && command == kCmdReadComplete && reference && reference->IsDocumentsFile())
    if (MkDocumentServices* services = MkDocumentServices::Of(controller)) services->OnFileRead(0);

  NotifyParsed(command, MkAdopt(new MkParseCompEvnt(controller, reference)));
  EndRead();
  ReplaceParseData(nullptr);
  m_lastVersion = nullptr;
}

void MkFileManager::AddPair(MkFileRef* reference, MkManager* controller) {
  if (!reference || !controller) return;
  m_waiting.push_back({controller, WatchOf(controller), reference, WatchOf(reference)});
}

// ---- DTD registry --------------------------------------------------------------------------------

MkEddInfo* MkFileManager::LookUpRegistry(MkEddInfo* model, MkFileRef* reference) {
  const std::string* name = FileManagerNameOf(model);
  // A model without a name shares with nothing and is not registered.
  if (!name) return model;
  const std::uint8_t parsed = reference->WasParsed() ? 1 : 0;
  auto found = std::find_if(m_registry.begin(), m_registry.end(),
                            [&](const Registered& entry) { return entry.name == *name; });
  if (found == m_registry.end()) {
    m_registry.push_back({*name, model, parsed});
    return model;
  }
  MkEddInfo* registered = found->model;
  if ((found->flag || parsed) && registered != model) {
    // A parsed DTD is given up only when the user agrees twice.
    if (!MkAskResourceA(MkResourceLists::kDialogTexts, kShareQuestion)) return model;
    if (!MkAskResourceA(MkResourceLists::kDialogTexts, kShareConfirmation)) return model;
  }
  // The questions may have run an event loop that changed the registry.
  found = std::find_if(m_registry.begin(), m_registry.end(),
                       [&](const Registered& entry) { return entry.model == registered; });
  if (found == m_registry.end()) return model;
  if (!parsed) found->flag = 0;
  return registered;
}

void MkFileManager::ForgetDtdModel(MkEddInfo* model) {
  // By the model itself: another document's model of the same name keeps its entry.
  std::erase_if(m_registry, [&](const Registered& entry) { return entry.model == model; });
}

bool MkFileManager::IsKnownDtdName(const MkHandle* name) {
  return RegisteredModel(name) != nullptr;
}

MkEddInfo* MkFileManager::RegisteredModel(const MkHandle* name) {
  const std::string* text = name ? name->GetText() : nullptr;
  if (!text) return nullptr;
  for (const Registered& entry : m_registry)
    if (entry.name == *text) return entry.model;
  return nullptr;
}

// ---- generation ----------------------------------------------------------------------------------

void MkFileManager::RunWhenReady(MkMachineData* data) {
  if (!data || data->ObjectGone()) return;
  auto* controller = dynamic_cast<MkManager*>(data->GetObject());
  m_currentController = controller;
  m_currentControllerLife = WatchOf(controller);
  MkDocumentServices* services = MkDocumentServices::Of(controller);
  if (MkManager* editor = services ? services->GetEditMgr() : nullptr) editor->Machine(kCmdRunWhenReady);
}

void MkFileManager::DropGeneration(MkFileRef* reference) {
  // Only the reference's own request: a later generation may have taken its place.
  if (!m_generationPending || !reference || reference != m_generationRef || m_generationRefLife.IsGone())
    return;
  m_generationPending = 0;
  MkMultiFile* file = reference->GetFile() == m_generationFile ? m_generationFile : nullptr;
  const std::string name = file ? file->GetFileNamePart() : std::string();
  const std::string output =
      name.empty() ? std::string(kOutputText) : std::string(kOutputOfText) + " \"" + name + "\"";
  MkShowMessage(output + " " + kGenerationDroppedText);
}

void MkFileManager::RunGeneration() {
  const bool pending = m_generationPending != 0;
  m_generationPending = 0;
  if (!pending || m_generationRefLife.IsGone() || m_currentControllerLife.IsGone()) return;
  // The reference may have left its file since the request, and the file may be gone with it.
  if (!m_generationRef || m_generationRef->GetFile() != m_generationFile) return;
  if (auto* file = dynamic_cast<MkEditorFile*>(m_generationFile))
    file->Generate(m_generationCommand, m_currentController, m_generationRef);
}

// ---- save flags and version ----------------------------------------------------------------------

std::pair<std::int32_t, std::int32_t> MkFileManager::GetSaveFlags() {
  return {m_firstSaveFlag, m_secondSaveFlag};
}

void MkFileManager::SetLastVersion(MkVersion* version) {
  m_lastVersion = version;
}

MkVersion* MkFileManager::GetLastVersion() {
  return m_lastVersion;
}

MkFileManager* MkFileManager::Instance() {
  return s_instance;
}

void MkFileManager::SetInstance(MkFileManager* manager) {
  s_instance = manager;
}

std::pair<std::int32_t, std::int32_t> MkFileManager::CurrentSaveFlags() {
  return s_instance ? s_instance->GetSaveFlags() : std::pair<std::int32_t, std::int32_t>{1, 1};
}
