/*
 * Turns a recognised short reference use declaration into a use map held by the short-reference
 * manager. DoXCheck walks to the map specification, takes the map's name, then lets
 * AssociatedElements walk on from there to the element names. Both move the same navigator, so
 * where one step leaves it decides what the next one finds.
 */
#include "parser/MkXUseMapDecl.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dtd/MkUseMap.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "foundation/managers/MkShortRefMgr.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXNavigator.h"

VK_DEFINE_CLASS(MkXUseMapDecl, MkXxDecl)

MkOwner<MkIList> MkXUseMapDecl::AssociatedElements() {
  auto list = MkMake<MkIList>();
  MkXNavigator* walk = GetNavigator();
  // The search goes on from where the navigator stands, so the caller has to put it on the map
  // specification first.
  auto* associated = walk ? vcast<MkSGMLDataToken>(walk->FindNextByClauseId(kAssociatedTypeCode, 1)) : nullptr;
  MkSGMLDataToken* first = associated ? vcast<MkSGMLDataToken>(walk->FirstChildFiltered()) : nullptr;
  std::vector<MkSGMLDataToken*> names;
  if (first && first->GetCode() == kGenericIdCode) {
    if (MkSGMLDataToken* name = NameOnChain(first)) names.push_back(name);
  } else if (first && first->GetCode() == kNameGroupCode) {
    names = NameGroupNames(first);
  }
  for (MkSGMLDataToken* name : names) {
    // Folding changes the token's own text, so it comes before the copy into the list.
    FoldCase(name, kFoldGeneral);
    list->AppendName(std::make_unique<std::string>(StringOf(name)));
  }
  return list;
}

void MkXUseMapDecl::DoXCheck() {
  StartNavigator();
  MkXNavigator* walk = GetNavigator();
  auto* spec = walk ? vcast<MkSGMLDataToken>(walk->FindNextByClauseId(kMapSpecCode, 1)) : nullptr;
  MkSGMLDataToken* first = spec ? vcast<MkSGMLDataToken>(walk->FirstChildFiltered()) : nullptr;
  auto* manager = vcast<MkShortRefMgr>(GetControl40());
  // Any other first child, or a parse without the manager, adds no use map; the tokens are still
  // released below.
  if (first && first->GetCode() == kMapNameCode && manager) {
    MkSGMLDataToken* nameToken = NameOnChain(first);
    if (nameToken) FoldCase(nameToken, kFoldGeneral);
    const std::string name = nameToken ? StringOf(nameToken) : std::string();
    // The associated element type follows the map specification.
    walk->SetCurrent(spec);
    manager->AddUseMap(manager->NewUseMap(MkMake<MkHandle>(std::string_view(name)), AssociatedElements(),
                                          MkUseMap::kFlagUsed));
  }
  ReleaseTokens();
}
