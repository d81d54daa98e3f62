// The registry of a parse's controls that build the document's definitions: they register
// as its clients under a type code and reach the parse manager through it.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/base/MkSharedData.h"

class MkManager;
class MkStream;

// The parse's clauses and checks ask the registry for its controls by type all the time: the
// answers for the small type codes are kept until the clients change, and a list handed out
// counts as a change.
class MkAdministrator : public MkSharedData {
  VK_DECLARE_CLASS(MkAdministrator)
 public:
  MkAdministrator() = default;
  // Init included.
  explicit MkAdministrator(MkManager* parseManager);

  void Init() override;
  void Read(MkStream& stream) override;

  MkVControl* ClientForKind(std::int32_t kind) override;
  using MkSharedData::AddClient;
  void AddClient(std::int32_t kind, MkVControl* client) override;
  void RemoveClient(MkVControl* client) override;
  void ReleaseClients() override;
  void DeleteAllClients() override;
  void DeleteClients(MkManager* id, std::intptr_t key) override;
  MkIListExt* GetClients() override;

  // The parse manager that made the registry; not owned.
  MkManager* GetObject() const { return m_parseManager; }

 private:
  static constexpr std::int32_t kKeptKinds = 64;
  void ClientsChanged() { ++m_clientChanges; }

  MkManager* m_parseManager = nullptr;  // not owned
  std::uint64_t m_clientChanges = 1;
  // The answer for each kind, and the count of changes it was found at (0: never asked).
  std::array<MkVControl*, kKeptKinds> m_kept{};
  std::array<std::uint64_t, kKeptKinds> m_keptAt{};
};
