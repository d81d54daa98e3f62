#include "parser/MkXDocTypeName.h"

#include "dtd/MkEddInfo.h"
#include "parser/MkReservedNameCodes.h"
#include "parser/MkSGMLDataToken.h"

VK_DEFINE_CLASS(MkXDocTypeName, MkXxCheck)

void MkXDocTypeName::DoXCheck() {
  MkSGMLDataToken* name = FindFirst(GetTokenTree(), MkDeclProduction::kName);
  MkEddInfo* model = GetDefinitions();
  if (!name || !model) return;
  FoldCase(name, kFoldGeneral);
  model->SetRootElement(model->FindOrAddElement(name->Text()));
}
