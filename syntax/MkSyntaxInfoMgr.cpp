#include "syntax/MkSyntaxInfoMgr.h"

#include <algorithm>
#include <utility>

#include "syntax/MkSyntaxElement.h"
#include "syntax/MkSyntaxElementSet.h"
#include "syntax/MkSyntaxInfo.h"
#include "syntax/MkSyntaxInfoSGML.h"
#include "syntax/MkSyntaxInfoXML.h"
#include "syntax/MkSyntaxTree.h"
#include "syntax/MkWhichTokenNext.h"

VK_DEFINE_CLASS(MkSyntaxInfoMgr, MkManager)

MkSyntaxInfoMgr::MkSyntaxInfoMgr() = default;

namespace {
MkSyntaxInfoMgr* g_instance = nullptr;
}  // namespace

void MkSyntaxInfoMgr::Init() {
  MkManager::Init();
  m_tables = MkMake<MkWhichTokenNext>();
}

void MkSyntaxInfoMgr::Destroy() {
  if (g_instance == this) g_instance = nullptr;
  // A parse still holding a tree ends it itself.
  m_life.End();
  for (std::int32_t kind = 0; kind < kSlotCount; ++kind) ReleaseSyntaxInfo(kind);
  m_tables.reset();
  MkManager::Destroy();
}

MkSyntaxInfo* MkSyntaxInfoMgr::GetSyntaxInfo(std::int32_t kind) {
  if (kind < 0 || kind >= kSlotCount) return nullptr;
  if (m_grammars[kind]) return m_grammars[kind].get();
  MkOwner<MkSyntaxInfo> made;
  if (kind == kSGML)
    made = MkMake<MkSyntaxInfoSGML>();
  else if (kind == kXML)
    made = MkMake<MkSyntaxInfoXML>();
  else
    return nullptr;
  MkSyntaxInfo* grammar = made.get();
  m_grammars[kind] = std::move(made);
  // A grammar whose build failed is not kept half made: the next request tries again.
  try {
    grammar->BuildAll();
  } catch (...) {
    ReleaseSyntaxInfo(kind);
    throw;
  }
  return m_grammars[kind].get();
}

void MkSyntaxInfoMgr::ReleaseSyntaxInfo(std::int32_t kind) {
  if (kind < 0 || kind >= kSlotCount) return;
  // The trees' nodes name the grammar's elements: they go first. A tree out on loan is its
  // parse's to end; it is not taken back.
  std::erase_if(m_trees, [kind](const SharedTree& shared) { return shared.kind == kind; });
  m_grammars[kind].reset();
}

MkOwner<MkSyntaxTree> MkSyntaxInfoMgr::LendSyntaxTree(std::int32_t kind, std::int32_t start) {
  MkSyntaxInfo* grammar = GetSyntaxInfo(kind);
  MkSyntaxElementSet* set = grammar ? grammar->GetElementSet() : nullptr;
  if (!set) return nullptr;
  auto found = std::find_if(m_trees.begin(), m_trees.end(), [&](const SharedTree& shared) {
    return shared.kind == kind && shared.start == start;
  });
  if (found == m_trees.end()) {
    SharedTree made;
    made.kind = kind;
    made.start = start;
    made.tree = MkMake<MkSyntaxTree>(nullptr, nullptr);
    made.tree->MakeShared();
    made.tree->CreateRoot(set->GetClause(static_cast<std::int16_t>(start)), set, 0);
    found = m_trees.insert(m_trees.end(), std::move(made));
  }
  if (!found->tree) return nullptr;
  found->lent = found->tree.get();
  MkOwner<MkSyntaxTree> tree = std::move(found->tree);
  tree->BeginParse();
  return tree;
}

void MkSyntaxInfoMgr::ReturnSyntaxTree(MkOwner<MkSyntaxTree> tree) {
  if (!tree) return;
  auto found = std::find_if(m_trees.begin(), m_trees.end(),
                            [&](const SharedTree& shared) { return shared.lent == tree.get(); });
  // Its grammar was released meanwhile: the tree ends here.
  if (found == m_trees.end()) return;
  found->lent = nullptr;
  // One parse unfolds no more than its node ids allow: a tree grown past that many is made
  // anew by the next parse, and memory stays bounded over any number of parses.
  const std::int64_t most = std::int64_t(MkSyntaxTree::kLastNodeId) - MkSyntaxTree::kFirstNodeId + 1;
  if (tree->IsSpoiled() || tree->GetNodesMade() > most) {
    m_trees.erase(found);
    return;
  }
  found->tree = std::move(tree);
}

MkSyntaxInfoMgr* MkSyntaxInfoMgr::Instance() {
  return g_instance;
}

void MkSyntaxInfoMgr::SetInstance(MkSyntaxInfoMgr* manager) {
  g_instance = manager;
}
