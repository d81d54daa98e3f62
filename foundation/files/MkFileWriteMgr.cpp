#include "foundation/files/MkFileWriteMgr.h"

#include "foundation/base/MkMachineData.h"
#include "foundation/files/MkFileManager.h"
#include "foundation/files/MkFileRef.h"
#include "kit/core/vassert.h"

VK_DEFINE_CLASS(MkFileWriteMgr, MkManager)

MkFileWriteMgr::MkFileWriteMgr(MkFileWriteMgr* parent, MkMultiFile* file, MkFileRef* reference,
                               MkManager* document)
    : MkManager(nullptr, nullptr, nullptr) {
  m_parent = parent;
  m_file = file;
  m_reference = reference;
  m_document = document;
}

MkFileWriteMgr::MkFileWriteMgr(MkFileWriteMgr* parent, MkMultiFile* file)
    : MkFileWriteMgr(parent, file, nullptr, nullptr) {}

void MkFileWriteMgr::Init() {
  MkManager::Init();
  m_pending = 1;
  m_failed = 0;
  m_failCommand = 0;
  m_file = nullptr;
  m_reference = nullptr;
  m_document = nullptr;
  m_parent = nullptr;
}

void MkFileWriteMgr::Machine(std::int32_t command) {
  switch (command) {
    case kCmdReadAdded:
      // A read added after the count reached 0 would report the generation a second time.
      VAREK_ASSERT(m_pending > 0);
      ++m_pending;
      break;
    case kCmdReadDone:
      ReadEnded(command);
      break;
    case kCmdReadFailed:
    case kCmdReadRefused:
      m_failed = 1;
      m_failCommand = command;
      ReadEnded(command);
      break;
    default:
      break;
  }
}

void MkFileWriteMgr::ReadEnded(std::int32_t command) {
  // A late report after the count reached 0 must not report a second time.
  if (m_pending == 0) return;
  if (--m_pending != 0) return;
  if (m_parent) {
    // A nested read that failed fails the generation it belongs to, whichever read ended last.
    m_parent->Machine(m_failed ? m_failCommand : command);
    return;
  }
  MkFileManager* files = MkFileManager::Instance();
  if (!files) return;
  if (m_failed == 0) {
    auto data = MkMake<MkMachineData>(static_cast<vinstance*>(m_document));
    // The controller may close before the posted command arrives.
    if (m_document) data->WatchObject(m_document->LifeToken().Watch());
    files->PostMachine(MkFileManager::kCmdRunWhenReady, std::move(data));
  } else {
    // The generation was requested (3102) before its read failed: it is dropped with the mark.
    auto data = MkMake<MkMachineData>(static_cast<vinstance*>(m_reference));
    if (m_reference) data->WatchObject(m_reference->LifeToken().Watch());
    files->PostMachine(MkFileManager::kCmdClearFailed, std::move(data));
  }
}
