// The interface floor's dialogs of the element definitions, installed for the model's managers
// while the application runs.
#pragma once

#include "dtd/MkDefinitionDialogs.h"

class MkEddDialogs : public MkDefinitionDialogs {
 public:
  ElementDialog* NewElementDialog(MkManager* document, MkEddMgr* manager) override;
  AliasDialog* NewAliasDialog(MkManager* document, MkEddMgr* manager, MkIList* elements) override;
  Window* NewWindow(MkManager* document, MkEddMgr* manager) override;
  CommentPage* NewCommentPage(MkManager* document, MkEddMgr* manager, MkEddData* node, std::int32_t kind) override;

  // The application's: installed at start-up, removed when it shuts down.
  static MkEddDialogs& Shared();
};
