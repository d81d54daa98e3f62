// The grammar cache: builds the grammar of a language the first time a parse asks for it and
// hands the same grammar to every later parse; it also owns the token decision tables.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/base/MkManager.h"
#include "foundation/base/MkOwner.h"

class MkSyntaxInfo;
class MkWhichTokenNext;

// One global instance, made at start-up after the style manager and kept to the end.
class MkSyntaxInfoMgr : public MkManager {
  VK_DECLARE_CLASS(MkSyntaxInfoMgr)
 public:
  static constexpr std::int32_t kSGML = 1;
  static constexpr std::int32_t kXML = 2;
  static constexpr std::int32_t kSlotCount = 9;

  MkSyntaxInfoMgr();  // where the classes its owners end are known

  // Makes the token decision tables; the grammars wait for their first request.
  void Init() override;
  // Deletes the grammars and the tables.
  void Destroy() override;

  // The grammar of the kind (1 SGML, 2 XML), built on the first request; null for any other
  // kind. The cache keeps it.
  virtual MkSyntaxInfo* GetSyntaxInfo(std::int32_t kind);
  // Deletes the grammar of the kind, if any, so that the next request builds it afresh.
  virtual void ReleaseSyntaxInfo(std::int32_t kind);

  // The tables, owned by the cache.
  MkWhichTokenNext* GetWhichTokenNext() const { return m_tables.get(); }

  // The global cache, reachable from everywhere; null until the application sets it.
  static MkSyntaxInfoMgr* Instance();
  static void SetInstance(MkSyntaxInfoMgr* manager);

 private:
  MkOwner<MkWhichTokenNext> m_tables;
  std::array<MkOwner<MkSyntaxInfo>, kSlotCount> m_grammars;  // by kind
};
