#include "app/MkEddDialogs.h"

#include "app/MkNewElDial.h"
#include "app/MkUserAliasDial.h"
#include "dtd/MkEddMgr.h"

MkDefinitionDialogs::ElementDialog* MkEddDialogs::NewElementDialog(MkManager* document, MkEddMgr* manager) {
  auto* dialog = new MkNewElDial;
  dialog->Init();
  dialog->Setup(document, manager);
  return dialog;
}

MkDefinitionDialogs::AliasDialog* MkEddDialogs::NewAliasDialog(MkManager* document, MkEddMgr* manager,
                                                                MkIList* elements) {
  auto* dialog = new MkUserAliasDial;
  dialog->Init();
  dialog->Setup(document, manager, elements);
  return dialog;
}

MkEddDialogs& MkEddDialogs::Shared() {
  static MkEddDialogs dialogs;
  return dialogs;
}
