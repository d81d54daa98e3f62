/*
 * Turns a parsed SHORTREF declaration into one map of delimiter and entity name pairs and hands it
 * to the manager found through the parse. DoXCheck reads the direct children of the root token,
 * and the map name is kept in m_mapName even when no manager is there to take the map.
 */
#include "parser/MkXShortRefDecl.h"

#include <utility>

#include "dtd/MkShortRef.h"
#include "dtd/MkShortRefMap.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/managers/MkShortRefMgr.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXShortRefDecl, MkXxDecl)

void MkXShortRefDecl::Init() {
  MkXxDecl::Init();
  m_mapName.clear();
}

MkShortRefMgr* MkXShortRefDecl::ShortRefMgrOf(MkParseMgr* parse) {
  return parse ? vcast<MkShortRefMgr>(parse->FindDocControl(MkShortRefMgr::kControlType)) : nullptr;
}

std::string MkXShortRefDecl::LiteralText(MkSGMLDataToken* literal) { return LiteralString(literal); }

void MkXShortRefDecl::DoXCheck() {
  MkSGMLDataToken* root = GetTokenTree();
  MkSGMLDataToken* mapName = FindFirst(root, kMapNameCode);
  MkSGMLDataToken* nameToken = mapName ? NameOnChain(mapName) : nullptr;
  // Folding comes before StringOf, so both m_mapName and the map's own name hold the folded form.
  if (nameToken) FoldCase(nameToken, kFoldGeneral);
  m_mapName = nameToken ? StringOf(nameToken) : std::string();
  MkShortRefMgr* manager = ShortRefMgrOf(GetContext());
  MkOwner<MkShortRef> map;
  if (manager)
    map = manager->NewShortRef(MkMake<MkHandle>(std::string_view(m_mapName)), MkMake<MkIList, MkEnd::WithObjects>());
  // The pairs: each literal and the entity name after it.
  const std::int32_t count = root ? root->ChildCount() : 0;
  for (std::int32_t i = 1; i <= count; ++i) {
    MkSGMLDataToken* literal = root->ChildToken(i);
    if (!literal || literal->GetCode() != kParamLiteralCode) continue;
    MkSGMLDataToken* entity = nullptr;
    // With a literal at child 3 and the name at child 5, j runs 4, 5 and stops, since a found
    // entity ends the loop.
    for (std::int32_t j = i + 1; j <= count && !entity; ++j) {
      MkSGMLDataToken* next = root->ChildToken(j);
      if (next && next->GetCode() == kNameCode) entity = next;
    }
    if (!entity || !map) continue;
    // Entity names have a folding rule of their own in SGML, apart from the general names that the
    // map name follows.
    FoldCase(entity, kFoldEntity);
    const std::string delimiter = LiteralText(literal);
    map->AddMapEntry(MkMake<MkShortRefMap>(MkMake<MkHandle>(std::string_view(delimiter)),
                                           MkMake<MkHandle>(std::string_view(StringOf(entity)))));
  }
  // The map is moved away only once it is filled. A declaration without pairs still adds an empty
  // map.
  if (manager && map) manager->AddShortRef(std::move(map));
  ReleaseTokens();
}
