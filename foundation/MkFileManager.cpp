#include "foundation/MkFileManager.h"

#include "foundation/MkMachineData.h"

VK_DEFINE_CLASS(MkFileManager, MkVControl)

namespace {
MkFileManager* s_instance = nullptr;
}  // namespace

void MkFileManager::Init() {
  MkVControl::Init();
  Attach(nullptr, 0, nullptr, nullptr, nullptr, nullptr, kControlKind);
  m_firstSaveFlag = 1;
  m_secondSaveFlag = 1;
  m_flagsLatched = 0;
  m_lastVersion = nullptr;
}

void MkFileManager::Destroy() {
  if (s_instance == this) s_instance = nullptr;
  MkVControl::Destroy();
}

void MkFileManager::Machine(std::int32_t command, MkMachineData* data) {
  if (command == kCmdSetSaveFlags && data && !m_flagsLatched) {
    std::int32_t mode = data->GetNumber();
    m_flagsLatched = 1;
    m_firstSaveFlag = mode & kSaveEntitySet;
    m_secondSaveFlag = mode & kSaveRootUnit;
  }
  MkObject::Delete(data);
}

void MkFileManager::Machine(std::int32_t command) {
  if (command != kCmdResetSaveFlags || !m_flagsLatched) return;
  m_flagsLatched = 0;
  m_firstSaveFlag = 1;
  m_secondSaveFlag = 1;
}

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
