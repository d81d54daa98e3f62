// One application-wide manager in its place in the application context:
// found through its class's accessor (Instance or Global) from its making on,
// and no longer found there once it starts to end.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/base/MkOwner.h"
#include "kit/core/vassert.h"

template <class M>
class MkInstalledManager {
 public:
  // The accessor's setter; null clears it.
  using Install = void (*)(M*);
  // The managers were always ended by delete, whatever their family.
  using Owner = MkOwner<M, MkEnd::Delete>;

  // `made` and `ended` receive the class's name when it is installed and
  // when it has ended.
  MkInstalledManager(Install install, std::vector<std::string>& made, std::vector<std::string>& ended)
      : m_install(install), m_made(made), m_ended(ended) {}
  MkInstalledManager(const MkInstalledManager&) = delete;
  MkInstalledManager& operator=(const MkInstalledManager&) = delete;
  ~MkInstalledManager() { End(); }

  // Installs the manager: one per context.
  M* Set(Owner manager) {
    VAREK_ASSERT(!m_manager && manager);
    m_manager = std::move(manager);
    m_install(m_manager.get());
    m_made.push_back(M::ClassRecord()->name);
    return m_manager.get();
  }
  // Another manager in the place of this one, which ends first (tests).
  void Replace(Owner manager) {
    VAREK_ASSERT(manager);
    m_install(nullptr);
    m_manager = std::move(manager);
    m_install(m_manager.get());
  }
  M* Get() const { return m_manager.get(); }

 private:
  void End() {
    if (!m_manager) return;
    m_install(nullptr);  // nothing reaches a manager that is ending
    m_manager.reset();
    m_ended.push_back(M::ClassRecord()->name);
  }

  Install m_install;
  std::vector<std::string>& m_made;
  std::vector<std::string>& m_ended;
  Owner m_manager;
};
