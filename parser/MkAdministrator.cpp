/*
 * Remembers which client answers for a small kind, and asks the base class again only when the
 * clients may have changed. Each kept answer carries the count of changes at which it was found;
 * raising the count outdates all of them at once, with nothing to clear.
 */
#include "parser/MkAdministrator.h"

VK_DEFINE_CLASS(MkAdministrator, MkSharedData)

MkAdministrator::MkAdministrator(MkManager* parseManager) : MkSharedData(nullptr) {
  m_parseManager = parseManager;
}

void MkAdministrator::Init() {
  MkSharedData::Init();
  // Running Init again after the constructor that takes a manager forgets that manager.
  m_parseManager = nullptr;
  ClientsChanged();
}

void MkAdministrator::Read(MkStream& stream) {
  ClientsChanged();
  MkSharedData::Read(stream);
  ClientsChanged();
}

MkVControl* MkAdministrator::ClientForKind(std::int32_t kind) {
  if (kind < 0 || kind >= kKeptKinds) return MkSharedData::ClientForKind(kind);
  const auto at = static_cast<std::size_t>(kind);
  // An answer kept at count 7 holds while the count is 7; one AddClient makes it 8 and the next
  // question goes to the base. A null answer is kept as well.
  if (m_keptAt[at] == m_clientChanges) return m_kept[at];
  MkVControl* client = MkSharedData::ClientForKind(kind);
  m_kept[at] = client;
  m_keptAt[at] = m_clientChanges;
  return client;
}

void MkAdministrator::AddClient(std::int32_t kind, MkVControl* client) {
  ClientsChanged();
  MkSharedData::AddClient(kind, client);
}

void MkAdministrator::RemoveClient(MkVControl* client) {
  ClientsChanged();
  MkSharedData::RemoveClient(client);
}

// The clients' own ends may ask for others meanwhile: changed before and after.
void MkAdministrator::ReleaseClients() {
  ClientsChanged();
  MkSharedData::ReleaseClients();
  ClientsChanged();
}

void MkAdministrator::DeleteAllClients() {
  ClientsChanged();
  MkSharedData::DeleteAllClients();
  ClientsChanged();
}

void MkAdministrator::DeleteClients(MkManager* id, std::intptr_t key) {
  ClientsChanged();
  MkSharedData::DeleteClients(id, key);
  ClientsChanged();
}

MkIListExt* MkAdministrator::GetClients() {
  ClientsChanged();
  return MkSharedData::GetClients();
}
