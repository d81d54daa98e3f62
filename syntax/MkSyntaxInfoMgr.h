// The grammar cache: builds the grammar of a language the first time a parse asks for it and
// hands the same grammar to every later parse; it also owns the token decision tables and the
// syntax trees it lends to parses.
#pragma once

#include <array>
#include <cstdint>

#include <vector>

#include "foundation/base/MkLifeToken.h"
#include "foundation/base/MkManager.h"
#include "foundation/base/MkOwner.h"

class MkSyntaxInfo;
class MkSyntaxTree;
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
  // Deletes the grammar of the kind, if any, and the trees unfolded from it, so that the next
  // request builds it afresh.
  virtual void ReleaseSyntaxInfo(std::int32_t kind);

  // The syntax tree of the kind's grammar rooted at the start production, for one parse: what
  // earlier parses unfolded of it is kept, and the parse takes it as if it were new
  // (MkSyntaxTree::BeginParse). Null while another parse holds it: that parse unfolds a tree
  // of its own.
  MkOwner<MkSyntaxTree> LendSyntaxTree(std::int32_t kind, std::int32_t start);
  // The tree back from its parse, kept for the next one unless the parse deleted part of it or
  // it has grown past what one parse may unfold.
  void ReturnSyntaxTree(MkOwner<MkSyntaxTree> tree);
  // Whether the cache is alive, for a parse that holds one of its trees.
  MkLifeWatch Watch() const { return m_life.Watch(); }

  // The tables, owned by the cache.
  MkWhichTokenNext* GetWhichTokenNext() const { return m_tables.get(); }

  // The global cache, reachable from everywhere; null until the application sets it.
  static MkSyntaxInfoMgr* Instance();
  static void SetInstance(MkSyntaxInfoMgr* manager);

 private:
  struct SharedTree {
    std::int32_t kind = 0;
    std::int32_t start = 0;
    MkOwner<MkSyntaxTree> tree;  // null while lent
    MkSyntaxTree* lent = nullptr;
  };
  MkOwner<MkWhichTokenNext> m_tables;
  std::array<MkOwner<MkSyntaxInfo>, kSlotCount> m_grammars;  // by kind
  std::vector<SharedTree> m_trees;
  MkLifeToken m_life;
};
