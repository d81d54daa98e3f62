/*
 * Keeps the controls attached to a model object as its clients, and passes commands, changes and
 * deletion on to them. The client list is created by the first AddClient and owns its entries but
 * not the controls behind them. Changes and removals also travel upward, through MarkChanged and
 * ChildRemoved on the owner. DeleteSelf deletes the remaining clients, while Destroy and
 * ReleaseClients only tell them that the model is going. Handlers may alter the list during a
 * call, so the loops that call them check it again as they go.
 */
#include "foundation/base/MkSharedData.h"

#include <vector>

#include "foundation/base/MkClassIds.h"
#include "foundation/base/MkIListExt.h"
#include "foundation/base/MkItem.h"
#include "foundation/base/MkMachineData.h"
#include "foundation/base/MkVControl.h"

VK_DEFINE_CLASS(MkSharedData, MkBasicData)

namespace {
// The cast is unchecked, so whatever is put into the list, also through GetClients, must be an
// MkVControl.
MkVControl* ClientOf(MkItem* entry) { return entry ? static_cast<MkVControl*>(entry->GetObject()) : nullptr; }
}  // namespace

MkSharedData::MkSharedData(MkSharedData* owner) {
  Init();
  SetOwner(owner);
}

// The key is stored after the delegated constructor because SetOwner resets it to 0.
MkSharedData::MkSharedData(MkSharedData* owner, std::intptr_t key) : MkSharedData(owner) { m_key = key; }

void MkSharedData::Init() {
  MkBasicData::Init();
  m_key = 0;
  m_owner = nullptr;
  m_clients = nullptr;
}

void MkSharedData::Destroy() {
  // Clients still listed stay alive (tree deletions keep them) but must not
  // keep a pointer to this object.
  if (m_clients) {
    for (std::int32_t p = 1; p <= m_clients->Count(); ++p)
      if (MkVControl* client = ClientOf(m_clients->EntryAt(p))) client->ModelGone(this);
  }
  m_clients.reset();  // its entries go with it, the clients stay
  MkBasicData::Destroy();
}

// Starts afresh under the new owner, with key 0 and no client list; SetOwnerOnly changes the owner
// and nothing else.
void MkSharedData::SetOwner(MkSharedData* owner) {
  m_owner = owner;
  m_key = 0;
  m_clients.reset();
}

void MkSharedData::DeleteSelf() {
  // The owner is told first, while this object and its clients are still whole. The object must
  // come from new, and nothing may touch it after this call.
  if (m_owner) m_owner->ChildRemoved(this);
  DeleteAllClients();
  delete this;
}

std::int16_t MkSharedData::GetClassId() const { return MkClassId::kSharedData; }

void MkSharedData::Read(MkStream& stream) {
  MkBasicData::Read(stream);
  // A read object has no clients.
  m_clients.reset();
}

void MkSharedData::Write(MkStream& stream) { MkBasicData::Write(stream); }

void MkSharedData::MarkChanged(std::int32_t code, MkBasicData* source) {
  MkBasicData::MarkChanged(code, source);
  // Tested after the base's part, and only a count of exactly 1 goes up: at 2 or 3 the owner is
  // not told again. The owner receives kCmdChanged whatever the code was, with this object as the
  // source.
  if (m_changes == 1 && m_owner) m_owner->MarkChanged(kCmdChanged, this);
}

void MkSharedData::AddClient(std::int32_t kind, MkVControl* client) {
  if (!m_clients) {
    m_clients = MkMake<MkIListExt>();
  }
  m_clients->AppendNumberObject(kind, client);
}

void MkSharedData::AddClient(MkVControl* client) { AddClient(0, client); }

MkSharedData* MkSharedData::CloneShared() {
  // The caller owns the result, a new object that takes over neither key, owner nor clients.
  return MkMake<MkSharedData>().release();
}

std::intptr_t MkSharedData::TreeQuery() { return 0; }

void MkSharedData::ReleaseClients() {
  // One at a time from the end: a client's handler may remove or delete
  // other clients of this object meanwhile.
  while (m_clients && m_clients->Count() > 0) {
    // The client is fetched before its entry is destroyed, and the entry goes before the call, so
    // the count falls on each pass whatever the handler does.
    MkVControl* client = ClientOf(m_clients->EntryAt(m_clients->Count()));
    m_clients->DestroyLast();
    if (client) client->ModelDeleted(this);
  }
}

void MkSharedData::ChildRemoved(MkSharedData*) {}

MkVControl* MkSharedData::CreateView(std::intptr_t, std::intptr_t, vinstance*, MkVControl*) {
  return nullptr;
}

void MkSharedData::Generate(std::intptr_t, std::int32_t, MkStream& stream, MkManager*) { WriteText(stream); }

std::intptr_t MkSharedData::GetKey() { return m_key; }

std::intptr_t MkSharedData::Reserved3(std::intptr_t) { return 0; }

MkSharedData* MkSharedData::GetOwner() { return m_owner; }

// Searches from the end, so the last listed match wins. A null id or key 0 is no wildcard here,
// unlike in DeleteClients.
MkVControl* MkSharedData::FindClient(MkManager* id, std::intptr_t key) {
  if (!m_clients) return nullptr;
  for (std::int32_t p = m_clients->Count(); p >= 1; --p) {
    MkVControl* client = ClientOf(m_clients->EntryAt(p));
    if (client && client->HasId(id) && client->HasKey(key)) return client;
  }
  return nullptr;
}

MkVControl* MkSharedData::ClientForKind(std::int32_t kind) {
  if (!m_clients) return nullptr;
  return static_cast<MkVControl*>(m_clients->ObjectForNumber(kind));
}

// The first listed match wins; a null owner finds a client that has none.
MkVControl* MkSharedData::ClientWithOwner(MkVControl* owner) {
  if (!m_clients) return nullptr;
  std::int32_t count = m_clients->Count();
  for (std::int32_t p = 1; p <= count; ++p) {
    MkVControl* client = ClientOf(m_clients->EntryAt(p));
    if (client && client->GetOwner() == owner) return client;
  }
  return nullptr;
}

MkIListExt* MkSharedData::GetClients() { return m_clients.get(); }

void MkSharedData::GenerateOther(std::intptr_t, std::int32_t, MkStream& stream, MkManager*) {
  WriteText(stream);
}

void MkSharedData::DeleteClientsMatching(MkManager* id, std::intptr_t key) { DeleteClients(id, key); }

// Only reports to the owner; m_owner itself stays set.
void MkSharedData::DetachFromOwner() {
  if (m_owner) m_owner->ChildRemoved(this);
}

void MkSharedData::Delete(std::intptr_t) { DeleteSelf(); }

void MkSharedData::DeleteAllClients() {
  while (m_clients && m_clients->Count() > 0) {
    MkVControl* client = ClientOf(m_clients->EntryAt(m_clients->Count()));
    m_clients->DestroyLast();  // off the list first: the client's deletion may look for it
    if (client) client->DeleteSelf();
  }
}

void MkSharedData::DeleteClients(MkManager* id, std::intptr_t key) {
  if (!m_clients) return;
  // Going down, a removal at p shifts only entries already passed. If deleting client 5 of 5 takes
  // two more along, the count is 2 and p drops from 4 to 2.
  for (std::int32_t p = m_clients->Count(); p >= 1; --p) {
    // A deletion may take further clients with it: stay inside the list.
    if (!m_clients || p > m_clients->Count()) {
      if (!m_clients) return;
      p = m_clients->Count();
      if (p < 1) return;
    }
    MkVControl* client = ClientOf(m_clients->EntryAt(p));
    if (!client) continue;
    // A null id and a key of 0 each match every client, so passing both deletes them all.
    bool idMatches = !id || client->HasId(id);
    bool keyMatches = key == 0 || client->HasKey(key);
    if (!idMatches || !keyMatches) continue;
    // Off the list before the deletion, so that the client is not found here while it goes.
    m_clients->DestroyAt(p);
    client->DeleteSelf();
  }
}

void MkSharedData::RemoveClient(MkVControl* client) {
  if (m_clients) m_clients->RemoveObject(client);
}

void MkSharedData::SetKey(std::intptr_t key) { m_key = key; }

void MkSharedData::SetOwnerOnly(MkSharedData* owner) { m_owner = owner; }

void MkSharedData::GenerateTeX(std::intptr_t, std::int32_t, MkStream& stream, MkManager*) { WriteText(stream); }

namespace {
// The clients at the start of a broadcast, in list order. A client that has
// left the list by the time its turn comes (removed, or deleted by an
// earlier handler) is not called.
std::vector<MkVControl*> Snapshot(MkIListExt* clients) {
  std::vector<MkVControl*> out;
  if (!clients) return out;
  std::int32_t count = clients->Count();
  out.reserve(static_cast<std::size_t>(count));
  for (std::int32_t p = 1; p <= count; ++p) out.push_back(static_cast<MkVControl*>(clients->ObjectAt(p)));
  return out;
}
}  // namespace

void MkSharedData::MachineToClientsReverse(MkVControl* except, std::int32_t command) {
  std::vector<MkVControl*> clients = Snapshot(m_clients.get());
  for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
    MkVControl* client = *it;
    // The list is searched before the client is used, since the pointer may belong to a deleted
    // object, and m_clients is tested each time because a handler may have dropped it. With A, B,
    // C listed, C goes first; if its handler removes A, only B follows.
    if (!client || client == except || !m_clients || m_clients->PositionOfObject(client) == 0) continue;
    client->Machine(command);
  }
}

void MkSharedData::MachineToClients(MkVControl* except, std::int32_t command) {
  for (MkVControl* client : Snapshot(m_clients.get())) {
    if (!client || client == except || !m_clients || m_clients->PositionOfObject(client) == 0) continue;
    client->Machine(command);
  }
}

void MkSharedData::NotifyChangedExcept(MkVControl* except) {
  if (!m_clients) return;
  for (MkVControl* client : Snapshot(m_clients.get())) {
    if (!client || client == except || !m_clients || m_clients->PositionOfObject(client) == 0) continue;
    // Made anew for each client, since one object shared by several owners would be released more
    // than once.
    client->Machine(kCmdChanged, MkMake<MkMachineData>(static_cast<vinstance*>(this)));  // the client owns it
  }
}

// Null excludes nobody, as null entries are skipped anyway.
void MkSharedData::NotifyChanged() { NotifyChangedExcept(nullptr); }
