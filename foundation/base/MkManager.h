// Base of every manager: the document it works for, a context word, and the
// numbered-command protocol, direct (Machine) or posted for later.
#pragma once

#include <cstdint>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkObject.h"
#include "foundation/base/MkOwner.h"
#include "kit/core/vevent.h"

class MkHandle;
class MkMachineData;

class MkManager : public MkObject {
  VK_DECLARE_CLASS(MkManager)
 public:
  // The global managers; id and context come from Init.
  MkManager() = default;
  // Initialises the object, then SetIdentity. A subclass built through this
  // constructor gives its own fields member initialisers: Init has run.
  MkManager(MkManager* id, void* context, void* ignored);

  void Init() override;
  // Drops the commands still posted to this manager.
  void Destroy() override;

  virtual void OnDelete() {}
  // The document controller this manager works for; null for a global one.
  virtual MkManager* GetId() const { return m_id; }
  virtual bool HasId(const MkManager* id) const { return id == m_id; }
  virtual void AuxHook(std::intptr_t first, std::intptr_t second);
  // The receiver owns `data` (it may be null): it goes when the handler returns, unless the
  // handler moves it on. The base lets it go and handles the command as Machine(command).
  virtual void Machine(std::int32_t command, MkOwner<MkMachineData> data);
  // The base handles no command number.
  virtual void Machine(std::int32_t command);
  // Runs Machine(command, data) later, from the event loop, in posting order
  // and never inside the caller; `data` passes to the posted command. A
  // manager deleted meanwhile receives nothing and the data is deleted.
  virtual void PostMachine(std::int32_t command, MkOwner<MkMachineData> data);
  virtual void PostMachine(std::int32_t command);
  // The document's title changed; the base ignores it and the title stays
  // the caller's.
  virtual void SetTitle(MkHandle* title);

  void SetIdentity(MkManager* id, void* context, void* ignored);
  // What the commands posted to this manager are aimed at.
  const veventTarget& EventTarget() const { return m_events; }
  // Ends with Destroy: what holds a manager's address for later (a read registration, a
  // request that waits its turn) watches it and never calls a manager that is gone.
  const MkLifeToken& LifeToken() const { return m_life; }

 protected:
  void* GetContextWord() const { return m_context; }

 private:
  MkManager* m_id = nullptr;
  void* m_context = nullptr;
  // Its end (Destroy, or the destructor) drops the commands still queued.
  veventTarget m_events;
  MkLifeToken m_life;
};
