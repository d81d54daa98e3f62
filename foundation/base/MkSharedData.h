// A data object seen by several controls: an owner, a key word and clients
// registered by kind, which it finds, commands, tells of changes and deletes
// with itself.
#pragma once

#include <cstdint>

#include "foundation/base/MkBasicData.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkOwner.h"

class MkVControl;

// The clients (controls) are never the object's in the sense of storage:
// they are not written, and a read object has none. The client list and its
// entries are owned; the clients are deleted only by the client deletions.
class MkSharedData : public MkBasicData {
  VK_DECLARE_CLASS(MkSharedData)
 public:
  // Sent to clients by NotifyChanged: the model changed.
  static constexpr std::int32_t kCmdChanged = 1101;

  MkSharedData() = default;
  // Init, then SetOwner.
  explicit MkSharedData(MkSharedData* owner);
  MkSharedData(MkSharedData* owner, std::intptr_t key);

  void Init() override;
  // Deletes the client list and its entries; the clients stay.
  void Destroy() override;
  // Tells the owner, deletes every client, then this object.
  void DeleteSelf() override;
  std::int16_t GetClassId() const override;
  void Read(MkStream& stream) override;
  void Write(MkStream& stream) override;
  // The first change since clear climbs to the owner.
  void MarkChanged(std::int32_t code, MkBasicData* source) override;

  virtual void AddClient(std::int32_t kind, MkVControl* client);
  virtual void AddClient(MkVControl* client);
  virtual MkSharedData* CloneShared();
  virtual std::intptr_t TreeQuery();
  // Each client, last to first: off the list, then its ModelDeleted (this).
  virtual void ReleaseClients();
  // Hook an owned data object calls on its owner when deleted or detached.
  virtual void ChildRemoved(MkSharedData* child);
  // The view control for this object; none here.
  // `id` is the manager id (MkManager::GetId) as a word.
  virtual MkVControl* CreateView(std::intptr_t id, std::intptr_t arg, vinstance* container,
                                 MkVControl* parent);
  virtual void Generate(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc);
  virtual std::intptr_t GetKey();
  virtual std::intptr_t Reserved3(std::intptr_t a);
  virtual MkSharedData* GetOwner();
  // The last client whose manager id and key are exactly these.
  virtual MkVControl* FindClient(MkManager* id, std::intptr_t key);
  virtual MkVControl* ClientForKind(std::int32_t kind);
  virtual MkVControl* ClientWithOwner(MkVControl* owner);
  virtual MkIListExt* GetClients();
  virtual void GenerateOther(std::intptr_t first, std::int32_t second, MkStream& stream, MkManager* doc);
  virtual void DeleteClientsMatching(MkManager* id, std::intptr_t key);
  virtual void DetachFromOwner();
  virtual void Delete(std::intptr_t arg);
  // Each client, last to first: off the list, then its DeleteSelf.
  virtual void DeleteAllClients();
  // As DeleteAllClients for the clients whose id and key match; null and 0 match any.
  virtual void DeleteClients(MkManager* id, std::intptr_t key);
  // Takes the client's entry off; the client is not deleted.
  virtual void RemoveClient(MkVControl* client);
  virtual void SetKey(std::intptr_t key);
  virtual void SetOwnerOnly(MkSharedData* owner);
  virtual void GenerateTeX(std::intptr_t context, std::int32_t command, MkStream& stream, MkManager* doc);
  // Machine (command) to every client but `except`.
  virtual void MachineToClientsReverse(MkVControl* except, std::int32_t command);
  virtual void MachineToClients(MkVControl* except, std::int32_t command);
  // Machine (1101, a new MkMachineData holding this) to every client but
  // `except`, first to last; each client owns the data it receives.
  virtual void NotifyChangedExcept(MkVControl* except);
  virtual void NotifyChanged();

  // Stores the owner and clears key and clients.
  void SetOwner(MkSharedData* owner);

 protected:
  std::intptr_t m_key = 0;
  MkSharedData* m_owner = nullptr;
  // With its entries; the clients are not the list's.
  MkOwner<MkIListExt> m_clients;
};
