#include "dtd/MkPubNotationMgr.h"

#include "dtd/MkNotation.h"
#include "dtd/MkPubNotationEntry.h"
#include "dtd/MkPubNotationFile.h"
#include "foundation/base/MkGlobalMethods.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkResourceLists.h"
#include "kit/core/vexception.h"

VK_DEFINE_CLASS(MkPubNotationMgr, MkManager)

MkPubNotationMgr::MkPubNotationMgr() = default;

namespace {
MkPubNotationMgr* s_global = nullptr;

// "A public identifier is needed": list 1002, entry 31.
constexpr std::int32_t kEmptyIdentifierEntry = 31;
}  // namespace

void MkPubNotationMgr::Init() {
  MkManager::Init();
  m_file = nullptr;
}

void MkPubNotationMgr::Destroy() {
  CloseNotationFile();
  MkManager::Destroy();
}

void MkPubNotationMgr::CloseNotationFile() {
  if (!m_file) return;
  m_file->ClearEntries();
  m_file.reset();
}

void MkPubNotationMgr::Machine(std::int32_t command) {
  if (!m_file) return;
  switch (command) {
    case kCmdParseFailed:
      m_file->DeleteUnflaggedEntries();
      return;
    case kCmdParseComplete:
      m_file->FlagAllEntries();
      return;
    default:
      return;
  }
}

void MkPubNotationMgr::OpenNotationFile() {
  CloseNotationFile();
  m_file = MkMake<MkPubNotationFile, MkEnd::Delete>();
  m_file->Locate();
}

void MkPubNotationMgr::OpenNotationFileAt(const std::string& path) {
  CloseNotationFile();
  m_file = MkMake<MkPubNotationFile, MkEnd::Delete>();
  m_file->LocateAt(path);
}

void MkPubNotationMgr::RegisterPublicNotation(MkNotation* notation) {
  if (!m_file || !notation) return;
  MkHandle* identifier = notation->GetText();
  if (!identifier || !identifier->IsNotEmpty()) {
    MkShowResourceMessage(MkResourceLists::kDialogTexts, kEmptyIdentifierEntry);
    return;
  }
  m_file->AddEntry(MkMake<MkPubNotationEntry, MkEnd::Delete>(new MkHandle(identifier->CopyText()), 0),
                   MkPubNotationFile::kProvisional);
}

MkHandle* MkPubNotationMgr::FindOrAddEntry(const MkHandle* publicId) {
  if (!m_file) return nullptr;
  MkPubNotationEntry* entry = m_file->FindEntry(publicId);
  if (!entry) return nullptr;
  if (MkHandle* linked = m_file->ApplicationAt(entry->GetValue())) return linked;
  std::int32_t position = 0;
  vframeResult result = vframe([&] {
    position = m_file->AddApplication();
    Machine(kCmdApplicationsChanged);
  });
  if (!result) return nullptr;
  entry->SetValue(position);
  m_file->MarkEntriesChanged();
  return m_file->ApplicationAt(position);
}

MkIList* MkPubNotationMgr::GetEntries() const {
  return m_file ? m_file->GetEntries() : nullptr;
}

MkIList* MkPubNotationMgr::GetApplications() const {
  return m_file ? m_file->GetApplications() : nullptr;
}

MkPubNotationMgr* MkPubNotationMgr::Global() {
  return s_global;
}

void MkPubNotationMgr::SetGlobal(MkPubNotationMgr* manager) {
  s_global = manager;
}
