/*
 * Delivers numbered commands to a manager, directly or through the main event queue; the base
 * handlers do nothing, so subclasses act by overriding Machine.
 */
#include "foundation/base/MkManager.h"

#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkUpdateCommand.h"

VK_DEFINE_CLASS(MkManager, MkObject)

MkManager::MkManager(MkManager* id, void* context, void* ignored) {
  // Must run before SetIdentity, because Init clears the id and context.
  MkManager::Init();
  SetIdentity(id, context, ignored);
}

void MkManager::Init() {
  MkObject::Init();
  m_id = nullptr;
  m_context = nullptr;
}

void MkManager::Destroy() {
  // A command posted to a manager that is gone must never run.
  m_events.CancelPostedEvents();
  m_life.End();
  MkObject::Destroy();
}

void MkManager::AuxHook(std::intptr_t first, std::intptr_t second) {
  (void)first;
  (void)second;
}

void MkManager::Machine(std::int32_t command, MkOwner<MkMachineData> data) {
  // The data is gone before the plain Machine runs, so an override that needs it has to override
  // this overload.
  data.reset();
  Machine(command);
}

void MkManager::Machine(std::int32_t command) {
  (void)command;
}

void MkManager::PostMachine(std::int32_t command, MkOwner<MkMachineData> data) {
  // Ownership of the data moves into the queued command, leaving the caller with nothing to
  // release.
  veventQueue::Main().Post(std::make_unique<MkUpdateCommand>(command, this, std::move(data)));
}

void MkManager::PostMachine(std::int32_t command) {
  veventQueue::Main().Post(std::make_unique<MkUpdateCommand>(command, this));
}

void MkManager::SetTitle(MkHandle* title) {
  (void)title;
}

void MkManager::SetIdentity(MkManager* id, void* context, void* ignored) {
  (void)ignored;
  m_id = id;
  m_context = context;
}
