#include "parser/MkXUseMapDecl.h"

#include <memory>
#include <string>
#include <utility>

#include "dtd/MkShortRefMgr.h"
#include "dtd/MkUseMap.h"
#include "foundation/base/MkHandle.h"
#include "foundation/base/MkIList.h"
#include "parser/MkParseMgr.h"
#include "parser/MkSGMLDataToken.h"
#include "parser/MkXShortRefDecl.h"

VK_DEFINE_CLASS(MkXUseMapDecl, MkXxDecl)

MkOwner<MkIList> MkXUseMapDecl::AssociatedElements() {
  auto list = MkMake<MkIList>();
  MkSGMLDataToken* associated = FindFirst(GetTokenTree(), kAssociatedTypeCode);
  MkSGMLDataToken* first = associated ? FirstChild(associated) : nullptr;
  std::vector<MkSGMLDataToken*> names;
  if (first && first->GetCode() == kGenericIdCode) {
    if (MkSGMLDataToken* name = NameOnChain(first)) names.push_back(name);
  } else if (first && first->GetCode() == kNameGroupCode) {
    names = NameGroupNames(first);
  }
  for (MkSGMLDataToken* name : names) {
    FoldCase(name, kFoldGeneral);
    list->AppendName(std::make_unique<std::string>(StringOf(name)));
  }
  return list;
}

void MkXUseMapDecl::DoXCheck() {
  MkSGMLDataToken* spec = FindFirst(GetTokenTree(), kMapSpecCode);
  MkSGMLDataToken* first = spec ? FirstChild(spec) : nullptr;
  MkShortRefMgr* manager = MkXShortRefDecl::ShortRefMgrOf(GetContext());
  if (first && first->GetCode() == kMapNameCode && manager) {
    MkSGMLDataToken* nameToken = NameOnChain(first);
    if (nameToken) FoldCase(nameToken, kFoldGeneral);
    const std::string name = nameToken ? StringOf(nameToken) : std::string();
    manager->AddUseMap(manager->NewUseMap(MkMake<MkHandle>(std::string_view(name)), AssociatedElements(),
                                          MkUseMap::kFlagUsed));
  }
  ReleaseTokens();
}
