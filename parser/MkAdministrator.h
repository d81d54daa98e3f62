// The registry of a parse's controls that build the document's definitions: they register
// as its clients under a type code and reach the parse manager through it.
#pragma once

#include "foundation/base/MkSharedData.h"

class MkManager;

class MkAdministrator : public MkSharedData {
  VK_DECLARE_CLASS(MkAdministrator)
 public:
  MkAdministrator() = default;
  // Init included.
  explicit MkAdministrator(MkManager* parseManager);

  void Init() override;

  // The parse manager that made the registry; not owned.
  MkManager* GetObject() const { return m_parseManager; }

 private:
  MkManager* m_parseManager = nullptr;  // not owned
};
